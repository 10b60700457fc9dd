// The hours and staggering pages of the initial conditions as the user meets
// them: times and characters typed into the grid, periods added, deleted and
// given their incompatibilities and times in bulk, the maxima of the
// staggering columns typed, stepped and highlighted, and the grid scrolled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/files.h"
#include "model/model.h"
#include "model/records/elements.h"
#include "model/records/period_incompatibilities.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "setup/incompatibility_dialogs.h"
#include "setup/notifications.h"
#include "setup/setup.h"
#include "tests/fixtures/school_builder.h"
#include "tests/setup/conditions_fixture.h"

namespace {

using platform::driver::DialogDriver;

// Page numbers as RunInitialConditionsDialogs takes them; RunPage also uses them to pick the name
// of the dialog it scripts.
constexpr int kHoursPage = 3;
constexpr int kStaggeringPage = 4;
using conditions_test::Cell;
using conditions_test::kHighlight;
using conditions_test::OnDialog;
using conditions_test::Periods;
using conditions_test::SetTimes;
using conditions_test::Texts;
using conditions_test::WheelOverDialog;

// Times are words, two bytes per period, holding minutes since midnight: 540 is 9:00. A 0 stands
// for a time not given.
int Start(int p) { return model::ParameterWord(model::kPeriodStartOffset + 2 * p); }
int End(int p) { return model::ParameterWord(model::kPeriodEndOffset + 2 * p); }
// Reads column j in the settings row of period p. The cast to a signed byte matters because -1 is
// a valid maximum and would otherwise read as 255.
std::int8_t Maximum(int p, int j) {
  return static_cast<std::int8_t>(model::Parameters()[model::kPeriodSettingsOffset + model::kPeriodSettingsRow * p + j]);
}

// A week of new periods: default characters, no times, every maximum 7.
void NewWeek(int days, int periods) {
  // The school has to exist first, since the tables are reset on top of it.
  fixtures::NewSchool(days, periods, 5);
  model::ResetPeriodTables();
}

// Fixture for both pages. Each test prepares times, characters or incompatibilities in the model,
// registers scripts for any secondary dialogs and answers for message boxes, then calls RunPage
// and checks what reached the model.
class HoursPagesTest : public conditions_test::ConditionsFixture {
 protected:
  // Runs the page with the script and accepts it.
  void RunPage(int page, std::function<void(DialogDriver&)> script) {
    // The handler is registered before the page runs, because the call below returns only when the
    // dialog has closed. Button 101 is clicked only if the script has left the page open.
    OnDialog(page == kHoursPage ? "HorasCondInic" : "EscalonCondInic", [script](DialogDriver& d) {
      script(d);
      if (d.IsOpen()) d.Click(101);
    });
    setup::RunInitialConditionsDialogs(page);
  }
};

// ---- The hours page.

TEST_F(HoursPagesTest, AStartEndsThePeriodBeforeWhenItHasNoEnd) {
  // Period 1 starts at 8:00 and has no end, which is the case where the next start is taken over
  // as its end.
  SetTimes(1, 480, 0);
  SetTimes(2, 0, 0);
  RunPage(kHoursPage, [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Condiciones iniciales de horas");
    d.Focus(Cell(3, 2));
    d.SetText(Cell(3, 2), "9");
    // Leaving the cell is what completes the entry: "9" becomes " 9:00" and is also written as the
    // end of period 1, in column 4 of the row above.
    d.Focus(Cell(4, 2));
    EXPECT_EQ(d.Text(Cell(3, 2)), " 9:00");
    EXPECT_EQ(d.Text(Cell(4, 1)), " 9:00");
    // Type sends single keys, so the filter on the edit applies to each of them, unlike the
    // SetText above.
    d.Type(Cell(4, 2), "x10:4a5");  // only digits and ":" get through
    EXPECT_EQ(d.Text(Cell(4, 2)), "10:45");
    const platform::WindowHandle end = platform::DialogItem(d.Handle(), Cell(4, 2));
    platform::driver::DoubleClick(end, {4, 4});  // the whole time, not the word under the pointer
    EXPECT_EQ(platform::EditSelection(end).start, 0);
    EXPECT_EQ(platform::EditSelection(end).end, 5);
    // Moves the focus out of the end cell so that its time is taken over before the page is
    // accepted.
    d.Focus(Cell(2, 0));
  });
  // 9:00 is 540 minutes and 10:45 is 645.
  EXPECT_EQ(Start(2), 540);
  EXPECT_EQ(End(1), 540);
  EXPECT_EQ(End(2), 645);
}

TEST_F(HoursPagesTest, NoPeriodIsAddedBeyond48PeriodsOr252Cells) {
  // Each case breaks one limit. With 5 days and 48 periods another period would be the 49th,
  // though 5 x 49 = 245 cells would fit; with 6 days and 42 periods there are already 252 cells,
  // and one more period would make 258.
  const struct {
    int days, periods;
  } cases[] = {{5, 48}, {6, 42}};
  for (const auto& c : cases) {
    NewWeek(c.days, c.periods);
    // The texts shown are collected across passes, so they are emptied for each case.
    platform::driver::ClearShownMessageBoxes();
    RunPage(kHoursPage, [](DialogDriver& d) { d.Click(122); });
    EXPECT_EQ(Texts(), std::vector<std::string>{"Habría más de 48 horas o\nel número de casillas superaría 252"});
    EXPECT_EQ(Periods(), c.periods);
  }
}

TEST_F(HoursPagesTest, AnAddedPeriodOpensACellInEveryDay) {
  const int periods = Periods();
  // The cells run day by day, so day 1 begins one full day of periods after the base offset 924.
  model::Model().header[924 + periods] = 0x11;  // first cell of day 1
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  RunPage(kHoursPage, [](DialogDriver& d) {
    d.Click(122);
    EXPECT_FALSE(d.Enabled(102));  // a structural change cannot be cancelled
  });
  EXPECT_EQ(Periods(), periods + 1);
  // With one more period per day, day 1 starts one cell later and its mark has to move along. The
  // cell it occupied now belongs to the new last period of day 0 and must be empty.
  EXPECT_EQ(model::Model().header[924 + periods + 1], 0x11);
  EXPECT_EQ(model::Model().header[924 + periods], 0);
}

TEST_F(HoursPagesTest, DeletingEveryPeriodKeepsOne) {
  OnDialog("ElijaHorasBorrar", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});  // the current period
    // In this list a plain click adds a row without dropping the others, so starting at row 1
    // completes the selection that row 0 began.
    for (int row = 1; row < static_cast<int>(d.Rows(200).size()); ++row) d.ClickRow(200, row);
    EXPECT_EQ(d.SelectedRows(200).size(), d.Rows(200).size());
    d.Click(1);
  });
  RunPage(kHoursPage, [](DialogDriver& d) { d.Click(120); });
  // Although the whole list was chosen and accepted, one period survives, since a week without
  // periods is not allowed.
  EXPECT_EQ(Periods(), 1);
}

