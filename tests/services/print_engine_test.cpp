// The print engine: the printer, orientation and font of each report kind,
// the page header and footer, and the end of a job that was stopped or that
// the spooler refused; printed into a PDF through the test printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/choosers.h"
#include "platform/dialog.h"
#include "platform/os.h"
#include "platform/resources.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/centre_name.h"
#include "services/print_fonts.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::AnswerPrinter;
using platform::driver::AnswerPrintFont;
using platform::driver::PrintedPages;
using platform::driver::ScriptChooserAnswers;

// Settings are kept apart for each of these two report kinds, so a test can change one and check
// that the other did not follow.
constexpr int kListKind = 0;
constexpr int kDataListKind = 16;

// Each test gets a real main window and a test printer that writes a PDF, because the set-up, the
// dialogs and the progress window need an owner. The print job, the shell state and the font block
// are shared by the whole process, so the fixture clears what an earlier test may have left there.
class PrintEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    platform::WindowClass cls;
    cls.name = "PruebaImpresion";
    cls.procedure = [](const platform::Message& m) -> std::intptr_t { return platform::DefaultProcedure(m); };
    platform::RegisterWindowClass(cls);
    platform::WindowSpec spec;
    spec.className = "PruebaImpresion";
    spec.style = platform::kStyleOverlappedWindow | platform::kStyleVisible;
    spec.rect = {0, 0, 640, 480};
    main_ = platform::CreateAppWindow(spec);
    services::ShellState().mainWindow = main_;
    services::ShellState().modalWord = 0;
    services::ShellState().preferences = {};
    services::PrintFontBlock() = {};
    services::CentreNameBytes() = {};
    // The process number in the name keeps two runs of the tests on one machine from writing the
    // same PDF.
    pdf_ = fs::temp_directory_path() / ("vako_engine_" + std::to_string(::getpid()) + ".pdf");
    // A file left by an interrupted run would make the later checks on whether the PDF exists
    // meaningless.
    fs::remove(pdf_);
    platform::driver::InstallTestPrinter(pdf_);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    // The footers expected below come from this time: 5 March 2024 at 9:07 prints as
    // "5/3/2024-9:7", without leading zeros.
    platform::driver::SetFixedClock(platform::LocalTime{2024, 3, 5, 2, 9, 7, 0, 0});
    // These three fields are reset here, but `severalFonts`, `preview` and `pdfFile` are not. A
    // test that sets one of those has to put it back itself, or the next test prints with it.
    services::PrintJob& job = services::PrintEngine();
    job.title.clear();
    job.requestFlags = 0;
    job.toPdf = false;
  }
  void TearDown() override {
    // Many tests end with the printer still held from their set-up. It is released while the test
    // printer still exists, before the printer itself goes.
    services::ReleasePrinter();
    platform::driver::RemoveTestPrinter();
    platform::driver::ReleaseFixedClock();
    // The shared handle is cleared before the window is destroyed, so the shell state does not
    // keep a handle to a window that is gone.
    services::ShellState().mainWindow = platform::kNoWindow;
    platform::DestroyAppWindow(main_);
    fs::remove(pdf_);
  }

  // The set-up of a report kind, the printer dialog answered (when it
  // shows) and the font dialog at the points.
  int SetUpKind(int kind, int required, int points = 10, bool landscape = false) {
    // The answers are queued in the order in which the dialogs appear, the printer first and then
    // the font.
    ScriptChooserAnswers({AnswerPrinter(platform::driver::TestPrinterName(), landscape), AnswerPrintFont(points)});
    // The width in characters has to be in the job before the set-up runs, because the size
    // offered by the font dialog is worked out from it. The set-up returns 0 when it fails, which
    // is why the callers test for a value other than 0.
    services::PrintEngine().requiredCharsPerLine = required;
    return services::SetUpPrinter(main_, kind, 1);
  }
  // The requests of the dialogs of one kind shown since the last clear.
  static std::vector<platform::ChooserRequest> Shown(platform::ChooserKind kind) {
    // The requests are copied in the order shown, so index 0 is the first dialog of that kind
    // since the list was cleared, and the result stays valid when the list is cleared again.
    std::vector<platform::ChooserRequest> shown;
    for (const auto& request : platform::driver::ShownChoosers()) {
      if (request.kind == kind) shown.push_back(request);
    }
    return shown;
  }
  static int PointsOf(const platform::ChooserRequest& request) {
    // The font record holds a height and not points, so the height is turned back into points with
    // the vertical resolution of the query canvas.
    return platform::FontPointsFromHeight(platform::FontHeight(request.font), platform::QueryCanvas().Dpi().height);
  }
  static std::vector<std::string> Boxes() {
    // Comparing this whole list checks the number of boxes and their order as well as their words,
    // so an unexpected extra box fails the test.
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // The whole text has to match, so looking for "1" does not find "Aula 1". The pointer leads into
  // the page record and is null when nothing matches, which the tests check before using it.
  static const platform::driver::DrawnText* Find(const platform::driver::DrawingRecord& page, const std::string& text) {
    const auto found = std::find_if(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text == text; });
    return found == page.texts.end() ? nullptr : &*found;
  }

  platform::WindowHandle main_ = platform::kNoWindow;
  fs::path pdf_;
};

