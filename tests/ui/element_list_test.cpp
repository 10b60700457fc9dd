// Element lists of dialogs, driven through the chooser dialog as a user would.
#include <gtest/gtest.h>

#include "ui/element_chooser.h"
#include "ui/element_list.h"
#include "services/key_hook.h"
#include "services/shell_state.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/test_windows.h"
#include "platform/window.h"
#include "school_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Also the index of the list's layout in the timetable header: its four bytes start at 4 * 14 =
// 56, and the first one holds the low byte of the column width.
constexpr int kSubjectList = 14;   // the chooser's list of subjects
using uitest::kList;

class ElementListTest : public uitest::SchoolTest {};

// Measures the first row as the control lays it out, so a test can tell a width that is only
// stored from one that has reached the open dialog. The list needs at least one row.
int ColumnWidthShown(const DialogDriver& d) {
  return platform::ListItemRect(platform::DialogItem(d.Handle(), kList), 0).Width();
}

// Takes the environment-modified mark off; true when it was there.
bool TakeEnvironmentModified() {
  // Compared with the whole mask, so a partly set group of flags counts as not marked. All flags
  // are then cleared, and the next call reports only what happened after this one.
  const bool marked = (model::Model().modifiedFlags & model::kEnvironmentEditFlags) == model::kEnvironmentEditFlags;
  model::Model().modifiedFlags = 0;
  return marked;
}

TEST_F(ElementListTest, NarrowerStopsAtFourAndAHalfCharactersAndWiderAtForty) {
  // 37 is one above the lower limit of 36, so a single click reaches the limit and has to disable
  // the button.
  ui::SetListLayout(kSubjectList, 37, 20);
  bool ran = false;
  // The script is only registered here. It runs inside the ChooseElement call below, which returns
  // once the script has closed the dialog.
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(ui::kCmdNarrower));
    d.Click(ui::kCmdNarrower);
    EXPECT_EQ(ui::ListColumnWidth(kSubjectList), 36);
    EXPECT_EQ(ColumnWidthShown(d), 36);
    EXPECT_FALSE(d.Enabled(ui::kCmdNarrower));
    EXPECT_TRUE(TakeEnvironmentModified());
    // Sent past the disabled button: the command itself must refuse at the limit, returning 0 and
    // leaving both the width and the modified flags alone.
    EXPECT_EQ(ui::HandleListLayoutCommand(d.Handle(), ui::kCmdNarrower, kSubjectList, false), 0);
    EXPECT_EQ(ui::ListColumnWidth(kSubjectList), 36);
    EXPECT_FALSE(TakeEnvironmentModified());

    // One below the upper limit of 320. The layout is set without going through the dialog's
    // buttons, so the state of the wider button is put right by hand before the click.
    ui::SetListLayout(kSubjectList, 319, 20);
    platform::EnableItem(d.Handle(), ui::kCmdWider, true);
    d.Click(ui::kCmdWider);
    EXPECT_EQ(ui::ListColumnWidth(kSubjectList), 320);
    EXPECT_FALSE(d.Enabled(ui::kCmdWider));
    EXPECT_TRUE(d.Enabled(ui::kCmdNarrower));
    EXPECT_TRUE(TakeEnvironmentModified());
    ran = true;
    d.Click(2);
  });
  ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 0, 0, 0);
  // Expectations inside a script that never ran would pass unnoticed; this flag proves that the
  // dialog was opened.
  EXPECT_TRUE(ran);
  // The layout travels with the timetable.
  EXPECT_EQ(files::TimetableFile().header.listLayouts[4 * kSubjectList], 320 & 0xFF);
}

TEST_F(ElementListTest, ControlShiftArrowsChangeWidthHeightAndNames) {
  // The key combinations are tried with the message filter hook in place. It has to be removed
  // again at the end, since it would otherwise stay installed for the tests that follow.
  services::InstallMessageFilterHook();
  ui::SetListLayout(kSubjectList, 88, 20);
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    d.Focus(kList);
    struct Step {
      int key;
      int width;
      int height;
      bool names;
    };
    // Each row gives the whole layout after its key, building on the row before: the width goes
    // 88, 89, 88, the height 20, 21, 20, and only the last key turns the names on. Reordering the
    // steps changes the expected values.
    const Step steps[] = {{platform::key::kRight, 89, 20, false},
                          {platform::key::kLeft, 88, 20, false},
                          {platform::key::kUp, 88, 21, false},
                          {platform::key::kDown, 88, 20, false},
                          {platform::key::kEnd, 88, 20, true}};
    for (const Step& s : steps) {
      d.PressKey(s.key, true, true);
      // Delivers what the key press left in the queue, so that the layout is read after the
      // command has been carried out.
      platform::DispatchPending();
      EXPECT_EQ(ui::ListColumnWidth(kSubjectList), s.width) << s.key;
      EXPECT_EQ(ui::ListRowHeight(kSubjectList), s.height) << s.key;
      EXPECT_EQ(ui::ListShowsNames(kSubjectList), s.names) << s.key;
    }
    EXPECT_TRUE(d.Checked(ui::kCmdToggleNames));
    // Asks the control as well as the stored layout: after one step up and one down its rows must
    // be 20 high again.
    EXPECT_EQ(platform::ListItemHeight(platform::DialogItem(d.Handle(), kList)), 20);
    d.Click(2);
  });
  ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 0, 0, 0);
  services::RemoveMessageFilterHook();
}

