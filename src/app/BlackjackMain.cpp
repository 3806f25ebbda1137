// The game's entry point: opens the player's stored data, installs the services of this
// computer, then opens the window on the intro (or on a named scene) and runs the main loop
// until the player leaves. It can also export the stored hand history, write a screenshot at
// a given time, or replay a script of clicks and keys, for checks that run without a player.
#include "app/WindowLoop.h"
#include "core/GameAmounts.h"
#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "core/SceneNames.h"
#include "engine/AppServices.h"
#include "engine/Engine.h"
#include "platform/CurlPictureSource.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderFileStore.h"
#include "platform/LocalDevice.h"
#include "platform/SettingsFile.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SqliteRecordLog.h"
#include "render/FontBook.h"
#include "render/InputScript.h"
#include "render/MixerAudioOutput.h"
#include "render/Window.h"
#include "scenes/IntroScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/LogoScene.h"
#include "scenes/SinglePlayerTableScene.h"
#include "scenes/StartScene.h"
#include "services/DesktopServices.h"
#include "table/UIController.h"

#include <SDL.h>
#include <malloc.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// Exit codes besides 0 (done) and 1 (a screenshot could not be written).
constexpr int kNoFont = 3;
constexpr int kNoWindow = 4;
constexpr int kBadScript = 5;

// A table opened with --scene skips the menu and the lobby: it gets the first table and the
// stored balance (or the first-run one) that they would have set.
void PrepareSinglePlayerTable(engine::Engine& engine) {
  core::GameData::ResetToInitialValues();
  core::GameData::SelectedLevelData = core::GameAmounts::kFirstTableLimits;
  const engine::PreferenceStore& preferences = engine.Preferences();
  core::GameData::PlayerBalence = preferences.HasKey(core::PreferenceKeys::kCoinsCount)
                                      ? preferences.GetInt(core::PreferenceKeys::kCoinsCount)
                                      : core::GameAmounts::kFirstRunBalance;
}

// glibc's count of the bytes malloc has handed out and not yet had back, for the benchmarks.
void PrintHeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  std::fprintf(stderr, "heap in use: %zu bytes\n", heap.uordblks + heap.hblkhd);
}

void RegisterScenes(engine::Engine& engine) {
  scenes::RegisterIntroScene(engine);
  scenes::RegisterLogoScene(engine);
  scenes::RegisterStartScene(engine);
  scenes::RegisterLobby(engine);
  scenes::RegisterSinglePlayerTable(engine);
}

void InstallServices(engine::Engine& engine, platform::DataFolder& folder,
                     std::function<void()> quit) {
  engine::AppServices& services = engine::AppServices::Of(engine);
  services.SetFiles(std::make_unique<platform::DataFolderFileStore>(folder));
  services.SetPictures(std::make_unique<platform::CurlPictureSource>());
  services.SetDevice(std::make_unique<platform::LocalDevice>(quit));
  services::InstallDesktopServices(engine, platform::SettingsFile(), folder);
  // The table ends the program through its own quit question, whichever way it was reached.
  table::UIController::SetQuitAction(std::move(quit));
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "blackjack: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Blackjack: a casino table with five seats and a dealer"};
  std::string dataFolder;
  std::string historyExport;
  std::string screenshot;
  double screenshotAt = 0.0;
  std::string scriptFile;
  std::string firstScene{core::SceneNames::kIntroScene};
  app.add_option("--data-dir", dataFolder, "folder for the player's stored data");
  app.add_option("--export-history", historyExport,
                 "write the stored hand history to this file as JSON lines, then exit");
  app.add_option("--screenshot", screenshot, "write a PNG of the window to this file, then exit");
  app.add_option("--at", screenshotAt, "seconds of game time at which to take the screenshot")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--script", scriptFile,
                 "replay the timed clicks, keys and screenshots of this file, then exit");
  std::string frameStats;
  app.add_option("--frame-stats", frameStats,
                 "write each frame's game time, CPU and wall milliseconds to this file");
  bool heapStats = false;
  app.add_flag("--heap-stats", heapStats, "print the heap in use when the game ends");
  app.add_option("--scene", firstScene, "open this scene instead of the intro")
      ->check(CLI::IsMember({core::SceneNames::kIntroScene, core::SceneNames::kLogoScene,
                             core::SceneNames::kStartScene, core::SceneNames::kLevelScene,
                             core::SceneNames::kBlackJackSinglePlayer}));
  CLI11_PARSE(app, argc, argv);

  platform::DataFolder folder =
      dataFolder.empty() ? platform::DataFolder() : platform::DataFolder(dataFolder);
  engine::Engine engine;
  // The preference store opens first: it checks the file and recovers it if damaged.
  engine.SetPreferences(platform::SqlitePreferenceStore::Open(folder.PreferencesPath()));
  engine.SetRecords(platform::SqliteRecordLog::Open(folder.PreferencesPath()));
  if (!historyExport.empty()) {
    return engine.Records().ExportJsonLines(historyExport) ? 0 : 1;
  }

  app::LoopOptions options;
  std::string error;
  if (!scriptFile.empty()) {
    options.script = render::InputScript::Load(scriptFile, error);
    if (!options.script) {
      return Fail(kBadScript, error);
    }
  }
  if (!screenshot.empty()) {
    options.screenshotFile = screenshot;
    options.screenshotAt = screenshotAt;
  }
  if (!frameStats.empty()) {
    options.frameStatsFile = frameStats;
  }
  std::unique_ptr<render::FontBook> fonts =
      render::FontBook::Open(render::FontBook::SystemFontFolders(), error);
  if (!fonts) {
    return Fail(kNoFont, error);
  }
  std::unique_ptr<render::Window> window = render::Window::Open(
      "Blackjack", render::Letterbox::kAspectWidth, render::Letterbox::kAspectHeight, error);
  if (!window) {
    return Fail(kNoWindow, error);
  }
  if (std::unique_ptr<render::MixerAudioOutput> audio = render::MixerAudioOutput::Open()) {
    engine.SetAudio(std::move(audio));
  }

  app::WindowLoop loop(engine, *window, *fonts, std::move(options));
  InstallServices(engine, folder, [&loop] { loop.RequestQuit(); });
  RegisterScenes(engine);
  if (firstScene == core::SceneNames::kBlackJackSinglePlayer) {
    PrepareSinglePlayerTable(engine);
  }
  engine.LoadFirstScene(firstScene);
  const int code = loop.Run();
  if (heapStats) {
    PrintHeapInUse();  // with the table and window still open, as a player leaves them
  }
  table::UIController::SetQuitAction({});  // the loop it ends is about to go
  SDL_Quit();                              // also lets go of the desktop services SDL talked to
  return code;
}
