// The days-and-hours page, the hour-set and band pages, the equal hours and
// export characters, and the split between two buildings, as the user meets
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "model/records/element_patterns.h"
#include "model/records/hour_sets.h"
#include "model/records/period_incompatibilities.h"
#include "model/undo/undo.h"
#include "model/working/working_timetable.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "services/print_service.h"
#include "setup/setup.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/setup/conditions_fixture.h"
#include "ui/element_selection.h"

namespace {

using platform::driver::DialogDriver;
using conditions_test::Cell;
using conditions_test::OnDialog;
using conditions_test::Periods;
using conditions_test::SetTimes;
using conditions_test::Texts;
using conditions_test::WheelOverDialog;

// Period settings are changed through scripted dialogs and then read back from the raw parameter
// tables, the availability marks and the boxes shown. Scripts and box answers are queued before a
// page runs, and dialogs opened from within a page have their own scripts queued beforehand too.
// Leaving a cell is what takes its typed text, so the scripts move the focus before they read or
// accept. Days and periods count from 0 in the helpers and times are minutes from midnight, with a
// negative time for a cell without classes. The last tests split the school between two buildings,
// which inserts travel periods and renumbers what follows.
char LeftChar(int p) { return static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + p]); }
// Each day has its own block of tables, one stride apart, with two bytes per period. DayStart(1,
// 2) therefore reads 4 bytes into Tuesday's block.
int DayStart(int day, int p) { return model::ParameterWord(model::kDayCellTablesOffset + model::kDayCellTablesStride * day + 2 * p); }
// The end times are a second table inside the same day's block, at kSecondCellTableOffset.
int DayEnd(int day, int p) {
  return model::ParameterWord(model::kDayCellTablesOffset + model::kDayCellTablesStride * day + model::kSecondCellTableOffset + 2 * p);
}
// Writes both tables of the day directly, bypassing the dialog; -1 for both makes a cell without
// classes.
void SetDayTimes(int day, int p, int start, int end) {
  model::SetParameterWord(model::kDayCellTablesOffset + model::kDayCellTablesStride * day + 2 * p, start);
  model::SetParameterWord(model::kDayCellTablesOffset + model::kDayCellTablesStride * day + model::kSecondCellTableOffset + 2 * p, end);
}
int Mark(int kind, int element, int day, int p) {
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, p);
}

class PeriodPagesTest : public conditions_test::ConditionsFixture {};

// ---- Days and hours.

int PatternMark(int kind, int day, int p) { return model::GetGridMark(model::ElementPatternBuffer(kind), day, p); }

TEST_F(PeriodPagesTest, ALetterMakesANoClassCellThatEveryElementAndPatternMarks) {
  fixtures::NewSmallSchool("MUS", "Música");
  // Groups get a pattern taken from an element and rooms do not, so the checks below cover both
  // states of the pattern buffer.
  model::TakeElementPattern(model::kGroups, 0);
  OnDialog("HorasDias", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(204), "Martes");
    d.Focus(Cell(7, 2));  // Tuesday's start of period 3
    d.SetText(Cell(7, 2), "x");
    // Moving to the end cell takes the "x" from the start cell; the end already shows dashes,
    // since a cell without classes has neither time.
    d.Focus(Cell(8, 2));
    EXPECT_EQ(d.Text(Cell(8, 2)), "-----");
    d.Click(101);
  });
  EXPECT_NE(setup::RunDaysHoursDialog(), 0);
  EXPECT_LT(DayStart(1, 2), 0);
  EXPECT_LT(DayEnd(1, 2), 0);
  EXPECT_EQ(Mark(model::kSubjects, 0, 1, 2), model::kMarkNo);
  EXPECT_EQ(Mark(model::kTeachers, 1, 1, 2), model::kMarkNo);
  // The next period of the same day stays blank, so the mark lands on one cell and not on the rest
  // of the day.
  EXPECT_EQ(Mark(model::kGroups, 1, 1, 3), model::kMarkBlank);
  EXPECT_EQ(PatternMark(model::kGroups, 1, 2), model::kMarkNo);
  EXPECT_EQ(PatternMark(model::kRooms, 1, 2), model::kMarkNo);  // no pattern taken: still written
  EXPECT_EQ(PatternMark(model::kGroups, 1, 3), model::kMarkBlank);
  EXPECT_EQ(setup::NoClassCellBackground(-1), 0);
  // A time typed back makes it valid; the question about "N" comes once.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  OnDialog("HorasDias", [](DialogDriver& d) {
    d.Focus(Cell(7, 2));
    d.SetText(Cell(7, 2), "9:00");
    d.Focus(Cell(8, 2));
    d.Click(101);
  });
  setup::RunDaysHoursDialog();
  EXPECT_EQ(DayStart(1, 2), 540);
  // Just the start was typed, so the end becomes 0, meaning no time given, and does not stay
  // negative.
  EXPECT_EQ(DayEnd(1, 2), 0);
  EXPECT_EQ(Mark(model::kSubjects, 0, 1, 2), model::kMarkBlank);
  EXPECT_EQ(PatternMark(model::kGroups, 1, 2), model::kMarkBlank);
  // One question covers all elements and patterns, and nothing was asked when the cell lost its
  // classes.
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Quitar N a los datos en las casillas que han pasado de no válidas a válidas?"});
}

