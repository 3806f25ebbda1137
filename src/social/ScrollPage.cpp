/*
 * Builds a grid of emotion buttons by walking the emotion list once and turning each index into a
 * row and a column. Each button carries its index, its page number and the panel, which together
 * tell which emotion was pressed. CreatePage adds to Buttons and to the content without clearing
 * them, so it expects to run once per page.
 */
#include "social/ScrollPage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "social/ImoButton.h"
#include "social/ImotionsInterface.h"
#include "social/SizedPicture.h"

namespace social {

void ScrollPage::CreatePage(const std::vector<EmotionRecipe>& Emotions, int RowSize,
                            float GUIdiff) {
  // The row size is a divisor below; with zero or less the page simply stays without buttons.
  if (RowSize <= 0) {
    return;
  }
  const int count = static_cast<int>(Emotions.size());
  // Rounds up so that a partly filled last row counts: 10 emotions at 4 to a row give 2 + 1 = 3
  // rows.
  const int rows = count / RowSize + (count % RowSize != 0 ? 1 : 0);
  ContentHeight = ButtonHeight * static_cast<float>(rows + 1);
  const float stepX = ButtonWidth * GUIdiff + Padding.x;
  const float stepY = ButtonHeight * GUIdiff + Padding.y;
  engine::GameObject* parent = Content ? Content.Get() : &GetGameObject();
  for (int k = 0; k < count; ++k) {
    const int row = k / RowSize;
    const int column = k % RowSize;
    engine::GameObject& object = GetEngine().Instantiate(IMOButton, parent);
    // Rows go downwards, so y shrinks as the row grows. With 4 to a row, index 6 lands in row 1,
    // column 2.
    object.GetTransform().SetLocalPosition({ButtonPosition.x + static_cast<float>(column) * stepX,
                                            ButtonPosition.y - static_cast<float>(row) * stepY,
                                            ButtonPosition.z});
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* button = object.GetComponent<ImoButton>();
    if (button == nullptr) {
      button = &object.AddComponent<ImoButton>();
    }
    const EmotionRecipe& emotion = Emotions[static_cast<std::size_t>(k)];
    // The icon is the emotion's first picture drawn at the button's size.
    button->SetSprite(SizedPicture(emotion.frames.empty() ? nullptr : emotion.frames.front(),
                                   ButtonWidth * GUIdiff, ButtonHeight * GUIdiff));
    button->ImoID = k;
    button->PageID = PageID;
    button->ImoInterface = Panel;
    Buttons.emplace_back(*button);
  }
}

void ScrollPage::SetPageStatus(bool status) {
  GetGameObject().SetAsLastSibling();
  GetGameObject().SetActive(status);
}

}  // namespace social
