#include "scenes/SceneWiring.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "presentation/BasicPopup.h"

#include <utility>

namespace scenes {
namespace {

// The builders cannot measure text (the window does), so a label's width is estimated from
// its length: a DejaVu Sans character is at most about 0.62 of the font size wide on
// average for the menus' words, so the frame errs on the wide side.
constexpr float kCharacterWidth = 0.62f;  // of the font size
constexpr float kFramePaddingX = 24.0f;   // canvas units, each side
constexpr float kFrameHeight = 44.0f;     // canvas units, for the menu font
constexpr float kRightEdge = 392.0f;      // canvas units: the screen's edge, less a margin
constexpr float kTopRowY = 418.0f;        // canvas units: the alert line ends at about 443
constexpr float kRowStep = 46.0f;         // canvas units, down from one row to the next
constexpr float kQuestionWidth = 520.0f;  // canvas units: two lines of the menu font
constexpr float kQuestionHeight = 180.0f;
constexpr float kQuestionRise = 50.0f;
constexpr float kDetailRise = 12.0f;
constexpr float kAnswerDrop = -44.0f;
constexpr float kAnswerSpread = 70.0f;
constexpr float kDetailFontSize = 17.0f;

// Closes the popup when pressed, if it is still there.
engine::Button::Listener Closing(presentation::BasicPopup& popup) {
  return [handle = engine::Weak<presentation::BasicPopup>(popup)] {
    if (presentation::BasicPopup* live = handle.Get(); live != nullptr) {
      live->SetObjectStatusTo(false);
    }
  };
}

}  // namespace

float MenuButtonWidth(std::string_view label) {
  return static_cast<float>(label.size()) * kCharacterWidth * kMenuFontSize + 2 * kFramePaddingX;
}

engine::Vector3 RightEdgePoint(std::string_view label, float y) {
  return {kRightEdge - MenuButtonWidth(label) / 2, y, 0.0f};
}

engine::Vector3 TopRightPoint(std::string_view label, int row) {
  return RightEdgePoint(label, kTopRowY - kRowStep * static_cast<float>(row));
}

engine::Button& MakeMenuButton(engine::Engine& engine, std::string name, std::string label,
                               engine::GameObject* parent, engine::Vector3 where) {
  engine::GameObject& object = engine.CreateObject(std::move(name), parent);
  object.GetTransform().SetLocalPosition(where);
  object.AddComponent<engine::Image>().SetSprite(
      engine::MakeSprite("ButtonFrame", MenuButtonWidth(label), kFrameHeight));
  auto& text = engine.CreateObject("Label", &object).AddComponent<engine::Text>();
  text.SetFontSize(kMenuFontSize);
  text.SetText(std::move(label));
  return object.AddComponent<engine::Button>();
}

engine::Text& MakeLabel(engine::Engine& engine, std::string name, std::string text,
                        engine::GameObject* parent, engine::Vector3 where, float fontSize) {
  engine::GameObject& object = engine.CreateObject(std::move(name), parent);
  object.GetTransform().SetLocalPosition(where);
  auto& label = object.AddComponent<engine::Text>();
  label.SetFontSize(fontSize);
  label.SetText(std::move(text));
  return label;
}

engine::Image& MakePicture(engine::Engine& engine, std::string name, std::string sprite,
                           engine::GameObject* parent, engine::Vector3 where, float width,
                           float height) {
  engine::GameObject& object = engine.CreateObject(std::move(name), parent);
  object.GetTransform().SetLocalPosition(where);
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(engine::MakeSprite(std::move(sprite), width, height));
  return image;
}

QuestionPopup MakeQuestionPopup(engine::Engine& engine, std::string name, std::string question,
                                std::string detail, engine::GameObject* parent) {
  engine::GameObject& object = MakePicture(engine, std::move(name), "PopupFrame", parent,
                                           kScreenMiddle, kQuestionWidth, kQuestionHeight)
                                   .GetGameObject();
  MakeLabel(engine, "Question", std::move(question), &object, {0.0f, kQuestionRise, 0.0f});
  engine::Text& detailLine = MakeLabel(engine, "Detail", std::move(detail), &object,
                                       {0.0f, kDetailRise, 0.0f}, kDetailFontSize);
  auto& popup = object.AddComponent<presentation::BasicPopup>();
  engine::Button& yes =
      MakeMenuButton(engine, "YesButton", "Yes", &object, {-kAnswerSpread, kAnswerDrop, 0.0f});
  yes.AddListener(Closing(popup));
  MakeMenuButton(engine, "NoButton", "No", &object, {kAnswerSpread, kAnswerDrop, 0.0f})
      .AddListener(Closing(popup));
  object.SetActive(false);
  return {popup, yes, detailLine};
}

}  // namespace scenes