TEST_F(ElementListTest, TypingALetterMovesToTheNextElementStartingWithIt) {
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    d.Focus(kList);
    d.PressKey('C');
    EXPECT_EQ(d.SelectedRows(kList), std::vector<int>{3});   // CN
    EXPECT_NE(d.Text(103).find("Ciencias Naturales"), std::string::npos) << d.Text(103);
    // The same letter again goes on from the selected row 3 to the next match instead of finding
    // CN once more.
    d.PressKey('C');
    EXPECT_EQ(d.SelectedRows(kList), std::vector<int>{4});   // CS
    d.Click(1);
  });
  // Accepting returns the selected row, here the 4 reached by the second key.
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 0, 0, 0), 4);
}

TEST_F(ElementListTest, NamesToggleKeepsTheExtraRowAndTheSelection) {
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    EXPECT_EQ(d.Rows(kList).size(), 13u);   // twelve groups and "Sin grupo"
    // Groups take rows 0 to 11, so row 12 is the extra one. It belongs to no group and has to
    // survive the refill that the names toggle causes.
    d.ClickRow(kList, 12);
    d.Click(ui::kCmdToggleNames);
    // The names ("1º A Primaria", ...) give the rows their first letters.
    EXPECT_EQ(d.Rows(kList), (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6",
                                                       "6", "S"}));
    EXPECT_EQ(d.SelectedRows(kList), std::vector<int>{12});
    EXPECT_EQ(d.Text(103), "Sin grupo");
    d.Click(1);
  });
  // Choosing the extra row gives the number of groups.
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 1 | ui::kChooseWithNoGroupRow, 0, 0), 12);
  // The groups keep their layout under 15, apart from the subjects' 14, and the names setting
  // outlasts the dialog.
  EXPECT_TRUE(ui::ListShowsNames(15));
}

TEST_F(ElementListTest, LayoutControlsFollowTheBoundsAndTheFixedFlag) {
  // The second number packs the row height and the names bit into one word. 36 is the lower width
  // limit and 32 the upper height limit.
  ui::SetListLayout(kSubjectList, 36, 32 | ui::kNamesBit);
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    // The last argument makes the list fixed: the wider button goes off although 36 is far below
    // 320, and the names box is disabled but still shows its tick. Lowering the rows stays
    // possible.
    ui::ShowListCountCaption(d.Handle(), kSubjectList, true);
    EXPECT_FALSE(d.Enabled(ui::kCmdNarrower));
    EXPECT_FALSE(d.Enabled(ui::kCmdWider));       // fixed list
    EXPECT_FALSE(d.Enabled(ui::kCmdToggleNames));
    EXPECT_TRUE(d.Checked(ui::kCmdToggleNames));
    EXPECT_FALSE(d.Enabled(ui::kCmdTaller));      // 32 = twice the text height
    EXPECT_TRUE(d.Enabled(ui::kCmdLower));
    // A disabled button refuses its command, also from the keys.
    EXPECT_EQ(ui::HandleListLayoutCommand(d.Handle(), ui::kCmdWider, kSubjectList, false), 0);
    EXPECT_EQ(ui::ToggleListNames(d.Handle(), ui::kCmdToggleNames, kSubjectList), 0);
    // A command that is not one of the layout commands gives 0 too.
    EXPECT_EQ(ui::HandleListLayoutCommand(d.Handle(), 12345, kSubjectList, false), 0);
    d.Click(2);
  });
  ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 0, 0, 0);
}

TEST_F(ElementListTest, ValidateBringsLayoutsIntoTheirBounds) {
  struct Case {
    int width;
    int row;
    int width2;
    int row2;
  };
  // A width outside 36 to 320 falls back to 88 instead of moving to the nearest limit, so 30 gives
  // 88, not 36. Heights 15 and 33 fall back to 24, and the names bit is kept.
  const Case cases[] = {{30, 20, 88, 20},                            // too narrow
                        {321, 20, 88, 20},                           // too wide
                        {36, 15 | ui::kNamesBit, 36, 24 | ui::kNamesBit},
                        {320, 33, 320, 24},
                        {100, 32, 100, 32}};
  for (const Case& c : cases) {
    ui::SetListLayout(3, c.width, c.row);
    ui::ValidateListLayouts();
    EXPECT_EQ(ui::ListColumnWidth(3), c.width2) << c.width;
    EXPECT_EQ(ui::ListRowWord(3), c.row2) << c.width;
  }
}

// A plain window with a multiple-selection list, as the dialogs of marking
// commands have.
std::intptr_t MarkingProcedure(const platform::Message& m) {
  // Only a selection change in list 7 extends the range, using the list's caret as the clicked
  // row; the other messages get the default handling.
  if (m.id == platform::Msg::Command && m.commandId == 7 && m.notifyCode == platform::notify::kListSelChange) {
    ui::ShiftSelectRange(m.window, platform::ListCaret(m.control), 7);
    return 0;
  }
  return platform::DefaultProcedure(m);
}

