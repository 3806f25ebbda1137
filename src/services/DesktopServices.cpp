/*
 * Reads the operator's settings once and hands them, with the desktop implementations built from
 * them, to the engine's social network, app services and outside services.
 */
#include "services/DesktopServices.h"

#include "engine/AppServices.h"
#include "lobby/SocialNetwork.h"
#include "net/HttpClient.h"
#include "platform/DataFolder.h"
#include "platform/DesktopFacts.h"
#include "platform/LocalDevice.h"
#include "platform/SettingsFile.h"
#include "services/LocalGamesService.h"
#include "services/OperatorSettings.h"
#include "services/OutsideServices.h"
#include "services/SettingsRemoteConfig.h"
#include "services/SocialGamesService.h"

#include <memory>

namespace services {

void InstallDesktopServices(engine::Engine& engine, const platform::SettingsFile& settingsFile,
                            platform::DataFolder& dataFolder) {
  OperatorSettings settings = OperatorSettings::Load(settingsFile);
  lobby::SocialNetwork& social = lobby::SocialNetwork::Of(engine);
  social.SetTransport(std::make_unique<net::HttpClient>());
  social.SetAddress(settings.socialNetworkAddress);
  engine::AppServices::Of(engine).SetRemote(std::make_unique<SettingsRemoteConfig>(settings));
  OutsideServices& outside = OutsideServices::Of(engine);
  outside.SetGames(std::make_unique<SocialGamesService>(
      engine, LocalGamesService::Open(dataFolder.PreferencesPath()), settings.coinsBoardId,
      settings.handsPlayedBoardId));
  // The settings are moved away here, so everything that reads them (the address, the remote
  // config, the board ids) has to come earlier; a later read would find a moved-from object.
  outside.SetSettings(std::move(settings));
  outside.SetFacts(platform::DesktopFacts::Gather(dataFolder));
  // A device of its own for the e-mail app: it only opens addresses and never ends the
  // program, so it needs no way of ending.
  auto desktop = std::make_shared<platform::LocalDevice>(std::function<void()>{});
  // The closure shares ownership of the device, which keeps it alive after this function returns,
  // for as long as the opener is kept.
  outside.SetMailOpener(
      [desktop](std::string_view address) { return desktop->OpenInDesktop(address); });
}

}  // namespace services
