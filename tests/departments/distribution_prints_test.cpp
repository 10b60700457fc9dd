// The prints of the distribution window's panes: the department totals,
// the grid with its cells wrapped under the page width, and the wrapped
// printing of notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "departments/distribution_parts.h"
#include "departments/distribution_print_lines.h"
#include "distribution_school.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "services/print_service.h"
#include "tests/fixtures/school_builder.h"

namespace departmentstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::DrawingRecord;
using platform::driver::OnDialog;

class DistributionPrintsTest : public DistributionPrintingTest {
 protected:
  // The pages a window command printed after the title and the printer.
  std::vector<DrawingRecord> PrintCommand(int id) {
    // The answers are registered before the command is sent, because the title, printer and font
    // dialogs run while the command is being handled. Registering them on each call lets one test
    // print several times.
    OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(10)});
    // The command runs inside PagesOf, so pages left by an earlier print of the same test are not
    // returned again.
    return PagesOf([this, id] { Command(id); });
  }
};

// Command 2540 prints the totals. The two texts drawn right after "Total: " are the hours given
// out and the difference from the teachers' stated hours; with no department chosen the line is
// still there and both are 0.
TEST_F(DistributionPrintsTest, TheTotalsPrintEndsWithItsTotalLineAlsoWithNoDepartmentChosen) {
  ASSERT_TRUE(Open());
  std::vector<std::string> texts = Texts(PrintCommand(2540));
  ASSERT_GE(texts.size(), 3u);
  const auto total = std::find(texts.begin(), texts.end(), "Total: ");
  ASSERT_NE(total, texts.end());
  EXPECT_EQ(std::vector<std::string>(total + 1, total + 3), (std::vector<std::string>{"0", "0"}));
  // Choices add up, so the second print covers departments 0 and 2. Maths gives out three copies
  // of MAT at 3 hours and one of ALG at 4, 9 + 4 = 13; one CIE of 3 hours makes 16, and the
  // differences -5 and +3 make -2.
  ChooseDepartment(0);
  ChooseDepartment(2);
  texts = Texts(PrintCommand(2540));
  // Maths 13 hours against 18 stated (-5), science 3 hours and nobody (+3).
  const auto sum = std::find(texts.begin(), texts.end(), "Total: ");
  ASSERT_NE(sum, texts.end());
  EXPECT_EQ(std::vector<std::string>(sum + 1, sum + 3), (std::vector<std::string>{"16", "-2"}));
}

// A heading prints its number and code in the first column and the whole
// department name after it, for one-digit and two-digit numbers alike.
TEST_F(DistributionPrintsTest, AHeadingPrintsNumberAndCodeThenTheWholeName) {
  // The printed number is the department's index plus one: 0 gives "1)" and 9 gives "10)", the
  // two-digit case. The label holds code and name in one string, while the print draws them as
  // separate texts.
  NameDistributionDepartment(9, "HIS  Historia");
  SetPairs({{model::MakeOwnerWord(0, 0), s_.maths}, {model::MakeOwnerWord(0, 9), s_.maths}});
  // The new pairs no longer give Ana maths, so the note kept under that teacher and subject is
  // removed with them.
  model::DeleteNoteByKey(s_.ana, s_.maths);
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  ChooseDepartment(9);
  const std::vector<std::string> texts = Texts(PrintCommand(2541));
  for (const char* piece : {"1) MAT  :", "Matematicas", "10) HIS  :", "Historia"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), piece), texts.end()) << piece;
  }
}

// Six one-hour subjects without a teacher give department 0 a row of six cells. At 7 characters a
// cell all six are printed, with 2 to 6 rules; at 60 characters no cell is printed and exactly one
// rule is drawn.
TEST_F(DistributionPrintsTest, GridCellsWrapUnderTheRuleAndACellNoLineHoldsEndsTheRow) {
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < 6; ++i) {
    const int s = fixtures::AddSubject("S" + std::to_string(i), {1});
    // Byte 162 of a subject record holds its department, the same byte the school's builder
    // writes.
    model::SubjectRecord(s)[162] = 0;
    pairs.push_back({model::MakeOwnerWord(0, 0), s});
  }
  SetPairs(pairs);
  model::DeleteNoteByKey(s_.ana, s_.maths);
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  struct Case {
    int widthChars;
    std::size_t cells;
    std::size_t leastRules;
    std::size_t mostRules;
  };
  // Narrow cells go on over further lines, each begun by the rule; cells
  // wider than an empty line end the row at once.
  for (const Case& c : {Case{7, 6, 2, 6}, Case{60, 0, 1, 1}}) {
    // The column width is kept in pixels, so the characters are multiplied by the width of one. It
    // is set before the print, which takes its cell width from it.
    departments::SetListColumnWidth(departments::kDepartmentGrid, c.widthChars * departments::CharWidth());
    const std::vector<DrawingRecord> pages = PrintCommand(2541);
    const std::vector<std::string> texts = Texts(pages);
    // Requiring a digit from 0 to 5 after the S counts the six subjects and passes over other
    // texts that begin with S.
    const auto cells = std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("S", 0) == 0 && t.size() > 1 && t[1] >= '0' && t[1] <= '5'; });
    EXPECT_EQ(static_cast<std::size_t>(cells), c.cells) << c.widthChars;
    std::size_t rules = 0;
    for (const auto& page : pages) rules += page.lines.size();
    EXPECT_GE(rules, c.leastRules) << c.widthChars;
    EXPECT_LE(rules, c.mostRules) << c.widthChars;
  }
}

// The printing steps are called directly, without a window command, so their order is the test's
// own: title dialog, printer setup, job, and release once the pages are collected.
TEST_F(DistributionPrintsTest, WrappedNotesHangUnderTheirPrefixKeepBreaksAndSkipLeadingBlanks) {
  ASSERT_TRUE(Open());
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(10)});
  ASSERT_NE(services::RunPrintTitleDialog(main_, 4252, 1), 0);
  ASSERT_TRUE(departments::SetUpDistributionPrinter(main_, 60, 1, true));
  const std::vector<DrawingRecord> pages = PagesOf([this] {
    departments::RunDistributionJob(main_, "notas", 0, false, [] {
      // The prefix "PREFIJO:    " is 8 characters and 4 blanks, hence 12. The second note is
      // reached when the first call returns false, so finding all four texts also shows that
      // "corta" did not end the job.
      return departments::PrintWrappedText("corta", 12) || departments::PrintWrappedText("PREFIJO:    uno\r\ndos", 12);
    });
  });
  services::ReleasePrinter();
  ASSERT_EQ(pages.size(), 1u);
  const DrawingRecord& page = pages[0];
  std::vector<platform::driver::DrawnText> body;
  // Other texts on the page, such as its title, are left out; the four kept stay in drawing order,
  // which the indexes below rely on.
  for (const auto& t : page.texts) {
    if (t.text == "corta" || t.text == "PREFIJO:    " || t.text == "uno" || t.text == "dos") body.push_back(t);
  }
  ASSERT_EQ(body.size(), 4u);
  const int margin = body[0].rect.left;
  EXPECT_EQ(body[1].rect.left, margin) << "the prefix at the margin";
  EXPECT_GT(body[2].rect.left, margin) << "the text beside its prefix";
  EXPECT_EQ(body[2].rect.top, body[1].rect.top);
  EXPECT_EQ(body[3].rect.left, body[2].rect.left) << "the next line hangs under the text";
  EXPECT_GT(body[3].rect.top, body[2].rect.top);
}

}  // namespace
}  // namespace departmentstest
