// The selection commands of the data window: inverting, saving and
// recovering selections, and the queries whose marks the user combines with
// the selection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;

// The tests work on five subjects, numbered 0 to 4 in the order SetUp adds them, or reopen the
// window on another kind. Dialog answers are queued first with AnswerNumber, Combine or OnDialog,
// and the command that opens the dialogs comes after them. Selected then reads the outcome back
// from the window.
class SelectionCommandsTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
    fixtures::NewSchool(5, 6, 7);
    for (const char* a : {"MAT1", "mat1", "MAT2", "MAT", "LEN"}) fixtures::AddElement(model::kSubjects, a, a);
    ASSERT_TRUE(Open(model::kSubjects));
    data::SetCurrentElement(0);
  }
  // The kind sets just how many elements are scanned. IsElementSelected is not told the kind, so
  // the window must already be open on it. The result is in ascending order, which the expected
  // lists rely on.
  static std::vector<int> Selected(int kind = model::kSubjects) {
    std::vector<int> selected;
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      if (data::IsElementSelected(e)) selected.push_back(e);
    }
    return selected;
  }
  // Command 1877 toggles the current element, so selecting the same elements twice takes them out
  // again. The last element of the list stays current afterwards.
  void Select(const std::vector<int>& elements) {
    for (int e : elements) {
      data::SetCurrentElement(e);
      Command(1877);
    }
  }
  // Button 200 + n stands for selection n, where 0 is the one held now and the others are saved
  // ones.
  void AnswerNumber(int n) {
    platform::driver::OnDialog("PideNumeroSelec", [n](DialogDriver& d) {
      d.Click(200 + n);
    });
  }
  // The values are captured by copy because the script runs after this function has returned.
  // Negation is ticked before the combining button is pressed. Button 100 starts a new selection
  // and 102 adds to the held one.
  void Combine(int button, bool negate = false) {
    platform::driver::OnDialog("PideTipoSel", [=](DialogDriver& d) {
      if (negate) d.Click(103);
      d.Click(button);
    });
  }
};

TEST_F(SelectionCommandsTest, InvertingNeedsASelectionAndLeavesTheCurrentElementOut) {
  // With nothing selected the command does nothing; a plain inversion would have marked all five
  // subjects.
  Command(1229);
  EXPECT_TRUE(Selected().empty());
  Select({1, 2});
  data::SetCurrentElement(2);
  Command(1229);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3, 4}));
}

TEST_F(SelectionCommandsTest, SavedSelectionsComeBackCombined) {
  Select({1, 3});
  data::SetCurrentElement(3);
  AnswerNumber(2);
  Command(1873);
  // The saved marks are checked in the model itself, by selection number, element and kind:
  // element 1 was saved in selection 2 and element 0 was not.
  EXPECT_NE(model::TestElementMarkBit(2, 1, model::kSubjects), 0);
  EXPECT_EQ(model::TestElementMarkBit(2, 0, model::kSubjects), 0);

  Select({0});  // the selection is now 0, 1, 3
  AnswerNumber(0);
  Command(1874);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 3})) << "selection 0 shows the marks as they are";

  AnswerNumber(2);
  // Starting anew drops element 0, which was held but is not in saved selection 2.
  Combine(100);
  Command(1874);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));

  AnswerNumber(2);
  // Saved selection 2 is {1, 3}, so its negation is {0, 2, 4}. Added to the held {1, 3}, that
  // gives all five subjects.
  Combine(102, true);
  Command(1874);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SelectionCommandsTest, EqualAbbreviationsWithAndWithoutTheirNumbers) {
  struct Case {
    int answer;
    std::vector<int> selected;
  };
  // Yes compares the whole abbreviation without regard to case, so MAT1 matches mat1. No leaves
  // the final number out, so MAT2 and MAT match too; LEN matches in neither case.
  for (const Case& c : {Case{platform::kAnswerYes, {0, 1}}, Case{platform::kAnswerNo, {0, 1, 2, 3}}}) {
    data::SetCurrentElement(0);
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    // Starting a new selection keeps the marks of the first case out of the second.
    Combine(100);
    Command(2549);
    EXPECT_EQ(Selected(), c.selected) << c.answer;
  }
}

// An empty saved selection cannot be started (its button is greyed); a
// saved one started with none held offers only "Comenzar".
TEST_F(SelectionCommandsTest, ASavedSelectionIsStartedOnlyWhenItHoldsElements) {
  Select({1, 2});
  platform::driver::OnDialog("PideNumeroSelec", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(203)) << "selection 3 is empty";
    d.Click(2);
  });
  Command(1874);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  AnswerNumber(3);
  Command(1873);  // saved as selection 3
  Select({1, 2});  // both clicked out again: none held
  ASSERT_TRUE(Selected().empty());
  AnswerNumber(3);
  // The checks on the buttons sit inside the script, so without this flag they would be skipped
  // unnoticed if the dialog never opened.
  bool asked = false;
  platform::driver::OnDialog("PideTipoSel", [&](DialogDriver& d) {
    asked = true;
    EXPECT_FALSE(d.Enabled(101)) << "no selection held";
    EXPECT_FALSE(d.Enabled(102));
    d.Click(100);
  });
  Command(1874);
  EXPECT_TRUE(asked);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
}

