// The export dialogs as the exports open them over the main window: the
// timetable of the school year to export ("Elija horario a exportar") and
// the fields of the timetable field export ("Exportar a"), with the term
// choice that every output dialog shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "interchange/general_export_link.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "interchange/export_dialogs.h"
#include "print/output_options.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace exporttest {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kTermList = 200;
constexpr int kMultipleGroups = 800;
constexpr int kTermAccept = 110;
constexpr int kStartTimeBox = 122;
constexpr int kEndTimeBox = 123;
constexpr int kUnitsZeroBox = 126;
constexpr int kOemBox = 127;
constexpr int kKeepRoomBox = 704;
constexpr int kTermCombo = 9000;

class ExportDialogsTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    platform::driver::ClearDialogScripts();
    fixtures::NewSchool(5, 6, 7);
    for (int p = 0; p < 6; ++p) {
      model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 540 + 60 * p);
      model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 595 + 60 * p);
    }
    interchange::TimetableFieldFlags() = {};
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
};

void AddSubjectsOfTerms(const std::vector<int>& terms) {
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const int s = fixtures::AddElement(model::kSubjects, "S" + std::to_string(i), "Asignatura " + std::to_string(i));
    model::SubjectRecord(s)[157] = static_cast<std::uint8_t>(terms[i] << 4);
  }
}

// A shared term 0-8 fixes the choice and becomes the outputs' term; terms
// that differ leave the outputs' term shown and open; no subjects fix
// "Anual". The list of "Elija horario a exportar" and the combo of
// "Exportar a" follow the same rule.
TEST_F(ExportDialogsTest, TheSubjectsTermFixesTheTermChoice) {
  struct Case {
    const char* name;
    std::vector<int> terms;
    int termBefore;
    int shown;
    bool open;
  };
  const std::vector<Case> cases = {
      {"every subject in the second term", {2, 2, 2}, 5, 2, false},
      {"subjects of different terms", {2, 3}, 5, 5, true},
      {"no subjects", {}, 4, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::NewSchool(5, 6, 7);
    AddSubjectsOfTerms(c.terms);
    files::SetPrintTerm(c.termBefore);
    OnDialog("PideTipoHorExp", [&c](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Elija horario a exportar");
      ASSERT_EQ(d.Rows(kTermList).size(), 11u);
      EXPECT_EQ(d.Rows(kTermList)[2], "Trimestre 2");
      EXPECT_EQ(d.SelectedRows(kTermList), std::vector<int>{c.shown});
      EXPECT_EQ(d.Enabled(kTermList), c.open);
      d.Click(2);
    });
    EXPECT_EQ(interchange::RunPideTipoHorExp(0), -1);
    EXPECT_EQ(files::PrintTerm(), c.shown) << "fixed at once, cancelled or not";
    files::SetPrintTerm(c.termBefore);
    OnDialog("Exporta", [&c](DialogDriver& d) {
      EXPECT_EQ(d.SelectedRows(kTermCombo), std::vector<int>{c.shown});
      EXPECT_EQ(d.Enabled(kTermCombo), c.open);
      d.Click(2);
    });
    EXPECT_EQ(interchange::RunExporta(main_, interchange::kExportFormatDbf), 0);
  }
}

// The term chosen becomes the outputs' term; "Exportar en horarios grupos
// múltiples" adds 0x100 only where it is offered (parameter 0), even when it
// was ticked before; a double click accepts.
TEST_F(ExportDialogsTest, TheTermDialogReturnsTheTermAndTheMultipleGroupsChoice) {
  AddSubjectsOfTerms({1, 3});
  OnDialog("PideTipoHorExp", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(kMultipleGroups));
    d.ClickRow(kTermList, 4);
    d.Click(kMultipleGroups);
    d.Click(kTermAccept);
  });
  EXPECT_EQ(interchange::RunPideTipoHorExp(0), 4 | interchange::kMultipleGroupsExported);
  EXPECT_EQ(files::PrintTerm(), 4);
  OnDialog("PideTipoHorExp", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(kMultipleGroups));
    d.DoubleClickRow(kTermList, 7);
  });
  EXPECT_EQ(interchange::RunPideTipoHorExp(1), 7);
  EXPECT_EQ(files::PrintTerm(), 7);
}

