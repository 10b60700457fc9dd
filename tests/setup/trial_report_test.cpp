// The reports of "Probar horario": how a finding is worded, and the report
// window driven as the user drives it (go on, stop, keep as a note, close,
// change a condition or a teacher's day limit on the spot).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/settings_file.h"
#include "model/model.h"
#include "model/records/teacher_conditions.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/test_windows.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/key_hook.h"
#include "services/shell_state.h"
#include "setup/condition_values.h"
#include "setup/trial_findings.h"
#include "setup/trial_report_window.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/setup/conditions_fixture.h"
#include "tests/fixtures/test_paths.h"

namespace fs = std::filesystem;
using platform::driver::DialogDriver;

namespace {

using conditions_test::OnDialog;

// Reads the report's state at the moment of the call, so it has to follow the compose call it
// checks. The stored text is Windows-1252 while the expected literals are UTF-8, hence the
// conversion; a test that measures lengths reads the raw line instead, where an accented letter is
// one byte.
std::string Line1() { return platform::Utf8From1252(setup::TrialReport().line1); }
std::string Line2() { return platform::Utf8From1252(setup::TrialReport().line2); }

// The report, the element marks, the shell's main window and the dialog scripts are shared by the
// whole process, not held by this object. SetUp therefore puts them in a known state and TearDown
// undoes what would reach the next test.
class TrialReportTest : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body but not TearDown, so TearDown may meet a main_ that
  // is still kNoWindow.
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    const fs::path settings = folder_ / files::kSettingsFileName;
    // The tests open a copy in the scratch folder, so nothing they save can alter the default
    // settings the other tests start from.
    fs::copy_file(test_paths::DefaultSettings(), settings, fs::copy_options::overwrite_existing);
    ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
    ASSERT_TRUE(fixtures::NewTimetable());
    model::BuildDayTables();
    groupA_ = fixtures::AddGroup("1A");
    groupB_ = fixtures::AddGroup("1B");
    teacherAna_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    // The element marks are scratch shared with every chooser that ran before.
    std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, 0);
    // Cleared after the groups and the teacher are added, so that flags found later were set by
    // the test's own action.
    model::Model().modifiedFlags = 0;
    main_ = platform::driver::CreateTestWindow("TrialReportMain", {100, 100, 900, 700});
    services::ShellState().mainWindow = main_;
    services::InstallMessageFilterHook();
    setup::TrialReport() = setup::TrialReportState{};
    platform::driver::ClearDialogScripts();
  }
  // A note kept by a test is still open here and goes before the main window it was placed
  // against. The unscripted dialogs are checked before the scripts are cleared, so a message box
  // no test foresaw fails the test.
  void TearDown() override {
    if (setup::TrialReportWindow() != platform::kNoWindow) platform::DestroyAppWindow(setup::TrialReportWindow());
    services::RemoveMessageFilterHook();
    services::ShellState().mainWindow = platform::kNoWindow;
    platform::DestroyAppWindow(main_);
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    files::CloseSettingsFile();
  }
  // The first condition word whose values have names, and the number of names.
  static int ChoiceWord(std::size_t& names) {
    // On success names holds the count for the returned word; on -1 it holds that of word 255, so
    // callers test the result first. At least three names are needed because one test chooses row
    // 2, the third.
    for (int d = 1; d < 256; ++d) {
      names = setup::ConditionValueNames(d).size();
      if (d != 62 && d != 63 && names >= 3 && names < 15) return d;
    }
    return -1;
  }
  // folder_ is initialised from scratch_, and members are initialised in the order of declaration,
  // so scratch_ must stay first.
  fixtures::ScratchFolder scratch_{"trial_report"};
  const fs::path& folder_ = scratch_.path();
  platform::WindowHandle main_ = platform::kNoWindow;
  int groupA_ = 0, groupB_ = 0, teacherAna_ = 0;
};