// The expected points fit 9 × characters / (required + 15), rounded: 60 of 60 gives 540 / 75 =
// 7.2, so 7, and 40 gives 360 / 75 = 4.8, so 5. With 90 the result is 10.8 and with 120 it is
// 14.4, and both are held at 10.
TEST(AutomaticPrintPoints, NineScaledByTheCharactersPerLineAtMostTen) {
  struct Case {
    int charsPerLine;
    int required;
    int points;
  };
  // With 15 characters in 20 mm.
  for (const Case c : {Case{120, 60, 10}, Case{90, 60, 10}, Case{60, 60, 7}, Case{40, 60, 5}}) {
    EXPECT_EQ(services::AutomaticPrintPoints(c.charsPerLine, c.required, 15), c.points) << c.charsPerLine;
  }
}

// This test does without the fixture and a printer: it fills the measures of the shared job by
// hand and calls the calculations directly, so it first clears the preferences, the centre name
// and the title that they may read.
TEST(PrintPageLayout, MarginsExtraWidthAndHeightAndTheHeaderOfOneLine) {
  services::ShellState().preferences = {};
  services::CentreNameBytes() = {};
  services::PrintJob& job = services::PrintEngine();
  job.title.clear();
  job.pageWidth = 1000;
  job.pageHeight = 1400;
  job.lineHeight = 20;
  job.charWidth = 10;
  job.requiredCharsPerLine = 70;
  job.pageWidthMm = 20;  // 20 mm are the whole page: no limit
  services::ComputePageMargins();
  // The 70 characters required take 70 × 10 = 700 of the 1000 pixels, which leaves 300 to spare.
  EXPECT_EQ(job.leftMargin, 150) << "half of the 300 pixels to spare";
  // Only the left margin is taken off the page: (1000 - 150) / 10 = 85 characters.
  EXPECT_EQ(job.charsPerLine, 85);
  job.pageWidthMm = 200;  // 20 mm are 100 pixels
  services::ComputePageMargins();
  // The limit is 1000 × 20 / 200 = 100 pixels, less than the 150 that half of the spare width
  // would give, so the limit wins.
  EXPECT_EQ(job.leftMargin, 100);

  job.charWidth = 30;
  job.extraWidth = 10;
  job.leading = 6;
  // The width setting runs in tenths of `extraWidth`: 10 keeps it whole. The height setting of 0
  // removes the leading of 6 from the line height of 20, leaving 14.
  services::ApplyExtraWidthHeight(10, 0);
  EXPECT_EQ(job.charWidth, 30) << "extra width 10 keeps the width";
  EXPECT_EQ(job.lineHeight, 14) << "extra height 0 takes the whole leading";
  // The call works on the values left by the one before, so it starts from 30 and 14. The width
  // loses 10 × (10 - 5) / 10 = 5 and becomes 25, while extra height 10 takes nothing off and does
  // not bring the earlier 20 back.
  services::ApplyExtraWidthHeight(5, 10);
  EXPECT_EQ(job.charWidth, 25) << "extra width 5 takes half of the margin";
  EXPECT_EQ(job.lineHeight, 14);

  // The line height returns to 20 so that the expected header does not depend on the calls above.
  // The bold font is set by hand because no printer set-up has made one.
  job.lineHeight = 20;
  job.boldFont = platform::FontFromRecord(platform::StockFontRecord(platform::StockFont::Fixed));
  services::SetCentreName("Colegio");
  services::pref::SetByte(services::pref::kHeaderOptions, services::pref::kHeaderCentreName);
  int height = 0;
  services::MeasurePageHeader(height);
  platform::Canvas measure = platform::QueryCanvas();
  measure.SelectFont(job.boldFont);
  // The header is three report lines plus the name measured in the bold font, so the same font has
  // to be selected in the measuring canvas to get the same height.
  EXPECT_EQ(height, 3 * 20 + measure.TextExtent("Colegio").height);
  services::CentreNameBytes() = {};
}