// A window with a multiple-selection list (id 7) as the marking dialogs have.
platform::WindowHandle MarkingWindow(platform::WindowHandle& list) {
  const platform::WindowHandle window =
      platform::driver::CreateTestWindow("PruebaMarcado", {10, 10, 300, 300}, MarkingProcedure);
  platform::ControlTemplate t;
  t.kind = platform::ControlKind::ListBox;
  t.className = "LISTBOX";
  t.id = 7;
  // Without the notify style the list would not report selection changes, and MarkingProcedure
  // would never extend a range.
  t.style = platform::kListMultipleSel | platform::kListNotify | platform::kStyleVisible | platform::kStyleChild;
  list = platform::CreateControl(window, t, {0, 0, 200, 250});
  return window;
}

TEST_F(ElementListTest, NamesToggleInAMultipleSelectionListKeepsSelectionAndCaret) {
  platform::WindowHandle list = platform::kNoWindow;
  const platform::WindowHandle window = MarkingWindow(list);
  constexpr int kMusicRoom = 14;
  // Kind 2 and list 40 are passed again to the toggle command below; both calls must name the same
  // pair for the rows to be refilled with the same elements.
  ui::FillElementListWide(list, 2, 40, 0);
  EXPECT_EQ(platform::ListItemText(list, kMusicRoom), "M");   // "MUS1"
  platform::SetListSelected(list, 1, true);
  platform::SetListSelected(list, 3, true);
  // The caret is separate from the selection, so both are set up and both are checked after the
  // refill.
  platform::SetListCaret(list, 3);
  EXPECT_EQ(ui::HandleListLayoutCommandFor(window, ui::kCmdToggleNames, 40, true, 2, 7, 0), 1);
  EXPECT_TRUE(ui::ListShowsNames(40));
  EXPECT_EQ(platform::ListItemText(list, kMusicRoom), "A");   // "Aula de música"
  EXPECT_EQ(platform::ListSelectedItems(list), (std::vector<int>{1, 3}));
  EXPECT_EQ(platform::ListCaret(list), 3);
  platform::DestroyAppWindow(window);
}

TEST_F(ElementListTest, ShiftClickSelectsTheRangeFromTheAnchorWithTheClickedState) {
  platform::WindowHandle list = platform::kNoWindow;
  const platform::WindowHandle window = MarkingWindow(list);
  for (int i = 0; i < 10; ++i) platform::ListAddItem(list, std::to_string(i));
  // Takes the point from the row's own rectangle, so the click lands on the row whatever the row
  // height.
  auto clickRow = [&](int row, unsigned modifiers) {
    const platform::Rect r = platform::ListItemRect(list, row);
    platform::driver::Click(list, {r.left + 2, (r.top + r.bottom) / 2}, platform::driver::Button::Left, modifiers);
  };
  clickRow(7, 0);
  // Row 7 is the anchor. The click turns row 2 on, so rows 2 to 7 all take that state.
  clickRow(2, platform::mod::kShift);
  EXPECT_EQ(platform::ListSelectedItems(list), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  // Unselecting with Shift clears the range back to the anchor (2 is the anchor now).
  clickRow(5, platform::mod::kShift);
  // Row 5 was selected, so the click turns it off, and rows 2 to 5 follow it. Rows 6 and 7 lie
  // outside the range and stay.
  EXPECT_EQ(platform::ListSelectedItems(list), (std::vector<int>{6, 7}));
  platform::DestroyAppWindow(window);
}

// A list opened after another ranges from its own first click: neither the
// closed list's anchor nor its selected count carries over.
TEST_F(ElementListTest, AShiftClickRangesFromTheAnchorOfItsOwnList) {
  const auto clickRow = [](platform::WindowHandle list, int row, unsigned modifiers) {
    const platform::Rect r = platform::ListItemRect(list, row);
    platform::driver::Click(list, {r.left + 2, (r.top + r.bottom) / 2}, platform::driver::Button::Left, modifiers);
  };
  platform::WindowHandle first = platform::kNoWindow;
  platform::WindowHandle window = MarkingWindow(first);
  for (int i = 0; i < 10; ++i) platform::ListAddItem(first, std::to_string(i));
  // Leaves an anchor at row 0. If it carried over, the Shift click in the second list would select
  // 0 to 6 instead of 3 to 6.
  clickRow(first, 0, 0);
  platform::DestroyAppWindow(window);

  platform::WindowHandle second = platform::kNoWindow;
  window = MarkingWindow(second);
  for (int i = 0; i < 10; ++i) platform::ListAddItem(second, std::to_string(i));
  clickRow(second, 3, 0);
  clickRow(second, 6, platform::mod::kShift);
  EXPECT_EQ(platform::ListSelectedItems(second), (std::vector<int>{3, 4, 5, 6}));
  platform::DestroyAppWindow(window);
}

}  // namespace