TEST_F(HoursPagesTest, CharactersWarnAndOfferTheirCopy) {
  const int last = Periods() - 1;
  // A right-hand character that differs from the left one, so that the copy has something visible
  // to replace.
  model::Parameters()[model::kPeriodLabel2Offset + 0] = 'z';
  // The answers are used in the order the boxes appear: OK to the warning about '-', then Yes to
  // the offer to copy.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk, platform::kAnswerYes});
  RunPage(kHoursPage, [last](DialogDriver& d) {
    d.Focus(Cell(13, 1));
    d.SetText(Cell(13, 1), "-");
    d.Focus(Cell(2, last));
    d.SetText(Cell(2, last), "Q");
    // Leaving the changed left-hand cell brings up the offer, so the copy is already visible in
    // column 13 on the next line.
    d.Focus(Cell(2, 0));
    EXPECT_EQ(d.Text(Cell(13, 0)), d.Text(Cell(2, 0)));
  });
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Si figura '-' no se contabilizarán huecos a profesores",
                                               "¿Copiar los caracteres de la izquierda a la derecha, salvo -?"}));
  // The '-' of period 1 survives the copy, while the 'z' of period 0 is replaced and the new 'Q'
  // reaches the last period.
  EXPECT_EQ(model::Parameters()[model::kPeriodLabel2Offset + 1], '-');
  EXPECT_EQ(model::Parameters()[model::kPeriodLabel2Offset + last], 'Q');
  EXPECT_EQ(model::Parameters()[model::kPeriodLabel2Offset + 0], model::Parameters()[model::kPeriodLabelOffset + 0]);
}

