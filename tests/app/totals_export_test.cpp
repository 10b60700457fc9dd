// "Salida html..." and "Salida dbf..." of the "Totales de..." window: the
// table shown written as a page or as a dBASE table read back through the
// program's own reader, by pairs of elements and by levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/main_window.h"
#include "dbf_read_back.h"
#include "html_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "print/totals_export.h"
#include "reports/reports.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"

namespace totalsexporttest {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kTeachersByGroups = 54437;
constexpr int kTeachersByLevelsOfGroups = 6698;
constexpr int kHtmlExport = 1520;
constexpr int kDbfExport = 1521;
constexpr int kUnitsButton = 101;
constexpr int kNamesBox = 910;
constexpr int kLevelColumns = 63;

// Field names from their stems: the table of cases the exports meet.
TEST(TotalsFieldNames, NamesAreMadeValidAndDistinctWithinTenCharacters) {
  EXPECT_EQ(print::SanitizeDbfFieldName("G_1\xBA A"), "G_1__A");
  EXPECT_EQ(print::SanitizeDbfFieldName("  n_3a  "), "N_3A");
  EXPECT_EQ(print::UniqueDbfFieldNames({"G_1__A", "G_3A", "G_3A", "G_3A", "TOTALES"}, false),
            (std::vector<std::string>{"G_1__A", "G_3A", "G_3A2", "G_3A3", "TOTALES"}));
  EXPECT_EQ(print::UniqueDbfFieldNames({"ABCDEFGHIJKL", "ABCDEFGHIJXY"}, false), (std::vector<std::string>{"ABCDEFGHIJ", "ABCDEFGHI2"}))
      << "two stems equal in their first 10 characters";
  EXPECT_EQ(print::UniqueDbfFieldNames({"N_PRIMERO", "N_PRIMERO"}, true),
            (std::vector<std::string>{"N_PRIMERO1", "N_PRIMERO2", "N_PRIMER21", "N_PRIMER22"}));
}

// Teachers by groups over the units: Ana has two classes with "1º A" and
// one with the second "3A", Luis one with the first "3A"; the teacher 0 of
// the school has none. Levels: "1º A" is of level 0 with level 1 as its
// second, the first "3A" of level 1, the second of level 0.
class TotalsExportTest : public htmltest::HtmlOutputTest {
 protected:
  void SetUp() override {
    HtmlOutputTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matematicas");
    const int first = fixtures::AddOwnGroup("1\xBA A", "Primero A");
    const int third = fixtures::AddOwnGroup("3A", "Tercero A");
    const int other = fixtures::AddOwnGroup("3A", "Tercero B");
    model::SetLevel(model::GroupRecord(first), 0);
    model::SetLevel(model::GroupRecord(third), 1);
    model::SetLevel(model::GroupRecord(other), 0);
    model::SetElementSubLevel(model::kGroups, first, 1);
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana Perez");
    const int lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis Gomez");
    fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, mat, ana_, {first}}}),
                        UnitSpec(model::MakePlacement(0, 1), {{0, mat, ana_, {first}}}),
                        UnitSpec(model::MakePlacement(0, 2), {{0, mat, lui, {third}}}),
                        UnitSpec(model::MakePlacement(0, 3), {{0, mat, ana_, {other}}})});
    services::pref::SetByte(reports::kPrefCrossSort, 0);
    dbf_ = page_.parent_path() / "totales.dbf";
  }
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    HtmlOutputTest::TearDown();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  void Open(int command, int levelView) {
    services::pref::SetByte(reports::kPrefLevelView, static_cast<std::uint8_t>(levelView));
    app::UpdateMainMenuState();
    OnDialog("TomarDatosBloUni", [](DialogDriver& d) { d.Click(kUnitsButton); });
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  void Export(int command) {
    platform::SendMsg(Work(), platform::CommandMessage(command));
    platform::DispatchPending();
  }
  // "Salida dbf..." with the answers to its questions, the table read back.
  dbfreadback::ReadTable ExportDbf(std::vector<int> answers) {
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(dbf_)});
    Export(kDbfExport);
    return dbfreadback::ReadBack(dbf_);
  }

  int ana_ = 0;
  std::filesystem::path dbf_;
};