TEST_F(TrialReportTest, GeneralFindingFillsBothParenthesesOfItsText) {
  setup::TrialReport().findingCode = setup::kGeneralFinding;
  // The last argument packs two numbers: the low 16 bits fill the first parentheses (12) and the
  // high ones the second (10). The returned text is the name of the dialog to show.
  EXPECT_STREQ(setup::ComposeTrialFinding(1, 0, -1, 12 + (10 << 16)), "MensajePruebaHor1");
  EXPECT_EQ(Line2(), "tiene más clases (12) que casillas disponibles (10)");
  // Findings 15 to 19 are preceded by the text about positional subjects.
  setup::ComposeTrialFinding(15, 0, -1, 0);
  EXPECT_EQ(Line2(), "parece que tiene demasiadas horas () de asignaturas con posición\nPP: primeras profesor");
}

TEST_F(TrialReportTest, AUnitFindingNamesTheUnitsPositionInTheRunOrder) {
  ASSERT_GE(fixtures::BuildSchool(fixtures::SmallSchool()), 2);
  // Index 0 is a filler, since units count from 1. Unit 1 stands at index 2, which gives "NU:2".
  model::Working().base.unitPlacementOrder = {0, 2, 1};  // unit 1 is placed second
  setup::TrialReport().findingCode = setup::kGeneralFinding;
  setup::ComposeTrialFinding(9, 1, 0, 0);
  EXPECT_EQ(Line1(), "SegIncDes: 1 - NU:2");
  model::Working().base.unitPlacementOrder.clear();
}

TEST_F(TrialReportTest, BuildersNameTheGroupsAndTheNotFixedClasses) {
  setup::ComposeDiversificationConflict(7, groupA_, groupB_, 0);
  EXPECT_EQ(Line2(),
            "La Unidad: 7 contiene el grupo 1A   , su grupo base, el grupo base de 1B   , pero no este grupo; luego "
            "cuando se imparta esta unidad no puede dar clase 1B    pues debe estar con su grupo base y éste tiene ya "
            "clase");
  // This call and the next differ in the last argument alone: -2 words the finding for classes
  // that are not fixed, -1 for classes in general.
  setup::ComposeCommonCellShortage(groupA_, groupB_, 0, 0, 0, -1, -2);
  EXPECT_EQ(Line2(), " tienen en común más clases NO FIJAS que casillas disponibles");
  EXPECT_EQ(Line1().rfind("Los grupos: 1A", 0), 0u);
  setup::ComposeCommonCellShortage(groupA_, groupB_, 0, 0, 0, -1, -1);
  EXPECT_EQ(Line2(), " tienen en común más clases que casillas disponibles");
}

TEST_F(TrialReportTest, GroupListsStopAtTheirLimits) {
  std::vector<std::uint8_t>& list = setup::TrialReport().groupList;
  // Forty repeats give 80 groups; at 12 characters each they would need 960, far past the limit,
  // so the line must be cut.
  for (int i = 0; i < 40; ++i) list.insert(list.end(), {0, static_cast<std::uint8_t>(groupA_), static_cast<std::uint8_t>(groupB_)});
  list.insert(list.end(), {0, setup::kGroupListEnd, 0});
  setup::ComposeDiversificationConflict(0, 0, 0, 1);
  // A group (11 characters and "-") is added only while the line holds at most 200.
  const std::string& line1 = setup::TrialReport().line1;
  // The searched text stops before its accented letter, so it matches the raw 1252 line. Its
  // position is the length of the group part: a group added when the line holds exactly 200 ends
  // at 212, the upper bound.
  const std::size_t groups = line1.find(" son de diversificaci");
  ASSERT_NE(groups, std::string::npos);
  EXPECT_LE(groups, 200u + 12u);
  EXPECT_GT(groups, 200u - 12u);
  EXPECT_LE(line1.size(), 240u + 12u + 1u);

  // Ten groups at most, then three dots.
  list.assign(30, static_cast<std::uint8_t>(groupA_));
  // Here 1B comes from the first argument and the repeated 1A from the list; 4 and 3 are the cells
  // needed and available.
  setup::ComposeCommonCellShortage(groupB_, 4, 3, 15, 7, -1, -1);
  EXPECT_EQ(Line1(), "Los grupos: " + [] {
    std::string s;
    for (int i = 0; i < 10; ++i) s += (i > 0 ? "-" : "") + std::string("1A         ");
    return s;
  }() + "... fuera del grupo múltiple 1B         ");
  EXPECT_EQ(Line2(), "necesitan 4 casillas, y sólo disponen de 3\n(Si se cancela, se marcarán con 3 dichas unidades)");
}