TEST_F(PeriodPagesTest, CopyingGeneralTimesLeavesNoClassCellsUnlessAgreed) {
  fixtures::NewSmallSchool("MUS", "Música");
  for (int p = 0; p < 3; ++p) SetTimes(p, 540 + 60 * p, 600 + 60 * p);
  // Friday's second period has no classes, while the general times offer 600 for it.
  SetDayTimes(4, 1, -1, -1);
  const struct {
    int answer;
    int friday;
  } cases[] = {{platform::kAnswerNo, -1}, {platform::kAnswerYes, 600}};
  // The order of the cases matters: No leaves the cell at -1, so the Yes case still finds a cell
  // without classes to ask about.
  for (const auto& c : cases) {
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    OnDialog("CopiarHora", [](DialogDriver& d) {
      // Accepting is not possible until a source, a day and periods have been chosen.
      EXPECT_FALSE(d.Enabled(1));
      d.ClickRow(200, 0);  // "Generales"
      d.ClickRow(300, 4);  // Friday
      d.ClickRow(100, 0);
      // The last argument extends the choice from the first row to this one, so periods 1 to 3 are
      // copied.
      d.ClickRow(100, 2, false, true);
      d.Click(1);
    });
    OnDialog("HorasDias", [](DialogDriver& d) {
      // Button 119 opens "CopiarHora", whose script is already queued.
      d.Click(119);
      d.Click(101);
    });
    setup::RunDaysHoursDialog();
    EXPECT_EQ(DayStart(4, 0), 540);
    EXPECT_EQ(DayStart(4, 1), c.friday);
    // The third period has classes and is copied with either answer: 660 to 720. Thursday, which
    // was not chosen, keeps 0.
    EXPECT_EQ(DayEnd(4, 2), 720);
    EXPECT_EQ(DayStart(3, 0), 0);
  }
}

TEST_F(PeriodPagesTest, SevenDaysScrollToShowTheLastFive) {
  fixtures::NewSchool(7, 6, 7);
  OnDialog("HorasDias", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(113));
    EXPECT_EQ(d.Text(203), "Lunes");
    // Five of the seven days fit, so there are two steps to go from Monday to Wednesday; the third
    // notch has no further effect.
    for (int i = 0; i < 3; ++i) WheelOverDialog(d, -120, platform::mod::kControl);
    EXPECT_EQ(d.Text(203), "Miérc.");
    EXPECT_EQ(d.Text(207), "Domingo");
    d.Click(101);
  });
  setup::RunDaysHoursDialog();
}