TEST_F(SelectionCommandsTest, ByLevelsOrTypesMarksTheChosenElements) {
  platform::driver::OnDialog("HazSelImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija Asignaturas");
    // Rows are picked in list 200 and button 1 accepts. No level or type filter is touched, so
    // rows 1 and 3 are subjects 1 and 3.
    d.ClickRow(200, 1);
    d.ClickRow(200, 3);
    d.Click(1);
  });
  Combine(100);
  Command(1887);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
}

TEST_F(SelectionCommandsTest, EqualValueOfAChosenField) {
  const char* names[] = {"Uno", "Dos", "Uno", "Tres", "Uno"};
  for (int e = 0; e < 5; ++e) {
    std::uint8_t* name = model::SubjectRecord(e) + model::kNameOffset;
    // The name has a fixed width and is padded with blanks, with no terminator. Without this fill,
    // "Uno" written over "MAT1" would read "Uno1" and over "MAT2" "Uno2", and the equal names
    // would differ.
    std::memset(name, ' ', model::kNameLength);
    std::memcpy(name, names[e], std::strlen(names[e]));
  }
  data::SetCurrentElement(0);
  platform::driver::OnDialog("PideCampoDatosAGA", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija campo para selección de Asignaturas");
    // Row 1 is checked to be the name before it is clicked, so a change in the order of the fields
    // fails here and not in the final selection.
    EXPECT_EQ(d.Rows(200)[1], "Nombre");
    d.ClickRow(200, 1);
    d.Click(99);
  });
  Combine(100);
  Command(1881);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 4}));
}

struct RelatedSchool {
  int mat, len, g1, g2, room, ana, lui;
};

TEST_F(SelectionCommandsTest, TeachersRelatedToChosenGroups) {
  const auto s = fixtures::NewSmallSchoolAs<RelatedSchool>("LEN", "Lengua");
  // Ana's entry has no group, but it shares a unit with Lui's entry for g1. Choosing g1 must
  // therefore find both teachers: the relation goes through the whole unit, not through single
  // entries. The second unit relates g2 to Lui alone.
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {{0, s.mat, s.ana, {}}, {0, s.len, s.lui, {s.g1}}}),
                      fixtures::UnitSpec(0x0FE, {{0, s.len, s.lui, {s.g2}}})});
  // SetUp left the window open on the subjects, so it is closed before it opens on the teachers.
  Close();
  ASSERT_TRUE(Open(model::kTeachers));
  struct Case {
    int groupRow;
    std::vector<int> teachers;
  };
  for (const Case& c : {Case{1, {s.lui}}, Case{0, {s.ana, s.lui}}}) {
    platform::driver::OnDialog("HazSelImpresion", [&](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Elija Grupos");
      d.ClickRow(200, c.groupRow);
      d.Click(1);
    });
    Combine(100);
    Command(1878 + 4096);
    EXPECT_EQ(Selected(model::kTeachers), c.teachers) << c.groupRow;
  }
}

// The element choice says whether the blocks, the units or both relate the
// elements: a teacher met only in a block is found with "Bloques" ticked.
TEST_F(SelectionCommandsTest, RelatedThroughTheBlocksTheUnitsOrBoth) {
  const auto s = fixtures::NewSmallSchoolAs<RelatedSchool>("LEN", "Lengua");
  // Group g1 meets Ana only in the block and Lui only in the unit, so the teachers found tell
  // which source was searched.
  fixtures::SetBlocks({fixtures::BlockSpec{0x0FE, {{0, s.len, s.ana, {s.g1}}}}});
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {{0, s.mat, s.lui, {s.g1}}})});
  Close();
  ASSERT_TRUE(Open(model::kTeachers));
  struct Case {
    bool blocks, units;
    std::vector<int> teachers;
  };
  for (const Case& c : {Case{true, false, {s.ana}}, Case{false, true, {s.lui}}, Case{true, true, {s.ana, s.lui}}}) {
    platform::driver::OnDialog("HazSelImpresion", [&](DialogDriver& d) {
      // A click flips the box, so it is clicked only when its state differs from the wanted one.
      // The case then holds whatever state the dialog opens in.
      if (d.Checked(1501) != c.blocks) d.Click(1501);
      if (d.Checked(1502) != c.units) d.Click(1502);
      d.ClickRow(200, 0);
      d.Click(1);
    });
    Combine(100);
    Command(1878 + 4096);
    EXPECT_EQ(Selected(model::kTeachers), c.teachers) << c.blocks << c.units;
  }
}

