// The game's entry point: opens the player's stored data, installs the services of this
// computer, then opens the window on the intro (or on a named scene) and runs the main loop
// until the player leaves. It can also export the stored hand history, write a screenshot at
// a given time, or replay a script of clicks and keys, for checks that run without a player.
#include "app/CommandLine.h"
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
#include "platform/GameStore.h"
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
#include "scenes/MultiplayerTableScene.h"
#include "scenes/SinglePlayerTableScene.h"
#include "scenes/StartScene.h"
#include "scenes/WifiLobbyScene.h"
#include "services/DesktopServices.h"
#include "sim/PracticeRoom.h"
#include "table/UIController.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <malloc.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exit codes besides 0 (done) and 1 (a screenshot could not be written).
constexpr int kBadArguments = 2;
constexpr int kNoFont = 3;
constexpr int kNoWindow = 4;
constexpr int kBadScript = 5;
constexpr int kNoStore = 6;  // the data folder is in use by another copy or cannot be saved to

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
  scenes::RegisterMultiplayerTable(engine);
  scenes::RegisterWifiLobby(engine);
}

void InstallServices(engine::Engine& engine, platform::DataFolder& folder,
                     std::function<void()> quit) {
  engine::AppServices& services = engine::AppServices::Of(engine);
  services.SetFiles(std::make_unique<platform::DataFolderFileStore>(folder));
  services.SetPictures(std::make_unique<platform::CurlPictureSource>());
  services.SetDevice(std::make_unique<platform::LocalDevice>(quit));
  services::InstallDesktopServices(engine, platform::SettingsFile(), folder);
  sim::PracticeRoom::Install(engine);  // the local-network mode's table with bots
  // The table ends the program through its own quit question, whichever way it was reached.
  table::UIController::SetQuitAction(std::move(quit));
}

// "1920x1080" as a width and a height in pixels; no value for anything else.
std::optional<SDL_Point> ParseWindowSize(const std::string& text) {
  SDL_Point size{};
  char separator = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &size.x, &separator, &size.y, &rest) != 3 ||
      separator != 'x' || size.x <= 0 || size.y <= 0) {
    return std::nullopt;
  }
  return size;
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "blackjack: %s\n", message.c_str());
  return code;
}

// A message the player must see before the game goes on or ends: on standard error always,
// and in a box on the screen when the game is played rather than run by a script.
void Tell(bool onScreen, const std::string& message) {
  std::fprintf(stderr, "blackjack: %s\n", message.c_str());
  if (onScreen) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Blackjack", message.c_str(), nullptr);
  }
}

// A time the game can reach: a finite number of seconds, 0 or more (NaN passes a plain range
// check and would never come).
CLI::Validator FiniteSeconds() {
  return CLI::Validator(
      [](const std::string& text) -> std::string {
        double seconds = 0.0;
        if (!CLI::detail::lexical_cast(text, seconds) || !std::isfinite(seconds) || seconds < 0) {
          return "expected a finite number of seconds, 0 or more, not " + text;
        }
        return {};
      },
      "SECONDS");
}

// The balance after the last entry of the hand history, if it has one.
std::optional<int> LastRecordedBalance(const engine::RecordLog& records) {
  std::optional<int> balance;
  records.ForEach([&](std::string_view record) {
    const nlohmann::json entry = nlohmann::json::parse(record, nullptr, false);
    const auto after = entry.is_object() ? entry.find("balance_after") : entry.end();
    if (after != entry.end() && after->is_number_integer()) {
      balance = after->get<int>();
    }
  });
  return balance;
}

