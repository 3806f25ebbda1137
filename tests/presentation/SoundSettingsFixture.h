// A scene with an audio controller over a chosen stored state of the sound switches, and
// toggles for the settings components to show their state on.
#pragma once

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Toggle.h"
#include "presentation/AudioController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace presentation::testing {

// "SoundStarted", "MusicStatus", "SoundStatus"; all absent is a fresh store.
struct Stored {
  std::optional<int> started;
  std::optional<int> music;
  std::optional<int> sound;
  friend bool operator==(const Stored&, const Stored&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Stored& s) {
    const auto show = [&out](const std::optional<int>& value) -> std::ostream& {
      return value ? out << *value : out << "absent";
    };
    out << "{started ";
    show(s.started) << ", music ";
    show(s.music) << ", sound ";
    return show(s.sound) << "}";
  }
};

class SoundSettingsFixture : public ::testing::Test {
 protected:
  // A fresh engine holding `stored` and the scene's audio controller, woken on that state.
  void OpenScene(const Stored& stored) {
    engine_.reset();  // the new engine is the current one
    engine_ = std::make_unique<engine::Engine>();
    Write("SoundStarted", stored.started);
    Write("MusicStatus", stored.music);
    Write("SoundStatus", stored.sound);
    audio_ = &engine_->CreateObject("AudioController").AddComponent<AudioController>();
  }

  Stored Read() const {
    return {Value("SoundStarted"), Value("MusicStatus"), Value("SoundStatus")};
  }

  engine::Toggle& MakeToggle(const char* name, engine::GameObject* parent,
                             std::function<void(bool)> onChange) {
    auto& toggle = engine_->CreateObject(name, parent).AddComponent<engine::Toggle>();
    toggle.AddListener(std::move(onChange));
    return toggle;
  }

  AudioController& Audio() { return *audio_; }
  void NextFrame() { engine_->Step(engine_->FrameLength()); }

  engine::Engine& Scene() { return *engine_; }

  engine::AudioClipRef loop = engine::MakeAudioClip("BgLoop", 3.0f);

 private:
  void Write(const char* key, const std::optional<int>& value) {
    if (value) {
      engine_->Preferences().SetInt(key, *value);
    }
  }

  std::optional<int> Value(const char* key) const {
    if (!engine_->Preferences().HasKey(key)) {
      return std::nullopt;
    }
    return engine_->Preferences().GetInt(key);
  }

  std::unique_ptr<engine::Engine> engine_;
  AudioController* audio_ = nullptr;
};

}  // namespace presentation::testing