TEST_F(SelectionCommandsTest, RoomsOfTheCurrentMultipleRoom) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kRooms, "", "");
  const int multiple = fixtures::AddElement(model::kRooms, "MUL", "Multiple");
  model::SetRoomMultiple(model::RoomRecord(multiple), 2);
  const int r1 = fixtures::AddElement(model::kRooms, "R1", "Aula");
  fixtures::AddElement(model::kRooms, "R2", "Aula");
  const int r3 = fixtures::AddElement(model::kRooms, "R3", "Aula");
  // Byte 147 of a room's record holds the index of the multiple room it belongs to. R2 is left
  // without it, so the query must skip it although its name is the same.
  for (int r : {r1, r3}) model::RoomRecord(r)[147] = static_cast<std::uint8_t>(multiple);
  Close();
  ASSERT_TRUE(Open(model::kRooms));
  data::SetCurrentElement(multiple);
  Combine(100);
  Command(2598);
  EXPECT_EQ(Selected(model::kRooms), (std::vector<int>{r1, r3}));
}

TEST_F(SelectionCommandsTest, TheNumberDialogEnablesBySelectionsAndKeepsTheirNames) {
  Select({1, 3});
  // The control numbers run in parallel for selection n: button 200 + n, count 300 + n and name
  // 400 + n. Position 0 is the held selection, and its name shows what the dialog is doing.
  platform::driver::OnDialog("PideNumeroSelec", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija número selección de Asignaturas");
    EXPECT_EQ(d.Text(400), "Guardar selección");
    EXPECT_FALSE(d.Enabled(200)) << "storing never into the held selection";
    EXPECT_TRUE(d.Enabled(202)) << "an empty selection takes one";
    EXPECT_EQ(d.Text(300), "S:2");
    EXPECT_EQ(d.Rows(100).size(), 2u);
    // There is no sixth button: the selections run from 0 to 4.
    EXPECT_FALSE(d.Shown(205));
    d.SetText(402, "Segunda");
    d.Click(202);
  });
  Command(1873);
  platform::driver::OnDialog("PideNumeroSelec", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(400), "Recuperar selección");
    EXPECT_TRUE(d.Enabled(200));
    EXPECT_TRUE(d.Enabled(202));
    // Recovering turns the rule for storing around: empty selections are greyed and the held one
    // is offered.
    for (int empty : {201, 203, 204}) EXPECT_FALSE(d.Enabled(empty)) << empty;
    EXPECT_EQ(d.Text(302), "S:2");
    EXPECT_EQ(d.Text(402), "Segunda");
    d.SetText(403, "Tercera");
    // Button 2 cancels after the name of selection 3 was typed; the checks below need the
    // selection unchanged but the name stored.
    d.Click(2);
  });
  Command(1874);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3})) << "cancelled";
  char name[33] = {};
  model::CopyCountedString(model::LabelAt(model::kSubjects, 82), name, 32);
  // The label is compared over the seven letters of "Tercera", so whatever follows them in the
  // field does not matter.
  EXPECT_EQ(std::string(name, 7), "Tercera") << "the names are kept when cancelled too";
}

// The layout keys of the number dialog (as the key hook gives them) change
// the layout its five lists share: names instead of codes, the width and
// height of the rows.
TEST_F(SelectionCommandsTest, TheNumberDialogsLayoutKeysChangeItsListsLayout) {
  std::memcpy(model::SubjectRecord(1) + model::kNameOffset, "Primera", 7);
  const int layout = 124 + model::kSubjects;
  // Starting from the smallest width and height gives the checks below a known base and lets the
  // lowering key meet its limit.
  ui::SetListLayout(layout, ui::MinListColumnWidth(), ui::MinListRowHeight());
  Select({1});
  platform::driver::OnDialog("PideNumeroSelec", [](DialogDriver& d) {
    ASSERT_EQ(d.Rows(100).size(), 1u);
    EXPECT_EQ(d.Rows(100)[0], "mat1 2") << "the code and the position";
    const auto layoutKey = [&d](int command) { platform::SendMsg(d.Handle(), platform::CommandMessage(command)); };
    layoutKey(ui::kCmdToggleNames);
    EXPECT_EQ(d.Rows(100)[0].substr(0, 7), "Primera");
    layoutKey(ui::kCmdWider);
    layoutKey(ui::kCmdTaller);
    // The height goes up one, down one, and then stays at the minimum, so it ends where it began
    // while the width ends one larger.
    layoutKey(ui::kCmdLower);
    layoutKey(ui::kCmdLower);  // already at the lowest
    // The dialog is cancelled, yet the layout read afterwards has changed: the keys act at once
    // and do not wait for a button.
    d.Click(2);
  });
  Command(1873);
  EXPECT_TRUE(ui::ListShowsNames(layout));
  EXPECT_EQ(ui::ListColumnWidth(layout), ui::MinListColumnWidth() + 1);
  EXPECT_EQ(ui::ListRowHeight(layout), ui::MinListRowHeight());
}

}  // namespace
}  // namespace datatest
