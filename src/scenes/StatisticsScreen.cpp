/*
 * Fills a sheet that is already built and shows or hides it. Open reads the stored records into
 * one statistics value, writes the summary lines from it, replaces the history rows and only then
 * makes the sheet visible, so an opening shows figures read at that moment. Labels and list are
 * weak handles, and a missing one is skipped.
 */
#include "scenes/StatisticsScreen.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "table/HandStatistics.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>

namespace scenes {
namespace {

constexpr float kHistoryFontSize = 14.0f;

void Show(const engine::Weak<engine::Text>& label, std::string text) {
  if (engine::Text* shown = label.Get(); shown != nullptr) {
    shown->SetText(std::move(text));
  }
}

}  // namespace

void StatisticsScreen::Open() {
  const table::HandStatistics statistics = table::HandStatistics::Read(GetEngine().Records());
  Show(SummaryLines[0],
       fmt::format("Hands played {}   won {}   lost {}   pushed {}", statistics.hands,
                   statistics.won, statistics.lost, statistics.pushed));
  Show(SummaryLines[1],
       fmt::format("Blackjacks {}   biggest win {}", statistics.blackjacks, statistics.biggestWin));
  // The return is worded only when something was staked; with a stake of 0 there is no ratio to
  // give.
  Show(SummaryLines[2],
       statistics.staked > 0
           ? fmt::format("Return so far {:.3f} ({} paid for {} staked)",
                         statistics.ReturnToPlayer(), statistics.paid, statistics.staked)
           : std::string("No hands played yet"));
  if (engine::GameObject* list = History.Get(); list != nullptr) {
    for (std::size_t index = 0; index < list->ChildCount(); ++index) {
      GetEngine().Destroy(list->Child(index));  // the rows of the last opening
    }
    // Rows run downwards from the list's origin: y is 0, then -22, then -44.
    float y = 0.0f;
    for (const std::string& line : statistics.recent) {
      engine::GameObject& row = GetEngine().CreateObject("HistoryRow", list);
      row.GetTransform().SetLocalPosition({0.0f, y, 0.0f});
      auto& text = row.AddComponent<engine::Text>();
      text.SetFontSize(kHistoryFontSize);
      text.SetText(line);
      y -= kRowStep;
    }
  }
  // Moved behind its siblings in order, so the sheet opened last comes last on the canvas.
  GetGameObject().SetAsLastSibling();
  GetGameObject().SetActive(true);
}

void StatisticsScreen::Close() { GetGameObject().SetActive(false); }

}  // namespace scenes
