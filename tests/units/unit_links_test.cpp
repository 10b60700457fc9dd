// Units tied as chains, incompatible pairs and split pairs, and untied.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"

namespace {

constexpr int kValid = 0;  // header bit 12 clear: a valid unit
// Belongs in word 0 of the relation record, where GetUnitFixCode reads it back as 2.
constexpr int kFixedF = 0x8000;
// Same value as kFixedF but for word 1, the chain link: 0x8001 means that the next unit is 1 and
// that this unit is the last of its chain.
constexpr int kLast = 0x8000;

int Placed(int day, int period) { return kValid | model::MakePlacement(day, period); }

// Returns the links with their kind bit still on, so 0x8001 is a split link to unit 1 and plain 1
// an incompatible one. Reading starts at word 1 because word 0 is not a link.
std::vector<int> Relations(int unit) {
  std::vector<int> words;
  for (int i = 0; i < model::CountUnitRelations(unit); ++i) words.push_back(model::WordAt(model::GetUnitRelationWords(unit), 1 + i));
  return words;
}

// The raw word, for checking bits such as kUnitMarkR that the fix code does not show.
int Word0(int unit) { return model::WordAt(model::UnitRelationRecordAt(unit), 0); }
int Link(int unit) { return model::WordAt(model::UnitRelationRecordAt(unit), 1); }
int Placement(int unit) { return model::GetUnitPlacementWord(unit); }

// Each relation record holds its links in ascending order, and each link
// stands in both records with the same kind bit.
void ExpectLinksConsistent() {
  for (int u = 1; u <= model::UnitCount(); ++u) {
    const std::vector<int> words = Relations(u);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) {
        // The kind bit is masked off before comparing: 0x8001 before 2 is in order as 1 < 2,
        // though the raw words are not. The strict comparison also rules out two links to the same
        // unit.
        EXPECT_LT(words[i - 1] & 0x7FFF, words[i] & 0x7FFF) << "unit " << u;
      }
      const std::vector<int> back = Relations(words[i] & 0x7FFF);
      // If unit 5 holds 0x8001, unit 1 must hold 0x8005, and exactly once.
      EXPECT_EQ(std::count(back.begin(), back.end(), (words[i] & 0x8000) | u), 1) << "unit " << u;
    }
  }
}

// A test edits specs, where unit u is specs[u - 1], and then calls Build; changes made after Build
// do not reach the model.
class UnitLinksTest : public ::testing::Test {
 protected:
  // Ten unplaced valid units; the specs may be changed before Build.
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    for (int u = 1; u <= 10; ++u) specs.emplace_back(kValid | model::kNotPlaced, std::vector<fixtures::EntryWords>{{0, 1, 0, {}}});
  }
  void Build() {
    fixtures::SetUnits(specs);
    // Cleared after the units are set, so that a 0 found later shows that the call under test
    // changed nothing.
    model::Model().modifiedFlags = 0;
    platform::driver::ClearShownMessageBoxes();
  }
  std::vector<fixtures::UnitSpec> specs;
};

TEST_F(UnitLinksTest, LinkingKeepsBothRecordsAscendingAndRefusesWhatCannotBeLinked) {
  // The link is entered in both records by hand, 2 to 5 and 5 to 2, as LinkUnitPair would leave
  // it.
  specs[1].relations = {5};
  specs[4].relations = {2};
  Build();
  EXPECT_EQ(units::LinkUnitPair(3, 3, units::kIncompatibleLink), 0);
  EXPECT_EQ(units::LinkUnitPair(2, 5, units::kIncompatibleLink), 0);
  // A pair already linked is refused for the other kind too, and the existing link keeps its kind.
  EXPECT_EQ(units::LinkUnitPair(5, 2, units::kSplitLink), 0);
  EXPECT_EQ(Relations(2), std::vector<int>{5});
  EXPECT_EQ(model::Model().modifiedFlags, 0);

  EXPECT_EQ(units::LinkUnitPair(5, 9, units::kIncompatibleLink), 1);
  EXPECT_EQ(units::LinkUnitPair(5, 1, units::kSplitLink), 1);
  EXPECT_EQ(units::LinkUnitPair(7, 5, units::kIncompatibleLink), 1);
  // The split link to 1 comes first because the order goes by unit number, not by raw word or time
  // of linking.
  EXPECT_EQ(Relations(5), (std::vector<int>{0x8001, 2, 7, 9}));
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  ExpectLinksConsistent();

  // The order of the two arguments does not matter, nor does the kind: 1 and 5 were linked as (5,
  // 1) with a split link.
  units::UnlinkUnitPair(7, 5);
  units::UnlinkUnitPair(1, 5);
  EXPECT_EQ(Relations(5), (std::vector<int>{2, 9}));
  EXPECT_TRUE(Relations(1).empty());
  ExpectLinksConsistent();
}