TEST_F(TrialReportTest, ConditionValueNamesAreCheckedAgainstTheirList) {
  std::size_t names = 0;
  const int d = ChoiceWord(names);
  ASSERT_GT(d, 0);
  setup::TrialReport().findingCode = d;
  // The word holds an index from 0, so 1 selects the second name. The last valid index is names -
  // 1.
  model::SetParameterWord(2 * d, 1);
  setup::ComposeTrialFinding(14980, 14981, -1, 0);
  EXPECT_EQ(Line2(), "Datos: Asignaturas" + setup::ConditionValueNames(d)[1]);
  // A value from a file past the names shows "?" instead of reading beyond them.
  model::SetParameterWord(2 * d, static_cast<int>(names) + 1);
  setup::ComposeTrialFinding(14980, 14981, -1, 0);
  EXPECT_EQ(Line2(), "Datos: Asignaturas?");
  // A staggering type's respect value beyond the five names too.
  model::Parameters()[1184 + 2] = 7;
  // Codes from 256 on read a byte per type instead of a word: 256 + 2 reads the byte at 1184 + 2.
  EXPECT_EQ(setup::CurrentConditionValueName(256 + 2), "?");
  model::Parameters()[1184 + 2] = 3;
  EXPECT_EQ(setup::CurrentConditionValueName(256 + 2), "Impresc.");
}

TEST_F(TrialReportTest, KeepingTheMessageParksItThenClosesIt) {
  setup::TrialReport().findingCode = setup::kGeneralFinding;
  // The script is registered first because ReportTrialFinding returns only after the dialog has
  // been answered; the lambda runs inside that call.
  OnDialog("MensajePruebaHor1", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Prueba horario");
    EXPECT_EQ(d.Text(101), "tiene más clases (3) que casillas disponibles (2)");
    d.Click(110);
  });
  EXPECT_EQ(setup::ReportTrialFinding(1, 0, -1, 3 + (2 << 16)), -1);
  const platform::WindowHandle note = setup::TrialReportWindow();
  ASSERT_TRUE(platform::WindowExists(note));
  DialogDriver d(note);
  // In the kept note, button 110 is what closes it, so it must stay enabled while the decision
  // buttons are disabled.
  EXPECT_TRUE(d.Enabled(110));
  EXPECT_FALSE(d.Enabled(1));
  EXPECT_FALSE(d.Enabled(1161));
  EXPECT_TRUE(platform::IsTopMost(note));
  const platform::Rect mainRect = platform::WindowRect(main_);
  const platform::Rect noteRect = platform::WindowRect(note);
  EXPECT_EQ(noteRect.right, mainRect.right);
  EXPECT_EQ(noteRect.bottom, mainRect.bottom);
  EXPECT_EQ(setup::TrialReport().findingCode, setup::kGeneralFinding);
  d.Click(110);
  platform::DispatchPending();
  EXPECT_FALSE(platform::WindowExists(note));
}

TEST_F(TrialReportTest, ClosingWhilePendingGivesTwoAndKeepsTheListKind) {
  model::ElementMarkArray()[groupB_] = 1;
  setup::TrialReport().findingCode = 5;
  setup::TrialReport().listKind = model::kGroups;
  OnDialog("MensajePruebaHor3", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 1u);
    platform::driver::CloseFromTitleBar(d.Handle());
  });
  // Closing from the title bar returns 2, unlike the Cancel button, which returns -1 below.
  EXPECT_EQ(setup::ReportTrialFinding(14980, 0, 1, 0), 2);
  // The second report below does not set the kind again and depends on it still being there, as it
  // does on 1B's entry in the mark array.
  EXPECT_EQ(setup::TrialReport().listKind, model::kGroups);
  // Cancelling a pending list of groups gives the listed group mark 0.
  model::SetElementMarkBit(0, groupA_, model::kGroups, 1);
  setup::TrialReport().findingCode = 5;
  OnDialog("MensajePruebaHor3", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(setup::ReportTrialFinding(14980, 0, 1, 0), -1);
  // Mark 0 is bit 0 of byte 168. 1A had it and was not listed, so it loses it; 1B was listed and
  // gains it.
  EXPECT_EQ(model::ElementRecordAt(model::kGroups, groupA_)[168] & 1, 0);
  EXPECT_EQ(model::ElementRecordAt(model::kGroups, groupB_)[168] & 1, 1);
}

