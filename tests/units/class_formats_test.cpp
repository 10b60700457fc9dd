// A class's chains and format, and a class regrouped into a typed format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/class_formats.h"
#include "units/links/class_links.h"
#include "units/units.h"

namespace {

// One relation record per unit: its chain link (0: itself) and its
// relation words.
struct Linked {
  // Unit numbers start at 1, so 0 is free to mean the unit itself. The value may carry bit 0x8000
  // on top of the number, as 0x8000 | 2 does in the case with a last mark.
  int link;
  // Each word is a partner's unit number, with 0x8000 added for a split partner. SetClass passes
  // the words on as they are, so a test lists a relation on both sides itself.
  std::vector<int> relations;
};

// The list's index 0 becomes unit 1. All units get the same entry and differ only in period, link
// and relations, so results depend on the links alone.
void SetClass(const std::vector<Linked>& units) {
  std::vector<fixtures::UnitSpec> specs;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Links form a ring: a chain of two is 2 and 1, and a unit alone points to itself, so index 2
    // with link 0 gets link 3.
    const int link = units[i].link == 0 ? static_cast<int>(i + 1) : units[i].link;
    // Units start placed on the first day, which lets a test see them lose their placement. The
    // remainder keeps the period within six: the seventh unit goes back to period 0.
    specs.emplace_back(model::MakePlacement(0, static_cast<int>(i % 6)), std::vector<fixtures::EntryWords>{{0, 1, 1, {}}}, 0, link,
                       units[i].relations);
  }
  fixtures::SetUnits(specs);
}

std::vector<int> Chain(int unit) { return model::ChainMembers(unit); }

TEST(ClassFormats, TheFormatListsTheChainsOfTheClass) {
  struct Case {
    const char* what;
    std::vector<Linked> units;
    std::string format;
    int sessions;
  };
  std::vector<Linked> ten;
  // The remainder closes the ring: 1 links to 2, 9 to 10, and 10 gives 10 % 10 + 1 = 1.
  for (int u = 1; u <= 10; ++u) ten.push_back({u % 10 + 1, {}});
  // The format has one character per chain, its length, with A for ten. Chains follow the order of
  // unit 1's relations and not their size: 1-2, then 3, then 4-5-6 gives 213 with 2 + 1 + 3 = 6
  // sessions.
  const std::vector<Case> cases = {
      {"a unit alone", {{0, {}}}, "1", 1},
      {"a double with two singles", {{2, {3, 4}}, {1, {}}, {0, {1, 4}}, {0, {1, 3}}}, "211", 4},
      {"a chain of ten", ten, "A", 10},
      {"a double, a single and a triple", {{2, {3, 4}}, {1, {}}, {0, {1, 4}}, {5, {1, 3}}, {6, {}}, {4, {}}}, "213", 6},
  };
  fixtures::NewSchool(5, 6, 7);
  for (const Case& c : cases) {
    SetClass(c.units);
    const units::ClassFormat format = units::UnitFormatString(1);
    EXPECT_EQ(format.text, c.format) << c.what;
    EXPECT_EQ(format.sessions, c.sessions) << c.what;
  }
}