TEST_F(UnitLinksTest, ARecordHoldsAtMost255Links) {
  while (specs.size() < 260) specs.push_back(specs.back());
  // 254 links leave room for exactly one more; 255 leave none.
  for (const int filled : {254, 255}) {
    SCOPED_TRACE(filled);
    specs[0].relations.clear();
    // Links start at unit 3 so that unit 2 is still free to be linked. The highest is 3 + 254 =
    // 257, hence the 260 units. Only the record of unit 1 is filled, so ExpectLinksConsistent
    // would not hold here.
    for (int i = 0; i < filled; ++i) specs[0].relations.push_back(3 + i);
    Build();
    const int result = units::LinkUnitPair(1, 2, units::kIncompatibleLink);
    EXPECT_EQ(result, filled == 254 ? 1 : 0);
    EXPECT_EQ(model::CountUnitRelations(1), 255);
    // A refusal must not leave half a link behind in the record of unit 2.
    EXPECT_EQ(Relations(2).size(), filled == 254 ? 1u : 0u);
    const auto& boxes = platform::driver::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), filled == 254 ? 0u : 1u);
    if (filled == 255) {
      EXPECT_EQ(boxes[0].text, "Demasiadas incompatibilidades");
    }
  }
}

TEST_F(UnitLinksTest, IncompatibleUnitsOnOneDayLoseTheUnfixedChainsPlace) {
  struct Case {
    const char* what;
    int word0Of3;
    bool threeStays;
  };
  for (const Case& c : {Case{"neither fixed", 0, false}, Case{"3 fixed", kFixedF, true}}) {
    SCOPED_TRACE(c.what);
    // SetUp appends ten specs, so the old ones have to go before it is called again.
    specs.clear();
    SetUp();
    // Both units start with kUnitMarkR set, to see that linking clears it.
    specs[2] = fixtures::UnitSpec(Placed(2, 1), {{0, 1, 0, {}}}, c.word0Of3 | model::kUnitMarkR);
    specs[7] = fixtures::UnitSpec(Placed(2, 4), {{0, 1, 0, {}}}, model::kUnitMarkR);
    Build();
    EXPECT_EQ(units::LinkUnitPair(3, 8, units::kIncompatibleLink), 1);
    // With neither unit fixed, the first argument's unit loses its place; with 3 fixed, unit 8
    // goes instead.
    EXPECT_EQ(Placement(3), c.threeStays ? model::MakePlacement(2, 1) : model::kNotPlaced);
    EXPECT_EQ(Placement(8), c.threeStays ? model::kNotPlaced : model::MakePlacement(2, 4));
    EXPECT_EQ(Relations(3), std::vector<int>{8});
    EXPECT_EQ(Relations(8), std::vector<int>{3});
    EXPECT_EQ(Word0(3) & model::kUnitMarkR, 0);
    EXPECT_EQ(Word0(8) & model::kUnitMarkR, 0);
    EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  }
}

TEST_F(UnitLinksTest, SplitUnitsInOneCellStayPlaced) {
  specs[0] = fixtures::UnitSpec(Placed(1, 2), {{0, 1, 0, {}}});
  specs[1] = fixtures::UnitSpec(Placed(1, 2), {{0, 1, 0, {}}});
  Build();
  EXPECT_EQ(units::LinkUnitPair(1, 2, units::kSplitLink), 1);
  EXPECT_EQ(Placement(1), model::MakePlacement(1, 2));
  EXPECT_EQ(Placement(2), model::MakePlacement(1, 2));
  // 0x8002 is the split bit plus unit 2. An incompatible pair on one day would have lost a place.
  EXPECT_EQ(Relations(1), std::vector<int>{0x8002});
}