// Enter in a day cell moves on (keeping the time typed) and does not close
// the dialog; Escape gives it up with the abandon question; a button that
// takes the focus explains itself in the help line.
TEST_F(PeriodPagesTest, EnterInADayCellMovesOnAndEscapeGivesUp) {
  fixtures::NewSmallSchool("MUS", "Música");
  // Kept outside the script so that it can be checked after the run, whatever the dialog did.
  bool openAfterEnter = false;
  OnDialog("HorasDias", [&](DialogDriver& d) {
    d.Focus(Cell(7, 2));
    d.SetText(Cell(7, 2), "9:00");
    d.PressKey(platform::key::kEnter);
    openAfterEnter = d.IsOpen();
    // A closed dialog has no controls left to drive, so the script stops and the flag reports the
    // failure.
    if (!openAfterEnter) return;
    EXPECT_FALSE(d.Focused(Cell(7, 2)));
    // The time is already in the table while the dialog is still open. Giving up has to put the
    // old value back, which is the 0 checked at the end.
    EXPECT_EQ(DayStart(1, 2), 540);
    d.Focus(117);
    EXPECT_EQ(d.Text(26001), "Permite seleccionar el fondo de impresión de las casillas no válidas");
    d.PressKey(platform::key::kEscape);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(setup::RunDaysHoursDialog(), 0);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"});
  EXPECT_EQ(DayStart(1, 2), 0);
}

// ---- Hour sets and bands.

TEST_F(PeriodPagesTest, CancellingTheHourSetsAfterChangesAsks) {
  for (int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    // Period 2 starts in no hour set for each answer, as the first answer leaves its change
    // behind.
    model::Parameters()[model::kHourSetsOffset + 1] = 0;
    platform::driver::ScriptMessageBoxAnswers({answer});
    OnDialog("HorasDiferenciadasCondInic", [](DialogDriver& d) {
      d.Click(Cell(6, 1));  // MxP2 of period 2
      d.Click(102);
    });
    setup::RunDifferentiatedHoursDialog();
    // The byte has one bit per set and MxP2 is bit 1, hence 2. Answering No to abandoning keeps
    // the change, and Yes restores 0.
    EXPECT_EQ(model::Parameters()[model::kHourSetsOffset + 1], answer == platform::kAnswerNo ? 2 : 0) << answer;
  }
}

// Enter on a check of the hour sets or of the bands moves on and leaves the
// dialog open; a button that takes the focus explains itself.
TEST_F(PeriodPagesTest, EnterOnAGridCheckOfTheHourSetsAndBandsMovesOn) {
  const struct {
    const char* name;
    int (*run)();
  } pages[] = {{"HorasDiferenciadasCondInic", setup::RunDifferentiatedHoursDialog},
               {"FranjasDiferenciadasCondInic", setup::RunBandsDialog}};
  // The two pages share their control numbers, so one script serves both and just the dialog's
  // name and the function to run differ.
  for (const auto& page : pages) {
    bool open = false;
    std::string help;
    OnDialog(page.name, [&](DialogDriver& d) {
      d.Focus(Cell(5, 0));
      d.PressKey(platform::key::kEnter);
      open = d.IsOpen();
      if (!open) return;
      EXPECT_FALSE(d.Focused(Cell(5, 0))) << page.name;
      d.Focus(107);
      help = d.Text(26001);
      d.Click(101);
    });
    page.run();
    EXPECT_TRUE(open) << page.name;
    EXPECT_EQ(help, "Imprime las condiciones iniciales de la pantalla") << page.name;
  }
}

// "Imprimir" prints the open page's table with that page's own rows under
// it: the subjects and respect choices of the hour sets, the respected
// minima and double days of the bands.
TEST_F(PeriodPagesTest, EachPagePrintsItsOwnRowsUnderTheTable) {
  const struct {
    const char* name;
    int (*run)();
    const char* own;
    const char* other;
  } pages[] = {{"HorasDiferenciadasCondInic", setup::RunDifferentiatedHoursDialog, "Asignaturas", "Respetar mín."},
               {"FranjasDiferenciadasCondInic", setup::RunBandsDialog, "Respetar mín.", "Asignaturas"}};
  platform::driver::InstallTestPrinter(folder_ / "franjas.pdf");
  services::PrintEngine().toPdf = false;
  for (const auto& page : pages) {
    // Answers are used in the order given: first the printer, then a font of size 8.
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(8)});
    platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
    // Created before the page runs, because it has to be there while the texts are printed.
    const platform::driver::PrintedTextRecord printed;
    OnDialog(page.name, [](DialogDriver& d) {
      d.Click(107);
      d.Click(101);
    });
    page.run();
    const std::vector<std::string> texts = printed.Texts();
    const auto starts = [&texts](const char* head) {
      // rfind with position 0 can match only at the start, so this tests for a prefix.
      return std::any_of(texts.begin(), texts.end(), [head](const std::string& t) { return t.rfind(head, 0) == 0; });
    };
    EXPECT_TRUE(starts(page.own)) << page.name << ::testing::PrintToString(texts);
    EXPECT_FALSE(starts(page.other)) << page.name;
  }
  // The checks above are EXPECTs, which let the test go on, so the printer is removed even after
  // one of them fails.
  platform::driver::RemoveTestPrinter();
}

