// The game's services beyond the engine's: the operator's settings, the games service of the
// leaderboards, the desktop's way of opening an e-mail draft and the facts about this computer
// the feedback e-mail carries. One per engine, as a component on a root object that survives
// scene loads; the program installs the real ones before its first scene, and whatever it does
// not install works offline (built-in settings, boards in memory, no e-mail app). Components
// borrow the services for one call and never keep them.
#pragma once

#include "engine/Component.h"
#include "platform/DesktopFacts.h"
#include "services/GamesService.h"
#include "services/OperatorSettings.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

namespace services {

class OutsideServices : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "OutsideServices";
  // Opens a "mailto:" address in the e-mail app; false when it could not.
  using MailOpener = std::function<bool(std::string_view address)>;

  // The engine's services, created with the offline ones on first use.
  static OutsideServices& Of(engine::Engine& engine);

  OutsideServices();
  ~OutsideServices() override;

  const OperatorSettings& Settings() const { return settings_; }
  GamesService& Games() { return *games_; }
  const platform::DesktopFacts& Facts() const { return facts_; }
  // False (logged) while no e-mail app was installed.
  bool OpenMail(std::string_view address);

  void SetSettings(OperatorSettings settings) { settings_ = std::move(settings); }
  // A null service or opener is refused (logged) and the current one kept.
  void SetGames(std::unique_ptr<GamesService> games);
  void SetMailOpener(MailOpener opener);
  void SetFacts(platform::DesktopFacts facts) { facts_ = std::move(facts); }

 private:
  OperatorSettings settings_;
  std::unique_ptr<GamesService> games_;
  MailOpener openMail_;
  platform::DesktopFacts facts_;
};

}  // namespace services
