// The ITACA session dialogs over a small sessions table written by the
// tests: the cells they fill and clear, the session they let the user pick,
// and Cancel bringing the map back.
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/session_map.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"

namespace {

using interchangetest::CodesTest;
using interchangetest::Record;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The session map counts days from 0; the table lines name Monday and Tuesday L and M.
constexpr int kMonday = 0;
constexpr int kTuesday = 1;
constexpr int kWednesday = 2;

// One 24-byte line of the sessions table, for plantilla PL1. Its position in the file, counted
// from 1, is the number that the map's cells hold.
std::string SessionLine(const std::string& day, const std::string& order, const std::string& from, const std::string& to) {
  return Record(24, {{0, "PL1"}, {10, day}, {11, order}, {13, from}, {18, to}});
}

class ItacaSessionsTest : public CodesTest {
 protected:
  // Sessions 1 to 4: PL1 on Monday and Tuesday at 09:00 and 10:00; the first
  // two periods of the day at those times.
  void SetUp() override {
    CodesTest::SetUp();
    UseCodeSet(files::kItaca, folder_);
    // The groups have to exist before the map is made, as it has a row for each group and a common
    // row after them.
    fixtures::AddGroup("1A");
    fixtures::AddGroup("1B");
    WriteTable(folder_, "vako_3tr.txt",
               SessionLine("L", "1", "09:00", "10:00") + SessionLine("L", "2", "10:00", "11:00") +
                   SessionLine("M", "1", "09:00", "10:00") + SessionLine("M", "2", "10:00", "11:00"));
    WriteTable(folder_, "vako_3pl.txt", Record(111, {{0, "PL1"}, {10, "Mañana"}, {60, "Mati"}}));
    // Minutes after midnight: 540 to 600 is 09:00 to 10:00, so both periods match the sessions'
    // times exactly.
    const int times[][2] = {{540, 600}, {600, 660}};
    for (int p = 0; p < 2; ++p) {
      model::SetParameterWord(model::kPeriodStartOffset + 2 * p, times[p][0]);
      model::SetParameterWord(model::kPeriodEndOffset + 2 * p, times[p][1]);
    }
    model::BuildDayTables();
    ASSERT_TRUE(files::RecreateSessionMap());
    services::pref::SetByte(services::pref::kItacaCodeOrders + 4, 0);
  }
  static int Cell(int row, int day, int period) { return files::SessionMapCell(row, day, period); }
};

// The source is the cursor's cell, Monday 09:00 with session 1 of PL1. Empty cells of group 0 take
// the PL1 session of their own day and time: Monday 10:00 gets 2 and Tuesday 09:00 gets 3. Tuesday
// 10:00 would get 4 but keeps its 2.
TEST_F(ItacaSessionsTest, GeneralAssignmentFillsOnlyEmptyCellsFromTheCursorsPlantilla) {
  files::SetSessionMapCell(0, kMonday, 0, 1);
  files::SetSessionMapCell(0, kTuesday, 1, 2);  // filled: kept though not Tuesday's
  OnDialog("SesionesHorarioItaca", [](DialogDriver& d) {
    d.Click(150);
    d.Click(110);
  });
  OnDialog("EligeDiasHorasGru", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(706));
    d.Click(1);  // every day and period, as the lists open
  });
  ASSERT_EQ(interchange::LoadItacaSessionTable(platform::kNoWindow, false, 0), 1);
  EXPECT_EQ(Cell(0, kMonday, 0), 1);
  EXPECT_EQ(Cell(0, kMonday, 1), 2);
  EXPECT_EQ(Cell(0, kTuesday, 0), 3);
  EXPECT_EQ(Cell(0, kTuesday, 1), 2);
  EXPECT_EQ(Cell(0, kWednesday, 0), 0);  // the plantilla has no session on Wednesday
  EXPECT_EQ(Cell(1, kTuesday, 0), 0);    // another group: no source of its own
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

