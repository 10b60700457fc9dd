// The popup of the preferences under the pointer.
#include "ui/preferences_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/input.h"
#include "platform/testing/window_images.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "school_fixture.h"
#include "services/byte_fields.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"
#include "ui/element_week_grid.h"

namespace {

// Drives one real popup window over the small school and reads back what it shows. Set-up creates
// the window once the screen fonts exist; Show then puts a kind and an item into the shared
// PreferencesPopup state, sizes the window and repaints it, so a test can look at title, pixels,
// rows and scroll positions straight afterwards. That state is global, so tear-down destroys the
// window, puts a default state back and then runs the base tear-down. Lists and the current
// element reach the popup through ShowPopupList and SelectCurrentElement instead of Show.
class PreferencesPopupTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    services::CreateScreenFonts();
    popup_ = ui::CreatePreferencesPopup();
    ASSERT_NE(popup_, platform::kNoWindow);
  }
  void TearDown() override {
    platform::DestroyAppWindow(popup_);
    ui::PreferencesPopup() = ui::PreferencesPopupState{};
    uitest::SchoolTest::TearDown();
  }
  // The kind and item go into the state before the window is moved and painted, because the popup
  // takes what it shows from there. The immediate repaint lets callers read row counts and pixels
  // on the next line. A height of 60 gives a window from y 50 to y 110.
  void Show(int kind, int item, int height = 400) {
    ui::PreferencesPopup().displayKind = kind;
    ui::PreferencesPopup().shownItem = item;
    platform::MoveWindowTo(popup_, {50, 50, 450, 50 + height});
    platform::ShowWindowAs(popup_, platform::ShowMode::Show);
    platform::RepaintNow(popup_);
  }
  static std::string Described(int kind, int element) {
    char text[200] = {};
    model::DescribeElement(element, kind, text);
    return platform::Utf8From1252(text);
  }
  platform::WindowHandle popup_ = platform::kNoWindow;
};

TEST_F(PreferencesPopupTest, BlockCellTakesTheStrongestMarkOfItsElements) {
  // Entries 3 to 6 of the selected colour table stand for the marks N, !, ? and blank.
  for (int slot = 3; slot <= 6; ++slot) {
    // An entry takes four bytes, hence 4 * slot. Multiplying by the slot gives each mark its own
    // colour, for example 0x306090 for slot 3 and 0x50A0F0 for slot 5, so one pixel tells which
    // mark was painted.
    services::WriteU32(&services::ShellState().colourTables[4 * slot], 0x102030u * static_cast<unsigned>(slot));
  }
  fixtures::SetBlocks({{5, {{1, 2, 3, {0}}, {0, 4, 5, {1}}}}});
  // The marks sit on elements of both entries: teacher 5 and group 1 belong to the second, group 0
  // to the first. Day 1, period 2 therefore gets N from one entry and ? from the other, while day
  // 0, period 0 has a single ?.
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, 5)), 1, 2, model::kMarkNo);
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, 0)), 1, 2, model::kMarkQuestion);
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, 1)), 0, 0, model::kMarkQuestion);
  model::Model().currentListKind = 4;
  Show(ui::kPopupBlock, 1);
  EXPECT_EQ(platform::WindowTitle(popup_), "Preferencias: Bloque nº: 1");
  const ui::WeekGridView& grid = ui::WeekGrid();
  // Samples two pixels inside the cell's top left corner, off its edge. Days run across and
  // periods run down.
  const auto cellPixel = [&](int day, int period) {
    return platform::driver::WindowPixel(popup_, {grid.left + day * grid.cellWidth + 2, grid.top + period * grid.cellHeight + 2});
  };
  EXPECT_EQ(cellPixel(1, 2), 0x102030u * 3);  // N over ?
  EXPECT_EQ(cellPixel(0, 0), 0x102030u * 5);  // ?
  EXPECT_EQ(cellPixel(2, 0), 0x102030u * 6);  // blank
}

TEST_F(PreferencesPopupTest, ALowWindowStillShowsOnePeriodRow) {
  Show(model::kTeachers, 1, 60);
  EXPECT_EQ(ui::PreferencesPopup().visibleRows, 1);
  EXPECT_EQ(ui::PreferencesPopup().shownRows, 1);
  // With ample height the count stops at the periods of a day instead of filling the window with
  // empty rows.
  Show(model::kTeachers, 1, 800);
  EXPECT_EQ(ui::PreferencesPopup().shownRows, model::PeriodsPerDay());
}

