// What the program installs at start-up for the outside services on a desktop computer: the
// operator's settings from the settings file (also as the engine's remote settings), the
// leaderboards in the preferences database, the social network's client at its address, this
// computer's facts and the desktop's opener for e-mail drafts. Call once, after the preference
// store is open and before the first scene.
#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace platform {
class DataFolder;
class SettingsFile;
}  // namespace platform

namespace services {

void InstallDesktopServices(engine::Engine& engine, const platform::SettingsFile& settingsFile,
                            platform::DataFolder& dataFolder);

}  // namespace services
