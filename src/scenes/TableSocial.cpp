/*
 * Builds the table's social layer: seat info panels with their gift picture, the player and gift
 * popups, the emotion panel and the chat. Buttons act on their own popup or controller, and what
 * the player sends leaves through three events, LineSent, GiftSent and EmotionSent, which
 * BuildTableSocial forwards to the player's controller. Handlers written here hold weak handles
 * and test them at each call, because a button can outlive its target. The player's controller
 * with its alert line, and the seat switch-board, have to exist before the build starts.
 */
#include "scenes/TableSocial.h"

#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "presentation/AnimatedPopup.h"
#include "presentation/GameAlert.h"
#include "scenes/LevelBar.h"
#include "scenes/SceneWiring.h"
#include "social/ChatController.h"
#include "social/ChatLine.h"
#include "social/DummyGift.h"
#include "social/GIftSelection.h"
#include "social/GiftButton.h"
#include "social/GiftPopup.h"
#include "social/GiftRules.h"
#include "social/ImoButton.h"
#include "social/ImotionsInterface.h"
#include "social/PlayerGift.h"
#include "social/PlayerPanels.h"
#include "social/PlayerProperties.h"
#include "social/ScrollPage.h"
#include "social/UserInfo.h"
#include "table/PlayerManager.h"
#include "table/SeatButtonsCtrl.h"

#include <fmt/format.h>

