// Classes and groups put into units from the units window: the insert
// commands at the cursor and at the ends of the unit, their linked form
// that repeats the insert in the consecutive and incompatible units, the
// size limit, and the classes and groups added to or taken out of the whole
// list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/unit_item_insertion.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

struct InsertSchool {
  int mat, len, g1, g2, room, ana, lui;
};

// Places the cursor on an item of a unit, scripts the choice of a subject, teacher or group, runs
// an insert command and reads the entries back. What goes in and where depends on both the command
// and the item under the cursor, so most checks compare a short text picture of the unit.
class UnitInsertsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<InsertSchool>("LEN", "Lengua");
    g3_ = fixtures::AddGroup("1C");
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
  }
  // Can be called again while the window is open: it then applies the selection anew so that the
  // window lists the new units. This lets a loop start each case from the same entries.
  void Units(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    if (units::UnitsWindowHandle() == platform::kNoWindow) {
      ASSERT_TRUE(Open());
    } else {
      units::ReapplyUnitSelection();
    }
    platform::driver::ClearShownMessageBoxes();
  }
  // Queues one dialog for one element. The row is looked up by the element's position in the
  // sorted order, which need not match its index.
  static void Choose(int kind, int element) {
    OnDialog("ElijaDato", [kind, element](DialogDriver& d) {
      d.ClickRow(200, model::OrderPositionOf(kind, element));
      d.Click(1);
    });
  }
  // The command on the nth item of the kind of unit 1, answering Yes and
  // choosing the elements given.
  void Insert(int command, int kind, int nth, const std::vector<std::pair<int, int>>& chosen) {
    // Cursor, dialogs and answer must be in place before the command runs. With two elements the
    // dialogs are used in the order given, the subject before the teacher.
    OnItem(1, kind, nth);
    for (const auto& [k, e] : chosen) Choose(k, e);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    Command(command);
  }
  static std::vector<EntryWords> Entries(int unit) { return fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6)); }
  // The unit as "subject/teacher:groups" per class.
  static std::string Shape(int unit) {
    // An entry with subject 1, teacher 2 and groups 3 and 4 gives "1/2:34 ". The groups are joined
    // without a separator, a missing teacher shows as 0, and each entry ends in a space that
    // expected texts must include.
    std::string text;
    for (const EntryWords& e : Entries(unit)) {
      text += std::to_string(e.subject) + "/" + std::to_string(e.teacher) + ":";
      for (int g : e.groups) text += std::to_string(g);
      text += " ";
    }
    return text;
  }
  // The second class has no teacher, so it can be told from the inserted class of the same
  // subject, which has one.
  std::vector<EntryWords> TwoClasses() const { return {EntryWords{0, s_.mat, s_.ana, {s_.g1}}, EntryWords{0, s_.len, 0, {s_.g2}}}; }

  InsertSchool s_{};
  int g3_ = 0;
};

