// The rooms of no group or teacher, and the rooms no unit uses, offered to
// the selection of the rooms' data window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;

constexpr int kNoOwnerCommand = 1889;
constexpr int kUnusedCommand = 2481;

// SetUp builds one school whose rooms each stand for a different case, and RunList drives a
// command through its dialogs. The tests then compare the list, its preselected rows and the
// window's resulting selection. Rooms are numbered by their order in SetUp, from 0 for "-" to 6
// for MULT, and the expected values rely on that order.
class RoomsWithoutOwnerTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    // Scripts left unanswered by an earlier test would otherwise still be waiting here.
    platform::driver::ClearDialogScripts();
    fixtures::NewSchool(5, 6, 7);
    const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int g1 = fixtures::AddElement(model::kGroups, "1A", "1A");
    const int g2 = fixtures::AddElement(model::kGroups, "1B", "1B");
    fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
    const int t1 = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    const int t2 = fixtures::AddElement(model::kTeachers, "LUIS", "Luis");
    for (const char* r : {"-", "SHARE", "EMPTY", "EQ1", "EQ2", "OWN", "MULT"}) fixtures::AddElement(model::kRooms, r, r);
    // EQ1 and EQ2 are one ring of equivalent rooms; MULT becomes a multiple
    // room once the window is open (the opening checks would add its rooms).
    model::SetRoomEquivalentNext(model::RoomRecord(3), 4);
    model::SetRoomEquivalentNext(model::RoomRecord(4), 3);
    std::vector<fixtures::UnitSpec> units;
    // Two units with different groups and different teachers use each of these rooms, so no single
    // group or teacher accounts for it. Room 2, EMPTY, gets no unit at all.
    for (int room : {1, 3, 4, 6}) {
      units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{room, subject, t1, {g1}}});
      units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{room, subject, t2, {g2}}});
    }
    // Room 5 has this one unit, so group g1 and teacher t1 are its sole users and the list must
    // leave it out.
    units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{5, subject, t1, {g1}}});
    fixtures::SetUnits(units);
    ASSERT_TRUE(Open(model::kRooms));
    model::SetRoomMultiple(model::RoomRecord(6), 2);
    data::SetCurrentElement(0);
  }
  std::vector<int> Selected() const {
    std::vector<int> selected;
    for (int e = 0; e < model::ElementCountOfKind(model::kRooms); ++e) {
      if (data::IsElementSelected(e)) selected.push_back(e);
    }
    return selected;
  }
  // Runs the command, reading the list's rows and preselected rows, then
  // pressing the button; "PideTipoSel" starts a new selection.
  void RunList(int command, int button, std::vector<std::string>& rows, std::vector<int>& preselected) {
    // The script must be registered before the command runs, since the dialog is answered from
    // inside Command. If the dialog does not open, rows and preselected keep what the caller
    // passed in.
    platform::driver::OnDialog("AulasNogrupoNiprofesor", [&](DialogDriver& d) {
      rows = d.Rows(2000);
      preselected = d.SelectedRows(2000);
      d.Click(button);
    });
    platform::driver::OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(100); });
    Command(command);
  }
};

TEST_F(RoomsWithoutOwnerTest, RoomsOfNoOwnerAreListedAndARingOfEquivalentRoomsIsNotPreselected) {
  std::vector<std::string> rows;
  std::vector<int> preselected;
  RunList(kNoOwnerCommand, 1, rows, preselected);
  EXPECT_EQ(rows, (std::vector<std::string>{"1", "3", "4"})) << "unused, owned and multiple rooms are left out";
  // These are row indexes, not rooms: row 0 is room 1, while rows 1 and 2 are the ring of rooms 3
  // and 4.
  EXPECT_EQ(preselected, std::vector<int>{0});
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(RoomsWithoutOwnerTest, RoomsNoUnitUsesNeedUnitsAndCancelChangesNothing) {
  std::vector<std::string> rows;
  std::vector<int> preselected;
  RunList(kUnusedCommand, 1, rows, preselected);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "2");
  for (const char* used : {"1", "3", "4", "5", "6"}) EXPECT_EQ(std::count(rows.begin(), rows.end(), used), 0) << used;
  const std::vector<int> unused = Selected();
  // RunList clicks no row, so equal sizes mean that the whole list came preselected.
  EXPECT_EQ(unused.size(), rows.size());

  // The selection left by the first command is not empty, so a cancel that cleared or replaced it
  // would show.
  RunList(kNoOwnerCommand, 2, rows, preselected);
  EXPECT_EQ(Selected(), unused) << "cancelled";

  fixtures::SetUnits({});
  platform::driver::ClearShownMessageBoxes();
  // No list is expected this time, so rows must be emptied first or it would still hold those of
  // the cancelled list.
  rows.clear();
  RunList(kUnusedCommand, 1, rows, preselected);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(LastMessageText(), "No hay unidades");
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().caption, "Aviso");  // a notice, not an error
}

}  // namespace
}  // namespace datatest