TEST(ClassFormats, AClassIsWellFormedWithMutuallyIncompatibleChainsNoSplitsAndNoMoreChainsThanDays) {
  fixtures::NewSchool(5, 6, 7);
  // Gives n single units that each list all the others but not themselves. For n = 3 the lists are
  // {2, 3}, {1, 3} and {1, 2}.
  const auto allIncompatible = [](int n) {
    std::vector<Linked> units(static_cast<std::size_t>(n));
    for (int a = 1; a <= n; ++a) {
      for (int b = 1; b <= n; ++b) {
        if (a != b) units[static_cast<std::size_t>(a - 1)].relations.push_back(b);
      }
    }
    return units;
  };
  std::vector<int> leaders;
  SetClass(allIncompatible(5));
  EXPECT_EQ(units::CollectLinkedUnits(2, leaders), 0);
  // The unit asked about leads the list, and the others follow in the order of its relations. Five
  // chains in five days still pass, so the limit includes the day count.
  EXPECT_EQ(leaders, (std::vector<int>{2, 1, 3, 4, 5}));
  EXPECT_EQ(units::CountLinkedUnits(2), 5);

  SetClass(allIncompatible(8));
  // Eight chains cannot each have a day of their own in a week of five. The collecting call
  // reports this with its code, while the counting call answers 0.
  EXPECT_EQ(units::CollectLinkedUnits(1, leaders), units::kClassNotWellFormed);
  EXPECT_EQ(units::CountLinkedUnits(1), 0);

  SetClass({{0, {2, 3}}, {0, {1}}, {0, {1}}});  // 2 and 3 not incompatible
  EXPECT_EQ(units::CollectLinkedUnits(1, leaders), units::kClassNotWellFormed);
  SetClass({{0, {2, 0x8003}}, {0, {1}}, {0, {0x8001}}});  // a split partner
  EXPECT_EQ(units::CountLinkedUnits(1), 0);
}

TEST(ClassFormats, ALinkThatAnEarlierChainMemberHoldsIsRemoved) {
  fixtures::NewSchool(5, 6, 7);
  // 1-2 chained, both incompatible with 7; 3 incompatible with 4, which is chained to 5 (incompatible with 3 too).
  SetClass({{2, {7}}, {1, {7}}, {0, {4, 5}}, {5, {3}}, {4, {3}}, {0, {}}, {0, {1, 2}}});
  // Units 1 and 2 both list 7. Unit 1 comes first in the chain and keeps its link; the one of unit
  // 2 goes, and 7 drops its word for 2 as well, so both sides stay in step.
  units::RemoveRedundantChainLinks(1);
  EXPECT_EQ(model::RelationWords(1), std::vector<int>{7});
  EXPECT_TRUE(model::RelationWords(2).empty());
  EXPECT_EQ(model::RelationWords(7), std::vector<int>{1});
  units::RemoveRedundantChainLinks(4);
  EXPECT_EQ(model::RelationWords(4), std::vector<int>{3});
  EXPECT_TRUE(model::RelationWords(5).empty());
  // Only the link from 1 to 7 is left for the whole chain 1-2; before the removal unit 2 held a
  // second one.
  EXPECT_EQ(units::CountChainPlainLinks(1), 1);
}

TEST(ClassFormats, TheRMarkInvertedTwiceIsAsItWas) {
  fixtures::NewSchool(5, 6, 7);
  SetClass({{2, {3}}, {1, {}}, {0, {1}}});
  for (const int unit : {1, 2, 3}) {
    // The mark shares word 0 of the relation record with other bits, such as the split days, so it
    // is masked out before comparing.
    const int before = model::WordAt(model::UnitRelationRecordAt(unit), 0) & model::kUnitMarkR;
    // The call names unit 1, yet its chain partner 2 and the incompatible unit 3 must change too.
    // Each pass inverts twice and so leaves the marks as the next pass needs them.
    units::SetUnitRMark(1, 2);
    EXPECT_NE(model::WordAt(model::UnitRelationRecordAt(unit), 0) & model::kUnitMarkR, before) << unit;
    units::SetUnitRMark(1, 2);
    EXPECT_EQ(model::WordAt(model::UnitRelationRecordAt(unit), 0) & model::kUnitMarkR, before) << unit;
  }
}

