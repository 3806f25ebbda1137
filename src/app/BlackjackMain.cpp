// The game's entry point: opens the player's stored data, then the window on the
// single-player table, and runs the main loop until the player leaves. It can also export
// the stored hand history, write a screenshot at a given time, or replay a script of
// clicks and keys, for checks that run without a player.
#include "app/WindowLoop.h"
#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/DataFolder.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SqliteRecordLog.h"
#include "render/FontBook.h"
#include "render/InputScript.h"
#include "render/MixerAudioOutput.h"
#include "render/Window.h"
#include "scenes/SinglePlayerTableScene.h"
#include "table/UIController.h"

#include <SDL.h>
#include <malloc.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

// Exit codes besides 0 (done) and 1 (a screenshot could not be written).
constexpr int kNoFont = 3;
constexpr int kNoWindow = 4;
constexpr int kBadScript = 5;

constexpr int kFirstRunBalance = 100000;  // coins, until the main menu grants them
constexpr core::LevelData kFirstTable{100, 10000000, core::LevelType::Novice};

// Until the lobby chooses a table, the game opens the first one with the stored balance.
void PrepareSinglePlayerTable(engine::Engine& engine) {
  core::GameData::ResetToInitialValues();
  core::GameData::SelectedLevelData = kFirstTable;
  const engine::PreferenceStore& preferences = engine.Preferences();
  core::GameData::PlayerBalence =
      preferences.HasKey("CoinsCount") ? preferences.GetInt("CoinsCount") : kFirstRunBalance;
}

// glibc's count of the bytes malloc has handed out and not yet had back, for the benchmarks.
void PrintHeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  std::fprintf(stderr, "heap in use: %zu bytes\n", heap.uordblks + heap.hblkhd);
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
  CLI11_PARSE(app, argc, argv);

  const platform::DataFolder folder =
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

  PrepareSinglePlayerTable(engine);
  scenes::RegisterSinglePlayerTable(engine);
  engine.LoadFirstScene(scenes::kSinglePlayerTable);
  app::WindowLoop loop(engine, *window, *fonts, std::move(options));
  if (auto* controls = engine.FindObjectOfType<table::UIController>(true); controls != nullptr) {
    controls->SetQuitAction([&loop] { loop.RequestQuit(); });
  }
  const int code = loop.Run();
  if (heapStats) {
    PrintHeapInUse();  // with the table and window still open, as a player leaves them
  }
  SDL_Quit();  // also lets go of the desktop services SDL talked to
  return code;
}