TEST_F(UnitLinksTest, TheLastMarkTogglesAndUnplacesAChainItPutsOutOfOrder) {
  // The two units form the circle 1 -> 2 -> 1, at periods 2 and 3 of one day.
  specs[0] = fixtures::UnitSpec(Placed(0, 2), {{0, 1, 0, {}}}, 0, 2);
  specs[1] = fixtures::UnitSpec(Placed(0, 3), {{0, 1, 0, {}}}, 0, 1);
  Build();
  EXPECT_EQ(units::ToggleChainLastMark(2), 0);  // 2 after 1: the order stands
  EXPECT_EQ(Link(2), kLast | 1);
  EXPECT_EQ(units::ToggleChainLastMark(2), 0);
  EXPECT_EQ(Link(1), 2);
  EXPECT_EQ(Link(2), 1);
  EXPECT_EQ(Placement(1), model::MakePlacement(0, 2));

  // With 1 marked as last the chain starts at 2, so period 3 would come before period 2. The whole
  // chain is unplaced and the result is 1.
  EXPECT_EQ(units::ToggleChainLastMark(1), 1);  // 1 at period 2 before its successor at 3
  EXPECT_EQ(Link(1), kLast | 2);
  EXPECT_EQ(Placement(1), model::kNotPlaced);
  EXPECT_EQ(Placement(2), model::kNotPlaced);
  EXPECT_EQ(units::ToggleChainLastMark(5), 0);  // alone
}

TEST_F(UnitLinksTest, JoiningChainsMakesOneCircleWithoutFixCodesOrLastMarks) {
  // Two chains, 1 -> 2 -> 1 and 3 -> 4 -> 5 -> 3, each with a last mark and the first one fixed.
  specs[0] = fixtures::UnitSpec(kValid | model::kNotPlaced, {{0, 1, 0, {}}}, kFixedF, 2);
  specs[1] = fixtures::UnitSpec(kValid | model::kNotPlaced, {{0, 1, 0, {}}}, kFixedF, kLast | 1);
  specs[2] = fixtures::UnitSpec(kValid | model::kNotPlaced, {{0, 1, 0, {}}}, 0, 4);
  specs[3] = fixtures::UnitSpec(kValid | model::kNotPlaced, {{0, 1, 0, {}}}, 0, 5);
  specs[4] = fixtures::UnitSpec(kValid | model::kNotPlaced, {{0, 1, 0, {}}}, 0, kLast | 3);
  Build();
  ASSERT_EQ(units::JoinUnitChains(1, 3), 1);
  std::vector<int> circle = {1};
  // The size limit ends the walk if the links never lead back to 1.
  for (int u = model::NextUnitInChain(1); u != 1 && circle.size() < 10; u = model::NextUnitInChain(u)) circle.push_back(u);
  // The second chain is inserted right behind unit 1, and its end leads on to 2, the old successor
  // of 1.
  EXPECT_EQ(circle, (std::vector<int>{1, 3, 4, 5, 2}));
  for (const int u : circle) {
    EXPECT_EQ(Link(u) & kLast, 0) << u;
    EXPECT_EQ(model::GetUnitFixCode(u), 0) << u;
  }
  EXPECT_EQ(units::JoinUnitChains(1, 4), 0);  // already one chain
}

TEST_F(UnitLinksTest, ADamagedChainIsNotJoined) {
  specs[0] = fixtures::UnitSpec(kValid | model::kNotPlaced, {{0, 1, 0, {}}}, kFixedF, kLast | 1);
  specs[2] = fixtures::UnitSpec(kValid | model::kNotPlaced, {{0, 1, 0, {}}}, 0, 4);  // 3 -> 4 -> 4: never back to 3
  Build();
  // The refusal comes before anything is written: last mark, fix code and modified flags all stay
  // as they were.
  EXPECT_EQ(units::JoinUnitChains(1, 3), 0);
  EXPECT_EQ(Link(1), kLast | 1);
  EXPECT_EQ(model::GetUnitFixCode(1), 2);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(UnitLinksTest, ADetachedUnitLeavesItsChainUnplaced) {
  specs[0] = fixtures::UnitSpec(Placed(0, 1), {{0, 1, 0, {}}}, kFixedF, 2);
  specs[1] = fixtures::UnitSpec(Placed(0, 2), {{0, 1, 0, {}}}, kFixedF, 3);
  specs[2] = fixtures::UnitSpec(Placed(0, 3), {{0, 1, 0, {}}}, kFixedF, kLast | 1);
  Build();
  // Unit 2 is the middle of 1 -> 2 -> 3 -> 1. It ends up linked to itself, 1 leads on to 3, and 3
  // loses its last mark.
  units::DetachUnitFromChain(2);
  EXPECT_EQ(Link(2), 2);
  EXPECT_EQ(Link(1), 3);
  EXPECT_EQ(Link(3), 1);
  // Being fixed does not hold the units in place here: all three are unplaced and their fix codes
  // cleared.
  for (const int u : {1, 2, 3}) {
    EXPECT_EQ(Placement(u), model::kNotPlaced) << u;
    EXPECT_EQ(model::GetUnitFixCode(u), 0) << u;
  }
}

}  // namespace