// Stored values that could not be read were set aside by the store; the player hears which,
// and the balance goes on from the last one the history proves. Without such proof the game
// does not start rather than make a balance up.
bool RecoverSetAsideValues(platform::SqlitePreferenceStore& preferences,
                           const engine::RecordLog& records, bool onScreen) {
  // Read as integers now, so that a text standing where the coins or the first-run mark
  // belong is set aside before anything reads it as 0 and writes over it.
  for (const std::string_view key : {"CoinsCount", "FirstTimePlayer"}) {
    preferences.GetInt(key);
  }
  const std::vector<std::string>& keys = preferences.SetAsideKeys();
  if (keys.empty()) {
    return true;
  }
  std::string message = fmt::format(
      "Some saved values could not be read and were kept aside in the table "
      "preferences_set_aside: {}.",
      fmt::join(keys, ", "));
  if (std::find(keys.begin(), keys.end(), "CoinsCount") != keys.end()) {
    const std::optional<int> balance = LastRecordedBalance(records);
    if (!balance) {
      Tell(onScreen, message +
                         " The hand history holds no balance to go on from, so the game "
                         "did not start.");
      return false;
    }
    preferences.SetInt(core::PreferenceKeys::kCoinsCount, *balance);
    message +=
        fmt::format(" Your balance goes on from the last recorded round: {} coins.", *balance);
  }
  Tell(onScreen, message);
  return true;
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
      ->check(FiniteSeconds());
  app.add_option("--script", scriptFile,
                 "replay the timed clicks, keys and screenshots of this file, then exit")
      ->check(CLI::Validator(
          [](const std::string& file) {
            return render::InputScript::FileProblem(file).value_or("");
          },
          "FILE"));
  std::string frameStats;
  app.add_option("--frame-stats", frameStats,
                 "write each frame's game time, CPU and wall milliseconds to this file");
  bool heapStats = false;
  app.add_flag("--heap-stats", heapStats, "print the heap in use when the game ends");
  app.add_option("--scene", firstScene, "open this scene instead of the intro")
      ->check(CLI::IsMember({core::SceneNames::kIntroScene, core::SceneNames::kLogoScene,
                             core::SceneNames::kStartScene, core::SceneNames::kLevelScene,
                             core::SceneNames::kBlackJackSinglePlayer}));
  std::string windowSize;
  app.add_option("--window-size", windowSize,
                 "open the window at WIDTHxHEIGHT pixels instead of fitting it to the desktop")
      ->check(CLI::Validator(
          [](std::string& text) {
            return ParseWindowSize(text) ? std::string()
                                         : std::string("expected WIDTHxHEIGHT, such as 1920x1080");
          },
          "WIDTHxHEIGHT"));
  std::optional<std::uint64_t> seed;
  app.add_option("--seed", seed, "deal the cards this seed deals in every run (for checks)")
      ->check(app::kSeedDigits);
  if (const std::optional<int> exitCode = app::ParseCommandLine(app, argc, argv, kBadArguments)) {
    return *exitCode;
  }

  platform::DataFolder folder =
      dataFolder.empty() ? platform::DataFolder() : platform::DataFolder(dataFolder);
  const bool played = historyExport.empty() && scriptFile.empty() && screenshot.empty();
  std::string error;
  std::optional<platform::GameStore> store = platform::GameStore::Open(folder, error);
  if (!store) {
    Tell(played, error);
    return kNoStore;
  }
  if (!RecoverSetAsideValues(*store->preferences, *store->records, played)) {
    return kNoStore;
  }
  engine::Engine engine;
  if (seed) {
    engine.SeedRandom(*seed);
  }
  engine.SetPreferences(std::move(store->preferences));
  engine.SetRecords(std::move(store->records));
  if (!historyExport.empty()) {
    return engine.Records().ExportJsonLines(historyExport) ? 0 : 1;
  }

  app::LoopOptions options;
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
  // Without a size the window fits itself to the desktop.
  const SDL_Point size = ParseWindowSize(windowSize).value_or(SDL_Point{0, 0});
  std::unique_ptr<render::Window> window = render::Window::Open("Blackjack", size.x, size.y, error);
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
  {
    // The game's engine, whatever bots' engines a practice room left open beside it.
    const engine::Engine::Scope scope(engine);
    table::UIController::SetQuitAction({});  // the loop it ends is about to go
  }
  SDL_Quit();  // also lets go of the desktop services SDL talked to
  return code;
}