TEST(ClassFormats, ATypedFormatRegroupsTheClassIntoIncompatibleUnplacedChains) {
  fixtures::NewSchool(5, 6, 7);
  model::AllocateUndoBuffers();
  model::ResetUndoSnapshots();
  SetClass({{0, {2, 3, 4, 5, 6}}, {0, {1, 3, 4, 5, 6}}, {0, {1, 2, 4, 5, 6}}, {0, {1, 2, 3, 5, 6}}, {0, {1, 2, 3, 4, 6}},
            {0, {1, 2, 3, 4, 5}}});
  // The units are handed over backwards, yet the chains expected below run 1-2-3 and 4-5-6.
  const std::vector<int> classUnits = {6, 5, 4, 3, 2, 1};
  // 3 + 2 makes 5 sessions, but the class has 6. A refused format must leave no undo step, which
  // is checked after both refusals.
  EXPECT_FALSE(units::ApplyTypedFormat(classUnits, "32"));
  EXPECT_FALSE(units::ApplyTypedFormat(classUnits, "111111"));  // more chains than days
  EXPECT_EQ(model::UndoSlotOfAge(0), -1);

  ASSERT_TRUE(units::ApplyTypedFormat(classUnits, "33"));
  EXPECT_EQ(Chain(1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Chain(4), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(units::UnitFormatString(1).text, "33");
  // Asked from the second chain, the class is well formed again with two chains, so the new chains
  // are incompatible with each other.
  EXPECT_EQ(units::CountLinkedUnits(4), 2);
  for (int u = 1; u <= 6; ++u) EXPECT_EQ(model::GetUnitPlacementWord(u), model::kNotPlaced) << u;
  // The accepted change makes a single undo step: the newest slot carries its action and there is
  // none of age 1.
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 189);
  EXPECT_EQ(model::UndoSlotOfAge(1), -1);
}

// The split days sit in bits 12 and 13 of word 0, so they range from 0 to 3: 0x2000 gives 2.
int SplitDays(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 0) >> 12) & 3; }

// Looks only in the unit's own list, so a relation needs a second call for its other side. Whole
// words are compared, flag bits included.
bool HasRelation(int unit, int other) {
  const std::vector<int> words = model::RelationWords(unit);
  return std::find(words.begin(), words.end(), other) != words.end();
}

// 1 and 2 a chain, 1 split with 3, 3 and 4 a chain; 5 alone.
TEST(ClassFormats, SplitDaysGoToBothSidesOfEverySplit) {
  fixtures::NewSchool(5, 6, 7);
  constexpr int kSplit = 0x8000;
  SetClass({{2, {kSplit | 3}}, {1, {}}, {4, {kSplit | 1}}, {3, {}}, {0, {}}});
  // Cleared first, so that a value other than zero afterwards can only come from the call below.
  model::Model().modifiedFlags = 0;
  // Unit 2 has no split of its own. The days reach 1 through the chain, 3 through the split, and 4
  // through the chain of 3.
  units::SetChainSplitDays(2, 2);
  for (int u = 1; u <= 4; ++u) EXPECT_EQ(SplitDays(u), 2) << u;
  EXPECT_NE(model::Model().modifiedFlags, 0);
  units::SetChainSplitDays(5, 3);  // not split
  EXPECT_EQ(SplitDays(5), 0);
}

