// "Tutorías de grupos" and "Tutorías de profesores" of "Impresión de un
// horario...": the chosen elements with their tutors or tutored groups,
// principal ones first, in as many copies as asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/main_window.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/menus.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "print_fixture.h"
#include "tutorship_school.h"
#include "tutorships/tutorships.h"

namespace apptest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Prints tutorship lists and examines the recorded pages: which texts appear, in what order and
// where. PrintRow scripts the dialogs, runs the print command and returns the pages, which Texts
// and Body reduce to strings for comparing. The title and printer answers are not part of
// PrintRow, so a test queues them before each print it makes. The last test prints from the work
// window of groups instead, by its shortcut key.
constexpr int kPrintOneTimetable = 1008;
constexpr int kGroupTutorshipsRow = 16;
constexpr int kTeacherTutorshipsRow = 17;
constexpr int kTutorshipSelectionList = 200;
constexpr int kCopies = 2000;

class TutorshipPrintTest : public PrintedReportTest {
 protected:
  void SetUp() override {
    PrintedReportTest::SetUp();
    s = NewTutorshipSchool();
    app::UpdateMainMenuState();
  }
  void TearDown() override {
    // The print engine keeps the copies asked for, so a test that prints two would otherwise hand
    // that count to the next one.
    services::PrintEngine().copies = 1;
    PrintedReportTest::TearDown();
  }
  // Prints a row of the dialog for the elements given (every one when
  // empty), in the copies asked.
  std::vector<platform::driver::DrawingRecord> PrintRow(int row, std::vector<int> chosen = {}, int copies = 1) {
    // The row decides which kind of element the selection list holds, and so how the chosen
    // numbers turn into rows.
    const int kind = row == kGroupTutorshipsRow ? model::kGroups : model::kTeachers;
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});  // no sort
    // The selection dialog may come under either of two names, so both get the same handler. It
    // captures by copy because a handler that was not used can outlast this call and its
    // parameters.
    OnDialog("HazSelImpresion", [=](DialogDriver& d) { Choose(d, kind, chosen, copies); });
    OnDialog("HazSelImpresion1", [=](DialogDriver& d) { Choose(d, kind, chosen, copies); });
    // Button 1 starts the print, with the selection dialog answered on the way; button 2 then
    // closes this dialog, which is still open.
    OnDialog("ImprimeHorario", [row](DialogDriver& d) {
      d.ClickRow(200, row);
      d.Click(1);
      d.Click(2);
    });
    return PagesOf([] { app::DispatchCommand(kPrintOneTimetable); });
  }
  // The elements' rows follow the list's first row in display order.
  static void Choose(DialogDriver& d, int kind, const std::vector<int>& chosen, int copies) {
    const int rows = static_cast<int>(d.Rows(kTutorshipSelectionList).size());
    // The elements fill the end of the list, so whatever comes before them is skipped by counting
    // back. With 5 rows and 4 elements, the first element is at row 1.
    const int first = rows - model::ElementCountOfKind(kind);
    // An empty choice clicks each element row; the loop below then has nothing to do.
    if (chosen.empty()) {
      for (int r = first; r < rows; ++r) d.ClickRow(kTutorshipSelectionList, r);
    }
    // The list is in display order, not in order of element number, so the number is first turned
    // into its position.
    for (int element : chosen) d.ClickRow(kTutorshipSelectionList, first + model::OrderPositionOf(kind, element));
    d.SetText(kCopies, std::to_string(copies));
    d.Click(1);
  }
  static std::vector<std::string> Texts(const std::vector<platform::driver::DrawingRecord>& pages) {
    std::vector<std::string> texts;
    for (const auto& t : AllTexts(pages)) texts.push_back(t.text);
    return texts;
  }
  // The texts of the page from the first element name on, without the footer.
  static std::vector<std::string> Body(const std::vector<std::string>& texts, const std::string& first, std::size_t count) {
    const auto at = std::find(texts.begin(), texts.end(), first);
    // A missing name gives an empty list, so the comparison in the test fails instead of reading
    // past the end.
    if (at == texts.end()) return {};
    // The count is cut to what is left: with 20 texts, a match at index 15 and a count of 8, the
    // result has 5.
    return {at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, static_cast<std::size_t>(texts.end() - at)))};
  }

  TutorshipSchool s;
};