// F2 in a list of rooms asks for a room's text and finds the room, not a
// teacher of the same number.
TEST_F(TrialReportTest, F2SearchesTheKindTheListShows) {
  constexpr int kRoomsFinding = 3075;
  const int au1 = fixtures::AddElement(model::kRooms, "AU1", "Aula 1");
  const int au2 = fixtures::AddElement(model::kRooms, "AU2", "Aula 2");
  model::ElementMarkArray()[au1] = 1;
  model::ElementMarkArray()[au2] = 1;
  setup::TrialReport().findingCode = kRoomsFinding;
  setup::TrialReport().listKind = model::kRooms;
  std::string caption;
  std::string row;
  OnDialog("MensajePruebaHor3", [&](DialogDriver& d) {
    ASSERT_EQ(d.Rows(200).size(), 2u);
    // Registered from inside the outer script, before F2 is pressed, because that key opens the
    // search while the report is still open.
    OnDialog("BuscarCad", [&](DialogDriver& search) {
      caption = search.Caption();
      search.SetText(101, "");
      search.Type(101, "aula 2");
      search.Click(1);
    });
    d.Focus(200);
    d.PressKey(platform::key::kF2);
    platform::DispatchPending();
    row = d.Text(1999);
    d.Click(1);
  });
  EXPECT_EQ(setup::ReportTrialFinding(14980, 0, 1, 0), 0);
  // Both strings are filled only inside the scripts, so a search that never opened leaves them
  // empty and fails here.
  EXPECT_EQ(caption, "Buscar cadena en abreviatura, nombre y código de Aula");
  EXPECT_EQ(row, "2");
}

TEST_F(TrialReportTest, AValueChosenInTheWindowIsStoredIntoTheCondition) {
  std::size_t names = 0;
  const int d = ChoiceWord(names);
  ASSERT_GT(d, 0);
  // The high byte starts at 1 to show that a choice replaces the low byte alone: 0x100 with row 2
  // becomes 0x102.
  model::SetParameterWord(2 * d, 0x100);
  setup::TrialReport().findingCode = d;
  OnDialog("MensajePruebaHor2", [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Rows(2001).size(), names);
    dialog.Focus(2001);
    dialog.ChooseComboRow(2001, 2);
    dialog.Focus(1);
    dialog.Click(1);
  });
  EXPECT_EQ(setup::ReportTrialFinding(14980, 0, -1, 0), 0);
  EXPECT_EQ(model::ParameterWord(2 * d), 0x102);
  // 0x3FB is bits 0 to 9 without bit 2: those nine must be set, and bit 2 may be either.
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

TEST_F(TrialReportTest, F8StepsTheTeachersDayMinimum) {
  std::uint8_t* ana = model::ElementRecordAt(model::kTeachers, teacherAna_);
  // With a value of 0 or more this call stores it; the calls with -1 below just read it.
  model::ConditionValueByLetter(ana, 84, 0);
  setup::TrialReport().findingCode = 4096;
  OnDialog("MensajePruebaHor3", [&](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(1001));
    ASSERT_EQ(d.Rows(200).size(), 1u);  // teachers from 1
    d.ClickRow(200, 0);
    // The first combination steps down and finds the minimum already at 0, where it stays; the
    // second steps up to 1. Both act on the row clicked before, ANA's.
    d.PressKey(platform::key::kF8, false, true);
    platform::DispatchPending();
    EXPECT_EQ(model::ConditionValueByLetter(ana, 84, -1), 0);
    d.PressKey(platform::key::kF8, true, false);
    platform::DispatchPending();
    EXPECT_EQ(model::ConditionValueByLetter(ana, 84, -1), 1);
    d.Click(1);
  });
  EXPECT_EQ(setup::ReportTrialFinding(14980, 0, -1, 0), 0);
}

}  // namespace