TEST_F(UnitInsertsTest, EachInsertPutsTheClassOrGroupWhereItsCommandSays) {
  struct Case {
    int command;
    int kind;
    int nth;
    bool group;
    std::string shape;  // with the class LEN/LUI or the group 1C inserted
  };
  // Unit 1: MAT/ANA:1A, LEN/-:1B; the new class is LEN/LUI, the new group 1C.
  const std::string c = std::to_string(s_.len) + "/" + std::to_string(s_.lui) + ":";
  const std::string a = std::to_string(s_.mat) + "/" + std::to_string(s_.ana) + ":";
  const std::string b = std::to_string(s_.len) + "/0:";
  const std::string g1 = std::to_string(s_.g1);
  const std::string g2 = std::to_string(s_.g2);
  const std::string g3 = std::to_string(g3_);
  // An entry with nothing after its colon shares the groups of the next entry that has some.
  // Command 1463 inserts a class on a subject, on a teacher or past the end, but a group when the
  // cursor is on a group. 1913 puts the class first and 1914 the group last, wherever the cursor
  // is in these cases.
  const Case cases[] = {
      {1463, model::kItemSubject, 1, false, a + g1 + " " + c + " " + b + g2 + " "},   // before the class, sharing its groups
      {1463, model::kItemTeacher, 0, false, a + " " + c + g1 + " " + b + g2 + " "},   // after the teacher, taking the groups
      {1463, model::kItemPastEnd, 0, false, a + g1 + " " + b + g2 + " " + c + " "},
      {1913, model::kItemGroup, 0, false, c + " " + a + g1 + " " + b + g2 + " "},
      {2485, model::kItemGroup, 1, false, a + g1 + " " + c + " " + b + g2 + " "},
      {2486, model::kItemSubject, 0, false, a + g1 + " " + c + " " + b + g2 + " "},
      {1470, model::kItemRoom, 0, true, a + g3 + g1 + " " + b + g2 + " "},
      {1463, model::kItemGroup, 0, true, a + g1 + g3 + " " + b + g2 + " "},
      {2487, model::kItemGroup, 1, true, a + g1 + " " + b + g3 + g2 + " "},
      {2487, model::kItemSubject, 1, true, a + g1 + g3 + " " + b + g2 + " "},  // left of a class: the groups before it
      {2488, model::kItemTeacher, 1, true, a + g1 + " " + b + g3 + g2 + " "},
      {1914, model::kItemHeader, 0, true, a + g1 + " " + b + g2 + g3 + " "},
  };
  for (const Case& k : cases) {
    // Each case starts again from the two classes, so the expected shapes do not depend on the
    // order of the table.
    Units({UnitSpec(model::kNotPlaced, TwoClasses())});
    const std::vector<std::pair<int, int>> chosen =
        k.group ? std::vector<std::pair<int, int>>{{model::kGroups, g3_}}
                : std::vector<std::pair<int, int>>{{model::kSubjects, s_.len}, {model::kTeachers, s_.lui}};
    Insert(k.command, k.kind, k.nth, chosen);
    EXPECT_EQ(Shape(1), k.shape) << "command " << k.command << " on kind " << k.kind;
    ASSERT_EQ(Texts().size(), 1u) << k.command;
    EXPECT_EQ(Texts()[0], k.group ? "¿Insertar grupo?" : "¿Insertar asig-prof-aula?");
  }
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 114);
  // Shows that the commands opened no dialog beyond those scripted by Insert.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(UnitInsertsTest, TheLinkedFormRepeatsTheInsertInTheChainAndTheIncompatibleUnits) {
  // Units 1 and 2 form a chain, 3 is incompatible with 1, and 4 has the same classes but no link.
  // Unit 4 shows that equal contents are not enough to be included.
  Units({UnitSpec(model::kNotPlaced, TwoClasses(), 0, 2, {3}), UnitSpec(model::kNotPlaced, TwoClasses(), 0, 1),
         UnitSpec(model::kNotPlaced, TwoClasses(), 0, -1, {1}), UnitSpec(model::kNotPlaced, TwoClasses())});
  Insert(1439, model::kItemGroup, 1, {{model::kGroups, g3_}});
  // The linked units began with the same classes, so unit 1 after the insert is the pattern the
  // others must match.
  const std::string changed = Shape(1);
  EXPECT_NE(changed.find(std::to_string(g3_)), std::string::npos);
  EXPECT_EQ(Shape(2), changed) << "the chain";
  EXPECT_EQ(Shape(3), changed) << "the incompatible unit";
  EXPECT_EQ(Shape(4).find(std::to_string(g3_)), std::string::npos) << "an unrelated unit";
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "¿Insertar grupo?\nSe incluirán seguidas e incompatibles.");
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 190);

  // The same command inserts a class when the cursor is on a teacher, and two entries become
  // three.
  Insert(1439, model::kItemTeacher, 0, {{model::kSubjects, s_.len}, {model::kTeachers, s_.lui}});
  EXPECT_EQ(Shape(2), Shape(1));
  EXPECT_EQ(Shape(3), Shape(1));
  EXPECT_EQ(Entries(1).size(), 3u);
}

// Calls the insertion directly, without window or dialogs, to check the order in which it asks
// about marks in the availability grids.
TEST_F(UnitInsertsTest, AClassPutIntoAPlacedLinkedUnitAsksAboutTheSubjectsMarkBeforeTheTeachers) {
  constexpr int kMarkQuestion = 1;
  constexpr int kMarkExclamation = 2;
  // Both marks are put on day 0, period 0, the cell where the unit is placed below. Marks of other
  // cells would raise no question here.
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kSubjects, s_.len)), 0, 0, kMarkQuestion);
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, s_.lui)), 0, 0, kMarkExclamation);
  Units({UnitSpec(model::MakePlacement(0, 0), TwoClasses())});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  units::ItemRecord record;
  record.subject = s_.len;
  record.teacher = s_.lui;
  // The result is 1 because both questions are answered with Yes. Two answers are queued, one for
  // each mark.
  EXPECT_EQ(units::InsertItemIntoUnit(1, units::kInsertedEntryBytes, units::ItemPosition{}, record, false), 1);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_NE(Texts()[0].find("¿Obviar ? en preferencias?"), std::string::npos) << Texts()[0];
  EXPECT_NE(Texts()[1].find("¿Obviar ! en preferencias?"), std::string::npos) << Texts()[1];
}