TEST_F(PeriodPagesTest, PersonalisedSubjectsStayChosenWhenTheSubjectChoiceIsCancelled) {
  fixtures::NewSmallSchool("MUS", "Música");
  // The subject choice opens from the combo below and is cancelled, so its script is queued first.
  OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(2); });
  OnDialog("HorasDiferenciadasCondInic", [](DialogDriver& d) {
    d.ChooseComboRow(3585, 2);  // MxP2: "Personalizado"
    d.Click(101);
  });
  setup::RunDifferentiatedHoursDialog();
  // Choice 1 belongs to MxP2, counting from 0. The 2 is the combo row picked, which the cancelled
  // subject choice does not undo.
  EXPECT_EQ(model::GetImpliedSubjectsChoice(1), 2);
}

// Back from the subject choice the combo that opened it keeps the focus:
// no notice sends the user to the period times he never went to.
TEST_F(PeriodPagesTest, BackFromTheSubjectChoiceTheComboKeepsTheFocus) {
  fixtures::NewSmallSchool("MUS", "Música");
  OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(2); });
  bool focused = false;
  std::vector<std::string> shown;
  OnDialog("HorasDiferenciadasCondInic", [&](DialogDriver& d) {
    d.Focus(3585);
    d.ChooseComboRow(3585, 2);  // MxP2: "Personalizado"
    focused = d.Focused(3585);
    // Taken before the page is closed, so a notice caused by closing would not be counted.
    shown = Texts();
    d.Click(101);
  });
  // Boxes from the preparation are dropped here, so that the list read inside the script starts
  // empty.
  platform::driver::ClearShownMessageBoxes();
  setup::RunDifferentiatedHoursDialog();
  EXPECT_TRUE(focused);
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
}

TEST_F(PeriodPagesTest, ABandPairedWithItselfWarnsAndTheWorkingTimetableMarksIt) {
  fixtures::NewSmallSchool("MUS", "Música");
  // The offset is in bytes, so the word index is doubled. The value 2 << 2 is 8, a 2 placed two
  // bits up, which the working timetable returns below as respect level 1.
  model::SetParameterWord(2 * model::kImpliedSubjectsWord, 2 << 2);
  OnDialog("FranjasDiferenciadasCondInic", [](DialogDriver& d) {
    d.Click(Cell(5, 0));  // band 1 at period 1
    d.Focus(3328);
    d.SetText(3328, "1");
    // Moving on makes the page take the "1" typed before it, which pairs band 1 with itself.
    d.Focus(3840);
    d.Click(101);
  });
  setup::RunBandsDialog();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Hay solapamiento de horas de las franjas 1 y 1\nSe ignorará máximos días dobles de dichas franjas"});
  fixtures::Built built;
  // The run parameters mean something only after a successful build, so the test stops here on
  // another result.
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(model::Working().runParameters.respectLevels[1], 2);
  // Bit 0 stands for the first pair of bands, the one that was set to 1 and 1.
  EXPECT_EQ(model::Working().runParameters.bandDoubleDayBits & 1, 1);
}

TEST_F(PeriodPagesTest, LoadingAnEnvironmentFileDisablesCancel) {
  // The file is written from the current school first, so that the chooser's answer names
  // something that can be loaded.
  ASSERT_GE(files::WriteDataFile(5, (folder_ / "c.ind").string(), 0), 0);
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(folder_ / "c.ind")});
  OnDialog("FranjasDiferenciadasCondInic", [](DialogDriver& d) {
    d.Click(104);
    EXPECT_FALSE(d.Enabled(102));
    d.Click(101);
  });
  setup::RunBandsDialog();
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

TEST_F(PeriodPagesTest, FortyEightPeriodsScrollUpToTheThirtyThird) {
  fixtures::NewSchool(5, 48, 49);
  OnDialog("HorasDiferenciadasCondInic", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(112));
    // Sixteen rows are visible, so the last possible first row is 48 - 16 + 1 = 33. The wheel is
    // turned 48 notches, more than that needs, and stops there.
    WheelOverDialog(d, -120 * 48);
    EXPECT_EQ(d.Text(Cell(1, 0)), "33");
    EXPECT_EQ(d.Text(Cell(1, 15)), "48");
    // The bar's two ends move 15 periods, as its pages do.
    for (const auto& [code, first] : {std::pair{platform::ScrollCode::Top, "18"}, std::pair{platform::ScrollCode::Top, "3"},
                                      std::pair{platform::ScrollCode::Bottom, "18"}}) {
      platform::Message m;
      m.id = platform::Msg::VScroll;
      m.window = d.Handle();
      // The message goes to the dialog, and this handle tells it which scroll bar moved.
      m.control = platform::DialogItem(d.Handle(), 112);
      m.scrollCode = code;
      platform::SendMsg(d.Handle(), m);
      EXPECT_EQ(d.Text(Cell(1, 0)), first);
    }
    d.Click(101);
  });
  setup::RunDifferentiatedHoursDialog();
}

