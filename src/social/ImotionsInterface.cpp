/*
 * Runs the emotion panel and puts emotions on the table. A press closes the panel, looks up the
 * local player, notifies the listeners and creates the emotion; a received one is looked up by
 * seat and goes through the same creation. Pages and recipes are found by page number through two
 * switches, which must cover the same numbers.
 */
#include "social/ImotionsInterface.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "presentation/GameAlert.h"
#include "social/LocalSeat.h"
#include "social/MuteList.h"
#include "social/ScrollPage.h"
#include "table/CardPlayer.h"

namespace social {

void ImotionsInterface::Start() {
  for (int page = 1; page <= kPageCount; ++page) {
    if (ScrollPage* scroll = Page(page); scroll != nullptr) {
      // PageEmotions must know every number that Page knows, or this would dereference null.
      scroll->CreatePage(*PageEmotions(page), RowSize, GUIdiff);
    }
  }
  HideAllPages();
  DisablePopUp();
}

void ImotionsInterface::SetPanelStatus(bool status) {
  GetGameObject().SetAsLastSibling();
  SetObjectStatusTo(status);
  if (status) {
    GetPageIndex(1);
  }
}

void ImotionsInterface::SetObjectStatusTo(bool status) {
  if (status) {
    ShowAnimated();
  } else {
    HideAnimated();
  }
}

void ImotionsInterface::GetPageIndex(int PageIndex) {
  // Hiding all first leaves at most one page visible; an unknown number leaves none.
  HideAllPages();
  if (ScrollPage* page = Page(PageIndex); page != nullptr) {
    page->SetPageStatus(true);
  }
}

void ImotionsInterface::HideAllPages() {
  for (int page = 1; page <= kPageCount; ++page) {
    if (ScrollPage* scroll = Page(page); scroll != nullptr) {
      scroll->SetPageStatus(false);
    }
  }
}

void ImotionsInterface::GetClickedImotion(int ImoID, int PageId) {
  // Closes before the checks, so the panel goes away even when an alert follows.
  SetObjectStatusTo(false);
  table::CardPlayer* player = LocalParticipant();
  if (player == nullptr) {
    ShowAlert("No player found");
  } else if (IsSeated(player)) {
    // The page comes first here, while the button passes the emotion first; both are ints, so a
    // swap would compile unnoticed.
    EmotionSent.Notify(*this, PageId, ImoID);
    CreateEmotion(PageId, ImoID, player->GetPosition());
  } else {
    ShowAlert("Player is not seated");
  }
}

Imotion* ImotionsInterface::CreateEmotion(int PageId, int ImoID, engine::Vector3 position) {
  const std::vector<EmotionRecipe>* emotions = PageEmotions(PageId);
  // Pages count from 1 but emotions from 0: with 8 recipes, 0 to 7 are accepted.
  if (emotions == nullptr || ImoID < 0 || ImoID >= static_cast<int>(emotions->size())) {
    engine::Log().warn("emotion {} of page {} does not exist; not shown", ImoID, PageId);
    return nullptr;
  }
  const EmotionRecipe& recipe = (*emotions)[static_cast<std::size_t>(ImoID)];
  engine::GameObject& object = GetEngine().CreateObject("Imotion", EmotionParent.Get());
  // With the default padding, a player at y = 1 gets the emotion at y = 4.05.
  object.GetTransform().SetPosition(
      {position.x + EmotionPadding.x, position.y + EmotionPadding.y, position.z});
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSortingLayer("Foreground");
  auto& emotion = object.AddComponent<Imotion>();
  emotion.AnimSprites = recipe.frames;
  emotion.Rate = recipe.rate;
  emotion.ImoID = ImoID;
  // Frames are drawn through this handle; left empty, the timer would run without changing the
  // picture.
  emotion.SPRender = renderer;
  // Shows the first frame at once, since the timer's first step comes 0.5 s after the start.
  renderer.SetSprite(recipe.frames.empty() ? nullptr : recipe.frames.front());
  return &emotion;
}

Imotion* ImotionsInterface::ShowSeatEmotion(int PageIndex, int EMOIndex, int SeatID) {
  const table::CardPlayer* sender = ParticipantInSeat(SeatID);
  // The sender is tested before its name is read, so an empty seat never reaches the mute list.
  if (sender == nullptr || MuteList::Of(GetEngine()).IsMuted(sender->PLAYERName)) {
    return nullptr;
  }
  return CreateEmotion(PageIndex, EMOIndex, sender->GetPosition());
}

const std::vector<EmotionRecipe>* ImotionsInterface::PageEmotions(int PageId) const {
  switch (PageId) {
    case 1:
      return &ImotionsOne;
    case 2:
      return &ImotionsTwo;
    case 3:
      return &ImotionsThree;
    default:
      return nullptr;
  }
}

ScrollPage* ImotionsInterface::Page(int PageId) const {
  switch (PageId) {
    case 1:
      return PageOne.Get();
    case 2:
      return PageTwo.Get();
    case 3:
      return PageThree.Get();
    default:
      return nullptr;
  }
}

void ImotionsInterface::ShowAlert(const char* text) {
  if (presentation::GameAlert* alert = ImotionAlert.Get(); alert != nullptr) {
    alert->ShowAlert(text);
  }
}

}  // namespace social