TEST_F(TutorshipPrintTest, GroupsWithTheirTutorsPrincipalFirst) {
  AcceptTitleAndPrinter(8);
  const auto pages = PrintRow(kGroupTutorshipsRow, {s.g1A, s.g1B, s.g2A, s.g2B});
  // Four groups at this font fit on one page, and the checks of position below compare places on
  // that page.
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> texts = Texts(pages);
  // Luis stands twice under 1B because he is both its tutor and its co-tutor. The eighth text, the
  // name of the next group, shows that nothing more follows under 1B.
  EXPECT_EQ(Body(texts, "Grupo 1A", 8), (std::vector<std::string>{"Grupo 1A", "Ana Alonso", "Eva Estévez", "Grupo 1B", "Luis Lara",
                                                                    "Pep Puig", "Luis Lara", "Grupo 2A"}));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Grupo 2B"), 0) << "a group without relations prints nothing";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Tutores de grupos"), 1);
  const auto all = AllTexts(pages);
  const auto group = std::find_if(all.begin(), all.end(), [](const auto& t) { return t.text == "Grupo 1A"; });
  const auto tutor = std::find_if(all.begin(), all.end(), [](const auto& t) { return t.text == "Ana Alonso"; });
  EXPECT_EQ(tutor->rect.top, group->rect.top) << "the first tutor on the group's line";
  // The name's box is 35 character widths wide and the tutor starts 37 widths from its left edge.
  // A box of 350 gives 37 * 350 / 35 = 370. Multiplying first avoids losing the fraction of a
  // width, and taking the width from the box spares the test from measuring the font.
  EXPECT_EQ(tutor->rect.left - group->rect.left, 37 * group->rect.Width() / 35);
}

TEST_F(TutorshipPrintTest, TeachersWithTheirGroupsOnlyTheChosenOnes) {
  AcceptTitleAndPrinter(8);
  const auto pages = PrintRow(kTeacherTutorshipsRow, {s.luis, s.eva});
  const std::vector<std::string> texts = Texts(pages);
  // Luis has 1B twice, once for each of his two roles there.
  EXPECT_EQ(Body(texts, "Luis Lara", 6),
            (std::vector<std::string>{"Luis Lara", "Grupo 1B", "Grupo 1B", "Eva Estévez", "Grupo 1A", "Grupo 2A"}));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ana Alonso"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Tutorías de profesores"), 1);
}

TEST_F(TutorshipPrintTest, TwoCopiesAreTwoCompleteNumberedSets) {
  AcceptTitleAndPrinter(8);
  // The single copy serves as the model for both sets of the second print.
  const auto one = Texts(PrintRow(kGroupTutorshipsRow, {s.g1A, s.g1B}));
  // The first print used up its answers, so the second needs its own.
  AcceptTitleAndPrinter(8);
  const auto pages = PrintRow(kGroupTutorshipsRow, {s.g1A, s.g1B}, 2);
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> first, second;
  for (const auto& t : pages[0].texts) first.push_back(t.text);
  for (const auto& t : pages[1].texts) second.push_back(t.text);
  // Whole pages are compared, title and footer included, so page numbering that ran on from set to
  // set would show as a difference.
  EXPECT_EQ(first, one);
  EXPECT_EQ(second, one) << "the second set has its title and its page 1 too";
}