TEST_F(PrintEngineTest, TheChosenSizeIsKeptPerKindAndNoLongerComputed) {
  // The dialog is answered with 12 although it opens at 10, so the offered and the chosen size can
  // be told apart in the checks that follow.
  ASSERT_NE(SetUpKind(kListKind, 10, 12), 0);
  ASSERT_EQ(Shown(platform::ChooserKind::Font).size(), 1u);
  EXPECT_EQ(PointsOf(Shown(platform::ChooserKind::Font)[0]), 10) << "a narrow report starts at the largest size";
  // The settings word of a kind also carries the landscape bit, so the points are masked out
  // before comparing.
  EXPECT_EQ(services::ReportKindSettings(kListKind) & services::kPointSizeBits, 12);
  services::ReleasePrinter();

  platform::driver::ClearShownChoosers();
  // A report of 400 characters would compute a much smaller size. Finding 12 in the dialog
  // therefore proves that the stored size has priority over the calculation.
  ASSERT_NE(SetUpKind(kListKind, 400, 12), 0);
  EXPECT_EQ(PointsOf(Shown(platform::ChooserKind::Font)[0]), 12) << "the stored size, not a computed one";

  platform::driver::ClearShownChoosers();
  // This kind has no stored size yet, so its first dialog opens at a computed one. The 9 given
  // here is the answer and is applied after the dialog opened.
  ASSERT_NE(SetUpKind(kDataListKind, 400, 9), 0);
  EXPECT_LT(PointsOf(Shown(platform::ChooserKind::Font)[0]), 9) << "a wide report starts below 9 points";
}

TEST_F(PrintEngineTest, LandscapeIsRememberedPerKindAndPreselected) {
  // Only this kind is answered with landscape. The page measures then come from the turned page,
  // so the width exceeds the height.
  ASSERT_NE(SetUpKind(kDataListKind, 60, 10, true), 0);
  EXPECT_NE(services::ReportKindSettings(kDataListKind) & services::kLandscapeBit, 0);
  EXPECT_GT(services::PrintEngine().pageWidth, services::PrintEngine().pageHeight);
  services::ReleasePrinter();
  ASSERT_NE(SetUpKind(kListKind, 60), 0);
  EXPECT_EQ(services::ReportKindSettings(kListKind) & services::kLandscapeBit, 0);
  services::ReleasePrinter();

  // The second round reads how the dialogs opened. The landscape kind is shown first on purpose:
  // the list that follows has to open upright even though the last job was landscape.
  platform::driver::ClearShownChoosers();
  ASSERT_NE(SetUpKind(kDataListKind, 60, 10, true), 0);
  ASSERT_NE(SetUpKind(kListKind, 60), 0);
  const auto printers = Shown(platform::ChooserKind::PrintSetup);
  ASSERT_EQ(printers.size(), 2u);
  EXPECT_TRUE(printers[0].landscape);
  EXPECT_FALSE(printers[1].landscape);
}

