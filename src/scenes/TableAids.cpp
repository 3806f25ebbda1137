/*
 * Builds three buttons in a column and what each one opens. The hint button carries its own
 * component, while the rules and statistics buttons each open a sheet made by the same helper,
 * which starts hidden and has its own Close button. The rules are written once, during building,
 * whereas the statistics lines start empty and are filled at each opening. The selected level must
 * therefore be set before this code runs.
 */
#include "scenes/TableAids.h"

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/ScrollContent.h"
#include "scenes/SceneWiring.h"
#include "scenes/StatisticsScreen.h"
#include "table/StrategyHint.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace scenes {
namespace {

// Canvas units: the three buttons in a column right of the chips, under the level bar;
// the sheets stand in the middle of the screen over the table.
constexpr float kAidsX = -262.0f;
constexpr float kAidsTopY = 418.0f;
constexpr float kAidsStep = 46.0f;
constexpr float kSheetWidth = 700.0f;
constexpr float kSheetHeight = 420.0f;
constexpr float kSheetTitleY = 180.0f;
constexpr float kSheetLineTop = 140.0f;
constexpr float kSheetLineStep = 28.0f;
constexpr float kSheetFontSize = 17.0f;
constexpr engine::Vector3 kCloseButtonPlace{0.0f, -178.0f, 0.0f};
constexpr engine::Vector3 kHistoryTop{0.0f, 42.0f, 0.0f};

// Row 0 stands at y 418, row 1 at 372 and row 2 at 326; the hint, rules and statistics buttons
// take them in that order.
engine::Vector3 AidPoint(int row) {
  return {kAidsX, kAidsTopY - kAidsStep * static_cast<float>(row), 0.0f};
}

// A sheet in the middle of the screen with a title and a Close button, hidden until opened.
engine::GameObject& MakeSheet(engine::Engine& engine, const char* name, std::string title,
                              engine::GameObject& canvas) {
  engine::GameObject& sheet =
      MakePicture(engine, name, "PopupFrame", &canvas, kScreenMiddle, kSheetWidth, kSheetHeight)
          .GetGameObject();
  MakeLabel(engine, "Title", std::move(title), &sheet, {0.0f, kSheetTitleY, 0.0f});
  // The listener holds a weak handle, so a press after the sheet is gone does nothing.
  MakeMenuButton(engine, "CloseButton", "Close", &sheet, kCloseButtonPlace)
      .AddListener([handle = engine::Weak<engine::GameObject>(sheet)] {
        if (engine::GameObject* live = handle.Get(); live != nullptr) {
          live->SetActive(false);
        }
      });
  // Hidden only after the title and button are in place; callers go on adding lines to the hidden
  // sheet.
  sheet.SetActive(false);
  return sheet;
}

// Lines count down from the top: row 0 is at y 140, row 1 at 112, and row 9, the last rule, at
// -112, which leaves room above the Close button at -178.
engine::Text& SheetLine(engine::Engine& engine, engine::GameObject& sheet, int row,
                        std::string text) {
  return MakeLabel(engine, "Line", std::move(text), &sheet,
                   {0.0f, kSheetLineTop - kSheetLineStep * static_cast<float>(row), 0.0f},
                   kSheetFontSize);
}

void BuildRulesSheet(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& sheet = MakeSheet(engine, "RulesSheet", "Rules of this table", canvas);
  // The limits are copied into the text here, so a level selected later does not change a sheet
  // already built.
  const core::LevelData& limits = core::GameData::SelectedLevelData;
  // The array's size is part of its type: a further rule needs a larger count, and an eleventh
  // line would stand at y -140, closer to the Close button.
  const std::array<std::string, 10> lines{
      fmt::format("Bets from {} to {} coins, built from chips.", limits.MinimumBetAmount,
                  limits.MaximumBetAmount),
      "A blackjack (two cards of 21) pays 3 to 2, at once.",
      "Five cards without going over 21 return 3 times the stake, at once.",
      "Any other win returns twice the stake; a tie returns the stake.",
      "Three or four cards of 21 stand and are compared with the dealer.",
      "The dealer draws to 16 and stands on every 17, soft 17 too.",
      "The dealer wins with a blackjack, and with five cards that do not go over 21.",
      "Under an ace the dealer offers insurance and checks for a blackjack.",
      "2X doubles the stake for one more card; a pair may be split once.",
      "Going over 21 loses at once, whatever the dealer holds.",
  };
  for (std::size_t row = 0; row < lines.size(); ++row) {
    SheetLine(engine, sheet, static_cast<int>(row), lines[row]);
  }
  MakeMenuButton(engine, "RulesButton", "Rules", &canvas, AidPoint(1))
      .AddListener([handle = engine::Weak<engine::GameObject>(sheet)] {
        if (engine::GameObject* live = handle.Get(); live != nullptr) {
          // Put last among its siblings before it is shown, so it follows a sheet that was opened
          // earlier and left open.
          live->SetAsLastSibling();
          live->SetActive(true);
        }
      });
}

void BuildStatisticsScreen(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& sheet = MakeSheet(engine, "StatisticsScreen", "Your statistics", canvas);
  auto& screen = sheet.AddComponent<StatisticsScreen>();
  // The summary takes rows 0 to 2, at y 140, 112 and 84, and the history begins below them at 42.
  // A fourth summary line would land at 56, almost on the first history row.
  for (std::size_t row = 0; row < screen.SummaryLines.size(); ++row) {
    screen.SummaryLines[row] = SheetLine(engine, sheet, static_cast<int>(row), "");
  }
  engine::GameObject& history = engine.CreateObject("History", &sheet);
  history.GetTransform().SetLocalPosition(kHistoryTop);
  history.AddComponent<engine::ScrollContent>();
  // Open destroys every child of this object, so nothing but history rows should be put under it.
  screen.History = history;
  // No reordering is needed in this listener, since Open brings the sheet to the end of its
  // siblings itself.
  MakeMenuButton(engine, "StatisticsButton", "Stats", &canvas, AidPoint(2))
      .AddListener(Calling(screen, &StatisticsScreen::Open));
}

}  // namespace

void BuildTableAids(engine::Engine& engine, engine::GameObject& canvas) {
  engine::Button& hint = MakeMenuButton(engine, "HintButton", "Hint", &canvas, AidPoint(0));
  // The hint component lives on the button's own object, so the two exist together.
  hint.AddListener(Calling(hint.GetGameObject().AddComponent<table::StrategyHint>(),
                           &table::StrategyHint::ShowHint));
  BuildRulesSheet(engine, canvas);
  BuildStatisticsScreen(engine, canvas);
}

}  // namespace scenes