// The fields of the group columns are made valid and distinct, numeric of
// width 5; a count of 0 is blank; the record count is the rows plus the
// totals record.
TEST_F(TotalsExportTest, TheDbfTableHasANumericFieldPerColumnAndATotalsRecord) {
  Open(kTeachersByGroups, 0);
  const auto table = ExportDbf({platform::kAnswerNo});
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"ABRE_PROF", "G_1__A", "G_3A", "G_3A2", "TOTALES"}));
  for (std::size_t f = 1; f < table.layout.fields.size(); ++f) {
    EXPECT_EQ(table.layout.fields[f].type, 'N');
    EXPECT_EQ(table.layout.fields[f].length, 5);
  }
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_EQ(table.layout.records, static_cast<std::uint32_t>(teachers + 1));
  const std::size_t ana = static_cast<std::size_t>(model::OrderPositionOf(model::kTeachers, ana_));
  EXPECT_EQ(table.Text(ana, 0), "ANA");
  EXPECT_EQ(table.records[ana], (std::vector<std::string>{table.Field(ana, 0), "    2", "     ", "    1", "    3"}));
  EXPECT_EQ(table.Field(0, 4), "     ") << "a total of 0 is blank too";
  const std::size_t totals = static_cast<std::size_t>(teachers);
  EXPECT_EQ(table.Text(totals, 0), "Totales");
  EXPECT_EQ(table.records[totals], (std::vector<std::string>{table.Field(totals, 0), "    2", "    1", "    1", "    4"}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"¿Escribir caracteres OEM?", "Terminado correctamente"}));
}

// The page: a heading per column, "&nbsp;" for a count of 0, a row total of
// 0 written; the names' check box is not offered by pairs.
TEST_F(TotalsExportTest, TheHtmlPageWritesBlankCountsAndEveryTotal) {
  Open(kTeachersByGroups, 0);
  OnDialog("TituloHtml", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(kNamesBox));
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(page_)});
  Export(kHtmlExport);
  const std::string page = htmltest::ReadFileText(page_);
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find("<b>1\xBA A</b>"), std::string::npos);
  EXPECT_EQ(htmltest::CountOf(page, "<b>3A</b>"), 2);
  const std::size_t anaRow = page.find(">ANA<");
  ASSERT_NE(anaRow, std::string::npos);
  const std::string anaCells = page.substr(anaRow, page.find("</tr>", anaRow) - anaRow);
  EXPECT_EQ(htmltest::CountOf(anaCells, ">2</td>"), 1);
  EXPECT_EQ(htmltest::CountOf(anaCells, ">&nbsp;</td>"), 1);
  EXPECT_NE(page.find(htmltest::kCharsetLine), std::string::npos);
  EXPECT_EQ(htmltest::CountOf(anaCells, ">3</td>"), 1);
  EXPECT_EQ(htmltest::CountOf(page, ">0</td>"), 1) << "the total of teacher 0, who has no class";
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Terminado correctamente"});
}

// By levels with both shown: two fields per level in the table; on the
// page one "a-b" cell, or two cells when separate columns are chosen; a
// cancelled question writes no file.
TEST_F(TotalsExportTest, ByLevelsBothLevelsGoInPairs) {
  Open(kTeachersByLevelsOfGroups, print::kTotalsBothLevels);
  platform::driver::ClearShownMessageBoxes();
  const auto table = ExportDbf({platform::kAnswerNo, platform::kAnswerYes});
  const auto& asked = platform::driver::ShownMessageBoxes();
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[1].text, "¿Incluir el campo nombre?\nProfesores");
  EXPECT_EQ(asked[1].defaultButton, 2) << "No is the name field's default";
  ASSERT_EQ(table.layout.fields.size(), 2u + 2u * (kLevelColumns + 1));
  EXPECT_EQ(table.Names()[1], "NOMB_PROF");
  EXPECT_EQ(table.Names().back(), "TOTALES2");
  const std::size_t ana = static_cast<std::size_t>(model::OrderPositionOf(model::kTeachers, ana_));
  EXPECT_EQ(table.Text(ana, 1), "Ana Perez");
  EXPECT_EQ(std::vector<std::string>(table.records[ana].begin() + 2, table.records[ana].begin() + 6),
            (std::vector<std::string>{"    3", "     ", "     ", "    2"}));

  const auto html = [&](int separate) {
    platform::driver::ClearShownMessageBoxes();
    std::filesystem::remove(page_);
    OnDialog("TituloHtml", [](DialogDriver& d) {
      EXPECT_TRUE(d.Shown(kNamesBox));
      EXPECT_EQ(d.Text(kNamesBox), "Incluir también nombre de Profesores");
      d.Click(1);
    });
    platform::driver::ScriptMessageBoxAnswers({separate});
    if (separate != platform::kAnswerCancel) platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(page_)});
    Export(kHtmlExport);
    return htmltest::ReadFileText(page_);
  };
  const std::string joined = html(platform::kAnswerNo);
  const std::size_t anaRow = joined.find(">ANA<");
  ASSERT_NE(anaRow, std::string::npos);
  EXPECT_NE(joined.find(">3-0</td>", anaRow), std::string::npos);
  EXPECT_NE(joined.find(">0-2</td>", anaRow), std::string::npos);
  const std::string separate = html(platform::kAnswerYes);
  EXPECT_EQ(separate.find(">3-0</td>"), std::string::npos);
  EXPECT_EQ(html(platform::kAnswerCancel), "");
  EXPECT_FALSE(std::filesystem::exists(page_));
}

}  // namespace totalsexporttest
