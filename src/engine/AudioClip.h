// A named sound with its length in seconds. Clips are passed around by shared reference;
// what a clip sounds like is the audio backend's business (the window synthesizes its
// clips by name), so headless runs need no sound data at all.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string name;     // e.g. "CardDeal", "ChipDrop", "BgLoop"
  float length = 1.0f;  // seconds
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeAudioClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

}  // namespace engine
