// "Imprimir..." of the marks window through the test printer: the grid of
// the counts (every day across one page with the cells' lines and the
// week's totals, a font too large for the page sent back to the printer
// set-up), or the teachers of every cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/print_script.h"
#include "print/marks_not_respected.h"
#include "print/output_texts.h"
#include "reports/reports.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace apptest {
namespace {

constexpr int kFixedByHand = 1 << 14;  // the relation word of a unit fixed by hand

class MarksPrintTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
    platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_marcas.pdf");
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    services::PrintEngine().toPdf = false;
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  }
  void TearDown() override {
    if (services::ShellState().workWindow != platform::kNoWindow) platform::DestroyAppWindow(services::ShellState().workWindow);
    platform::driver::ClearDialogScripts();
    platform::driver::RemoveTestPrinter();
    StartedShellTest::TearDown();
  }
  // Ana's class on her "?" cell on Tuesday's second period; the window open.
  void Open() {
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.ana)), 1, 1, model::kMarkQuestion);
    fixtures::SetUnits({UnitSpec(At(1, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})});
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kMarksCommand));
    platform::DispatchPending();
  }
  static std::vector<std::string> Printed(std::size_t page) {
    std::vector<std::string> texts;
    for (const auto& t : platform::driver::PrintedPages()[page].texts) texts.push_back(t.text);
    return texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  Week w_;
};

TEST_F(MarksPrintTest, TheWeekPrintsOnOnePageWithTheCellsAndTheTotals) {
  Open();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  const auto printer = platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false);
  platform::driver::ScriptChooserAnswers({printer, platform::driver::AnswerPrintFont(8)});
  const std::size_t before = platform::driver::PrintedPages().size();
  PressWorkWindowKey(platform::key::kF7, platform::mod::kShift);
  ASSERT_EQ(platform::driver::PrintedPages().size() - before, 1u);
  const std::vector<std::string> texts = Printed(before);
  EXPECT_TRUE(Has(texts, "?!N no respetados"));
  EXPECT_TRUE(Has(texts, "Lunes"));
  EXPECT_TRUE(Has(texts, "Viernes"));
  EXPECT_TRUE(Has(texts, "?:1"));
  EXPECT_TRUE(Has(texts, "Total ?:1 (0f-0c) - Total !:0 (0f-0c) - Total N:0 (0f-0c)"));
}

// The grid is drawn in the style the data give the printed grids: lines,
// or a box per cell.
TEST_F(MarksPrintTest, TheGridTakesThePrintedGridStyleOfTheData) {
  Open();
  const auto linesIn = [this](int style) {
    model::SetParameterWord(model::kPrintGridStyleOffset, style);
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(8)});
    const std::size_t before = platform::driver::PrintedPages().size();
    PressWorkWindowKey(platform::key::kF7, platform::mod::kShift);
    EXPECT_EQ(platform::driver::PrintedPages().size() - before, 1u);
    return platform::driver::PrintedPages().back().lines.size();
  };
  EXPECT_NE(linesIn(services::kGridLines), linesIn(services::kGridBoxes));
}