TEST_F(TutorshipPrintTest, AFontTooLargeAsksForThePrinterAgain) {
  platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  const auto printer = [] { return platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false); };
  // Answers are taken in the order the program asks. Size 40 is refused, and the program then goes
  // back to the printer, not just to the font, so a second printer answer has to stand before size
  // 8.
  platform::driver::ScriptChooserAnswers({printer(), platform::driver::AnswerPrintFont(40), printer(), platform::driver::AnswerPrintFont(8)});
  const auto pages = PrintRow(kGroupTutorshipsRow, {s.g1A});
  EXPECT_EQ(pages.size(), 1u);
  const std::vector<std::string> boxes = Boxes();
  // Counted among all the boxes, because others may appear during the print. Exactly one means
  // that size 8 was accepted without a second notice.
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "La fuente elegida es demasiado grande"), 1);
}

TEST_F(TutorshipPrintTest, CancelledSelectionPrintsNothingAndFreesTheTables) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  // Button 2 cancels the selection. No title or printer answers are queued, since the command
  // should stop before it asks for them.
  OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(2); });
  OnDialog("HazSelImpresion1", [](DialogDriver& d) { d.Click(2); });
  OnDialog("ImprimeHorario", [](DialogDriver& d) {
    d.ClickRow(200, kGroupTutorshipsRow);
    d.Click(1);
    d.Click(2);
  });
  const auto pages = PagesOf([] { app::DispatchCommand(kPrintOneTimetable); });
  EXPECT_TRUE(pages.empty());
  // The tables must be freed on the cancelled path too, not only after a print.
  EXPECT_FALSE(tutorships::TutorshipTablesBuilt());
}

// "Imprimir..." of the tutorship window of groups: each group's label and
// count, then its cells; a row with more cells than a line holds goes on
// below its first cell.
TEST_F(TutorshipPrintTest, TheWindowListContinuesLongRowsUnderTheirCells) {
  // The window has to be open before the key is pressed, because Shift+F7 is sent to the work
  // window.
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, tutorships::kOpenGroupTutorships));
  platform::DispatchPending();
  AcceptTitleAndPrinter(10);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});  // abbreviations
  const auto pages = PagesOf([] { PressWorkWindowKey(platform::key::kF7, platform::mod::kShift); });
  ASSERT_EQ(pages.size(), 1u);
  const auto texts = AllTexts(pages);
  // Finds the nth occurrence of a text, counting from 0. The count goes down only on a match,
  // because && skips the decrement for other texts. A text that is not there records a failure and
  // gives an empty rectangle, so the remaining checks still run.
  const auto at = [&](const std::string& text, int nth = 0) {
    for (const auto& t : texts) {
      if (t.text == text && nth-- == 0) return t.rect;
    }
    ADD_FAILURE() << text << " not printed";
    return platform::Rect{};
  };
  const platform::Rect label = at("1B");
  // The unit of the column checks is taken from the page itself. If the count stands 96 to the
  // right of the label, w is 8 and the cells must start at 17 * 8 = 136.
  const int w = (at("3").left - label.left) / 12;  // the count 12 widths after the label
  // Luis is in two cells of 1B: the first on the label's line, the second on the line where the
  // row continues.
  const platform::Rect principal = at("LUI", 0);
  const platform::Rect secondary = at("LUI", 1);
  EXPECT_EQ(principal.left, label.left + 17 * w) << "the cells after the label";
  EXPECT_EQ(principal.top, label.top);
  EXPECT_EQ(secondary.left, principal.left) << "the row goes on under its first cell";
  EXPECT_EQ(secondary.top, principal.top + principal.Height());
  EXPECT_EQ(at("Sc").top, secondary.top);
  // Index 2 is the third such text on the page, so the number depends on the rows printed before
  // it.
  EXPECT_EQ(at("NO lect.", 2).top, secondary.top) << "a co-tutor has no tutorship subject";
  const platform::Rect empty = at("2B");
  // Texts on one line share the same top, so counting those level with the label counts what the
  // row printed.
  const auto onItsLine = std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.rect.top == empty.top; });
  EXPECT_EQ(onItsLine, 2) << "a group without relations: its label and the count 0";
  // The eleventh "0" on the page; a change to the school that prints more or fewer zeros before it
  // moves this index. Only the left edge is compared, which must be that of the count column.
  EXPECT_EQ(at("0", 10).left, at("3").left);
}

}  // namespace
}  // namespace apptest
