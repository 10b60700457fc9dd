// The items of a printed timetable cell: wrapped to the next line when they
// do not fit the rest of the line, drawn only inside the page's window of
// lines, numbers in parentheses for the number items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/recording_canvas.h"
#include "print/cell_text.h"
#include "print/output_texts.h"
#include "services/print_service.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace fixtures;

// The draw calls share two pieces of state: the print job from services::PrintEngine(), which
// supplies canvas and character sizes, and cell_, whose line number they advance. Each returned
// offset feeds a later call, so call order decides where an item lands.
class PrintCellTextTest : public KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    NewSchool(5, 6, 7);
    math_ = AddElement(model::kSubjects, "MAT", "Matemáticas");
    group_ = AddElement(model::kGroups, "1A", "Primero A");
    ana_ = AddElement(model::kTeachers, "ANA", "Ana");
    services::PrintJob& job = services::PrintEngine();
    job.page = &page_.canvas();
    job.charWidth = 10;
    job.lineHeight = 20;
    cell_.gridLeft = 100;
    cell_.columnWidth = 150;
    cell_.cellWidth = 10;
    cell_.rowTop = 40;
    cell_.windowStart = -1;
    cell_.windowEnd = 10;
    // Widths in characters for subjects, groups, rooms and teachers. The offset after an item
    // includes one blank, so a subject of 5 leaves the next item at 6.
    cell_.itemWidths = {5, 4, 0, 5};
  }
  // page_ belongs to the fixture, so the job's pointer to it is cleared here; otherwise it would
  // dangle once the test object is destroyed.
  void TearDown() override {
    services::PrintEngine().page = nullptr;
    KeptModelTest::TearDown();
  }
  std::vector<std::string> Drawn() const {
    std::vector<std::string> texts;
    for (const auto& t : page_.Texts()) texts.push_back(t.text);
    return texts;
  }

  platform::driver::RecordingCanvas page_{800, 400};
  print::CellTextLayout cell_;
  int math_ = 0, group_ = 0, ana_ = 0;
};

TEST_F(PrintCellTextTest, AnItemThatDoesNotFitStartsTheNextLine) {
  int offset = print::DrawCellElementText(cell_, 1, model::kSubjects, math_, 0, 0);
  EXPECT_EQ(offset, 6);
  offset = print::DrawCellElementText(cell_, 1, model::kTeachers, ana_, offset, 0);
  EXPECT_EQ(offset, 6) << "6 + 5 is past 10: the teacher goes to offset 0 of line 1";
  EXPECT_EQ(cell_.line, 1);
  EXPECT_EQ(cell_.lines, 1);
  ASSERT_EQ(page_.Texts().size(), 2u);
  EXPECT_EQ(page_.Texts()[0].rect.left, 100 + 150);
  EXPECT_EQ(page_.Texts()[1].rect.left, 100 + 150);
  EXPECT_EQ(page_.Texts()[1].rect.top, 40 + 2 * 20) << "line 1 below the window start -1";
  EXPECT_EQ(print::DrawCellElementText(cell_, 1, model::kRooms, 1, offset, 0), offset) << "a kind of width 0 is left out";
}

TEST_F(PrintCellTextTest, ItemsOutsideTheWindowMoveOnButDrawNothing) {
  cell_.windowStart = 0;
  cell_.windowEnd = 2;
  int offset = print::DrawCellElementText(cell_, 0, model::kSubjects, math_, 0, 0);  // line 0: not above the start
  offset = print::DrawCellElementText(cell_, 0, model::kGroups, group_, offset, 0);
  offset = print::DrawCellElementText(cell_, 0, model::kTeachers, ana_, offset, 0);  // line 1: drawn
  offset = print::DrawCellElementText(cell_, 0, model::kTeachers + 4, ana_, 12, 0);  // line 2: the end
  EXPECT_EQ(offset, 6);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"ANA  "}));
  // Rows count from windowStart: (1 - 0) * 20 below rowTop 40 gives 60.
  EXPECT_EQ(page_.Texts()[0].rect.top, 40 + 20);

  cell_.line = 0;
  cell_.windowStart = -1;
  print::DrawCellElementText(cell_, 0, model::kTeachers + 4, ana_, 0, 0);
  EXPECT_EQ(Drawn().back(), "(" + std::to_string(model::OrderPositionOf(model::kTeachers, ana_) + 1) + ")");
  print::DrawCellElementText(cell_, 0, model::kSubjects, math_, 0, 2);
  EXPECT_EQ(Drawn().back(), "OPT2") << "a subject item with a number is the optional subject";
}

TEST(PrintTextHelpers, TextsCutToAWidth) {
  platform::driver::RecordingCanvas page(400, 100);
  page.canvas().SelectFont(platform::FontFromRecord(platform::StockFontRecord(platform::StockFont::Fixed)));
  const int w = page.canvas().TextExtent("x").width;
  // Ten characters reach "Lengua cas", cut back to 6 without the blank; in "Ed.fisica" below, the
  // full stop is counted in the 3.
  EXPECT_EQ(print::CountCharsThatFit("Lengua castellana", page.canvas(), 10 * w), 6) << "the first word";
  EXPECT_EQ(print::CountCharsThatFit("Matematicas", page.canvas(), 4 * w), 4) << "letters only: as many as fit";
  // A count above zero is therefore no proof that the text fits the width.
  EXPECT_EQ(print::CountCharsThatFit("Lengua", page.canvas(), w / 2), 6) << "not one fits: the whole text";
  EXPECT_EQ(print::CountCharsThatFit("Ed.fisica", page.canvas(), 5 * w), 3) << "after the last sign that fits";
  EXPECT_EQ(print::CountCharsThatFit("", page.canvas(), 5 * w), 0);

  std::string blanks = "    ";
  EXPECT_EQ(print::TrimBlanks(blanks), 0u);
  std::string padded = "  1A B  ";
  // The string is trimmed in place and its new length returned: 8 characters become 4, and the
  // inner blank stays.
  EXPECT_EQ(print::TrimBlanks(padded), 4u);
  EXPECT_EQ(padded, "1A B");
}

TEST_F(PrintCellTextTest, AGroupLevelNameIsAtMost32Characters) {
  EXPECT_EQ(print::GetGroupLevelNameCut(group_, 40).size(), 32u);
  EXPECT_EQ(print::GetGroupLevelNameCut(group_, 0), "");
}

}  // namespace