// Clears Monday 09:00, then cancels in the dialog of the next period. Yes abandons the changes and
// the cell is 1 again; No keeps it cleared at 0 and leaves the timetable marked as modified. The
// call returns 1 both times.
TEST_F(ItacaSessionsTest, CancelInTheLastPeriodAsksOnceAndYesBringsTheMapBack) {
  for (const int answer : {platform::kAnswerYes, platform::kAnswerNo}) {
    SCOPED_TRACE(answer);
    files::SetSessionMapCell(0, kMonday, 0, 1);
    files::SetSessionMapCell(0, kMonday, 1, 2);
    // Starts at 0 so that the check after No sees only the flags set by this call.
    model::Model().modifiedFlags = 0;
    platform::driver::ClearShownMessageBoxes();
    OnDialog("SesionesHorarioItaca", [](DialogDriver& d) {
      d.Click(140);  // the cursor cell of 09:00
      d.Click(136);
    });
    OnDialog("EligeDiasHorasGru", [](DialogDriver& d) {
      EXPECT_FALSE(d.Shown(390));
      d.Click(1);
    });
    // The same dialog comes up a second time, now for the 10:00 period, and its handlers answer in
    // the order they were given.
    OnDialog("SesionesHorarioItaca", [](DialogDriver& d) {
      EXPECT_NE(d.Caption().find("10:00"), std::string::npos);
      d.Click(2);
    });
    platform::driver::ScriptMessageBoxAnswers({answer});
    ASSERT_EQ(interchange::LoadItacaSessionTable(platform::kNoWindow, false, 0), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"});
    EXPECT_EQ(Cell(0, kMonday, 0), answer == platform::kAnswerYes ? 1 : 0);
    EXPECT_EQ(Cell(0, kMonday, 1), 2);
    if (answer == platform::kAnswerNo) {
      EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
    }
  }
}

// Row 2 is session 3, Tuesday at 09:00. Taking it for a Monday cell raises the question, and No
// leaves the picker open. Row 0, session 1, is of the right day and is accepted without another
// question, so only one text is recorded.
TEST_F(ItacaSessionsTest, ASessionOfAnotherDayIsTakenOnlyWhenTheUserGoesOn) {
  OnDialog("SesionesHorarioItaca", [](DialogDriver& d) {
    d.Focus(200);
    d.PressKey(platform::key::kEnter);
    d.Click(110);
  });
  OnDialog("CodigoDatItaca", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), "1");  // Monday at the period's times
    d.ClickRow(200, 2);           // Tuesday, the same times
    d.Click(110);
    EXPECT_TRUE(d.IsOpen());
    d.ClickRow(200, 0);
    d.Click(110);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_EQ(interchange::LoadItacaSessionTable(platform::kNoWindow, false, 0), 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No coincide el día actual con el día seleccionado ¿Continuar?"});
  EXPECT_EQ(Cell(0, kMonday, 0), 1);
}

// Button 600 works on the selected group from its cursor cell. Group 0 has session 1 there, so its
// empty cells are filled from PL1 and filled ones kept. Group 1 has none, so its cells are emptied
// and the 4 on Tuesday goes. Passing true to the load call opens this dialog of groups instead of
// the one for each period.
TEST_F(ItacaSessionsTest, AllCellsOfAGroupFollowItsCursorCell) {
  files::SetSessionMapCell(0, kMonday, 0, 1);
  files::SetSessionMapCell(0, kTuesday, 1, 2);
  files::SetSessionMapCell(1, kTuesday, 1, 4);
  OnDialog("ElijaSesionHoraria", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});
    d.Click(600);
    d.ClickRow(200, 1);  // the second group, its cursor cell empty
    d.Click(600);
    d.Focus(200);
    d.PressKey(platform::key::kEnter);
    EXPECT_TRUE(d.IsOpen()) << "Enter on the groups does nothing";
    d.Click(1);
  });
  ASSERT_EQ(interchange::LoadItacaSessionTable(platform::kNoWindow, true, 0), 1);
  EXPECT_EQ(Cell(0, kMonday, 1), 2);
  EXPECT_EQ(Cell(0, kTuesday, 0), 3);
  EXPECT_EQ(Cell(0, kTuesday, 1), 2);  // filled already
  EXPECT_EQ(Cell(1, kTuesday, 1), 0);  // cleared
}

// A map too small for its rows is made again with a message, at two bytes per word. In a map of
// the right size, a cell is cleared when its number has no line, here 9 with four sessions.
TEST_F(ItacaSessionsTest, AnUndersizedMapIsMadeAgainAndInvalidCellsCleared) {
  files::TimetableFile().sessionMap.resize(4);
  OnDialog("ElijaSesionHoraria", [](DialogDriver& d) { d.Click(1); });
  ASSERT_EQ(interchange::LoadItacaSessionTable(platform::kNoWindow, true, 0), 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Error en los códigos de las sesiones del horario.\nDeberá definirlos de nuevo."});
  EXPECT_EQ(files::TimetableFile().sessionMap.size(), 2 * files::SessionMapWords());

  files::SetSessionMapCell(0, kMonday, 0, 9);  // beyond the four sessions
  OnDialog("ElijaSesionHoraria", [](DialogDriver& d) { d.Click(1); });
  ASSERT_EQ(interchange::LoadItacaSessionTable(platform::kNoWindow, true, 0), 1);
  EXPECT_EQ(Cell(0, kMonday, 0), 0);
}

// For one period, each group and the common row count once per day: two groups over five days
// would give (2 + 1) * 5 = 15. One coded cell and one cell marked unavailable for group 1 would
// bring that to 13. Under another administration system the result is -1, not 0.
TEST_F(ItacaSessionsTest, TheHoursPageCountsTheEmptyCellsThatWantASession) {
  const int groups = model::ElementCount(model::kCountGroups);
  const int days = model::DayCount();
  EXPECT_EQ(files::CountUncodedSessionCells(0), (groups + 1) * days);
  files::SetSessionMapCell(0, kMonday, 0, 1);
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(1)), kMonday, 0, model::kMarkNo);
  EXPECT_EQ(files::CountUncodedSessionCells(0), (groups + 1) * days - 2);
  files::SetAdministrationSystem(files::kSeneca);
  EXPECT_EQ(files::CountUncodedSessionCells(0), -1);
}

}  // namespace