TEST_F(HoursPagesTest, AcceptingUnorderedPeriodsShowsTheOrderNotice) {
  // Period 0 runs from 10:00 to 11:00 and period 1 from 9:00 to 10:00, so the second begins before
  // the first.
  SetTimes(0, 600, 660);
  SetTimes(1, 540, 600);
  // The script itself triggers no notice; it comes from the accepting click that RunPage adds.
  RunPage(kHoursPage, [](DialogDriver& d) { EXPECT_TRUE(d.Enabled(118)); });
  EXPECT_EQ(Texts(), std::vector<std::string>{"La hora 1  y la 2  no están ordenadas\nPara Quitar huecos correctamente, las "
                                              "horas tienen que estar ordenadas.\nTambién tienen que estarlo para MCTH."});
}

TEST_F(HoursPagesTest, TheChooserSetsAndRemovesPairsOfASet) {
  // Pairs are symmetric, so this one already appears for period 0 as well as for period 3.
  model::TogglePeriodIncompatibility(0, 3, 1);
  // Period 5 has no room left in set 1.
  for (int q : {6, 7, 1, 2}) model::TogglePeriodIncompatibility(5, q, 1);
  OnDialog("ElijaHorasInc", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{3});
    d.ClickRow(200, 0);  // its own period
    d.ClickRow(200, 5);  // a full period
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{3});
    // Taking out 3 and putting in 4 leaves one chosen; the two refused clicks before did not alter
    // the count.
    d.ClickRow(200, 3);
    d.ClickRow(200, 4);
    EXPECT_EQ(d.Text(103), "Total elegidas: 1");
    d.Click(1);
  });
  RunPage(kHoursPage, [](DialogDriver& d) {
    d.Click(Cell(6, 0));
    // The cells show periods counted from 1, so the pair of 0 and 4 reads "5" in row 0 and "1" in
    // row 4.
    EXPECT_EQ(d.Text(Cell(6, 0)), "5");
    EXPECT_EQ(d.Text(Cell(6, 4)), "1");
  });
  EXPECT_TRUE(model::PeriodsIncompatible(4, 0, 1));
  EXPECT_FALSE(model::PeriodsIncompatible(3, 0, 1));
}

TEST_F(HoursPagesTest, SettingIncompatibilitiesOffersTheTotalsFirst) {
  model::ClearNonSimultaneousSets();
  // The periods run from 9:00 to 10:00 and from 9:30 to 10:30. Their half hour in common is what
  // makes them totally incompatible.
  SetTimes(0, 540, 600);
  SetTimes(1, 570, 630);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  RunPage(kHoursPage, [](DialogDriver& d) {
    // With no pair set there is nothing to clear, so button 130 stays disabled until 132 has set
    // some.
    EXPECT_FALSE(d.Enabled(130));
    d.Click(132);
    EXPECT_EQ(d.Text(Cell(8, 0)), "2");
    EXPECT_TRUE(d.Enabled(130));
  });
  EXPECT_EQ(Texts()[0], "¿Poner incompatibilidades horarias totales?");
  // Set 3 holds the total incompatibilities, the ones meant for overlapping periods.
  EXPECT_TRUE(model::PeriodsIncompatible(0, 1, 3));
}