// A class of four single sessions in a week of five days with four periods.
TEST(ClassFormats, TheNewFormatIsTypedWithCharactersTheDayCanHold) {
  using platform::driver::DialogDriver;
  fixtures::NewSchool(5, 4, 3);
  model::AllocateUndoBuffers();
  model::ResetUndoSnapshots();
  SetClass({{0, {2, 3, 4}}, {0, {1, 3, 4}}, {0, {1, 2, 4}}, {0, {1, 2, 3}}});
  constexpr int kEdit = 103;
  // The script is registered before ChangeUnitFormat, which opens the dialog and runs it.
  platform::driver::OnDialog("CambiarFormato", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "1111");
    EXPECT_FALSE(d.Enabled(1));
    d.Type(kEdit, "0");
    EXPECT_EQ(d.Text(kEdit), "");
    // Each of these adds up to the class's four sessions, which is what enables the accept button.
    // The box is emptied first because typing adds to its text.
    for (const char* format : {"22", "31", "13"}) {
      d.SetText(kEdit, "");
      d.Type(kEdit, format);
      EXPECT_EQ(d.Text(kEdit), format);
      EXPECT_TRUE(d.Enabled(1)) << format;
    }
    d.SetText(kEdit, "");
    // A 5 would be a chain longer than the day's four periods, so the character never enters the
    // box.
    d.Type(kEdit, "5");
    EXPECT_EQ(d.Text(kEdit), "");
    d.Type(kEdit, "21");
    // 2 + 1 is only three of the four sessions. The sum governs the button and not the typing:
    // 21111 below adds up to 6 and still stays in the box.
    EXPECT_FALSE(d.Enabled(1));
    d.Type(kEdit, "1111");
    EXPECT_EQ(d.Text(kEdit), "21111");  // five days: a sixth character is refused
    d.SetText(kEdit, "");
    d.Type(kEdit, "22");
    d.Click(1);
  });
  // The change is asked for on unit 3 and read back on unit 1, since it regroups the whole class.
  EXPECT_EQ(units::ChangeUnitFormat(3), 1);
  EXPECT_EQ(units::UnitFormatString(1).text, "22");
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 189);
}

TEST(ClassFormats, TheFormatChangeRefusesWhatIsNotAPlainClass) {
  fixtures::NewSchool(5, 6, 7);
  struct Case {
    const char* what;
    std::vector<Linked> units;
    int result;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"two incompatible units not incompatible together", {{0, {2, 3}}, {0, {1}}, {0, {1}}}, -1,
       "La unidad tiene incompatibles no incompatibles entre sí o desdobles"},
      {"a split unit", {{0, {0x8000 | 2}}, {0, {0x8000 | 1}}}, -1,
       "La unidad tiene incompatibles no incompatibles entre sí o desdobles"},
      {"a last mark", {{0x8000 | 2, {}}, {1, {}}}, -1, "Hay última entre las seguidas o incompatibles"},
  };
  for (const Case& c : cases) {
    SetClass(c.units);
    // Emptied for each case, so that the count of one below belongs to this case alone.
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(units::ChangeUnitFormat(1), c.result) << c.what;
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u) << c.what;
    EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, c.message) << c.what;
  }
  // No dialog is scripted here, so one that opened in spite of the refusal would be listed.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// 1 incompatible with 3, 2 incompatible with 4: the split of 1 and 2 gives
// each the other's incompatible unit; making 1 and 2 incompatible instead
// counts the chains of both sides.
TEST(ClassFormats, ALinkBetweenTwoClassesCanCarryTheirIncompatibleUnits) {
  fixtures::NewSchool(5, 6, 7);
  SetClass({{0, {3}}, {0, {4}}, {0, {1}}, {0, {2}}});
  // Counting only: 1 with 3 and 2 with 4 are two chains on each side, 4 in all.
  EXPECT_EQ(units::CrossLinkIncompatibleClusters(1, 2, units::kCountClusterUnits), 4);
  units::CopyIncompatibilities(1, 2);
  EXPECT_TRUE(HasRelation(2, 3));
  EXPECT_TRUE(HasRelation(1, 4));
  // Set up anew, because the copy above has already added relations between the two sides.
  SetClass({{0, {3}}, {0, {4}}, {0, {1}}, {0, {2}}});
  EXPECT_EQ(units::CrossLinkIncompatibleClusters(1, 2, units::kLinkClusterUnits), 0);
  // Each unit of {1, 3} must now be incompatible with each of {2, 4}, also the pair 3-4, which
  // neither argument names.
  for (const auto& [a, b] : {std::pair{1, 2}, std::pair{1, 4}, std::pair{3, 2}, std::pair{3, 4}}) {
    EXPECT_TRUE(HasRelation(a, b)) << a << "-" << b;
  }
}

}  // namespace
