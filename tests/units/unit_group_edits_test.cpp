// The groups and links of the listed units changed wholesale: groups of
// different levels separated, shared groups written into their entries,
// chosen groups deleted, and links taken away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/group_separation.h"
#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/unit_words.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

struct GroupSchool {
  int mat, len, g1, g2, room, ana, lui;
};

// Closes the groups of an entry, and once more the whole list. A unit with one entry reads:
// placement, room, subject, teacher, groups, end, end.
constexpr int kGroupEnd = 0xFFFF;
constexpr int kGroupYes = platform::kAnswerYes;

// Runs window commands that rewrite the groups or links of the listed units and compares the
// units' words afterwards. The units are installed before the window opens, and answers and dialog
// scripts are queued before the command that uses them.
class UnitGroupEditsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<GroupSchool>("LEN", "Lengua");
    g3_ = fixtures::AddElement(model::kGroups, "2A", "Segundo A");
    // Two groups share level 1 and the third has level 2, so a run holding all three has something
    // to separate.
    model::SetLevel(model::GroupRecord(s_.g1), 1);
    model::SetLevel(model::GroupRecord(s_.g2), 1);
    model::SetLevel(model::GroupRecord(g3_), 2);
    // The undo buffers must exist before a command runs, as the tests read the action of the
    // newest snapshot from them.
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
  }
  // The window has to be closed when this is called, so tests that loop over cases call Close
  // first. Message boxes shown while opening are cleared to keep them out of the later counts.
  void Units(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    ASSERT_TRUE(Open());
    units::PutCursorOnListRow(0);
    platform::driver::ClearShownMessageBoxes();
  }
  static std::vector<int> Words(int unit) { return units::ListWordsOf(units::ReadUnitWords(unit)); }

  GroupSchool s_{};
  int g3_ = 0;
};

TEST_F(UnitGroupEditsTest, GroupsOfTwoLevelsBecomeTwoRunsOfTheSameEntries) {
  // A run of two entries (the first shares the second's groups) and a run of one level.
  Units({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {}}, {0, s_.len, s_.lui, {s_.g1, g3_, s_.g2}}, {0, s_.mat, 0, {s_.g1}}})});
  Command(1289);
  // The first two entries form one run, because an entry without groups shares those of the next.
  // The run is written once with 1A and 1B and again with 2A, keeping the order of the groups
  // within a level. The last entry has a single level and stays as it was.
  EXPECT_EQ(Words(1), (std::vector<int>{254, 0, s_.mat, s_.ana, kGroupEnd, 0, s_.len, s_.lui, s_.g1, s_.g2, kGroupEnd,  //
                                        0, s_.mat, s_.ana, kGroupEnd, 0, s_.len, s_.lui, g3_, kGroupEnd,              //
                                        0, s_.mat, 0, s_.g1, kGroupEnd, kGroupEnd}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 124);
  // Separating again returns 0, so running the command twice does not split the entries further.
  EXPECT_EQ(model::SeparateBlockGroups(6, model::kSeparateByLevel, std::vector<int>{1}), 0) << "nothing left to separate";
}

// The options: all on (ordinary and fictitious groups, after the
// question), without the fictitious 1B, or every group (box 10 off) with
// no question.
TEST_F(UnitGroupEditsTest, DifferentiatingWritesTheGroupsTheOptionsAllowIntoEntriesWithout) {
  // The three groups are now of three sorts: an ordinary one, a multiple one and a fictitious one.
  // Each option can therefore be told by the groups it lets through.
  fixtures::MakeMultipleGroup(g3_, 2);
  model::SetLevel(model::GroupRecord(s_.g2), model::kFictitiousLevel);
  struct Case {
    std::vector<int> clicks;
    std::vector<int> groups;
    std::size_t questions;
  };
  // With no clicks the multiple group is left out. Clicking 11 drops the fictitious one too, and
  // clicking 10 and 12 lets the three groups in and leaves out the question.
  const Case cases[] = {{{}, {s_.g1, s_.g2}, 1}, {{11}, {s_.g1}, 1}, {{10, 12}, {s_.g1, g3_, s_.g2}, 0}};
  for (const Case& c : cases) {
    Close();
    Units({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {}}, {0, s_.len, s_.lui, {s_.g1, g3_, s_.g2}}})});
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({kGroupYes});
    // The script is set before the command because the dialog opens and closes while the command
    // is running.
    OnDialog("OpcionesDiferenciarGrupos", [&c](DialogDriver& d) {
      for (int id : c.clicks) d.Click(id);
      d.Click(1);
    });
    Command(1326);
    // The first entry, which shared the groups of the second, gets its own copy of those allowed.
    // The second entry keeps its three groups in each case.
    std::vector<int> expected{254, 0, s_.mat, s_.ana};
    expected.insert(expected.end(), c.groups.begin(), c.groups.end());
    for (int w : {kGroupEnd, 0, s_.len, s_.lui, s_.g1, g3_, s_.g2, kGroupEnd, kGroupEnd}) expected.push_back(w);
    EXPECT_EQ(Words(1), expected) << c.clicks.size();
    EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), c.questions);
  }
}

