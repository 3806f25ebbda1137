/*
 * Builds the player's side of the fair shoe: a FairRoundCheck component, a panel of three text
 * lines switched by its own button, and an input field whose finished edits reach the check as the
 * client seed. The check is created first because the seed field needs it as its target. The
 * settings popup is looked up by name and enlarged in place, so it has to exist beforehand;
 * without it the proof panel is still built and the seed field is left out.
 */
#include "scenes/TableFairness.h"

#include "engine/InputField.h"
#include "engine/Log.h"
#include "fair/ClientSeed.h"
#include "presentation/GameAlert.h"
#include "scenes/SceneWiring.h"
#include "table/FairRoundCheck.h"
#include "table/RoundProofPanel.h"

namespace scenes {
namespace {

// Canvas units. The button sits in the top-right column under the other scene buttons;
// the panel stands over the table between the chips and the buttons, in a small font: a seed
// and a commitment are 64 hex digits each.
constexpr const char* kProofLabel = "Proof";
// Row 3 of this column holds the seasonal bonus and rows 5 and 6 the chat and emotion buttons, so
// a new row number must miss those.
constexpr int kProofButtonRow = 4;
constexpr engine::Vector3 kPanelPoint{-70.0f, 330.0f, 0.0f};  // clear of the chips and the buttons
constexpr float kPanelWidth = 540.0f;
constexpr float kPanelHeight = 80.0f;
constexpr float kProofFontSize = 10.0f;
constexpr float kLineStep = 20.0f;
// In the settings popup, under its switches; the frame grows to hold the field.
constexpr float kSettingsWidth = 320.0f;
constexpr float kSettingsHeight = 300.0f;
constexpr float kSeedLabelY = -55.0f;
constexpr float kSeedFieldY = -88.0f;
// Measured from the popup's middle: a frame 300 high ends at -150, which leaves the button's
// centre 25 units above the lower edge and 37 below the field.
constexpr float kSettingsCloseY = -125.0f;

void BuildProofPanel(engine::Engine& engine, engine::GameObject& canvas) {
  engine::Image& frame = MakePicture(engine, "RoundProofPanel", "PopupFrame", &canvas, kPanelPoint,
                                     kPanelWidth, kPanelHeight);
  engine::GameObject& object = frame.GetGameObject();
  auto& panel = object.AddComponent<table::RoundProofPanel>();
  panel.SeedLine =
      MakeLabel(engine, "SeedLine", "", &object, {0.0f, kLineStep, 0.0f}, kProofFontSize);
  panel.CommitLine = MakeLabel(engine, "CommitLine", "", &object, {}, kProofFontSize);
  panel.OpenLine =
      MakeLabel(engine, "OpenLine", "", &object, {0.0f, -kLineStep, 0.0f}, kProofFontSize);
  // The panel starts hidden. Its button hangs on the canvas and not on the panel, so it stays
  // within reach while the panel is inactive.
  object.SetActive(false);
  MakeMenuButton(engine, "RoundProofButton", kProofLabel, &canvas,
                 TopRightPoint(kProofLabel, kProofButtonRow))
      .AddListener(Calling(panel, &table::RoundProofPanel::Toggle));
}

void BuildSeedField(engine::Engine& engine, table::FairRoundCheck& check) {
  engine::GameObject* settings = engine.Find("GameSettings");
  if (settings == nullptr) {
    engine::Log().error("the table has no settings popup for the client seed");
    return;
  }
  if (auto* frame = settings->GetComponent<engine::Image>(); frame != nullptr) {
    frame->SetSprite(engine::MakeSprite("PopupFrame", kSettingsWidth, kSettingsHeight));
  }
  if (engine::GameObject* close = engine.Find("CloseSettingsButton"); close != nullptr) {
    close->GetTransform().SetLocalPosition({0.0f, kSettingsCloseY, 0.0f});
  }
  MakeLabel(engine, "ClientSeedLabel", "Client seed", settings, {0.0f, kSeedLabelY, 0.0f});
  engine::GameObject& object = engine.CreateObject("ClientSeedField", settings);
  object.GetTransform().SetLocalPosition({0.0f, kSeedFieldY, 0.0f});
  auto& field = object.AddComponent<engine::InputField>();
  field.SetCharacterLimit(fair::kLongestClientSeed);
  // The listener holds a weak handle, so an edit that ends after the check is gone does nothing.
  field.AddEndEditListener(
      [handle = engine::Weak<table::FairRoundCheck>(check)](const std::string& text) {
        if (table::FairRoundCheck* live = handle.Get(); live != nullptr) {
          live->SetClientSeed(text);
        }
      });
  check.SeedField = field;
}

}  // namespace

void BuildTableFairness(engine::Engine& engine, engine::GameObject& canvas,
                        presentation::GameAlert& alert) {
  auto& check = engine.CreateObject("FairRoundCheck").AddComponent<table::FairRoundCheck>();
  check.ALert = alert;
  BuildProofPanel(engine, canvas);
  BuildSeedField(engine, check);
}

}  // namespace scenes
