/*
 * Checks how chips are made for a participant, sent to another place and finally removed.
 * CreateChip builds a chip from the DummyChip template and lists it in ChipsCreated.
 * MoveChipToZone sends the listed chips off without unlisting them. DumpChips moves them to
 * DumpedChips, and only RemoveChips destroys what is there, so chips placed between those two
 * calls survive.
 */
#include "ChipTable.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace table::testing {
namespace {

using ChipCreatorTest = ChipTableTest;

constexpr engine::Vector3 kBetPoint{1.0f, -1.0f, -5.0f};
constexpr engine::Vector3 kDealerPoint{0.0f, 3.0f, 0.0f};

// Turns a missing picture into an empty optional, so it can be compared with the table without
// dereferencing null.
std::optional<std::string> PictureName(const engine::SpriteRef& picture) {
  return picture != nullptr ? std::optional<std::string>(picture->name) : std::nullopt;
}

struct Denomination {
  core::ChipType chipType;
  const char* objectName;
  std::optional<std::string> picture;
};

// An empty picture means the denomination is valid but has none; its chip is still made and named.
const Denomination kDenominations[] = {
    {core::ChipType::Ten, "Ten", std::nullopt},
    {core::ChipType::Fifty, "Fifty", "Chip50"},
    {core::ChipType::Hundred, "Hundred", "Chip100"},
    {core::ChipType::FiveHundred, "FiveHundred", "Chip500"},
    {core::ChipType::OneThousand, "OneThousand", "Chip1000"},
    {core::ChipType::FiveThousand, "FiveThousand", "Chip5000"},
    {core::ChipType::TenThousand, "TenThousand", "Chip10000"},
    {core::ChipType::HundredThousand, "HundredThousand", std::nullopt},
    {core::ChipType::OneMillion, "OneMillion", std::nullopt},
};

TEST_F(ChipCreatorTest, EachDenominationGetsItsPictureAndTenHundredThousandAndMillionNone) {
  for (const Denomination& d : kDenominations) {
    SCOPED_TRACE(d.objectName);
    EXPECT_EQ(PictureName(creator.GetSprite(d.chipType)), d.picture);
  }
  EXPECT_EQ(creator.GetSprite(core::ChipType::None), nullptr);
}

TEST_F(ChipCreatorTest, AMadeChipIsNamedForItsDenominationOnTheBackgroundLayerWithItsPicture) {
  // A template that already shows a picture: a chip without one must not keep it.
  creator.DummyChip = {
      "DummyChip", [](engine::GameObject& object) {
        object.AddComponent<engine::SpriteRenderer>().SetSprite(engine::MakeSprite("Stale"));
        object.AddComponent<ChipScript>();
      }};
  for (const Denomination& d : kDenominations) {
    SCOPED_TRACE(d.objectName);
    ChipScript& chip = PlacedChip(kBetPoint, d.chipType);
    EXPECT_EQ(chip.GetGameObject().Name(), d.objectName);
    EXPECT_EQ(chip.MyType, d.chipType);
    ASSERT_NE(chip.SPRenderer, nullptr);
    EXPECT_EQ(chip.SPRenderer->SortingLayer(), "Background");
    EXPECT_EQ(PictureName(chip.SPRenderer->GetSprite()), d.picture);
  }
}

TEST_F(ChipCreatorTest, CreateChipPutsTheNewChipFirstUnderTheParticipantUnrotatedAndListsIt) {
  // The hand is there before the chips, so it ends up at index 2 only if both chips were inserted
  // in front of it.
  engine.CreateObject("PlayerHand", &participant);
  // Turning the parent by 30 degrees makes a chip that merely inherits its rotation fail the check
  // for 0 below.
  participant.GetTransform().SetLocalRotation(30.0f);
  ChipScript& first = PlacedChip(kBetPoint, core::ChipType::Hundred);
  ChipScript& second = PlacedChip(kBetPoint, core::ChipType::Fifty);

  EXPECT_EQ(second.GetGameObject().Parent(), &participant);
  EXPECT_EQ(second.GetGameObject().SiblingIndex(), 0u);
  EXPECT_EQ(first.GetGameObject().SiblingIndex(), 1u);
  EXPECT_EQ(participant.Child(2).Name(), "PlayerHand");
  EXPECT_FLOAT_EQ(second.GetTransform().Rotation(), 0.0f);
  EXPECT_TRUE(creator.ChipsCreated == (std::vector<engine::Weak<ChipScript>>{first, second}));
}

TEST_F(ChipCreatorTest, ATemplateWithoutAChipMakesNothingAndLeavesNoObjectBehind) {
  creator.DummyChip = {"NotAChip", [](engine::GameObject& object) {
                         object.AddComponent<engine::SpriteRenderer>();
                       }};
  // The template has a renderer but no ChipScript, so CreateChip returns null, and the object made
  // from it must go as well. The count is compared after a full frame, since destruction waits for
  // the frame's end.
  const std::size_t objectsBefore = engine.LiveObjectCount();
  EXPECT_EQ(creator.CreateChip(core::ChipType::Hundred, kParticipantPoint, kBetPoint, true),
            nullptr);
  EXPECT_TRUE(creator.ChipsCreated.empty());
  engine.Step(engine.FrameLength());
  EXPECT_EQ(engine.LiveObjectCount(), objectsBefore);
}

TEST_F(ChipCreatorTest, MissingPicturesAreReportedAsNoneInsteadOfReadPastTheList) {
  // Pictures are found by their place in the list, so shortening it leaves the entries for 50 and
  // 10000 outside. These must give null and not an out-of-range read.
  creator.ChipSprites.resize(2);  // only 100 and 500
  EXPECT_EQ(PictureName(creator.GetSprite(core::ChipType::FiveHundred)), "Chip500");
  EXPECT_EQ(creator.GetSprite(core::ChipType::Fifty), nullptr);
  EXPECT_EQ(creator.GetSprite(core::ChipType::TenThousand), nullptr);
}

TEST_F(ChipCreatorTest, MoveChipToZoneSendsEveryChipAfterItsOwnDelayOfAtLeastSixTenths) {
  std::vector<ChipScript*> chips;
  chips.reserve(4);
  for (int i = 0; i < 4; ++i) {
    chips.push_back(&PlacedChip(kBetPoint));
  }
  creator.MoveChipToZone(kDealerPoint);

  // The moment each chip first leaves the bet, sampled every 5 ms.
  std::vector<double> setOff(chips.size(), -1.0);
  while (engine.GetClock().Time() < 1.05) {
    engine.Advance(0.005);
    for (std::size_t i = 0; i < chips.size(); ++i) {
      // Zero tolerance catches the very first movement, and the test for a negative time keeps
      // only that first moment.
      if (setOff[i] < 0.0 && !Near(Where(*chips[i]), kBetPoint, 0.0f)) {
        setOff[i] = engine.GetClock().Time();
      }
    }
  }
  for (double time : setOff) {
    EXPECT_GE(time, 0.6);
    // A departure is noticed at the next sample, up to 5 ms late, so the upper limit of 1.0 s gets
    // a margin of 0.01.
    EXPECT_LE(time, 1.0 + 0.01);
  }
  EXPECT_NE(*std::min_element(setOff.begin(), setOff.end()),
            *std::max_element(setOff.begin(), setOff.end()))
      << "the chips do not all leave together";

  ASSERT_TRUE(SettleChips());
  for (const ChipScript* chip : chips) {
    EXPECT_TRUE(Near(Where(*chip), kDealerPoint, 1e-5f));
  }
  EXPECT_EQ(creator.ChipsCreated.size(), chips.size()) << "the chips stay the participant's";
}

TEST_F(ChipCreatorTest, DumpedChipsAreDestroyedByRemoveChipsAtTheEndOfTheFrame) {
  ChipScript& kept = PlacedChip(kBetPoint);
  ChipScript& goneEarly = PlacedChip(kBetPoint);
  // A weak handle turns false once its chip is destroyed, so it can be tested where the plain
  // reference would dangle.
  const engine::Weak<ChipScript> keptHandle = kept;
  creator.DumpChips();
  EXPECT_TRUE(creator.ChipsCreated.empty());
  ASSERT_EQ(creator.DumpedChips.size(), 2u);

  // Destroys one dumped chip and lets the frame end, so DumpedChips holds an entry whose chip no
  // longer exists when RemoveChips walks the list.
  engine.Destroy(goneEarly.GetGameObject());
  engine.Step(engine.FrameLength());
  ChipScript& placedLater = PlacedChip(kBetPoint);
  creator.RemoveChips();  // skips the chip that is already gone
  EXPECT_TRUE(creator.DumpedChips.empty());
  EXPECT_TRUE(keptHandle) << "destroyed at the end of the frame, not at once";

  engine.Step(engine.FrameLength());
  EXPECT_FALSE(keptHandle);
  EXPECT_EQ(creator.ChipsCreated.size(), 1u);
  EXPECT_EQ(creator.ChipsCreated.front().Get(), &placedLater) << "chips on the table stay";
}

}  // namespace
}  // namespace table::testing
