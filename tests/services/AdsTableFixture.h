// The single-player table with its "AdManager": the ad script, the local ad network with
// its video card and the local second service, plus the means to watch a video to its end
// and close it, as the player would.
#pragma once

#include "table/PlayerActionsFixture.h"

#include "engine/AppServices.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RemoteConfig.h"
#include "presentation/BasicPopup.h"
#include "services/AdsScript.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalVideoAdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace services::testing {

class AdsTableFixture : public table::testing::PlayerActionsFixture {
 protected:
  engine::GameObject& AdManager() { return *engine.Find("AdManager"); }
  AdsScript& Ads() { return *AdManager().GetComponent<AdsScript>(); }
  LocalAdNetwork& Network() { return *AdManager().GetComponent<LocalAdNetwork>(); }
  LocalVideoAdService& VideoService() { return *AdManager().GetComponent<LocalVideoAdService>(); }
  engine::Button& WatchButton() { return *Ads().adBtn.Get(); }
  presentation::BasicPopup& AdPopup() { return *Ads().adPopup.Get(); }
  bool VideoUp() { return Network().IsShowing() && Network().VideoCard->ActiveSelf(); }
  bool OpenAdPopup() {
    engine::GameObject* open = engine.Find("FreeCoinsAdButton");
    return open != nullptr && open->GetComponent<engine::Button>()->Press();
  }

  // Opens the table afresh with the operator's "AdCount" (none: the setting is absent).
  void ReopenTableWithAdCount(std::optional<int> adCount) {
    auto remote = std::make_unique<engine::MemoryRemoteConfig>();
    if (adCount) {
      remote->SetInt("AdCount", *adCount);
    }
    engine::AppServices::Of(engine).SetRemote(std::move(remote));
    ReopenTableWith(kStartBalance);
  }

  // Lets the video run to its end, presses its close button and lets the next ad load.
  ::testing::AssertionResult WatchAndClose() {
    if (!VideoUp()) {
      return ::testing::AssertionFailure() << "no video is up";
    }
    engine.Advance(LocalAdNetwork::kVideoSeconds - kMargin);
    if (Network().CloseButton->CanBePressed()) {
      return ::testing::AssertionFailure() << "the video can be closed before its end";
    }
    engine.Advance(2 * kMargin);
    if (!Network().CloseButton->Press()) {
      return ::testing::AssertionFailure() << "the close button cannot be pressed at the end";
    }
    NextFrame();
    return ::testing::AssertionSuccess();
  }
};

}  // namespace services::testing