// One answer is scripted here instead of using `SetUpKind`, which would also queue an answer for
// the printer dialog that must not appear.
TEST_F(PrintEngineTest, DefaultsSkipThePrinterDialogButNotTheFontDialog) {
  services::PrintEngine().requestFlags = services::kRequestDefaults;
  ScriptChooserAnswers({AnswerPrintFont(10)});
  services::PrintEngine().requiredCharsPerLine = 60;
  ASSERT_NE(services::SetUpPrinter(main_, kListKind, 1), 0);
  EXPECT_TRUE(Shown(platform::ChooserKind::PrintSetup).empty());
  EXPECT_EQ(Shown(platform::ChooserKind::Font).size(), 1u);
}

TEST_F(PrintEngineTest, SeveralFontsTakeTheCategoriesThatNameAFont) {
  // A category font is kept in two places: the face name in its record and the points in a table
  // of 16-bit values. The factor 2 steps over that table, so category 1 lies two bytes after its
  // start.
  const auto setCategory = [](int category, const char* face, int points) {
    platform::SetFontFaceName(services::CategoryFontRecord(category), face);
    services::WriteU16(services::PrintFontBlock().data() + services::kCategorySizesOffset + 2 * category,
                       static_cast<std::uint16_t>(points));
  };
  setCategory(services::kCategoryTitle, "Liberation Serif", 24);
  setCategory(services::kCategoryFootnotes, "Liberation Sans", 6);
  setCategory(1, "Liberation Serif", 24);  // subjects: not shown by this report
  services::PrintJob& job = services::PrintEngine();
  // The flag has to be set before the set-up, where the category fonts and their line heights are
  // made. It is cleared afterwards because the fixture does not do so.
  job.severalFonts = 1;
  ASSERT_NE(SetUpKind(kListKind, 60, 10), 0);
  job.severalFonts = 0;
  // The title has 24 points, the report 10 and the footnotes 6, so the line heights have to fall
  // in that order.
  EXPECT_GT(job.titleLineHeight, job.lineHeight);
  EXPECT_LT(job.footnoteLineHeight, job.lineHeight);
  EXPECT_EQ(job.dateLineHeight, job.lineHeight) << "a category without a font prints in the report's";
  // Category 1 names a font, yet this report has no use for it, so the set-up leaves the report's
  // own font in its place.
  EXPECT_TRUE(job.categoryFonts[1] == job.bodyFont);
  EXPECT_FALSE(job.categoryFonts[services::kCategoryTitle] == job.bodyFont);
}

TEST_F(PrintEngineTest, WithoutPrintersTheSetUpSaysSoAndHoldsNothing) {
  // The fixture removes the printer again at the end, so the removal has to bear being called
  // twice. On a machine with printers of its own the set-up would find one, and the test is
  // skipped.
  platform::driver::RemoveTestPrinter();
  if (!platform::PrinterNames().empty()) GTEST_SKIP() << "this machine has printers";
  services::PrintEngine().requiredCharsPerLine = 60;
  EXPECT_EQ(services::SetUpPrinter(main_, kListKind, 1), 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"No se ha encontrado ninguna impresora instalada"}));
  // A failed set-up leaves both pointers null, so there is neither a job nor a page for later code
  // to draw on or to release.
  EXPECT_EQ(services::PrintEngine().job, nullptr);
  EXPECT_EQ(services::PrintEngine().page, nullptr);

  // "Impr. defecto" asked for no dialog: no printer dialog instead of the default printer.
  platform::driver::ClearShownMessageBoxes();
  services::PrintEngine().requestFlags = services::kRequestDefaults;
  EXPECT_EQ(services::SetUpPrinter(main_, kListKind, 1), 0);
  // The list of dialogs was last cleared by the fixture, so this covers both attempts: neither a
  // printer nor a font dialog came up in the first one either.
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"No se ha encontrado ninguna impresora instalada"}));
}