// The title row, the period rows and the rows under them stand in the middle
// of the window's height.
TEST_F(PreferencesPopupTest, TheGridsStandInTheMiddleOfTheWindow) {
  Show(model::kTeachers, 1, 800);
  const ui::PreferencesPopupState& p = ui::PreferencesPopup();
  const int height = platform::ClientRect(popup_).Height();
  // The 5 counts the rows besides the period rows. With a text height of 16 a row takes 19 pixels,
  // so 7 shown periods would use 19 * 12 = 228. The check that height exceeds this keeps the
  // margin below from being negative.
  const int used = (ui::ElementLists().textHeight + 3) * (p.shownRows + 5);
  ASSERT_GT(height, used);
  EXPECT_EQ(p.topMargin, (height - used) >> 1);
}

TEST_F(PreferencesPopupTest, TheWheelScrollsThePeriodsByTheUsersLines) {
  Show(model::kTeachers, 1, 60);  // one period row shown
  const int last = model::PeriodsPerDay() - 1;
  // With fewer than five periods the first notch could already hit the end, and the 3 expected
  // below would not tell three lines from a stop at the limit.
  ASSERT_GE(last, 4);
  platform::driver::Wheel(popup_, {20, 20}, -120);  // a notch towards the user: three lines down
  EXPECT_EQ(ui::PreferencesPopup().periodScroll, 3);
  // Two notches ask for six more lines, from 3 to 9, and the scroll stops with the last period in
  // the only row.
  platform::driver::Wheel(popup_, {20, 20}, -240);
  EXPECT_EQ(ui::PreferencesPopup().periodScroll, last);
  platform::driver::Wheel(popup_, {20, 20}, 60);  // less than a notch
  EXPECT_EQ(ui::PreferencesPopup().periodScroll, last);
}

TEST_F(PreferencesPopupTest, CaptionsOfAnElementAndOfATeachersSituations) {
  Show(model::kSubjects, 2);
  EXPECT_EQ(platform::WindowTitle(popup_), "Preferencias-Horario: " + Described(model::kSubjects, 2));
  // Show writes just the kind and the item, so the teacher named in the caption has to be in the
  // state before it runs.
  ui::PreferencesPopup().teacher = 3;
  Show(ui::kPopupUndesired, 0);
  EXPECT_EQ(platform::WindowTitle(popup_).rfind("Elementos no deseados de ", 0), 0u);
}

TEST_F(PreferencesPopupTest, AListShowsItsCaptionAndScrollsWithinItsRows) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("fila " + std::to_string(i));
  // A scroll left over from a week grid, so that the 0 expected after ShowPopupList proves a
  // reset.
  ui::PreferencesPopup().periodScroll = 2;
  ui::ShowPopupList({50, 50, 450, 250}, "Lista", lines);
  const ui::PreferencesPopupState& p = ui::PreferencesPopup();
  EXPECT_TRUE(platform::WindowVisible(popup_));
  EXPECT_EQ(platform::WindowTitle(popup_), "Lista");
  EXPECT_EQ(p.displayKind, ui::kPopupUnitList);
  EXPECT_EQ(p.periodScroll, 0);
  ASSERT_GT(p.listRowsVisible, 1);
  ASSERT_LT(p.listRowsVisible, 40);
  // The highest scroll position leaves the last page full: with 10 rows visible it would be 40 -
  // 10 = 30.
  EXPECT_EQ(platform::ScrollBarOf(popup_, platform::ScrollBarKind::Vertical).maximum, 40 - p.listRowsVisible);
  platform::Message scroll;
  scroll.id = platform::Msg::VScroll;
  scroll.scrollCode = platform::ScrollCode::Bottom;
  // Forty messages outnumber the scroll positions, so the list also has to hold at its limit while
  // more keep coming.
  for (int i = 0; i < 40; ++i) platform::SendMsg(popup_, scroll);
  EXPECT_EQ(p.listScroll, 40 - p.listRowsVisible);
  // A shorter list shown again starts at its first row with nothing to scroll.
  ui::ShowPopupList({50, 50, 450, 250}, "Lista", {"una"});
  EXPECT_EQ(p.listScroll, 0);
  EXPECT_EQ(platform::ScrollBarOf(popup_, platform::ScrollBarKind::Vertical).maximum, 0);
}

