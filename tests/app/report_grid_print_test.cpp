// "Imprimir recuadro..." of the report grids: the page plan from the page's
// measures, the order of the pages of a grid wider and longer than a page,
// where the title, the headers and the totals go, and the set-up rounds of
// the command, printed through the test printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/print_script.h"
#include "reports/reports.h"
#include "services/print_service.h"

namespace apptest {
namespace {

using platform::driver::DrawingRecord;

struct PlanCase {
  int pageWidth;
  int pageWidthMm;
  int columns;
  int expectedColumns;
  int expectedMargin;
};

// Character width 10: cells of 51 pixels beside a label column of 110.
TEST(ReportGridPagePlan, GivesBackFiveColumnsOnlyForANarrowSpareWhenMoreThanFiveFit) {
  const std::vector<PlanCase> cases = {
      {110 + 25 * 51 + 10, 200, 60, 20, 132},  // 25 fit, spare 10 below 20 mm (139): five fewer
      {110 + 25 * 51 + 40, 1000, 60, 25, 20},  // 25 fit, spare 40 from 20 mm (28): margin at most 20 mm
      {110 + 5 * 51 + 10, 200, 60, 5, 5},      // only five fit: kept
      {110 + 25 * 51 + 10, 200, 25, 25, 5},    // all fit: nothing given back
  };
  for (const PlanCase& c : cases) {
    services::PrintJob job;
    job.pageWidth = c.pageWidth;
    job.pageWidthMm = c.pageWidthMm;
    job.charWidth = 10;
    job.lineHeight = 20;
    job.pageHeight = 21 * 40 + 120;
    const reports::ReportGridPagePlan plan = reports::PlanReportGridPages(job, c.columns, 100);
    EXPECT_EQ(plan.columnsPerPage, c.expectedColumns) << c.pageWidth << " " << c.columns;
    EXPECT_EQ(plan.leftMargin, c.expectedMargin) << c.pageWidth << " " << c.columns;
    EXPECT_EQ(plan.rowsPerPage, 40) << "six lines kept free, rows one pixel apart";
  }
}

struct PrintedPage {
  std::vector<std::string> texts;
};

class ReportGridPrintTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    pdf_ = ::testing::TempDir() + "vako_recuadro.pdf";
    platform::driver::InstallTestPrinter(pdf_);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    services::PrintEngine().toPdf = false;
    services::PrintEngine().requestFlags = 0;
  }
  void TearDown() override {
    services::ReleasePrinter();
    reports::FreeReportGridTables();
    platform::driver::ClearDialogScripts();
    platform::driver::RemoveTestPrinter();
    StartedShellTest::TearDown();
  }
  // A teachers' grid of `rows` teachers (after teacher 0, T01 ...) with the first columns of
  // the list and the totals column shown; teacher 1 has 7 in the first
  // column, the totals row 7 there and in the totals column.
  static void MakeTeacherGrid(int rows, int shownColumns) {
    fixtures::NewSchool(5, 6, 7);
    for (int t = model::ElementCount(model::kTeachers); t < rows; ++t) {
      fixtures::AddElement(model::kTeachers, "T" + std::string(t < 10 ? "0" : "") + std::to_string(t), "Profesor");
    }
    reports::ReportGrid& g = reports::CurrentReportGrid();
    g = {};
    g.kind = model::kTeachers;
    g.columns = static_cast<int>(reports::ReportColumnCodeList(model::kTeachers).size());
    g.values.assign(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(g.columns), 0);
    g.rowKeys.resize(static_cast<std::size_t>(rows));
    std::iota(g.rowKeys.begin(), g.rowKeys.end(), 0);
    for (int c = 0; c < shownColumns - 1; ++c) g.columnKeys.push_back(static_cast<std::int16_t>(c));
    g.columnKeys.push_back(static_cast<std::int16_t>(g.columns - 1));
    g.At(1, 0) = 7;
    g.At(rows, 0) = 7;
    g.At(rows, g.columns - 1) = 7;
  }
  // The printer set up for the grid's report kind with a font of the points.
  static void SetUpPrinter(int points) {
    platform::driver::ScriptChooserAnswers(
        {platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false), platform::driver::AnswerPrintFont(points)});
    ASSERT_NE(services::SetUpPrinter(platform::kNoWindow, 14, 1), 0);
  }
  // The texts of the page without their surrounding blanks.
  static std::vector<std::string> TextsOf(const DrawingRecord& page) {
    std::vector<std::string> texts;
    for (const auto& t : page.texts) texts.push_back(Trimmed(t.text));
    return texts;
  }
  static std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  static bool Has(const DrawingRecord& page, const std::string& text) {
    const std::vector<std::string> texts = TextsOf(page);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The page number, centred in the footer.
  static bool HasPageNumber(const DrawingRecord& page) {
    const services::PrintJob& job = services::PrintEngine();
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const auto& t) { return t.rect.top == job.pageHeight - 2 * job.lineHeight; });
  }
  std::string pdf_;
};

