// The intro: it hides its progress bar, waits 3 s and then loads SceneName in the
// background, checking each frame until the switch is done. Lives on the intro's object;
// it shows no progress while loading.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Image;
}  // namespace engine

namespace lobby {

class MainIntro : public engine::Component {
 public:
  static constexpr double kIntroLength = 3.0;  // seconds before the load starts

  std::string SceneName;
  engine::Weak<engine::Image> ProgressImg;  // the filled part of the bar
  engine::Weak<engine::Image> ProgressBg;

  void Start() override;
  void LoadLoader();

 private:
  engine::Routine LoadNextScene();
};

}  // namespace lobby