TEST_F(PreferencesPopupTest, TheCurrentElementOrUnitShowsCentredOverTheWorkWindow) {
  platform::WindowSpec spec;
  // A window needs a registered class, and the popup's own is already there.
  spec.className = platform::ClassNameOf(popup_);
  spec.rect = {100, 100, 900, 700};
  const platform::WindowHandle host = platform::CreateAppWindow(spec);
  services::ShellState().workWindow = host;
  const platform::Rect hostRect = platform::WindowRect(host);
  const int cw = services::ShellState().fonts.fixedCharWidth;
  const int days = model::DayCount();
  const ui::PreferencesPopupState& p = ui::PreferencesPopup();
  struct Case {
    int kind, element, unit, shownKind, shownItem, width;
  };
  fixtures::SetBlocks({{5, {{1, 2, 3, {0}}}}, {5, {{1, 2, 3, {1}}}}});
  // The widths follow from the character width and the day count. With 5 days and a width of 8,
  // the teacher case gives 192 + 32 + 215 = 439 and the other two give 56 + 215 = 271. Teachers
  // are picked by the element argument, units and blocks by the unit argument.
  for (const Case& c : {Case{model::kTeachers, 2, 0, model::kTeachers, 2, (days + 3) * 3 * cw + 4 * cw + days * (5 * cw + 3)},
                        Case{ui::kPopupUnit, 0, 1, ui::kPopupUnit, 1, 7 * cw + days * (5 * cw + 3)},
                        Case{ui::kPopupBlock, 0, 2, ui::kPopupBlock, 2, 7 * cw + days * (5 * cw + 3)}}) {
    ui::SelectCurrentElement(c.kind, c.element, c.unit);
    EXPECT_EQ(p.displayKind, c.shownKind);
    EXPECT_EQ(p.shownItem, c.shownItem);
    // Centred over the host, as wide as asked (within the frame the window
    // system may add).
    const platform::Rect r = platform::WindowRect(popup_);
    EXPECT_NEAR(r.Width(), c.width, 4);
    EXPECT_NEAR(r.left + r.Width() / 2, hostRect.left + hostRect.Width() / 2, 3);
    EXPECT_TRUE(platform::WindowVisible(popup_));
  }
  // A block or unit beyond the count of its kind changes nothing.
  ui::SelectCurrentElement(ui::kPopupBlock, 0, model::BlockCount() + 1);
  ui::SelectCurrentElement(ui::kPopupUnit, 0, model::UnitCount() + 1);
  EXPECT_EQ(p.displayKind, ui::kPopupBlock);
  EXPECT_EQ(p.shownItem, 2);
  // The shell state outlives this test, so the handle is taken out before its window is destroyed.
  services::ShellState().workWindow = platform::kNoWindow;
  platform::DestroyAppWindow(host);
}

TEST_F(PreferencesPopupTest, AKeyHidesIt) {
  Show(model::kGroups, 0);
  platform::GiveFocus(popup_);
  platform::driver::PressKey(popup_, 'A');
  EXPECT_FALSE(platform::WindowVisible(popup_));
  // Hiding also moves the window: Show had put its left edge at 50.
  EXPECT_EQ(platform::WindowRect(popup_).left, 0);
}

TEST_F(PreferencesPopupTest, UnitTotalIsLeftOutWhereItMeansNothing) {
  fixtures::MakeMultipleGroup(2, 2);
  const struct {
    int kind;
    int index;
    int omits;
  } cases[] = {
      {model::kSubjects, 3, 1}, {model::kTeachers, 0, 1}, {model::kTeachers, 4, 0}, {model::kRooms, 0, 1},
      {model::kRooms, 2, 0},    {model::kGroups, 0, 0},   {model::kGroups, 2, 1},
  };
  // Teacher 0 is the "Sin profesor" entry and has no total, while teacher 4 has one; rooms 0 and 2
  // differ in the same way. Group 0 keeps its total, so number 0 is not special for groups, and
  // group 2 loses it after being made a multiple group.
  for (const auto& c : cases) EXPECT_EQ(ui::OmitsUnitTotal(c.kind, c.index), c.omits) << c.kind << " " << c.index;
}

}  // namespace
