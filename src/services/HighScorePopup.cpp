#include "services/HighScorePopup.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "lobby/PlayClip.h"
#include "services/FriendData.h"
#include "services/HighScoreRow.h"
#include "social/SizedPicture.h"

#include <algorithm>

namespace services {

void HighScorePopup::SetPopupStatusTo(bool status) {
  NoteShownOrHidden();
  if (!status) {
    lobby::PlayClip(GetGameObject(), PopupSound);
    // Cleared now rather than when the clip has run back, so a showing during the closing
    // brings the popup back instead of being lost.
    popupStatus = false;
    HideAnimated();
    return;
  }
  if (!popupStatus) {
    RemoveRows();
    HighScoreIndex = 0;
    EnablePopUp();
    ShowAnimated();
    popupStatus = true;
  }
  // The sound plays from the popup's own object, so it needs the object active.
  lobby::PlayClip(GetGameObject(), PopupSound);
}

void HighScorePopup::EnablePopUp() {
  GetGameObject().SetAsLastSibling();
  AnimatedPopup::EnablePopUp();
}

void HighScorePopup::DisablePopUp() {
  popupStatus = false;
  AnimatedPopup::DisablePopUp();
}

// Rows are placed in canvas units, which the window already scales with the screen, so the
// steps are not scaled again.
void HighScorePopup::CreateHighscoreRow(const HighScoreData& record) {
  const int i = HighScoreIndex;
  engine::GameObject& row = GetEngine().Instantiate(DummyRow, Content.Get());
  engine::Transform& placed = row.GetTransform();
  placed.SetLocalPosition({0.0f, -(RowHeight + Ypadding) * static_cast<float>(i), 0.0f});
  placed.SetLocalScale({1.0f, 1.0f, 1.0f});
  if (auto* filled = row.GetComponent<HighScoreRow>(); filled != nullptr) {
    filled->GetHighScoreData(record);
    if (record.Photo == nullptr && FriendData::IsId(record.UserID)) {
      GetProfilePhoto(record.UserID, filled->PlayerImage);
    }
    if (engine::Image* medal = filled->Medal.Get(); medal != nullptr) {
      medal->SetSprite(Medals[static_cast<std::size_t>(std::clamp(i, 0, kMedalCount - 1))]);
    }
  }
  ++HighScoreIndex;
}

void HighScorePopup::GetProfilePhoto(const std::string& userId, engine::Weak<engine::Image> image) {
  auto person = std::make_shared<FriendData>();
  person->Id = userId;
  person->DownloadPhoto(GetEngine(), [person, image] {
    if (engine::Image* shown = image.Get(); shown != nullptr && person->Photo != nullptr) {
      shown->SetSprite(social::SizedPicture(person->Photo, kPhotoSize, kPhotoSize));
      shown->SetEnabled(true);
    }
  });
}

// Hidden at once and destroyed at the end of the frame, so the new list never shows an old
// row beside it.
void HighScorePopup::RemoveRows() {
  engine::GameObject* content = Content.Get();
  if (content == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < content->ChildCount(); ++i) {
    engine::GameObject& row = content->Child(i);
    row.SetActive(false);
    GetEngine().Destroy(row);
  }
}

}  // namespace services
