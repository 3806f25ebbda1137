// The opening bytes of real image files, enough for code that reads an image's kind and size:
// the PNG signature and header chunk, and a JPEG's start marker, one filler segment and its
// frame header.
#pragma once

#include <cstdint>
#include <string>

namespace testing_pictures {

inline void AppendBigEndian(std::string& bytes, std::uint32_t value, int count) {
  for (int shift = (count - 1) * 8; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<char>((value >> static_cast<unsigned>(shift)) & 0xFFU));
  }
}

inline std::string PngBytes(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  AppendBigEndian(bytes, 13, 4);
  bytes += "IHDR";
  AppendBigEndian(bytes, width, 4);
  AppendBigEndian(bytes, height, 4);
  bytes += std::string("\x08\x06\x00\x00\x00", 5);  // depth, colour type, methods
  AppendBigEndian(bytes, 0, 4);                     // checksum (not read)
  return bytes;
}

inline std::string JpegBytes(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\xFF\xD8", 2);
  bytes += std::string("\xFF\xE0\x00\x04\x00\x00", 6);  // an application segment to skip
  bytes += std::string("\xFF\xC0\x00\x11\x08", 5);      // baseline frame, 8-bit samples
  AppendBigEndian(bytes, height, 2);
  AppendBigEndian(bytes, width, 2);
  bytes += std::string(10, '\0');
  return bytes;
}

}  // namespace testing_pictures