// To the printer or to a PDF file, with the cells' counts or their
// teachers: the set-up comes again with the font, the PDF file chosen once.
TEST_F(MarksPrintTest, AFontTooLargeForThePageGoesBackToTheSetUp) {
  Open();
  const std::string pdf = ::testing::TempDir() + "vako_marcas_archivo.pdf";
  for (const bool toPdf : {false, true}) {
    for (const int teachers : {platform::kAnswerNo, platform::kAnswerYes}) {
      SCOPED_TRACE(std::string(toPdf ? "PDF" : "printer") + (teachers == platform::kAnswerYes ? ", teachers" : ", counts"));
      std::filesystem::remove(pdf);
      platform::driver::ClearShownMessageBoxes();
      platform::driver::ClearShownChoosers();
      platform::driver::ClearDialogScripts();
      platform::driver::ScriptMessageBoxAnswers({teachers});
      platform::driver::OnDialog("TituloImpresion", [toPdf](platform::driver::DialogDriver& d) {
        if (d.Checked(120) != toPdf) d.Click(120);  // "Imprimir a archivo PDF"
        d.Click(1);
      });
      const auto output = [&] {
        return toPdf ? platform::driver::AnswerPath(pdf) : platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false);
      };
      std::vector<platform::ChooserReply> answers{output(), platform::driver::AnswerPrintFont(40)};
      if (!toPdf) answers.push_back(output());
      answers.push_back(platform::driver::AnswerPrintFont(8));
      platform::driver::ScriptChooserAnswers(answers);
      const std::size_t before = platform::driver::PrintedPages().size();
      PressWorkWindowKey(platform::key::kF7, platform::mod::kShift);
      std::vector<std::string> boxes;
      for (const auto& b : platform::driver::ShownMessageBoxes()) boxes.push_back(b.text);
      EXPECT_EQ(boxes, (std::vector<std::string>{"¿Imprimir los profesores en cada casilla?", "La fuente elegida es demasiado grande"}));
      EXPECT_EQ(platform::driver::ShownChoosers().size(), answers.size());
      EXPECT_EQ(platform::driver::PrintedPages().size() - before, 1u);
      EXPECT_EQ(std::filesystem::exists(pdf), toPdf);
    }
  }
  services::PrintEngine().toPdf = false;
}

class TeachersPerCellPrintTest : public MarksPrintTest {
 protected:
  // Teachers with their class on a "?" cell of Monday's first period
  // (those after the first `fixed` in fixed units), the window open and
  // printed with the teachers of every cell.
  std::vector<platform::driver::DrawingRecord> PrintTeachers(int teachers, int fixed, bool fixedHidden) {
    const int first = fixtures::AddNumbered(model::kTeachers, teachers, "T", "Profesor") - teachers + 1;
    std::vector<UnitSpec> units;
    for (int t = first; t < first + teachers; ++t) {
      model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(t)), 0, 0, model::kMarkQuestion);
      units.push_back(UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, t, {w_.groupA}}}, t - first < fixed ? kFixedByHand : 0));
    }
    fixtures::SetUnits(units);
    reports::SetFixedMarksHidden(fixedHidden);
    app::UpdateMainMenuState();
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kMarksCommand));
    platform::DispatchPending();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(10)});
    const std::size_t before = platform::driver::PrintedPages().size();
    PressWorkWindowKey(platform::key::kF7, platform::mod::kShift);
    reports::SetFixedMarksHidden(false);
    const auto& pages = platform::driver::PrintedPages();
    return {pages.begin() + static_cast<std::ptrdiff_t>(before), pages.end()};
  }
  // The tops of the texts, in the order drawn.
  static std::vector<int> TopsOf(const platform::driver::DrawingRecord& page, const std::string& text) {
    std::vector<int> tops;
    for (const auto& t : page.texts) {
      if (t.text == text) tops.push_back(t.rect.top);
    }
    return tops;
  }
  static int CountStartingWith(const platform::driver::DrawingRecord& page, const std::string& start) {
    return static_cast<int>(std::count_if(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text.rfind(start, 0) == 0; }));
  }
};

// More teachers on Monday's first period than a page holds: the period
// goes on at the top of the next page with its number again, and every
// teacher is printed once; each period without marks is a row of two lines.
TEST_F(TeachersPerCellPrintTest, ABusyPeriodGoesOnOverThePagesAndQuietPeriodsTakeTwoLines) {
  const auto pages = PrintTeachers(90, 0, false);
  ASSERT_GE(pages.size(), 2u);

  int listed = 0;
  for (const auto& page : pages) listed += CountStartingWith(page, "?  :T");
  EXPECT_EQ(listed, 90);
  EXPECT_FALSE(TopsOf(pages[1], "1").empty()) << "the period's number again on the next page";
  EXPECT_GT(CountStartingWith(pages[1], "?  :T"), 0);
  std::vector<int> tops;
  for (const std::string label : {"2", "3", "4"}) {
    const auto at = TopsOf(pages[1], label);
    ASSERT_FALSE(at.empty()) << label;
    tops.push_back(at.front());
  }
  EXPECT_EQ(tops[1] - tops[0], tops[2] - tops[1]) << "rows of the same height";
  EXPECT_GT(tops[1] - tops[0], 0);
}