// "Exportar a": the caption names the format; a period without a start time
// clears and disables "Hora comienzo"; "Unidades a 0-0" and "Caracteres
// OEM" alone are no fields, so "Aceptar" waits for a field; "Aceptar" keeps
// the boxes and counts the fields, "Cancelar" keeps the flags as they were
// but not "Varios profesores aula", taken at once.
TEST_F(ExportDialogsTest, TheFieldDialogKeepsTheBoxesAndCountsTheFields) {
  const std::vector<std::pair<int, std::string>> formats = {
      {interchange::kExportFormatDbf, "Exportar a DBF"}, {interchange::kExportFormatSdf, "Exportar a SDF"}, {interchange::kExportFormatDel, "Exportar a DEL"}};
  for (const auto& [format, caption] : formats) {
    OnDialog("Exporta", [caption](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), caption);
      d.Click(2);
    });
    EXPECT_EQ(interchange::RunExporta(main_, format), 0);
  }

  model::SetParameterWord(model::kPeriodStartOffset + 2 * 3, 0);
  interchange::TimetableFieldFlags()[interchange::kStartTimeFlag] = true;
  interchange::TimetableFieldFlags()[interchange::kEndTimeFlag] = true;
  interchange::KeepPreviousRoom() = false;
  OnDialog("Exporta", [](DialogDriver& d) {
    EXPECT_FALSE(d.Checked(kStartTimeBox));
    EXPECT_FALSE(d.Enabled(kStartTimeBox));
    EXPECT_TRUE(d.Checked(kEndTimeBox));
    EXPECT_TRUE(d.Enabled(1)) << "the end time is a field";
    d.Click(kEndTimeBox);
    EXPECT_FALSE(d.Checked(kEndTimeBox));
    d.Click(kUnitsZeroBox);
    d.Click(kOemBox);
    EXPECT_TRUE(d.Checked(kOemBox));
    EXPECT_FALSE(d.Enabled(1)) << "no field ticked";
    d.Click(100);
    d.Click(104);
    EXPECT_TRUE(d.Enabled(1));
    d.Click(kKeepRoomBox);
    d.Click(1);
  });
  EXPECT_EQ(interchange::RunExporta(main_, interchange::kExportFormatDbf), 2);
  const interchange::TimetableFieldFlagSet& flags = interchange::TimetableFieldFlags();
  EXPECT_FALSE(flags[interchange::kStartTimeFlag]);
  EXPECT_FALSE(flags[interchange::kEndTimeFlag]);
  EXPECT_TRUE(flags[0] && flags[4] && flags[26] && flags[27]);
  EXPECT_TRUE(interchange::KeepPreviousRoom());

  OnDialog("Exporta", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(100));
    EXPECT_TRUE(d.Checked(kKeepRoomBox));
    d.Click(100);
    d.Click(kKeepRoomBox);
    d.Click(2);
  });
  EXPECT_EQ(interchange::RunExporta(main_, interchange::kExportFormatDbf), 0);
  EXPECT_TRUE(interchange::TimetableFieldFlags()[0]) << "Cancelar keeps the flags";
  EXPECT_FALSE(interchange::KeepPreviousRoom()) << "the box was taken at once";
}

// On the sample school no unit uses an element of level 63: the level-63
// label and button of both dialogs are disabled.
TEST_F(ExportDialogsTest, OnTheSampleSchoolTheLevel63ChoiceIsDisabled) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  const auto disabled = [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(1115));
    EXPECT_FALSE(d.Enabled(1116));
    d.Click(2);
  };
  OnDialog("PideTipoHorExp", disabled);
  EXPECT_EQ(interchange::RunPideTipoHorExp(0), -1);
  OnDialog("Exporta", disabled);
  EXPECT_EQ(interchange::RunExporta(main_, interchange::kExportFormatSdf), 0);
  OnDialog("PideTipoHorExp", [](DialogDriver& d) { d.Click(kTermAccept); });
  EXPECT_EQ(interchange::RunPideTipoHorExp(0), files::PrintTerm());
}

}  // namespace exporttest