TEST_F(PrintEngineTest, TheHeaderAndFooterOfAListOnTwoPages) {
  // The byte A0 separates the lines of the name. The literal is cut after each one because a hex
  // escape takes every hex digit that follows, and the C of "Calle" would become part of the
  // number.
  services::SetCentreName("Colegio\xA0" "Calle Mayor\xA0" "Villanueva\xA0" "Provincia");
  services::pref::SetByte(services::pref::kHeaderOptions, services::pref::kHeaderCentreName);
  services::pref::SetByte(services::pref::kPrintDateOptions, services::pref::kPrintDateBit);
  const std::string right = "Jefatura";
  // The text is copied without a closing zero. The fixture filled the preferences with zeros, so
  // the byte after it already ends the string.
  std::copy(right.begin(), right.end(), services::ShellState().preferences.begin() + services::pref::kRightFooter);
  services::PrintJob& job = services::PrintEngine();
  // The title has to be there before the set-up, which reserves its two lines on the first page,
  // as the check of `linePosition` right after it shows.
  job.title = "Listado de aulas";
  ASSERT_NE(SetUpKind(kListKind, 60), 0);
  const int lh = job.lineHeight;
  EXPECT_EQ(job.linePosition, 2 * lh) << "the title's two lines";
  // Starting the job also opens page 1, so the first row can be printed without asking for a page.
  ASSERT_TRUE(services::StartPrintJob(main_, "Listado de aulas"));
  EXPECT_EQ(platform::ItemText(job.progress, 1000), "1") << "the progress dialog shows page 1 while it prints";
  EXPECT_EQ(services::PrintListingLine("Aula 1", 0), 0);
  const int headerHeight = job.headerHeight;
  // This closes page 1 with the footer given and opens page 2. `EndPrintPage` below closes the
  // last page without opening another, which is why two pages are recorded.
  ASSERT_EQ(services::NewPrintPage(services::kFooterNumbered), 0);
  EXPECT_EQ(job.linePosition, 0) << "later pages have no title";
  EXPECT_EQ(services::PrintListingLine("Aula 2", 0), 0);
  EXPECT_EQ(services::EndPrintPage(services::kFooterNumbered), 0);
  services::EndPrintJob(main_);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(fs::exists(pdf_));

  const auto& pages = PrintedPages();
  ASSERT_EQ(pages.size(), 2u);
  // The separators of the name reach the page as line breaks, and the name is drawn as one text,
  // so it has to be looked up whole.
  const auto* centre = Find(pages[0], "Colegio\nCalle Mayor\nVillanueva\nProvincia");
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->rect.Height(), 3 * lh) << "four lines measured, three drawn";
  const auto* title = Find(pages[0], "Listado de aulas");
  ASSERT_NE(title, nullptr);
  // The title lies directly under the header, in a rectangle as wide as the page.
  EXPECT_EQ(title->rect.top, headerHeight);
  EXPECT_EQ(title->rect.left, 0);
  EXPECT_EQ(title->rect.right, job.pageWidth);
  const auto* first = Find(pages[0], "Aula 1");
  ASSERT_NE(first, nullptr);
  // On page 1 the row comes after the header and the two title lines. On page 2 there is no title,
  // so its row stands right at the header's height.
  EXPECT_EQ(first->rect.top, headerHeight + 2 * lh);
  EXPECT_EQ(Find(pages[1], "Listado de aulas"), nullptr);
  const auto* second = Find(pages[1], "Aula 2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->rect.top, headerHeight);
  const auto* date = Find(pages[0], "5/3/2024-9:7");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->rect.left, 0);
  const auto* footer = Find(pages[0], right);
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->rect.right, job.pageWidth);
  // The right footer has the right half of the page, and the date starts at the left edge, so each
  // has its own side.
  EXPECT_EQ(footer->rect.left, job.pageWidth / 2);
  const auto* number = Find(pages[1], "2");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->rect.left, 0);
  EXPECT_EQ(number->rect.right, job.pageWidth);
  // The page number has the whole width, two lines above the lower edge of the page.
  EXPECT_EQ(number->rect.top, job.pageHeight - 2 * lh);

  // One line less of the name: the header is one name line lower.
  services::SetCentreName("Colegio\xA0" "Calle Mayor\xA0" "Villanueva");
  int shorter = 0;
  // The measurement uses the fonts of the printer still held, so it has to come before the release
  // in the fixture. The difference is given as a range because a line of the name need not be as
  // high as a line of the report.
  services::MeasurePageHeader(shorter);
  EXPECT_GT(headerHeight, shorter);
  EXPECT_LE(headerHeight - shorter, lh);
}

