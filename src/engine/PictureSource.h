// Fetches pictures by address (a profile picture on the web). Fetching never blocks the
// caller: the answer arrives through a future, which the main thread polls once per frame
// (see lobby's picture download routine). Owned by the app's services; it must outlive
// every fetch it started, and it never throws: a refused or failed fetch is an answer
// with an error.
#pragma once

#include <future>
#include <string>

namespace engine {

struct PictureDownload {
  std::string bytes;  // the encoded image as received
  std::string error;  // why there is no picture; empty when the fetch succeeded

  bool Succeeded() const { return error.empty(); }
};

class PictureSource {
 public:
  virtual ~PictureSource() = default;

  virtual std::future<PictureDownload> Fetch(std::string address) = 0;

 protected:
  PictureSource() = default;
  PictureSource(const PictureSource&) = default;
  PictureSource& operator=(const PictureSource&) = default;
};

// A future that is ready at once with this answer, for refusals made before any work.
std::future<PictureDownload> ReadyDownload(PictureDownload answer);

}  // namespace engine