// "Borrar incomp. de horas" offers only what is set: the sets holding a
// pair, the totals of overlapping periods, and the teachers' pairs of periods
// of different types. The ticked ones are cleared; the teachers' pairs only
// when their periods are less than the minutes asked apart.
TEST_F(HoursPagesTest, ClearingIncompatibilitiesOffersWhatIsSetAndClearsTheTicked) {
  model::ClearNonSimultaneousSets();
  SetTimes(0, 540, 600);
  SetTimes(1, 570, 630);
  SetTimes(2, 640, 700);
  // Periods 0 and 1 overlap from 9:30 to 10:00 and so get a pair in set 3, which the assertion
  // further down confirms before the dialog is used.
  model::SetOverlapIncompatibilities(1);
  model::TogglePeriodIncompatibility(0, 2, 0);
  // Periods 1 and 2 get different types, which is what makes their teachers' pair one the dialog
  // offers to clear.
  model::Parameters()[model::kPeriodOptionOffset + 1] = 1;
  model::Parameters()[model::kPeriodOptionOffset + 2] = 2;
  model::TogglePeriodIncompatibility(1, 2, model::kFirstTeacherIncompatibilitySet);
  ASSERT_TRUE(model::PeriodsIncompatible(0, 1, 3));
  // Period 1 ends at 630 and period 2 starts at 640. Asking for 5 minutes keeps their pair, as 10
  // is not less than 5; asking for 15 clears it.
  for (const int minutes : {5, 15}) {
    OnDialog("BorrarHorasInc", [](DialogDriver& d) {
      std::vector<bool> enabled;
      for (int id = 100; id <= 108; ++id) enabled.push_back(d.Enabled(id));
      // On the first pass the pairs of set 0 and the totals are still there and get ticked. That
      // pass clears them, so on the second pass box 100 is disabled and only the teachers' pairs
      // are handled.
      if (d.Enabled(100)) {
        EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, true, true, false, false, true, true}));
        d.Click(100);
        d.Click(107);
      }
      d.Click(108);
      d.Click(1);
    });
    OnDialog("PideNumeroEntre", [minutes](DialogDriver& d) {
      EXPECT_EQ(d.Text(31), "10");
      d.SetText(31, std::to_string(minutes));
      d.Click(1);
    });
    RunPage(kHoursPage, [](DialogDriver& d) { d.Click(130); });
    EXPECT_FALSE(model::PeriodsIncompatible(0, 2, 0));
    EXPECT_FALSE(model::PeriodsIncompatible(0, 1, 3));
    EXPECT_EQ(model::PeriodsIncompatible(1, 2, model::kFirstTeacherIncompatibilitySet), minutes < 11)
        << "the periods stand 10 minutes apart; " << minutes;
  }
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(HoursPagesTest, StartEndSetsTheSelectedPeriodsWithARecess) {
  // Without any times beforehand, whatever the test finds later was written by the dialog.
  for (int p = 0; p < Periods(); ++p) SetTimes(p, 0, 0);
  OnDialog("PonerInicioFinal", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200).size(), d.Rows(200).size());
    // The dialog opens with the whole list selected, so clicking from row 4 on switches those rows
    // off and leaves periods 0 to 3.
    for (int row = 4; row < static_cast<int>(d.Rows(200).size()); ++row) d.ClickRow(200, row);
    EXPECT_EQ(d.Text(199), "4");
    // A start at 9:00 with the fourth selected period as the recess.
    d.SetText(101, "9");
    d.SetText(111, "0");
    d.SetText(421, "4");
    // Button 99 applies the times at once and the dialog stays open, so closing it with 2
    // afterwards does not undo them.
    d.Click(99);
    // With the first character empty, button 97 has nothing to put in and answers with the message
    // checked at the end.
    d.SetText(611, "");
    d.Click(97);
    d.Click(2);
  });
  RunPage(kHoursPage, [](DialogDriver& d) {
    d.Click(140);
    EXPECT_EQ(d.Text(Cell(4, 3)), "12:30");
  });
  // Three periods of 60 minutes from 540 are followed by the recess of 30, from 720 to 750, with
  // no gap between them.
  const int expected[][2] = {{540, 600}, {600, 660}, {660, 720}, {720, 750}};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(Start(p), expected[p][0]) << p;
    EXPECT_EQ(End(p), expected[p][1]) << p;
  }
  // The recess also receives '-' as its right-hand character.
  EXPECT_EQ(model::Parameters()[model::kPeriodLabel2Offset + 3], '-');
  EXPECT_EQ(Texts(), std::vector<std::string>{"No hay primer carácter"});
}