// The footer mode belongs to the page being closed, not to the one that opens. Page 1 closes with
// mode 0 and gets the date without a number, page 2 gets neither, and page 3 gets its number.
TEST_F(PrintEngineTest, FooterModesAndAnEmptyTitle) {
  services::pref::SetByte(services::pref::kPrintDateOptions, services::pref::kPrintDateBit);
  ASSERT_NE(SetUpKind(kListKind, 60), 0);
  EXPECT_EQ(services::PrintEngine().linePosition, 0) << "no title: the rows start under the header";
  ASSERT_TRUE(services::StartPrintJob(main_, "Pies"));
  ASSERT_EQ(services::NewPrintPage(0), 0);
  ASSERT_EQ(services::NewPrintPage(services::kFooterNoDate), 0);
  EXPECT_EQ(services::EndPrintPage(services::kFooterNumbered), 0);
  services::EndPrintJob(main_);
  const auto& pages = PrintedPages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Find(pages[0], "1"), nullptr);
  EXPECT_NE(Find(pages[0], "5/3/2024-9:7"), nullptr);
  EXPECT_EQ(Find(pages[1], "2"), nullptr);
  EXPECT_EQ(Find(pages[1], "5/3/2024-9:7"), nullptr);
  EXPECT_NE(Find(pages[2], "3"), nullptr);
}

TEST_F(PrintEngineTest, EscapeDuringTheSecondPageCancelsTheJob) {
  ASSERT_NE(SetUpKind(kListKind, 60), 0);
  ASSERT_TRUE(services::StartPrintJob(main_, "Cancelada"));
  // The main window is disabled while the job runs, so the user reaches the progress dialog and
  // nothing behind it.
  EXPECT_FALSE(platform::WindowEnabled(main_));
  ASSERT_EQ(services::NewPrintPage(services::kFooterNumbered), 0);
  // The key is only queued here. It takes effect while the page is being ended, and the result
  // other than 0 tells the caller to stop printing.
  platform::driver::QueueKey(services::PrintEngine().progress, platform::key::kEscape);
  EXPECT_NE(services::EndPrintPage(services::kFooterNumbered), 0);
  // A cancelled job still has to be ended: after this call the message has been shown, the main
  // window is enabled again, the stop flag is clear for the next print and the progress window is
  // gone.
  services::EndPrintJob(main_);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Impresión cancelada por el usuario"}));
  EXPECT_FALSE(fs::exists(pdf_)) << "the document was dropped";
  EXPECT_TRUE(platform::WindowEnabled(main_));
  EXPECT_EQ(services::ShellState().stopFlag, 0);
  EXPECT_EQ(services::PrintEngine().progress, platform::kNoWindow);
}

TEST_F(PrintEngineTest, SpoolerErrorsAtTheSecondPage) {
  struct Case {
    int result;
    const char* message;
  };
  // The two known codes have their own messages. The value -7 stands for a failure without one and
  // gets the general text.
  for (const Case c : {Case{platform::kPageOutOfDisk, "No hay espacio en el disco"},
                       Case{platform::kPageOutOfMemory, "Falta memoria"}, Case{-7, "No se pudo imprimir"}}) {
    platform::driver::ClearShownMessageBoxes();
    ASSERT_NE(SetUpKind(kListKind, 60), 0);
    // The first page is accepted and the second is refused, so the error appears when page 2 is
    // closed, at the second `NewPrintPage`.
    platform::driver::ScriptPageResults({platform::kPageDone, c.result});
    ASSERT_TRUE(services::StartPrintJob(main_, "Disco"));
    ASSERT_EQ(services::NewPrintPage(services::kFooterNumbered), 0);
    EXPECT_NE(services::NewPrintPage(services::kFooterNumbered), 0);
    services::EndPrintJob(main_);
    services::ReleasePrinter();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{c.message})) << c.result;
    // The result is back at 1 after the job, so the refusal of one case does not carry over into
    // the next.
    EXPECT_EQ(services::PrintEngine().lastPageResult, 1);
  }
}