namespace scenes {
namespace {

// Canvas units: pixels of the 800 x 480 reference screen from its bottom centre.
constexpr float kPanelWidth = 124.0f;
constexpr float kPanelHeight = 46.0f;
constexpr float kPanelFontSize = 13.0f;
// A picture of 38 in a panel 46 high leaves 4 units above and below. Centred at x = -40 it spans
// -59 to -21, inside the panel's left edge at -62.
constexpr float kPanelPictureSize = 38.0f;
constexpr float kGiftSize = 44.0f;
constexpr double kPopupSeconds = 0.25;
constexpr float kSmallFontSize = 15.0f;
constexpr int kChatButtonRow = 5;  // in the top-right column, under the table's buttons
constexpr int kEmotionButtonRow = 6;
// Along the top edge, above the dealer's cards and between the two button columns.
constexpr float kMiniChatX = 0.0f;
constexpr float kMiniChatTop = 468.0f;
// One step per mini chat line, just over the 15-unit font, so neighbouring lines do not run into
// each other.
constexpr float kMiniChatStep = 16.0f;
constexpr int kMiniChatLines = 3;
constexpr float kEmotionButtonSize = 64.0f;
constexpr float kChatPanelWidth = 520.0f;
constexpr float kChatPanelHeight = 300.0f;
constexpr float kChatMargin = 24.0f;  // between the conversation and the panel's sides

// Turns a member function that takes a bool into a button listener with the argument fixed in
// advance, so one operation serves both an open button (true) and a close button (false). The
// target is held weakly, and a click after it has gone is ignored.
template <class T>
engine::Button::Listener SettingPanel(T& target, void (T::*operation)(bool), bool status) {
  return [target = engine::Weak<T>(target), operation, status] {
    if (T* live = target.Get(); live != nullptr) {
      (live->*operation)(status);
    }
  };
}

engine::GameObject& MakeFrame(engine::Engine& engine, const char* name, engine::GameObject& parent,
                              engine::Vector3 where, float width, float height) {
  engine::GameObject& object = engine.CreateObject(name, &parent);
  object.GetTransform().SetLocalPosition(where);
  object.AddComponent<engine::Image>().SetSprite(engine::MakeSprite("PopupFrame", width, height));
  return object;
}

// One seat's panel: the picture at the left, name and balance beside it, the bet on a badge
// above. The whole panel is its button.
engine::Template PanelTemplate() {
  // The recipe captures nothing and takes the engine from the object it is given, so it can be
  // stored and run long after the builder has returned.
  return {"UserInfo", [](engine::GameObject& panel) {
            engine::Engine& engine = panel.GetEngine();
            panel.AddComponent<engine::Image>().SetSprite(
                engine::MakeSprite("InfoPanel", kPanelWidth, kPanelHeight));
            panel.AddComponent<engine::Button>();
            auto& info = panel.AddComponent<social::UserInfo>();
            info.PlayerProfileImage =
                MakePicture(engine, "PlayerProfileImage", "DefaultProfilePicture", &panel,
                            {-40.0f, 0.0f, 0.0f}, kPanelPictureSize, kPanelPictureSize);
            info.PlayerName =
                MakeLabel(engine, "PlayerName", "", &panel, {20.0f, 10.0f, 0.0f}, kPanelFontSize);
            info.CoinBalence =
                MakeLabel(engine, "CoinBalence", "", &panel, {20.0f, -10.0f, 0.0f}, kPanelFontSize);
            // The badge is 20 high around y = 34, so it spans 24 to 44 and clears the panel's top
            // edge at 23. The amount is a child of the badge and follows it wherever it is moved.
            info.BetBg = MakePicture(engine, "BetBg", "BetBadge", &panel, {20.0f, 34.0f, 0.0f},
                                     72.0f, 20.0f);
            info.BetAmount = MakeLabel(engine, "BetAmount", "", &info.BetBg->GetGameObject(), {},
                                       kPanelFontSize);
          }};
}

engine::Template GiftTemplate() {
  return {"DummyGift", [](engine::GameObject& object) {
            object.AddComponent<engine::Image>().SetSprite(
                engine::MakeSprite("Gift0", kGiftSize, kGiftSize));
            auto& gift = object.AddComponent<social::DummyGift>();
            // The position in GiftSprites is the gift's number: sprite n is "Gift" plus n, the
            // same picture and number that the gift popup uses for its button n. Keep the order,
            // or the table shows another gift than the one picked.
            for (int index = 0; index < social::kGiftCount; ++index) {
              gift.GiftSprites.push_back(
                  engine::MakeSprite(fmt::format("Gift{}", index), kGiftSize, kGiftSize));
            }
          }};
}

// Each gift picture is also a button and knows its number and its popup, while the popup keeps the
// list of them, so the link runs both ways. The popup is returned because the player popup opens
// it and the caller subscribes to its GiftSent event.
social::GiftPopup& BuildGiftPopup(engine::Engine& engine, engine::GameObject& canvas,
                                  presentation::GameAlert& alert) {
  engine::GameObject& object =
      MakeFrame(engine, "GiftPopup", canvas, kScreenMiddle, 420.0f, 200.0f);
  auto& popup = object.AddComponent<social::GiftPopup>();
  popup.Alert = alert;
  MakeLabel(engine, "GiftTitle", "Send a gift", &object, {0.0f, 70.0f, 0.0f});
  engine::Image& highlight =
      MakePicture(engine, "GIftSelection", "GiftHighlight", &object, {}, 64.0f, 64.0f);
  popup.Selection = highlight.GetGameObject().AddComponent<social::GIftSelection>();
  for (int index = 0; index < social::kGiftCount; ++index) {
    // Centres the row on the popup for an odd or an even count. Dividing by 2.0f keeps the half
    // step: with four gifts the middle index is 1.5 and the pictures stand at -108, -36, 36 and
    // 108. Steps of 72 leave 16 units between pictures 56 wide.
    const float x = (static_cast<float>(index) - (social::kGiftCount - 1) / 2.0f) * 72.0f;
    engine::Image& picture =
        MakePicture(engine, fmt::format("PlayerGift{}", index), fmt::format("Gift{}", index),
                    &object, {x, 10.0f, 0.0f}, 56.0f, 56.0f);
    engine::GameObject& button = picture.GetGameObject();
    button.AddComponent<engine::Button>();
    auto& gift = button.AddComponent<social::PlayerGift>();
    gift.GiftID = index;
    gift.Giftpop = popup;
    popup.PlayerGifts.emplace_back(gift);
  }
  popup.SendButton =
      MakeMenuButton(engine, "SendGiftButton", "Send 10", &object, {-70.0f, -65.0f, 0.0f});
  popup.SendButton->AddListener(Calling(popup, &social::GiftPopup::SendGift));
  MakeMenuButton(engine, "CloseGiftButton", "Close", &object, {70.0f, -65.0f, 0.0f})
      .AddListener(SettingPanel(popup, &social::GiftPopup::SetPopupStatusTo, false));
  return popup;
}

// Takes the finished gift popup, since the Gift button here leads on to it; build that one first.
social::PlayerProperties& BuildPlayerPopup(engine::Engine& engine, engine::GameObject& canvas,
                                           social::GiftPopup& gifts) {
  engine::GameObject& object =
      MakeFrame(engine, "PlayerProperties", canvas, kScreenMiddle, 420.0f, 250.0f);
  auto& popup = object.AddComponent<social::PlayerProperties>();
  popup.Gift_Popup = gifts;
  popup.PlayerPhoto = MakePicture(engine, "PlayerPhoto", "DefaultProfilePicture", &object,
                                  {-130.0f, 45.0f, 0.0f}, 96.0f, 96.0f);
  popup.PlayerName = MakeLabel(engine, "PlayerName", "", &object, {50.0f, 90.0f, 0.0f});
  popup.PlayerBalence =
      MakeLabel(engine, "PlayerBalence", "", &object, {50.0f, 60.0f, 0.0f}, kSmallFontSize);
  popup.gameLevel =
      MakeLabel(engine, "gameLevel", "", &object, {50.0f, 35.0f, 0.0f}, kSmallFontSize);
  popup.TotalPlays =
      MakeLabel(engine, "TotalPlays", "", &object, {50.0f, 10.0f, 0.0f}, kSmallFontSize);
  popup.CurrentPlays =
      MakeLabel(engine, "CurrentPlays", "", &object, {50.0f, -15.0f, 0.0f}, kSmallFontSize);
  engine::Button& gift =
      MakeMenuButton(engine, "GiftButton", "Gift", &object, {-130.0f, -80.0f, 0.0f});
  popup.giftButton = gift.GetGameObject().AddComponent<social::GiftButton>();
  // The player popup closes before the gift popup opens, as both stand in the middle of the screen
  // and would cover each other. Each handle is tested separately, so losing one popup does not
  // stop the other's step.
  gift.AddListener([popup = engine::Weak<social::PlayerProperties>(popup),
                    gifts = engine::Weak<social::GiftPopup>(gifts)] {
    if (social::PlayerProperties* live = popup.Get(); live != nullptr) {
      live->SetobjectStatusTo(false);
    }
    if (social::GiftPopup* live = gifts.Get(); live != nullptr) {
      live->SetPopupStatusTo(true);
    }
  });
  engine::Button& mute =
      MakeMenuButton(engine, "MuteButton", "Unmute", &object, {0.0f, -80.0f, 0.0f});
  popup.MuteButton = mute;
  // MakeMenuButton returns the button and not its caption, so the caption is fetched from the
  // button's children. The popup needs it at hand to change the wording when the mute state
  // changes.
  popup.MuteLabel = mute.GetGameObject().GetComponentInChildren<engine::Text>(true);
  mute.AddListener(Calling(popup, &social::PlayerProperties::ToggleMute));
  MakeMenuButton(engine, "ClosePlayerButton", "Close", &object, {130.0f, -80.0f, 0.0f})
      .AddListener(SettingPanel(popup, &social::PlayerProperties::SetobjectStatusTo, false));
  return popup;
}

// Makes one page's recipes, in emotion order and with the frames in playing order. Pages count
// from 1, emotions and frames from 0, so the first recipe of page 2 is "Emotion2_0".
std::vector<social::EmotionRecipe> PageRecipes(int page) {
  std::vector<social::EmotionRecipe> recipes;
  for (int emotion = 0; emotion < kEmotionsPerPage; ++emotion) {
    social::EmotionRecipe recipe;
    recipe.name = fmt::format("Emotion{}_{}", page, emotion);
    for (int frame = 0; frame < kEmotionFrames; ++frame) {
      recipe.frames.push_back(
          engine::MakeSprite(EmotionFrameName(page, emotion, frame), 1.6f, 1.6f));
    }
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

engine::Template EmotionButtonTemplate() {
  return {"ImoButton", [](engine::GameObject& object) {
            object.AddComponent<engine::Image>().SetSprite(
                engine::MakeSprite("EmotionSlot", kEmotionButtonSize, kEmotionButtonSize));
            object.AddComponent<engine::Button>();
            object.AddComponent<social::ImoButton>();
          }};
}

social::ImotionsInterface& BuildEmotionPanel(engine::Engine& engine, engine::GameObject& canvas,
                                             presentation::GameAlert& alert) {
  engine::GameObject& object =
      MakeFrame(engine, "ImotionsInterface", canvas, kScreenMiddle, 360.0f, 190.0f);
  // The clip is stored under AnimatedPopup's own clip name; a different name here would leave a
  // lookup by that constant without a match.
  object.AddComponent<engine::Animation>().AddClip(
      GrowClip(presentation::AnimatedPopup::kClipName, kPopupSeconds));
  auto& panel = object.AddComponent<social::ImotionsInterface>();
  panel.ImotionAlert = alert;
  panel.ImotionsOne = PageRecipes(1);
  panel.ImotionsTwo = PageRecipes(2);
  panel.ImotionsThree = PageRecipes(3);
  // Pointers to the panel's three page fields let the loop fill them by number. Pages count from 1
  // and the array from 0, hence page - 1 below. The pointers are used within this function alone.
  const std::array<engine::Weak<social::ScrollPage>*, 3> pages{&panel.PageOne, &panel.PageTwo,
                                                               &panel.PageThree};
  for (int page = 1; page <= 3; ++page) {
    engine::GameObject& pageObject = engine.CreateObject(fmt::format("Page{}", page), &object);
    auto& scroll = pageObject.AddComponent<social::ScrollPage>();
    scroll.IMOButton = EmotionButtonTemplate();
    scroll.ButtonWidth = kEmotionButtonSize;
    scroll.ButtonHeight = kEmotionButtonSize;
    // The x of the first button: -1.5 * (64 + 5) = -103.5. Four buttons at steps of 69 from there
    // would end at 103.5, a row centred on the panel.
    scroll.ButtonPosition = {-1.5f * (kEmotionButtonSize + 5.0f), 20.0f, 0.0f};
    scroll.PageID = page;
    scroll.Panel = panel;
    *pages[static_cast<std::size_t>(page - 1)] = scroll;
    // Gives -80, 0 and 80 for the three pages. The tabs are then shifted 40 to the left, to -120,
    // -40 and 40, which leaves room for the Close button at 130.
    const float x = (static_cast<float>(page) - 2.0f) * 80.0f;
    engine::Button& tab = MakeMenuButton(engine, fmt::format("PageTab{}", page),
                                         std::to_string(page), &object, {x - 40.0f, -60.0f, 0.0f});
    // The page number is captured by value, as the click comes long after the loop variable has
    // gone.
    tab.AddListener([target = engine::Weak<social::ImotionsInterface>(panel), page] {
      if (social::ImotionsInterface* live = target.Get(); live != nullptr) {
        live->GetPageIndex(page);
      }
    });
  }
  MakeMenuButton(engine, "CloseImotionsButton", "Close", &object, {130.0f, -60.0f, 0.0f})
      .AddListener(SettingPanel(panel, &social::ImotionsInterface::SetPanelStatus, false));
  MakeMenuButton(engine, "ImotionsButton", "Emotions", &canvas,
                 TopRightPoint("Emotions", kEmotionButtonRow))
      .AddListener(SettingPanel(panel, &social::ImotionsInterface::SetPanelStatus, true));
  return panel;
}

// The mini lines, the Chat button and the new-line notice hang on the holder, beside the chat
// panel and not inside it, so they do not depend on whether the panel is open.
social::ChatController& BuildChat(engine::Engine& engine, engine::GameObject& canvas,
                                  presentation::GameAlert& alert) {
  engine::GameObject& holder = engine.CreateObject("ChatController", &canvas);
  auto& chat = holder.AddComponent<social::ChatController>();
  chat.ChatAlert = alert;
  for (int line = 0; line < kMiniChatLines; ++line) {
    // The lines run downwards from the top at y = 468, 452 and 436, and the controller's list has
    // the same order, the highest line first.
    chat.ChatNotifTexts.emplace_back(
        MakeLabel(engine, fmt::format("MiniChat{}", line + 1), "", &holder,
                  {kMiniChatX, kMiniChatTop - static_cast<float>(line) * kMiniChatStep, 0.0f},
                  kSmallFontSize));
  }
  engine::GameObject& panel =
      MakeFrame(engine, "ChatPanel", holder, kScreenMiddle, kChatPanelWidth, kChatPanelHeight);
  chat.ChatPanel = panel;
  engine::Text& conversation =
      MakeLabel(engine, "ChatText", "", &panel, {0.0f, 30.0f, 0.0f}, kSmallFontSize);
  // Wraps at 520 - 2 * 24 = 472 units, so long lines break before they reach the panel's sides.
  conversation.SetWrapWidth(kChatPanelWidth - 2 * kChatMargin);
  chat.ChatText = conversation;
  engine::GameObject& field = engine.CreateObject("InputText", &panel);
  field.GetTransform().SetLocalPosition({-60.0f, -115.0f, 0.0f});
  field.AddComponent<engine::Image>().SetSprite(engine::MakeSprite("InputFrame", 300.0f, 40.0f));
  auto& input = field.AddComponent<engine::InputField>();
  input.SetCharacterLimit(social::kChatCharacterLimit);
  chat.InputText = input;
  MakeMenuButton(engine, "SendChatButton", "Send", &panel, {140.0f, -115.0f, 0.0f})
      .AddListener(Calling(chat, &social::ChatController::SendChatMessage));
  MakeMenuButton(engine, "CloseChatButton", "Close", &panel, {215.0f, 120.0f, 0.0f})
      .AddListener(SettingPanel(chat, &social::ChatController::SetPanelStatus, false));
  const engine::Vector3 openPoint = TopRightPoint("Chat", kChatButtonRow);
  MakeMenuButton(engine, "ChatButton", "Chat", &holder, openPoint)
      .AddListener(SettingPanel(chat, &social::ChatController::SetPanelStatus, true));
  // Placed 40 units left of the Chat button's point and 12 above it. Both share the holder as
  // parent, so the offsets hold if the button's row changes.
  engine::Image& notice =
      MakePicture(engine, "NewLineNotice", "ChatNotice", &holder,
                  {openPoint.x - 40.0f, openPoint.y + 12.0f, 0.0f}, 18.0f, 18.0f);
  notice.GetGameObject().SetActive(false);
  chat.NewLineNotice = notice.GetGameObject();
  return chat;
}

}  // namespace

// The one place that spells a frame's name: page, emotion, frame, so (2, 0, 1) gives
// "Emotion2_0_1". The picture names must follow the same pattern.
std::string EmotionFrameName(int page, int emotion, int frame) {
  return fmt::format("Emotion{}_{}_{}", page, emotion, frame);
}

// The manager's ALert must already be set, as it is dereferenced at once and passed to the panels,
// chat, gift and emotion pieces. The gift popup comes before the player popup, which needs a
// reference to it.
void BuildTableSocial(engine::Engine& engine, engine::GameObject& canvas,
                      table::PlayerManager& manager) {
  presentation::GameAlert& alert = *manager.ALert.Get();
  // Each of the three event handlers copies this weak handle. Once the player's controller is
  // gone, a sent line, gift or emotion is dropped without an error.
  const engine::Weak<table::PlayerManager> sender = manager;
  engine::GameObject& holder = engine.CreateObject("PlayerPanels", &canvas);
  auto& panels = holder.AddComponent<social::PlayerPanels>();
  panels.PanelTemplate = PanelTemplate();
  panels.GiftTemplate = GiftTemplate();
  panels.Alert = alert;
  BuildChat(engine, canvas, alert).LineSent.Add([sender](const std::string& line) {
    if (table::PlayerManager* live = sender.Get(); live != nullptr) {
      live->SendChatToAll(line);
    }
  });
  social::GiftPopup& gifts = BuildGiftPopup(engine, canvas, alert);
  gifts.GiftSent.Add([sender](int receiver, int gift) {
    if (table::PlayerManager* live = sender.Get(); live != nullptr) {
      live->SendAGift(receiver, gift);
    }
  });
  panels.PlayerProp = BuildPlayerPopup(engine, canvas, gifts);
  // Looked up once, here, so the switch-board must be in the scene by now; one created later would
  // not be picked up.
  panels.SeatButCtrl = engine.FindObjectOfType<table::SeatButtonsCtrl>(true);
  BuildEmotionPanel(engine, canvas, alert).EmotionSent.Add([sender](int page, int emotion) {
    if (table::PlayerManager* live = sender.Get(); live != nullptr) {
      live->SendEmotionIndex(page, emotion);
    }
  });
}

}  // namespace scenes
