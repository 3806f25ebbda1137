// The game's entry point. Until the window exists it runs a short headless scene on the
// engine: it stores how many times it was started in the player's preference store and
// counts down with a scheduled call and a routine, printing what the engine does. It also
// exports the stored hand history.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/DataFolder.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SqliteRecordLog.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class Countdown : public engine::Component {
 public:
  int remaining = 3;

  void Start() override {
    engine::Log().info("the table opens in {} s", remaining);
    InvokeRepeating(&Countdown::Tick, 1.0, 1.0);
    StartCoroutine(Announce());
  }

  void Tick() {
    --remaining;
    engine::Log().info("t={:.1f}s: {} s left", GetEngine().GetClock().Time(), remaining);
    if (remaining == 0) {
      CancelInvoke(&Countdown::Tick);
    }
  }

  engine::Routine Announce() {
    co_await engine::Until{[this] { return remaining == 0; }};
    engine::Log().info("t={:.1f}s: place your bets", GetEngine().GetClock().Time());
  }
};

void BuildDemoScene(engine::Engine& engine) {
  engine::PreferenceStore& preferences = engine.Preferences();
  const int launches = preferences.GetInt("DemoLaunchCount") + 1;
  preferences.SetInt("DemoLaunchCount", launches);
  engine::Log().info("started {} time(s) on this machine", launches);
  engine.CreateObject("Countdown").AddComponent<Countdown>();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Blackjack: a casino table with five seats and a dealer"};
  std::string dataFolder;
  std::string historyExport;
  app.add_option("--data-dir", dataFolder, "folder for the player's stored data");
  app.add_option("--export-history", historyExport,
                 "write the stored hand history to this file as JSON lines, then exit");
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
  engine.RegisterScene("Demo", BuildDemoScene);
  engine.LoadFirstScene("Demo");
  engine.Advance(3.5);
  return 0;
}