// A Shift+click in the periods of "Inicio-final de horas" gives the whole
// range from the last click the state of the clicked row.
TEST_F(HoursPagesTest, StartEndShiftClickSetsARangeOfPeriods) {
  std::vector<int> selected;
  std::string count;
  OnDialog("PonerInicioFinal", [&](DialogDriver& d) {
    // Every row starts selected, so this click switches row 1 off, and the Shift+click passes that
    // state on to rows 2 to 4.
    d.ClickRow(200, 1);
    d.ClickRow(200, 4, false, true);
    selected = d.SelectedRows(200);
    count = d.Text(199);
    d.Click(2);
  });
  RunPage(kHoursPage, [](DialogDriver& d) { d.Click(140); });
  // Period 0 and those from 5 on lie outside the range and stay selected.
  std::vector<int> expected{0};
  for (int p = 5; p < Periods(); ++p) expected.push_back(p);
  EXPECT_EQ(selected, expected);
  EXPECT_EQ(count, std::to_string(expected.size()));
}

TEST_F(HoursPagesTest, TheWheelScrollsTwentyPeriods) {
  NewWeek(5, 20);
  RunPage(kHoursPage, [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(112));
    EXPECT_EQ(d.Text(Cell(1, 0)), "1");
    // One notch of the wheel is 120, and a negative amount moves towards later periods.
    WheelOverDialog(d, -120);
    EXPECT_NE(d.Text(Cell(1, 0)), "1");
    WheelOverDialog(d, -1200);
    // The grid has 16 rows, so with 20 periods the last position shows periods 5 to 20. Ten
    // notches would go further, but the scrolling stops there.
    EXPECT_EQ(d.Text(Cell(1, 0)), "5");
    EXPECT_EQ(d.Text(Cell(1, 15)), "20");
  });
}

// ---- The staggering page.

TEST_F(HoursPagesTest, MaximaAreClampedWhenTheyAreLeft) {
  const struct {
    int row;
    const char* typed;
    int stored;
  } cases[] = {{1, "120", 99}, {1, "-5", -1}, {0, "-5", 0}, {2, "3", 3}};
  // The lower limit depends on the row: the first period accepts nothing below 0, the second goes
  // down to -1. The upper limit seen here is 99.
  for (const auto& c : cases) {
    RunPage(kStaggeringPage, [&c](DialogDriver& d) {
      // The maxima are numbered from 2048, 16 cells to a column, so this is column 2 of the row
      // under test.
      d.Focus(2048 + 16 * 2 + c.row);
      d.SetText(2048 + 16 * 2 + c.row, c.typed);
      // The clamping happens as the focus leaves, so the corrected number is visible before the
      // page is accepted.
      d.Focus(2048);
      EXPECT_EQ(d.Text(2048 + 16 * 2 + c.row), std::to_string(c.stored));
    });
    EXPECT_EQ(Maximum(c.row, 2), c.stored) << c.typed;
  }
}

TEST_F(HoursPagesTest, MaximaOtherThanSevenAreHighlighted) {
  // Takes the colour of one point just inside the upper right corner of the control, turning its
  // screen position into one within the dialog.
  auto pixel = [](DialogDriver& d, int id) {
    const platform::Rect r = platform::WindowRect(platform::DialogItem(d.Handle(), id));
    return platform::driver::WindowPixel(d.Handle(), platform::ToClient(d.Handle(), {r.right - 3, r.top + 3}));
  };
  RunPage(kStaggeringPage, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(2048), "7");
    EXPECT_NE(pixel(d, 2048), kHighlight);
    d.Focus(2048);
    d.SetText(2048, "5");
    // The colour follows the text at once, while the edit still has the focus.
    EXPECT_EQ(pixel(d, 2048), kHighlight);
  });
}