// ---- Equal hours and export characters.

TEST_F(PeriodPagesTest, WorkingCharactersBecomeClassesByFirstAppearance) {
  fixtures::NewSchool(5, 4, 5);
  // This is a reference to the shared working characters, so writing to it is what
  // StoreEqualHourCharacters reads afterwards.
  auto& w = setup::EqualHourCharacters();
  w[0] = '1';
  w[1] = '1';
  w[2] = '3';
  w[3] = 'A';
  setup::StoreEqualHourCharacters();
  const std::uint8_t* map = model::Model().header.data() + model::kPerPeriodBytesOffset;
  // Classes are numbered as their characters first appear: "1" is 0, "3" is 1 and "A" is 2,
  // whatever the characters themselves are.
  EXPECT_EQ(std::vector<int>(map, map + 4), (std::vector<int>{0, 0, 1, 2}));
}

TEST_F(PeriodPagesTest, PeriodsWithEqualTimesAreMadeEqual) {
  fixtures::NewSchool(5, 3, 4);
  SetTimes(0, 540, 600);
  SetTimes(1, 600, 660);
  SetTimes(2, 540, 600);
  OnDialog("PidePonerHorasIgu", [](DialogDriver& d) {
    d.Focus(1);
    d.Click(1);
  });
  OnDialog("PideHorasIguales", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(198));
    EXPECT_FALSE(d.Enabled(199));
    d.Click(198);
    EXPECT_EQ(d.Text(Cell(8, 2)), "1");
    // Periods 1 and 3 were the only ones with equal times, so once they share a character the
    // button has nothing left to do.
    EXPECT_FALSE(d.Enabled(198));
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunEqualHoursDialog(platform::kNoWindow), 1);
  const std::uint8_t* map = model::Model().header.data() + model::kPerPeriodBytesOffset;
  // The first and third periods are in class 0 and the second in class 1, following their times.
  EXPECT_EQ(std::vector<int>(map, map + 3), (std::vector<int>{0, 1, 0}));
}

TEST_F(PeriodPagesTest, CancellingTheExportCharactersRestoresThem) {
  fixtures::NewSchool(5, 3, 4);
  std::array<char, 7> days = {'L', 'M', 'X', 'J', 'V', 'S', 'D'};
  std::array<char, 96> periods{};
  periods.fill(' ');
  OnDialog("PideHorasExporta", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(216));  // Sunday, a day not in use
    d.Focus(220);
    d.SetText(220, "Q");
    d.Focus(Cell(8, 0));
    d.SetText(Cell(8, 0), "");
    d.Focus(Cell(8, 1));
    d.Click(2);
  });
  // Cancelling returns -1, and the "Q" typed for Monday does not reach the caller's array.
  EXPECT_EQ(setup::RunExportCharactersDialog(platform::kNoWindow, days, periods), -1);
  EXPECT_EQ(days[0], 'L');
  OnDialog("PideHorasExporta", [](DialogDriver& d) {
    d.Focus(Cell(8, 0));
    d.SetText(Cell(8, 0), "");
    d.Focus(1);
    d.Click(1);
  });
  // Set after the script is queued but before the dialog runs, so the dialog opens with this "x"
  // and the script empties it.
  periods[0] = 'x';
  EXPECT_EQ(setup::RunExportCharactersDialog(platform::kNoWindow, days, periods), 1);
  // An emptied cell is stored as a blank; the second character was blank from the start.
  EXPECT_EQ(std::string(periods.data(), 2), "  ");
}

// ---- Two buildings.