// With "No ver ?!N fijos" the totals keep only the central counts; else
// the fixed ones stand before them.
TEST_F(TeachersPerCellPrintTest, TheTotalsLineLeavesTheFixedCountsOutWhenTheyAreHidden) {
  const auto texts = [](const std::vector<platform::driver::DrawingRecord>& pages) {
    std::vector<std::string> drawn;
    EXPECT_EQ(pages.size(), 1u);
    for (const auto& page : pages) {
      for (const auto& t : page.texts) drawn.push_back(t.text);
    }
    return drawn;
  };
  const auto shown = texts(PrintTeachers(3, 1, false));
  EXPECT_TRUE(Has(shown, "Total ?:3 (1f-0c) - Total !:0 (0f-0c) - Total N:0 (0f-0c)"));
  EXPECT_TRUE(Has(shown, "?f :T0"));
  EXPECT_TRUE(Has(shown, "?  :T1"));
  const auto hidden = texts(PrintTeachers(3, 1, true));
  EXPECT_TRUE(Has(hidden, "Total ?:2 (0c) - Total !:0 (0c) - Total N:0 (0c)"));
}

// The page the teachers of every cell need, on 5 days: a body of at least
// 30 lines once two are kept for the foot, more than 50 characters, and
// every day across in 16 characters beside 8; the spare width halved into
// the left margin, at most 20 mm.
TEST_F(MarksPrintTest, TheTeachersPerCellPageNeedsThirtyLinesAndEveryDayAcross) {
  struct Case {
    const char* what;
    int bodyLines;
    int chars;
    int pageChars;
    bool fits;
    int margin;
  };
  services::PrintJob& job = services::PrintEngine();
  const std::vector<int> kept{job.lineHeight, job.charWidth, job.bodyHeight, job.charsPerLine, job.pageWidth, job.pageWidthMm, job.leftMargin};
  for (const Case& c : {Case{"exactly thirty lines", 32, 100, 100, true, 60}, Case{"twenty-nine lines", 31, 100, 100, false, 0},
                        Case{"fifty characters", 40, 50, 100, false, 0}, Case{"a day short", 40, 100, 87, false, 0},
                        Case{"every day just across", 40, 100, 88, true, 0},
                        Case{"margin capped at 20 mm", 40, 300, 300, true, 600}}) {
    SCOPED_TRACE(c.what);
    job.lineHeight = 12;
    job.charWidth = 10;
    job.bodyHeight = c.bodyLines * job.lineHeight;
    job.charsPerLine = c.chars;
    job.pageWidth = c.pageChars * job.charWidth;
    job.pageWidthMm = 100;
    job.leftMargin = 0;
    EXPECT_EQ(print::FitTeachersPerCellPage(), c.fits);
    EXPECT_EQ(job.bodyHeight, (c.bodyLines - 2) * job.lineHeight);
    if (c.fits) {
      EXPECT_EQ(job.leftMargin, c.margin);
    }
  }
  job.lineHeight = kept[0];
  job.charWidth = kept[1];
  job.bodyHeight = kept[2];
  job.charsPerLine = kept[3];
  job.pageWidth = kept[4];
  job.pageWidthMm = kept[5];
  job.leftMargin = kept[6];
}

// "No imprimir asignatura igual anterior": two subjects of one abbreviation
// count as equal; with the option off, or nothing printed before, every
// subject prints.
TEST(SubjectRepeat, SubjectsOfOneAbbreviationCountAsEqual) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matematicas");
  const int support = fixtures::AddElement(model::kSubjects, "MAT", "Refuerzo de matematicas");
  const int len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  EXPECT_FALSE(print::SubjectDiffersFromPrevious(mat, support, true));
  EXPECT_TRUE(print::SubjectDiffersFromPrevious(mat, len, true));
  EXPECT_TRUE(print::SubjectDiffersFromPrevious(mat, support, false));
  EXPECT_TRUE(print::SubjectDiffersFromPrevious(-1, mat, true));
}

}  // namespace
}  // namespace apptest