// The type cells of the rows beyond the periods are disabled and look it, as
// the disabled edits of those rows do: drawn on the face colour, not on the
// white of the cells that take a click.
TEST_F(HoursPagesTest, TheTypeCellsOfRowsWithoutAPeriodLookDisabled) {
  // With 6 periods, row 5 is the last one in use and rows 6 to 15 have no period behind them.
  NewWeek(5, 6);
  RunPage(kHoursPage, [](DialogDriver& d) {
    // Samples close to the right edge at half height, inside the border of the cell.
    auto inside = [&d](int id) {
      const platform::Rect r = platform::WindowRect(platform::DialogItem(d.Handle(), id));
      return platform::driver::WindowPixel(d.Handle(), platform::ToClient(d.Handle(), {r.right - 5, (r.top + r.bottom) / 2}));
    };
    ASSERT_TRUE(d.Enabled(Cell(12, 5)));
    ASSERT_FALSE(d.Enabled(Cell(12, 6)));
    EXPECT_EQ(inside(Cell(12, 5)), platform::SystemColour(platform::SysColour::Window));
    EXPECT_EQ(inside(Cell(12, 6)), platform::SystemColour(platform::SysColour::ButtonFace));
    EXPECT_EQ(inside(Cell(12, 15)), platform::SystemColour(platform::SysColour::ButtonFace));
  });
}

TEST_F(HoursPagesTest, TheWheelScrollsPeriodsOrWithCtrlStepsTheMaximum) {
  NewWeek(5, 20);
  RunPage(kStaggeringPage, [](DialogDriver& d) {
    // Ctrl and the wheel act on the maximum that has the focus, here the first column of period 1.
    d.Focus(2048 + 1);
    WheelOverDialog(d, 120, platform::mod::kControl);
    EXPECT_EQ(d.Text(2048 + 1), "8");
    // The first row still shows period 1, so stepping the value did not scroll the grid as well.
    EXPECT_EQ(d.Text(256), "1");
    WheelOverDialog(d, -120);
    EXPECT_NE(d.Text(256), "1");
  });
  EXPECT_EQ(Maximum(1, 0), 8);
}

TEST_F(HoursPagesTest, APeriodFieldSendsTheFocusToTheRowsFirstMaximum) {
  RunPage(kStaggeringPage, [](DialogDriver& d) {
    // The period fields on this page only display; focusing the one in row 3 shows the message and
    // passes the focus to the first maximum of that same row.
    d.Focus(768 + 3);
    EXPECT_TRUE(d.Focused(2048 + 3));
  });
  EXPECT_EQ(Texts(), std::vector<std::string>{"Si quiere modificar algún campo de horas,\nvaya a Condiciones iniciales de horas"});
}

// ---- Joining equal periods.

TEST_F(HoursPagesTest, EqualTotallyIncompatiblePeriodsBecomeOne) {
  NewWeek(5, 6);
  const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  // Periods 1, 2 and 3 all run from 10:00 to 11:00.
  for (int p = 1; p <= 3; ++p) SetTimes(p, 600, 660);
  EXPECT_FALSE(setup::JoinEqualPeriodsAvailable());  // equal times are not enough
  // Three periods need three pairs in the total set, so that each one excludes both of the others.
  model::TogglePeriodIncompatibility(1, 2, 3);
  model::TogglePeriodIncompatibility(2, 3, 3);
  model::TogglePeriodIncompatibility(1, 3, 3);
  std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(group));
  // A "No" on just one of the three periods about to be joined.
  model::SetGridMark(grid, 0, 2, model::kMarkNo);
  // Joined without a copy of the school: the user goes on.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  setup::JoinEqualPeriods([] { return true; });
  // The three become one, so 6 periods turn into 4.
  EXPECT_EQ(Periods(), 4);
  // The joined period takes the place of period 1 and stays free, because the group had the mark
  // in only one of the three.
  EXPECT_EQ(model::GetGridMark(grid, 0, 1), 0);
  EXPECT_EQ(Texts().back(), "Terminado correctamente");
  EXPECT_FALSE(setup::JoinEqualPeriodsAvailable());
}

