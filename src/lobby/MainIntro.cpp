#include "lobby/MainIntro.h"

#include "engine/Engine.h"
#include "engine/Image.h"

#include <memory>

namespace lobby {

void MainIntro::Start() {
  if (engine::Image* background = ProgressBg.Get(); background != nullptr) {
    background->SetEnabled(false);
  }
  if (engine::Image* bar = ProgressImg.Get(); bar != nullptr) {
    bar->SetEnabled(false);
    bar->SetFillAmount(0.0f);
  }
  Invoke(&MainIntro::LoadLoader, kIntroLength);
}

void MainIntro::LoadLoader() { StartCoroutine(LoadNextScene()); }

engine::Routine MainIntro::LoadNextScene() {
  const std::shared_ptr<const engine::SceneLoad> load = GetEngine().LoadSceneAsync(SceneName);
  // A named wait: this compiler destroys a waited-on temporary twice when the routine ends
  // while it waits.
  const engine::Until loaded{[&load] { return load->IsDone(); }};
  co_await loaded;
}

}  // namespace lobby