TEST_F(UnitInsertsTest, AUnitAtItsSizeLimitTakesNothingMore) {
  Units({UnitSpec(model::kNotPlaced, {EntryWords{0, s_.mat, s_.ana, {s_.g1}}})});
  // The unit is built first with one group to measure how many bytes are left up to the limit.
  const int spare = model::kMaxUnitRecordBytes - units::UnitRecordBytes(1);
  // A group takes one word of two bytes, so spare / 2 more groups fill the record exactly. With 10
  // bytes left that is 5 more, 6 in all. The assertion that follows stops the test if the limit is
  // not met to the byte.
  Units({UnitSpec(model::kNotPlaced, {EntryWords{0, s_.mat, s_.ana, std::vector<int>(1 + spare / 2, s_.g1)}})});
  ASSERT_EQ(units::UnitRecordBytes(1), model::kMaxUnitRecordBytes);
  OnItem(1, model::kItemGroup);
  Command(1463);
  // The refusal comes instead of the usual question, and no element is asked for.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Unidad demasiado larga"});
  EXPECT_EQ(units::UnitRecordBytes(1), model::kMaxUnitRecordBytes);
}

TEST_F(UnitInsertsTest, TheWholeListTakesOrLosesAGroupOrAClass) {
  Units({UnitSpec(model::kNotPlaced, TwoClasses()), UnitSpec(model::kNotPlaced, {EntryWords{0, s_.mat, s_.lui, {s_.g2}}})});
  // With no criterion chosen, the command for the whole list refuses to start, so that it does not
  // touch units nobody picked.
  OnItem(1, model::kItemGroup);
  Command(1464);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Debe haber alguna selección hecha"});

  units::AddUnitCriterion(0, 0, s_.mat);  // the units of MAT: both
  platform::driver::ClearShownMessageBoxes();
  Insert(1464, model::kItemGroup, 0, {{model::kGroups, g3_}});
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Añadir último grupo a toda la selección?"});
  // The group goes to the end of the last class of each unit, whichever unit holds the cursor.
  EXPECT_EQ(Entries(1).back().groups.back(), g3_);
  EXPECT_EQ(Entries(2).back().groups.back(), g3_);
  Insert(1465, model::kItemGroup, 0, {{model::kGroups, g3_}});
  EXPECT_EQ(Entries(1).back().groups, std::vector<int>{s_.g2});
  EXPECT_EQ(Entries(2).back().groups, std::vector<int>{s_.g2});

  // On a teacher the same commands deal with a class instead of a group. Unit 2 already has LUI,
  // so adding the class would give the unit the same teacher twice, and it is passed over.
  Insert(1464, model::kItemTeacher, 0, {{model::kSubjects, s_.len}, {model::kTeachers, s_.lui}});
  EXPECT_EQ(Entries(1).size(), 3u);
  EXPECT_EQ(Entries(1).back().teacher, s_.lui);
  EXPECT_EQ(Entries(2).size(), 1u) << "the unit that has LUI already";
  Insert(1465, model::kItemTeacher, 0, {{model::kSubjects, s_.len}, {model::kTeachers, s_.lui}});
  // Three classes become two: the one with LUI goes, and the earlier class of the same subject
  // without a teacher does not count as a match.
  EXPECT_EQ(Entries(1).size(), 2u);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 117);
}

TEST_F(UnitInsertsTest, TheClassesChosenForDeletionLeaveTheListedUnitsButTheirLastClass) {
  Units({UnitSpec(model::kNotPlaced, TwoClasses()), UnitSpec(model::kNotPlaced, {EntryWords{0, s_.len, 0, {s_.g1}}})});
  OnDialog("ElijaAPABorrar", [this](DialogDriver& d) {
    d.ClickRow(102, model::OrderPositionOf(model::kSubjects, s_.len));
    d.Click(1);
  });
  Command(1398);
  // In unit 1 the class of LEN is the second one and can go. Unit 2 has no other class, so it
  // keeps its own although LEN was chosen.
  ASSERT_EQ(Entries(1).size(), 1u);
  EXPECT_EQ(Entries(1)[0].groups, (std::vector<int>{s_.g1, s_.g2})) << "the groups pass to the class before";
  EXPECT_EQ(Entries(2).size(), 1u);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 103);
}

}  // namespace
}  // namespace unitstest
