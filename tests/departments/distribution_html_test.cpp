// The department print written as an HTML page: a page per department the
// print lists, the hours variant without teachers, the notes' lines, and
// "Salida HTML" of the print's dialog.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "departments/department_print.h"
#include "departments/departments.h"
#include "departments/distribution_html.h"
#include "departments/distribution_parts.h"
#include "distribution_school.h"
#include "model/model.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/test_paths.h"

namespace departmentstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kHtmlButton = 996;

class DistributionHtmlTest : public DistributionWindowTest {
 protected:
  void SetUp() override {
    DistributionWindowTest::SetUp();
    print::RegisterHtmlOutputs();
    departments::RegisterDistributionHtml();
    print::HtmlOutput().fontColourChoice = print::kFontColourNone;
    services::pref::SetByte(departments::kPrefPrintBits, departments::kDepartmentNotesBit);
    departments::DepartmentPrint().kept.clear();
    departments::DepartmentPrint().scratch = &departments::DepartmentPrint().ownScratch;
    departments::PrepareDistributionData(departments::DepartmentPrint().ownScratch);
    Hours(false);
    // The page's heading: the title the title dialog leaves by default.
    services::PrintEngine().title = services::LoadResString(departments::kStrDepartmentPrintTitle);
  }
  void TearDown() override {
    services::PrintEngine().title.clear();
    departments::ReleaseDistributionPrintTables();
    print::HtmlOutput() = print::HtmlOutputSettings();
    DistributionWindowTest::TearDown();
  }
  static void Hours(bool on) {
    std::uint32_t& flags = services::ShellState().programFlags;
    flags = on ? flags | departments::kHoursPrintFlag : flags & ~departments::kHoursPrintFlag;
  }
  // The document over the rows.
  static std::string Document(std::vector<std::int16_t> rows) {
    departments::DepartmentPrint().rows = std::move(rows);
    print::HtmlBytes out;
    departments::WriteHtmlDistributionDocument(out);
    return std::string(out.begin(), out.end());
  }
  static int CountOf(const std::string& text, const std::string& piece) {
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
  }
};

// One listed department is one page without separator; a department whose
// heading row is not listed has no page; the page holds its level, its
// subjects, its total, its teachers and their total, and the heading note.
TEST_F(DistributionHtmlTest, OnePageForEachListedDepartment) {
  const std::vector<std::int16_t> maths = {600, 512, 513, 700, static_cast<std::int16_t>(s_.ana), 800};
  std::vector<std::int16_t> rows = maths;
  rows.push_back(static_cast<std::int16_t>(s_.eva));  // a row of department 1 without its heading
  const std::string page = Document(rows);
  EXPECT_EQ(CountOf(page, "<hr"), 0);
  EXPECT_NE(page.find("Jefe: Ana"), std::string::npos);
  EXPECT_EQ(page.find("EVA"), std::string::npos);
  std::ifstream golden(std::filesystem::path(test_paths::DistributionGolden()) / "reparto.htm", std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  if (page != expected) {
    std::ofstream(std::filesystem::temp_directory_path() / "vako_reparto.htm", std::ios::binary) << page;
    ADD_FAILURE() << "differs from the golden page; written to the temporary folder";
  }
  rows = maths;
  rows.insert(rows.end(), {601, 512, 701, static_cast<std::int16_t>(s_.eva), 801});
  EXPECT_EQ(CountOf(Document(rows), "<hr"), 1) << "two pages";
}

// The hours variant leaves out the teachers and their total, and a page ends
// after the department's total.
TEST_F(DistributionHtmlTest, TheHoursVariantLeavesOutTheTeachers) {
  Hours(true);
  const std::string page = Document({600, 512, 700, static_cast<std::int16_t>(s_.ana), 800});
  EXPECT_EQ(page.find("ANA"), std::string::npos);
  EXPECT_NE(page.find("MAT"), std::string::npos);
}

// A note of two lines separated by CR LF gives one "<br>" between them.
TEST_F(DistributionHtmlTest, NoteLinesAreJoinedByOneBreak) {
  print::HtmlBytes out;
  print::WriteHtmlTextLines(out, "uno\r\ndos <3");
  EXPECT_EQ(std::string(out.begin(), out.end()), "uno<br>dos &lt;3");
}

// "Salida HTML" of the print's dialog writes the page the file dialog
// names and says it is done; under a teacher, the copies of each subject
// stand at the left of their cell.
TEST_F(DistributionHtmlTest, TheDialogsHtmlButtonWritesThePage) {
  const std::filesystem::path page =
      std::filesystem::temp_directory_path() / ("vako_reparto_" + std::to_string(::getpid())) / "reparto.htm";
  std::filesystem::create_directories(page.parent_path());
  OnDialog("PideImpReparto", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(kHtmlButton));
    d.Click(kHtmlButton);
  });
  OnDialog("TituloHtml", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(page)});
  platform::driver::ClearShownMessageBoxes();
  departments::PrintDistributionCommand();
  std::ifstream in(page, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Jefe: Ana"), std::string::npos);
  EXPECT_NE(text.find("MAT                                </font></td>\r\n<td width=35 align=\"left\">2</td>"),
            std::string::npos);
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, "Terminado correctamente");
  std::filesystem::remove_all(page.parent_path());
}

}  // namespace
}  // namespace departmentstest