TEST_F(UnitGroupEditsTest, DeletingChosenGroupsCanTakeTheirOwnEntriesWithThem) {
  for (int answer : {platform::kAnswerNo, kGroupYes}) {
    Close();
    Units({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}, {0, s_.len, s_.lui, {g3_, s_.g2}}})});
    OnDialog("HazSelImpresion", [this](DialogDriver& d) {
      d.ClickRow(200, model::OrderPositionOf(model::kGroups, s_.g1));
      // The last argument adds the row to the selection, so both 1A and 1B are chosen.
      d.ClickRow(200, model::OrderPositionOf(model::kGroups, s_.g2), true);
      d.Click(1);
    });
    platform::driver::ScriptMessageBoxAnswers({answer});
    Command(1397);
    // 1A was the only group of the first entry. With Yes that entry goes as well. With No it stays
    // with an empty group list, which means that it now shares the groups of the entry after it.
    const std::vector<int> expected = answer == kGroupYes
                                          ? std::vector<int>{254, 0, s_.len, s_.lui, g3_, kGroupEnd, kGroupEnd}
                                          : std::vector<int>{254, 0, s_.mat, s_.ana, kGroupEnd, 0, s_.len, s_.lui, g3_, kGroupEnd, kGroupEnd};
    EXPECT_EQ(Words(1), expected) << answer;
  }
}

TEST_F(UnitGroupEditsTest, LinksOfTheSelectionGoByKind) {
  // 1-2 a chain; 1 incompatible with 3; 2 split with 4.
  const auto single = [this] { return std::vector<fixtures::EntryWords>{{0, s_.mat, s_.ana, {s_.g1}}}; };
  Units({UnitSpec(model::kNotPlaced, single(), 1, 2, {3}), UnitSpec(model::kNotPlaced, single(), 1, 1, {4 | 0x8000}),
         UnitSpec(model::kNotPlaced, single(), 1, -1, {1}), UnitSpec(model::kNotPlaced, single(), 1, -1, {2 | 0x8000})});
  // The command asks twice, so two answers are queued. The same is done again for the next
  // command.
  platform::driver::ScriptMessageBoxAnswers({kGroupYes, kGroupYes});
  Command(1497);
  // The relation to unit 3 goes while the chain of 1 and 2 survives. The 0x8000 bit in a relation
  // word marks a split link, which this command passes over.
  EXPECT_TRUE(model::RelationWords(1).empty());
  EXPECT_EQ(model::RelationWords(2), std::vector<int>{4 | 0x8000}) << "a split link stays";
  EXPECT_EQ(model::CountChainUnits(1), 2);
  platform::driver::ScriptMessageBoxAnswers({kGroupYes, kGroupYes});
  Command(1428);
  // The second command undoes the chain and again leaves the split link alone.
  EXPECT_EQ(model::CountChainUnits(1), 1);
  EXPECT_EQ(model::RelationWords(2), std::vector<int>{4 | 0x8000});
}

TEST_F(UnitGroupEditsTest, EveryLinkOfTheCursorUnitsClusterGoes) {
  const auto single = [this] { return std::vector<fixtures::EntryWords>{{0, s_.mat, s_.ana, {s_.g1}}}; };
  Units({UnitSpec(model::kNotPlaced, single(), 1, 2, {3}), UnitSpec(model::kNotPlaced, single(), 0, 1),
         UnitSpec(model::kNotPlaced, single(), 1, -1, {1}), UnitSpec(model::kNotPlaced, single(), 1, -1, {5 | 0x8000}),
         UnitSpec(model::kNotPlaced, single(), 1, -1, {4 | 0x8000})});
  platform::driver::ScriptMessageBoxAnswers({kGroupYes});
  Command(2577);
  // The cursor is on unit 1, which reaches 2 by the chain and 3 by the incompatibility. Units 4
  // and 5 are linked only to each other, so nothing leads to them.
  for (int unit : {1, 2, 3}) {
    EXPECT_TRUE(model::RelationWords(unit).empty()) << unit;
    EXPECT_EQ(model::CountChainUnits(unit), 1) << unit;
  }
  EXPECT_EQ(model::RelationWords(4), std::vector<int>{5 | 0x8000}) << "a cluster of its own stays linked";
}

}  // namespace
}  // namespace unitstest