// ---- Subjects left out of a condition.

// A click on the stored "Personalizado por asignaturas" row reopens the
// subject choice with the stored subjects chosen; a double click opens it once.
TEST_F(HoursPagesTest, ClickOnTheStoredPersonalisedChoiceReopensTheSubjects) {
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  // Byte 163 of a subject record keeps one bit per set; 0x02 is the bit of set 1.
  model::SubjectRecord(1)[163] = 0x02;
  // The scope byte uses two bits per set, so the value 3, which is also the row in the list, is
  // shifted by 2 for set 1.
  model::Parameters()[model::kTeacherSetScopeOffset] = 3 << 2;  // set 1: personalised
  // A double click also delivers a first click, so both ways are tried to make sure the subject
  // choice does not open twice.
  for (const bool twice : {false, true}) {
    int opened = 0;
    OnDialog("ElijaRespHIMCTH", [&](DialogDriver& d) {
      ASSERT_EQ(d.SelectedRows(200), std::vector<int>{3});
      if (twice) {
        d.DoubleClickRow(200, 3);
      } else {
        d.ClickRow(200, 3);
      }
      d.Click(1);
    });
    OnDialog("HazSelImpresion", [&](DialogDriver& d) {
      ++opened;
      EXPECT_EQ(d.SelectedRows(200), std::vector<int>{1});
      d.Click(2);
    });
    EXPECT_EQ(setup::RunUnitsAffectedDialog(services::ShellState().mainWindow, 1), 3);
    EXPECT_EQ(opened, 1) << twice;
    // The scripts refer to the counter local to this pass and must be gone before it goes out of
    // scope.
    platform::driver::ClearDialogScripts();
  }
}

TEST_F(HoursPagesTest, SubjectsToIgnoreShowNoHourSetCheck) {
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  model::SubjectRecord(1)[163] = 0x02;
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    // The caption counts the sets from 1, so set 1 appears as HIP2.
    EXPECT_EQ(d.Caption(), "Elija asignaturas a no tener en cuenta para HIP2");
    EXPECT_FALSE(d.Shown(10003));
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{1});
    // Subject 0 joins the subject already chosen, so after accepting both records carry the bit of
    // set 1.
    d.ClickRow(200, 0);
    d.Click(1);
  });
  EXPECT_GE(setup::ChooseSubjectsToIgnore(services::ShellState().mainWindow, 1), 0);
  EXPECT_EQ(model::SubjectRecord(0)[163], 0x02);
  EXPECT_EQ(model::SubjectRecord(1)[163], 0x02);
}


// "Código" serves while administration codes are active; a code cell hands
// its period to the editing the interchange registers.
TEST_F(HoursPagesTest, ThePeriodCodesAreShownAndEdited) {
  // Before any code set is active the button has to be disabled, which this first run of the page
  // confirms.
  RunPage(kHoursPage, [](DialogDriver& d) { EXPECT_FALSE(d.Enabled(3599)); });
  files::SetCodeSetNumber(2);
  files::SetAdministrationSystem(files::kSaga);
  std::vector<int> edited;
  // Stands in for the editing and records the period it is given. The returned value asks the page
  // to draw the code again.
  setup::Notifications().editPeriodCode = [&edited](platform::WindowHandle, int period) {
    edited.push_back(period);
    return setup::kRedrawPeriodCode;
  };
  RunPage(kHoursPage, [](DialogDriver& d) {
    ASSERT_TRUE(d.Enabled(3599));
    // The first click switches the column to codes, as its heading shows. Cell clicks then go to
    // the editing until the second click on the button switches back.
    d.Click(3599);
    EXPECT_EQ(d.Text(211), "Código");
    d.Click(Cell(12, 1));
    d.Click(3599);
    EXPECT_NE(d.Text(211), "Código");
  });
  // The handler is shared state and refers to a local vector, so it has to be removed before the
  // test returns.
  setup::Notifications().editPeriodCode = nullptr;
  files::SetCodeSetNumber(0);
  EXPECT_EQ(edited, std::vector<int>{1});
}

}  // namespace
