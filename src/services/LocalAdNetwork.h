// The ad network without a network: its "video" is a full-screen card on a canvas that
// counts down kVideoSeconds of real time and then offers its close button. A load is
// answered in the next frame, with an ad or, while it is told to fail, with a failure. It
// lives on the object of the ads that use it; the scene builds the card and wires its close
// button to CloseVideo. It never pays anything: rewards are its subscribers' business.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "services/AdNetwork.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace services {

class LocalAdNetwork : public engine::Component, public AdNetwork {
 public:
  static constexpr int kVideoSeconds = 5;

  engine::Weak<engine::GameObject> VideoCard;  // built hidden; shown while a video plays
  engine::Weak<engine::Text> CountdownText;    // on the card
  engine::Weak<engine::Button> CloseButton;    // on the card, shown once the video has run

  void Initialize(const std::string& appId) override;
  void LoadAd(const std::string& unitId) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  // Takes the card away and reports the close; only while a video is up.
  void CloseVideo();

  // While set, every load is answered with a failure (no ad to fill the unit).
  void SetLoadsFail(bool fail) { loadsFail_ = fail; }
  bool IsShowing() const { return showing_; }

 private:
  void AnswerLoad();
  engine::Routine PlayVideo();
  void SetCloseButtonShown(bool shown);

  std::string appId_;
  std::string requestedUnit_;
  bool loaded_ = false;
  bool showing_ = false;
  bool loadsFail_ = false;
};

}  // namespace services