TEST_F(ReportGridPrintTest, PagesGoAcrossTheColumnBandsThenDownWithTitleAndTotalsWhereTheyBelong) {
  MakeTeacherGrid(25, 60);
  SetUpPrinter(8);
  services::PrintEngine().title = "Preferencias no respetadas";
  reports::ReportGridPagePlan plan;
  plan.columnsPerPage = 20;
  plan.rowsPerPage = 20;
  const std::size_t before = platform::driver::PrintedPages().size();
  reports::PrintReportGridPages(main_, plan);
  const auto& all = platform::driver::PrintedPages();
  ASSERT_EQ(all.size() - before, 6u);
  const std::vector<std::string> headers = reports::ReportColumnHeaders(model::kTeachers);
  for (std::size_t p = 0; p < 6; ++p) {
    const DrawingRecord& page = all[before + p];
    const bool firstRows = p < 3;
    const std::size_t band = p % 3;
    EXPECT_EQ(Has(page, "Preferencias no respetadas"), band == 0) << "page " << p + 1;
    EXPECT_EQ(Has(page, "T01"), firstRows) << "page " << p + 1;
    EXPECT_EQ(Has(page, "T24"), !firstRows) << "page " << p + 1;
    EXPECT_EQ(Has(page, "Totales"), !firstRows) << "page " << p + 1;
    EXPECT_TRUE(HasPageNumber(page)) << "the rows need two pages";
    // The first header of the page's band of columns.
    EXPECT_TRUE(Has(page, Trimmed(headers[band * 20 + 1]))) << "page " << p + 1;
  }
  // A zero prints blank except in the totals column: teacher 1's 7, and
  // under the last row the 7 of the first column and of the totals column.
  const std::vector<std::string> first = TextsOf(all[before]);
  EXPECT_EQ(std::count(first.begin(), first.end(), "7"), 1);
  // The cells follow the label box one pixel apart, 5 characters wide.
  const auto& drawn = all[before].texts;
  const auto label = std::find_if(drawn.begin(), drawn.end(), [](const auto& t) { return Trimmed(t.text) == "T01"; });
  const auto seven = std::find_if(drawn.begin(), drawn.end(), [](const auto& t) { return t.text == "7"; });
  ASSERT_NE(label, drawn.end());
  ASSERT_NE(seven, drawn.end());
  EXPECT_EQ(seven->rect.left, label->rect.right + 1);
  EXPECT_EQ(seven->rect.right - seven->rect.left, 5 * services::PrintEngine().charWidth);
  EXPECT_EQ(std::count(first.begin(), first.end(), "0"), 0);
  const std::vector<std::string> totalsBand = TextsOf(all[before + 5]);
  EXPECT_EQ(std::count(totalsBand.begin(), totalsBand.end(), "7"), 1) << "the totals column's total";
  EXPECT_EQ(std::count(totalsBand.begin(), totalsBand.end(), "0"), 5) << "the totals column of each row on the page";
}

TEST_F(ReportGridPrintTest, AGridThatFitsAsksNothingAndAOnePageGridHasNoPageNumber) {
  MakeTeacherGrid(3, 4);
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false), platform::driver::AnswerPrintFont(10)});
  platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  const std::size_t before = platform::driver::PrintedPages().size();
  reports::PrintReportGrid(main_);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  const auto& all = platform::driver::PrintedPages();
  ASSERT_EQ(all.size() - before, 1u);
  EXPECT_FALSE(HasPageNumber(all[before]));
  EXPECT_TRUE(Has(all[before], "Preferencias no respetadas"));
}

TEST_F(ReportGridPrintTest, NoToTheAdjacentPagesQuestionGoesBackToThePrinterSetUp) {
  MakeTeacherGrid(3, 68);
  const auto printer = [] { return platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false); };
  platform::driver::ScriptChooserAnswers({printer(), platform::driver::AnswerPrintFont(12), printer(), platform::driver::AnswerPrintFont(12)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerYes});
  platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  const std::size_t before = platform::driver::PrintedPages().size();
  reports::PrintReportGrid(main_);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text,
            "El cuadro es más ancho que la superficie a imprimir.\nSe imprimirán páginas adyacentes. ¿Continuar?");
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 4u) << "the set-up is shown again";
  EXPECT_GT(platform::driver::PrintedPages().size() - before, 1u) << "adjacent pages";
}

TEST(ReportValueText, MarksAndPackedShortfallsOfTheTeachersColumns) {
  const int occupied = reports::IndexInKindByteList(model::kTeachers, reports::kOccupiedSessionsCode);
  const int distance = reports::IndexInKindByteList(model::kTeachers, reports::kGroupDistanceCode);
  EXPECT_EQ(reports::ReportValueText(model::kTeachers, occupied, 3 | reports::kValueMark), "3C");
  EXPECT_EQ(reports::ReportValueText(model::kTeachers, occupied, 3), "3");
  EXPECT_EQ(reports::ReportValueText(model::kTeachers, distance, (3 << 4) | 2), "2 -3");
  EXPECT_EQ(reports::ReportValueText(model::kSubjects, 0, 4), "4");
}

}  // namespace
}  // namespace apptest
