/*
 * Prints small documents to PDF files and checks the job's states, the page measurements and what
 * is left on disk. A job goes through Start, then BeginPage, drawing and EndPage for each page,
 * then End. Only End puts the document at its final name: a job that is aborted or destroyed
 * leaves that name as it was. Pages are counted in the finished file's bytes, independently of the
 * job's own count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "platform/print.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Counts page objects by searching the raw bytes. The [^s] keeps out /Type /Pages, the node that
// groups the pages, which would otherwise add one. A missing file gives 0.
int PdfPageCount(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string pdf = s.str();
  const std::regex page(R"(/Type\s*/Page[^s])");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

fs::path TempPdf(const char* name) { return fs::path(::testing::TempDir()) / name; }

TEST(Print, TwoPagesGoIntoAPdfFile) {
  const fs::path pdf = TempPdf("vako_two_pages.pdf");
  // Removes an earlier run's file, so the pages counted can only come from this job.
  fs::remove(pdf);
  PrintJob job;
  ASSERT_TRUE(job.Start("Horario de grupos", pdf));
  const PageMetrics m = job.Metrics();
  EXPECT_EQ(m.dpiX, 600);
  // 210 / 25.4 * 600 is 4960.6 and 297 / 25.4 * 600 is 7015.7; the tolerance of four pixels covers
  // rounding of the paper size.
  EXPECT_NEAR(m.physicalWidth, 4961, 4);  // A4: 210 x 297 mm at 600 dpi
  EXPECT_NEAR(m.physicalHeight, 7016, 4);
  EXPECT_LE(m.widthPixels, m.physicalWidth);
  EXPECT_NEAR(m.widthMm, m.widthPixels * 25.4 / 600, 1);
  EXPECT_LE(m.offsetX + m.widthPixels, m.physicalWidth);
  for (const char* text : {"Lunes", "Martes"}) {
    ASSERT_EQ(job.BeginPage(), kPageDone);
    Canvas& page = job.Page();
    EXPECT_EQ(page.Dpi().width, 600);
    page.SelectFont(FontFromRecord(StockFontRecord(StockFont::Fixed)));
    page.TextOut(100, 100, text);
    page.Rectangle({50, 50, m.widthPixels - 50, m.heightPixels - 50});
    EXPECT_EQ(job.EndPage(), kPageDone);
  }
  EXPECT_EQ(job.PagesPrinted(), 2);
  EXPECT_TRUE(job.End());
  EXPECT_FALSE(job.Started());
  EXPECT_EQ(PdfPageCount(pdf), 2);
  fs::remove(pdf);
}

TEST(Print, AnAbortedDocumentLeavesNoFile) {
  const fs::path aborted = TempPdf("vako_aborted.pdf");
  const fs::path dropped = TempPdf("vako_dropped.pdf");
  {
    PrintJob job;
    ASSERT_TRUE(job.Start("x", aborted));
    job.BeginPage();
    job.Page().TextOut(0, 0, "x");
    job.Abort();
    EXPECT_FALSE(job.Started());
    // After an abort there is no document to finish, so End reports failure and must not bring the
    // file back.
    EXPECT_FALSE(job.End());
  }
  {
    PrintJob job;
    ASSERT_TRUE(job.Start("x", dropped));
    job.BeginPage();
  }  // destroyed without End
  EXPECT_FALSE(fs::exists(aborted));
  EXPECT_FALSE(fs::exists(dropped));
}

// A print over an existing PDF that is stopped midway leaves the old file
// byte for byte; a finished one replaces a link planted at the name
// instead of writing through it.
TEST(Print, AStoppedPrintLeavesTheOldPdfAndALinkIsNotFollowed) {
  const fs::path pdf = TempPdf("vako_old.pdf");
  const std::string old = "%PDF-1.4 the old document";
  std::ofstream(pdf, std::ios::binary | std::ios::trunc) << old;
  // The first round aborts with the second page open, the second leaves that to the destructor.
  // One page is already complete in both, so the old file must survive finished output too.
  for (const bool destroyed : {false, true}) {
    PrintJob job;
    ASSERT_TRUE(job.Start("x", pdf));
    ASSERT_EQ(job.BeginPage(), kPageDone);
    job.Page().TextOut(0, 0, "x");
    job.EndPage();
    ASSERT_EQ(job.BeginPage(), kPageDone);
    if (!destroyed) job.Abort();
  }
  std::ifstream in(pdf, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
  // Looks through the folder for names that begin with the temporary pattern, since the rest of
  // such a name is not known here.
  EXPECT_TRUE(std::none_of(fs::directory_iterator(pdf.parent_path()), fs::directory_iterator(), [](const fs::directory_entry& e) {
    return e.path().filename().string().starts_with("vako_old.pdf.vako-tmp");
  })) << "no temporary file is left";

  const fs::path victim = TempPdf("vako_victim.txt");
  std::ofstream(victim, std::ios::binary | std::ios::trunc) << "keep";
  fs::remove(pdf);
  fs::create_symlink(victim, pdf);
  {
    PrintJob job;
    ASSERT_TRUE(job.Start("x", pdf));
    ASSERT_EQ(job.BeginPage(), kPageDone);
    job.EndPage();
    EXPECT_TRUE(job.End());
  }
  // Examines the name itself: following the link would describe the victim instead.
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(pdf)));
  // Nothing was drawn, yet a page begun and ended counts.
  EXPECT_EQ(PdfPageCount(pdf), 1);
  std::ifstream kept(victim, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
  fs::remove(pdf);
  fs::remove(victim);
}

TEST(Print, JobsThatCannotStartFailCleanly) {
  PrintJob job;
  EXPECT_FALSE(job.Start("x", "/no/such/folder/out.pdf"));
  EXPECT_FALSE(job.Started());
  // A page without a document cannot start; its canvas only measures.
  EXPECT_LT(job.BeginPage(), 0);
  EXPECT_TRUE(job.Page().IsQuery());
  EXPECT_LT(job.EndPage(), 0);
  EXPECT_FALSE(SetChosenPrinter("no such printer", true));
  EXPECT_FALSE(ChosenPrinterLandscape());
  // Holds only on a machine without printers. Start without a path then has nowhere to print and
  // fails.
  if (PrinterNames().empty()) {
    EXPECT_EQ(ChosenPrinterName(), "");
    EXPECT_EQ(ChosenPrinterMetrics().widthPixels, 0);
    EXPECT_FALSE(job.Start("x"));
  }
}

}  // namespace
}  // namespace platform