class TwoBuildingsTest : public conditions_test::ConditionsFixture {
 protected:
  void SetUp() override {
    conditions_test::ConditionsFixture::SetUp();
    fixtures::NewSchool(5, 5, 6);
    fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    groupA_ = fixtures::AddElement(model::kGroups, "1A", "Primero A");
    groupB_ = fixtures::AddElement(model::kGroups, "1B", "Primero B");
    // The units below name room 0 and subject 0, and "-" is the only room of this school.
    fixtures::AddElement(model::kRooms, "-", "");
    fixtures::AddElement(model::kTeachers, "-", "");
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    // Group A is free only in periods 2 and 3.
    for (int day = 0; day < 5; ++day) {
      for (int p : {0, 3, 4}) model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, groupA_)), day, p, model::kMarkNo);
    }
  }
  static void ChooseGroup(int group) {
    OnDialog("HazSelImpresion", [group](DialogDriver& d) {
      // The list's rows follow the element numbers, so the group's number is used as its row.
      d.ClickRow(200, group);
      d.Click(1);
    });
  }
  // Queues one answer for the number dialog; two calls answer two openings in the order of the
  // calls.
  static void AnswerNumber(int value) {
    OnDialog("PideNumeroEntre", [value](DialogDriver& d) {
      d.SetText(31, std::to_string(value));
      d.Click(1);
    });
  }
  int groupA_ = 0, groupB_ = 0, ana_ = 0;
};

TEST_F(TwoBuildingsTest, EveryFreePeriodGetsATravelPeriodAfterIt) {
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 1), {{0, 0, ana_, {groupA_}}}),
                      fixtures::UnitSpec(model::MakePlacement(0, 2), {{0, 0, ana_, {groupB_}}})});
  std::uint8_t* background = files::TimetableFile().header.periodFills.data();
  background[4] = 5;  // the print background of Monday's last period
  // Units are placed; no copy of the school is written: the user goes on.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  ChooseGroup(groupA_);
  OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(1); });  // no room of the other building
  AnswerNumber(1);
  AnswerNumber(0);  // no type for the second building: no MCTH question
  setup::SplitIntoTwoBuildings([] { return true; });
  // Group A is free in two periods, so two travel periods are added to five. The old periods 0 to
  // 4 move to 0, 1, 3, 5 and 6, with travel at 2 and 4, labelled "a" and "b".
  ASSERT_EQ(Periods(), 7);
  EXPECT_EQ(LeftChar(2), 'a');
  EXPECT_EQ(LeftChar(4), 'b');
  // The background follows its period from 4 to 6, while the travel period at 2 gets 128.
  EXPECT_EQ(background[6], 5);
  EXPECT_EQ(background[2], 128);
  // Each old free period is made incompatible with the travel period right after it, so the pairs
  // are 1 with 2 and 3 with 4.
  EXPECT_TRUE(model::PeriodsIncompatible(1, 2, model::kTotalIncompatibilitySet));
  EXPECT_TRUE(model::PeriodsIncompatible(3, 4, model::kTotalIncompatibilitySet));
  // Group A gives up its old period 1 and is free in the travel period 2 instead; group B gets the
  // opposite mark at 2.
  EXPECT_EQ(Mark(model::kGroups, groupA_, 0, 1), model::kMarkNo);
  EXPECT_EQ(Mark(model::kGroups, groupA_, 0, 2), model::kMarkBlank);
  EXPECT_EQ(Mark(model::kGroups, groupB_, 0, 2), model::kMarkNo);
  // Unit 1 belongs to group A and moves from period 1 into the travel period 2. Unit 2 belongs to
  // group B and just follows its old period 2 to its new number, 3.
  EXPECT_EQ(model::PeriodOfPlacement(model::PlacementOfHeader(model::GetUnitPlacementWord(1))), 2);
  EXPECT_EQ(model::PeriodOfPlacement(model::PlacementOfHeader(model::GetUnitPlacementWord(2))), 3);
  EXPECT_EQ(Texts().back(), "Deberá poner,si lo desea, horas incompatibles para profesores");
}

TEST_F(TwoBuildingsTest, NothingChangesBeyond48Periods) {
  // This replaces the school made by SetUp, so the group has to be added again before it can be
  // chosen.
  fixtures::NewSchool(5, 48, 49);
  groupA_ = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  // Just the group choice is scripted: the refusal comes before the rooms or any number are asked
  // for. One travel period more would already make 49.
  ChooseGroup(groupA_);
  setup::SplitIntoTwoBuildings([] { return true; });
  EXPECT_EQ(Periods(), 48);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Habría más de 48 horas o\nel número de casillas superaría 252"});
}

}  // namespace
