/*
 * Builds chips from the DummyChip template and follows them by weak handles in two lists.
 * CreateChip puts a new chip into ChipsCreated, DumpChips moves the whole list over to
 * DumpedChips, and RemoveChips destroys what it finds there. MoveChipToZone reaches only the chips
 * still in ChipsCreated, so a move has to be started before DumpChips. The chips stay on screen
 * until RemoveChips, which leaves time for that move.
 */
#include "table/ChipCreator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"

#include <optional>
#include <string>

namespace table {
namespace {

constexpr float kDefaultChipSize = 0.5f;  // world units, both ways
constexpr const char* kChipLayer = "Background";

// The place of a denomination's picture in ChipSprites; none for those drawn without one.
std::optional<std::size_t> PictureIndex(core::ChipType chipType) {
  // These places must agree with kPictureOrder in AddDefaultContent: FiveHundred gives 1 here, and
  // its sprite is the second one pushed there.
  switch (chipType) {
    case core::ChipType::Hundred:
      return 0;
    case core::ChipType::FiveHundred:
      return 1;
    case core::ChipType::OneThousand:
      return 2;
    case core::ChipType::FiveThousand:
      return 3;
    case core::ChipType::TenThousand:
      return 4;
    case core::ChipType::Fifty:
      return 5;
    default:
      return std::nullopt;
  }
}

}  // namespace

void ChipCreator::AddDefaultContent(ChipCreator& creator) {
  constexpr core::ChipType kPictureOrder[kChipPictureCount] = {
      core::ChipType::Hundred,      core::ChipType::FiveHundred, core::ChipType::OneThousand,
      core::ChipType::FiveThousand, core::ChipType::TenThousand, core::ChipType::Fifty};
  creator.ChipSprites.clear();
  for (core::ChipType chipType : kPictureOrder) {
    creator.ChipSprites.push_back(engine::MakeSprite(
        "Chip" + std::to_string(static_cast<int>(chipType)), kDefaultChipSize, kDefaultChipSize));
  }
  creator.DummyChip = {"DummyChip", [](engine::GameObject& chip) {
                         chip.AddComponent<engine::SpriteRenderer>();
                         chip.AddComponent<ChipScript>();
                       }};
}

ChipScript* ChipCreator::CreateChip(core::ChipType chipType, engine::Vector3 ChipInitialPosition,
                                    engine::Vector3 DestinationPosition, bool Animate) {
  ChipScript* chip = CreateNewChip(chipType, ChipInitialPosition, DestinationPosition, Animate);
  if (chip == nullptr) {
    return nullptr;
  }
  // Only this method reorders and lists the chip. One made by calling CreateNewChip directly is in
  // neither list, so MoveChipToZone and RemoveChips pass it by.
  chip->GetGameObject().SetAsFirstSibling();
  ChipsCreated.emplace_back(chip);
  return chip;
}

ChipScript* ChipCreator::CreateNewChip(core::ChipType ChType, engine::Vector3 ChipInitialPosition,
                                       engine::Vector3 DestinationPosition, bool Anim) {
  engine::SpriteRef picture = GetSprite(ChType);
  // Under the participant, so that its chips leave the table with it.
  engine::GameObject& object = GetEngine().Instantiate(DummyChip, &GetGameObject());
  ChipScript* chip = object.GetComponent<ChipScript>();
  if (chip == nullptr) {
    engine::Log().error("chip template \"{}\" makes no chip", DummyChip.name);
    GetEngine().Destroy(object);
    return nullptr;
  }
  // The chip must stand at its start before the call below, which ignores its InitialPosition
  // argument: a glide sets out from wherever the transform is. Set afterwards, the start position
  // would also undo the jump to the destination made when Anim is false.
  object.GetTransform().SetPosition(ChipInitialPosition);
  object.GetTransform().SetRotation(0.0f);
  chip->ChangeSpriteAndMovetToChipZone(picture, ChipInitialPosition, DestinationPosition, Anim);
  object.SetName(std::string(core::EnumName(ChType)));
  chip->MyType = ChType;
  if (chip->SPRenderer != nullptr) {
    chip->SPRenderer->SetSortingLayer(kChipLayer);
  }
  chip->ChangeSprite(GetSprite(chip->MyType));
  return chip;
}

engine::SpriteRef ChipCreator::GetSprite(core::ChipType chipType) const {
  const std::optional<std::size_t> index = PictureIndex(chipType);
  if (!index) {
    return nullptr;
  }
  // The list is public and may be shorter than six: with four sprites, TenThousand (place 4) and
  // Fifty (place 5) are logged and get no picture.
  if (*index >= ChipSprites.size()) {
    engine::Log().warn("no chip picture for {}: {} of {} pictures given", core::EnumName(chipType),
                       ChipSprites.size(), kChipPictureCount);
    return nullptr;
  }
  return ChipSprites[*index];
}

void ChipCreator::MoveChipToZone(engine::Vector3 ChipZone) {
  ChipScript::MoveEachToZone(ChipsCreated, ChipZone);
}

void ChipCreator::DumpChips() {
  // Appended rather than assigned, so chips dumped earlier and not yet removed keep their place in
  // the list.
  DumpedChips.insert(DumpedChips.end(), ChipsCreated.begin(), ChipsCreated.end());
  ChipsCreated.clear();
}

void ChipCreator::RemoveChips() {
  for (const engine::Weak<ChipScript>& handle : DumpedChips) {
    if (ChipScript* chip = handle.Get()) {
      GetEngine().Destroy(chip->GetGameObject());
    }
  }
  DumpedChips.clear();
}

}  // namespace table
