// Deleting the element or link under the cursor, alone or also in the
// linked units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/unit_item_removal.h"
#include "units/links/unit_words.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

struct DeletionSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kDeletionEnd = 0xFFFF;

// Puts the cursor on an item, answers Yes and runs the deletion, then compares the words of the
// units. The kind of item under the cursor decides whether a group, an entry or a link goes and
// which question is asked.
class UnitItemDeletionTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<DeletionSchool>("LEN", "Lengua");
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
  }
  void Units(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    ASSERT_TRUE(Open());
    platform::driver::ClearShownMessageBoxes();
  }
  // nth counts from 0 among the items of that kind in the unit. The default command changes the
  // unit alone, and the tests pass 1403 to include the linked units.
  void DeleteAt(int unit, int kind, int nth, int command = 1391) {
    OnItem(unit, kind, nth);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    Command(command);
  }
  static std::vector<int> Words(int unit) { return units::ListWordsOf(units::ReadUnitWords(unit)); }
  EntryWords Ana(std::vector<int> groups) const { return {0, s_.mat, s_.ana, std::move(groups)}; }
  EntryWords Lui(std::vector<int> groups) const { return {0, s_.len, s_.lui, std::move(groups)}; }

  DeletionSchool s_{};
};

TEST_F(UnitItemDeletionTest, AGroupOrAnEntryUnderTheCursorGoesAfterItsQuestion) {
  // In unit 1 the first entry has no groups and shares those of the second. In unit 2 each entry
  // has its own. The two layouts show where groups end up when their entry goes.
  Units({UnitSpec(model::kNotPlaced, {Ana({}), Lui({s_.g1, s_.g2})}), UnitSpec(model::kNotPlaced, {Ana({s_.g1}), Lui({s_.g2})})});
  DeleteAt(1, model::kItemGroup, 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar grupo?"});
  EXPECT_EQ(Words(1), (std::vector<int>{254, 0, s_.mat, s_.ana, kDeletionEnd, 0, s_.len, s_.lui, s_.g1, kDeletionEnd, kDeletionEnd}));
  platform::driver::ClearShownMessageBoxes();
  // The question leaves out the group, because the groups of the deleted entry are kept: the 1A
  // left over from the previous step moves to the first entry.
  DeleteAt(1, model::kItemTeacher, 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar asig-prof-aula?"});
  EXPECT_EQ(Words(1), (std::vector<int>{254, 0, s_.mat, s_.ana, s_.g1, kDeletionEnd, kDeletionEnd})) << "its groups pass to the entry before";
  platform::driver::ClearShownMessageBoxes();
  // The question now names the group too. The first entry has none before it to take its groups,
  // so 1A goes with it and the second entry stays whole.
  DeleteAt(2, model::kItemSubject, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar asig-prof-aula-grupo?"});
  EXPECT_EQ(Words(2), (std::vector<int>{254, 0, s_.len, s_.lui, s_.g2, kDeletionEnd, kDeletionEnd}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 106);
}

TEST_F(UnitItemDeletionTest, TheOnlyEntryOfAUnitStays) {
  Units({UnitSpec(model::kNotPlaced, {Ana({s_.g1})})});
  OnItem(1, model::kItemTeacher);
  Command(1391);
  // No question is asked, as a unit must keep at least one entry.
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(Words(1), (std::vector<int>{254, 0, s_.mat, s_.ana, s_.g1, kDeletionEnd, kDeletionEnd}));
}

TEST_F(UnitItemDeletionTest, AnIncompatibleLinkUnderTheCursorGoes) {
  Units({UnitSpec(model::kNotPlaced, {Ana({s_.g1})}, 1, -1, {2}), UnitSpec(model::kNotPlaced, {Lui({s_.g2})}, 1, -1, {1})});
  DeleteAt(1, model::kItemIncompatible, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar incompatibilidad?"});
  // A link is written in both units, so it has to be taken out of both. One left behind would
  // point at a unit that no longer knows of it.
  EXPECT_TRUE(model::RelationWords(1).empty());
  EXPECT_TRUE(model::RelationWords(2).empty());
}

TEST_F(UnitItemDeletionTest, InLinkedUnitsTheEntryOfTheSameTeacherGoesToo) {
  // 1-2 a chain incompatible with 3; 4 unrelated.
  const std::vector<EntryWords> both = {Ana({s_.g1}), Lui({s_.g2})};
  Units({UnitSpec(model::kNotPlaced, both, 1, 2, {3}), UnitSpec(model::kNotPlaced, both, 0, 1),
         UnitSpec(model::kNotPlaced, both, 1, -1, {1}), UnitSpec(model::kNotPlaced, both)});
  // The entry to delete in the other units is found by its teacher, here LUI, through the chain to
  // 2 and the incompatibility to 3.
  DeleteAt(1, model::kItemTeacher, 1, 1403);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "¿Borrar asig-prof-aula?\nSe incluirán seguidas e incompatibles.");
  // 1B passes to the entry before even though that one has a group of its own, so its list becomes
  // 1A, 1B.
  const std::vector<int> left = {254, 0, s_.mat, s_.ana, s_.g1, s_.g2, kDeletionEnd, kDeletionEnd};
  for (int unit : {1, 2, 3}) EXPECT_EQ(Words(unit), left) << unit;
  // Twelve words are the placement, two entries of five words each (room, subject, teacher, group,
  // end) and the closing end.
  EXPECT_EQ(Words(4).size(), 12u) << "an unrelated unit keeps its entries";
}

TEST_F(UnitItemDeletionTest, TwoMatchingEntriesWithoutTeacherCannotBeTold) {
  Units({UnitSpec(model::kNotPlaced, {{s_.room, s_.mat, 0, {s_.g1}}, {s_.room, s_.mat, 0, {s_.g2}}})});
  // Both entries have the same room and subject and no teacher, so nothing tells which one is
  // meant. The call returns 0 and reports the unit instead of picking one.
  EXPECT_EQ(units::DeleteItemFromUnit(1, units::kItemIsEntry, {s_.mat, -1, s_.room, 0}, false), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No se ha podido borrar el elemento.\nNúmero de unidad 1"});
}

}  // namespace
}  // namespace unitstest