// A PDF whose bytes the disk refuses, one write of them or the first,
// leaves the file chosen as it was (or none, when there was none) and no
// temporary beside it, and says so; a print with no fault replaces it.
TEST_F(PrintEngineTest, APdfTheDiskRefusesKeepsTheOldFile) {
  // The PDF has a folder of its own, so counting the entries in it later shows whether a temporary
  // file was left behind.
  const fs::path folder = fs::temp_directory_path() / ("vako_pdf_faults_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path chosen = folder / "aulas.pdf";
  // The old text also begins like a PDF. The start alone would not show that the file was
  // replaced, so the test also compares the whole contents.
  const std::string old = "%PDF-1.4 el listado de ayer\n";
  const auto contents = [&] {
    std::ifstream in(chosen, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  services::PrintJob& job = services::PrintEngine();
  // Two pages; the operations from the start of the job are counted, and the
  // one numbered `failing` fails.
  const auto print = [&](int failing) {
    platform::driver::ClearShownMessageBoxes();
    // Printing to a file shows no printer dialog, so only the font dialog is answered.
    job.toPdf = true;
    job.pdfFile = chosen;
    ScriptChooserAnswers({AnswerPrintFont(10)});
    job.requiredCharsPerLine = 60;
    // A failed ASSERT inside this lambda leaves the lambda and not the test.
    ASSERT_NE(services::SetUpPrinter(main_, kListKind, 1), 0);
    // The fault is armed after the set-up, so its operations do not count. With 0 no fault is
    // injected, but the operations are still counted.
    platform::driver::InjectFileFault(failing > 0 ? platform::driver::FileFault::Fail : platform::driver::FileFault::None, failing);
    ASSERT_TRUE(services::StartPrintJob(main_, "Aulas"));
    // The rows and pages report success even when a write is to fail. The error comes out as a
    // message once the job has been ended.
    EXPECT_EQ(services::PrintListingLine("Aula 1", 0), 0);
    EXPECT_EQ(services::NewPrintPage(services::kFooterNumbered), 0);
    EXPECT_EQ(services::PrintListingLine("Aula 2", 0), 0);
    EXPECT_EQ(services::EndPrintPage(services::kFooterNumbered), 0);
    services::EndPrintJob(main_);
    services::ReleasePrinter();
  };
  // The file operations of a whole print: opening the temporary, its
  // writes, then its sync and its rename.
  std::ofstream(chosen, std::ios::binary) << old;
  print(0);
  const int operations = platform::driver::CountedFileOperations();
  platform::driver::ClearFileFault();
  // More than 10 operations make `operations / 2` at least 5, so the two writes chosen below
  // differ and the second falls well inside the job.
  ASSERT_GT(operations, 10);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(contents().starts_with("%PDF-")) << "the print replaced the old file";
  EXPECT_NE(contents(), old);

  const std::string message = "Error al escribir en el archivo\n" + chosen.string();
  for (const bool existed : {true, false}) {
    // Operation 1 opens the temporary, so 2 is its first write, and half of the count lies among
    // the later ones.
    for (const int write : {2, operations / 2}) {
      SCOPED_TRACE(std::string(existed ? "over the old file, " : "a new file, ") + "write " + std::to_string(write));
      // Each round builds its starting state again, with or without an old file, so it does not
      // depend on how the round before ended.
      fs::remove(chosen);
      if (existed) std::ofstream(chosen, std::ios::binary) << old;
      print(write);
      platform::driver::ClearFileFault();
      EXPECT_EQ(Boxes(), std::vector<std::string>{message});
      EXPECT_EQ(fs::exists(chosen), existed);
      if (existed) {
        EXPECT_EQ(contents(), old);
      }
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), existed ? 1 : 0) << "no temporary stays";
    }
  }
  job.toPdf = false;
  // The fixture resets `toPdf` but not the path, which would otherwise stay in the shared job and
  // name a file in a deleted folder.
  job.pdfFile.clear();
  fs::remove_all(folder);
}

TEST_F(PrintEngineTest, TheLogoBesideTheSettingsIsDrawnAtItsHeight) {
  const fs::path logo = platform::ProgramFolder() / services::kLogoFileName;
  // The bitmap is twice as wide as it is high, so a logo height of 200 has to give a width of 400.
  ASSERT_TRUE(platform::Bitmap(40, 20, 0x0000FF).SaveBmp(logo));
  services::SetCentreName("Colegio");
  // Prints one whole page with the given logo height and returns the height of the header. The
  // checks inside are EXPECT because an ASSERT cannot leave a function that returns a value.
  const auto headerWith = [this](int logoHeight) {
    services::pref::SetByte(services::pref::kHeaderOptions, services::pref::kHeaderCentreName | services::pref::kHeaderLogo);
    services::pref::SetInt16(services::pref::kLogoHeight, logoHeight);
    // The width starts at 0 in each print, so the 400 found later must have been worked out from
    // the bitmap.
    services::pref::SetInt16(services::pref::kLogoWidth, 0);
    EXPECT_NE(SetUpKind(kListKind, 60), 0);
    // The header height is read right after the set-up, which has already measured the logo, and
    // before the printer is released.
    const int header = services::PrintEngine().headerHeight;
    EXPECT_TRUE(services::StartPrintJob(main_, "Logo"));
    services::EndPrintPage(services::kFooterNumbered);
    services::EndPrintJob(main_);
    services::ReleasePrinter();
    return header;
  };
  const int withLogo = headerWith(200);
  ASSERT_EQ(PrintedPages().size(), 1u);
  ASSERT_EQ(PrintedPages()[0].bitmaps.size(), 1u);
  // The preference counts tenths of a millimetre and an inch has 254 of them: 600 × 200 / 254
  // gives 472 dots. The check allows 2 dots for rounding.
  const int twentyMm = 600 * 200 / 254;  // 20 mm at 600 dots per inch
  EXPECT_NEAR(PrintedPages()[0].bitmaps[0].Height(), twentyMm, 2);
  EXPECT_EQ(services::pref::Int16(services::pref::kLogoWidth), 400) << "the width follows the bitmap's shape";

  // The logo option is on and the file exists, but height 0 turns the logo off. The recorded pages
  // add up over the jobs, so this print is at index 1 and the next at index 2.
  const int noHeight = headerWith(0);
  EXPECT_TRUE(PrintedPages()[1].bitmaps.empty());
  EXPECT_LT(noHeight, withLogo);
  { std::ofstream(logo, std::ios::binary) << "no es un mapa de bits"; }
  // The block above closes its stream at the brace, so the broken file is complete on disk before
  // the set-up tries to read it.
  EXPECT_EQ(headerWith(200), noHeight) << "an unreadable logo leaves the header as without one";
  EXPECT_TRUE(PrintedPages()[2].bitmaps.empty());
  // The file lies in the program folder, where later tests with the logo option would find it.
  fs::remove(logo);
}

TEST_F(PrintEngineTest, APreviewIsAPdfOpenedInTheViewer) {
  platform::driver::ClearBrowserRequests();
  services::PrintJob& job = services::PrintEngine();
  // The preview flag makes the job write a PDF for the viewer. The fixture does not clear it, so
  // the test does so after the job.
  job.preview = 1;
  ScriptChooserAnswers({AnswerPrintFont(10)});
  job.requiredCharsPerLine = 60;
  ASSERT_NE(services::SetUpPrinter(main_, kListKind, 1), 0);
  EXPECT_TRUE(Shown(platform::ChooserKind::PrintSetup).empty()) << "a preview needs no printer";
  ASSERT_TRUE(services::StartPrintJob(main_, "Aulas"));
  EXPECT_EQ(platform::DialogCaption(job.progress), "Vista previa de Aulas");
  EXPECT_EQ(platform::ItemText(job.progress, 102), "Número de página");
  EXPECT_EQ(services::EndPrintPage(services::kFooterNumbered), 0);
  services::EndPrintJob(main_);
  job.preview = 0;
  ASSERT_EQ(platform::driver::BrowserRequests().size(), 1u);
  const fs::path shown = platform::driver::BrowserRequests()[0];
  EXPECT_EQ(shown.extension(), ".pdf");
  EXPECT_GT(fs::file_size(shown), 0u);
  EXPECT_FALSE(fs::exists(pdf_)) << "nothing went to the printer";
  // The whole folder around the preview is deleted, so the preview has to be written into a folder
  // made for it alone.
  fs::remove_all(shown.parent_path());
}

}  // namespace
