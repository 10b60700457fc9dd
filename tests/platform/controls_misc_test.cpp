// Buttons, static texts, combo boxes, scroll bars, spin controls, progress,
// status bars, tool bars and tooltips.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "controls_fixture.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/testing/input.h"
#include "platform/testing/window_images.h"

namespace {

using namespace platform;
using controls_test::ControlHost;

// Clicks three check-box styles and compares state with notifications. Each starts unchecked: one
// click leaves the plain box alone and ticks the automatic one, while the three-state box needs a
// second click to go from checked to indeterminate. The plain box still reports its click, so its
// owner can set the state itself, as SetButtonCheck does below.
TEST(Buttons, OnlyAutomaticKindsChangeThemselves) {
  ControlHost host;
  const WindowHandle plain = host.Make(ControlKind::Button, kButtonCheckBox, 30, {10, 10, 110, 30}, "Plano");
  const WindowHandle automatic = host.Make(ControlKind::Button, kButtonAutoCheckBox, 31, {10, 40, 110, 60}, "Auto");
  const WindowHandle three = host.Make(ControlKind::Button, kButtonAuto3State, 32, {10, 70, 110, 90}, "Tres");
  for (const WindowHandle b : {plain, automatic, three}) ClickButton(b);
  EXPECT_EQ(ButtonCheck(plain), CheckState::Unchecked);
  EXPECT_EQ(ButtonCheck(automatic), CheckState::Checked);
  ClickButton(three);
  EXPECT_EQ(ButtonCheck(three), CheckState::Indeterminate);
  SetButtonCheck(plain, CheckState::Checked);
  EXPECT_EQ(ButtonCheck(plain), CheckState::Checked);
  // Id 32 was clicked twice, in the loop and once more on its own, hence 2; the plain box counts 1
  // although its state did not move.
  for (const int id : {30, 31, 32}) EXPECT_EQ(host.Count(id, notify::kClicked), id == 32 ? 2 : 1);
  SetWindowTitle(plain, "Cambiado");
  EXPECT_EQ(WindowTitle(plain), "Cambiado");
  SetWindowEnabled(automatic, false);
  ClickButton(automatic);
  EXPECT_EQ(host.Count(31, notify::kClicked), 1) << "a disabled button cannot be clicked";
}

TEST(Buttons, OwnerDrawnButtonAndColouredStaticAskTheirParent) {
  ControlHost host;
  std::vector<int> drawnIds;
  // The parent's side of the painting: a result of 1 means the message was handled, and 0 leaves
  // the control to its normal look. The static with id 42 gets 0 for its colour request, which
  // makes it the control case for the yellow one.
  host.answer = [&](const Message& m) -> std::intptr_t {
    if (m.id == Msg::DrawItem) {
      drawnIds.push_back(m.drawItem->controlId);
      m.drawItem->canvas->FillRect(m.drawItem->rect, SolidBrush(Rgb(0, 160, 0)));
      return 1;
    }
    if (m.id == Msg::ControlColour && m.controlColour->controlId == 41) {
      m.controlColour->background = Rgb(255, 255, 0);
      m.controlColour->text = Rgb(0, 0, 0);
      return 1;
    }
    return 0;
  };
  const WindowHandle button = host.Make(ControlKind::Button, kButtonOwnerDraw, 40, {10, 10, 110, 40});
  const WindowHandle coloured = host.Make(ControlKind::Static, kStaticLeft, 41, {10, 50, 110, 70}, "Aviso");
  const WindowHandle plain = host.Make(ControlKind::Static, kStaticCentre, 42, {10, 80, 110, 100}, "Normal");
  EXPECT_EQ(driver::WindowPixel(button, {50, 15}), Rgb(0, 160, 0));
  // Pixels are read in the control's own coordinates. This static is 100 by 20 and its text is
  // left-aligned, so x = 95 lies close to the right edge, past the short caption, where the
  // background shows.
  EXPECT_EQ(driver::WindowPixel(coloured, {95, 15}), Rgb(255, 255, 0));
  EXPECT_NE(driver::WindowPixel(plain, {2, 2}), Rgb(255, 255, 0));
  // Searches the list instead of comparing it whole, because a button may be asked to draw more
  // than once.
  EXPECT_NE(std::find(drawnIds.begin(), drawnIds.end(), 40), drawnIds.end());
}

// A value shown on an owner-drawn button is painted in the font the button
// was given (as its own caption would be), not in the stock bold font every
// other canvas starts with; a button given no font keeps the stock one.
TEST(Buttons, AnOwnerDrawnButtonPaintsInTheFontItWasGiven) {
  ControlHost host;
  const Font small = FontFromRecord(StockFontRecord(StockFont::Fixed));
  std::map<int, Font> painted;
  host.answer = [&](const Message& m) -> std::intptr_t {
    if (m.id != Msg::DrawItem) return 0;
    // Keeps the font of the latest drawing per control id, so a repaint after SetControlFont
    // replaces whatever an earlier paint recorded.
    painted[m.drawItem->controlId] = m.drawItem->canvas->CurrentFont();
    return 1;
  };
  const WindowHandle given = host.Make(ControlKind::Button, kButtonOwnerDraw, 43, {10, 10, 110, 40});
  host.Make(ControlKind::Button, kButtonOwnerDraw, 44, {10, 50, 110, 80});
  SetControlFont(given, small);
  // The new font shows up in the map once the button paints again, so the button is invalidated
  // and the pending paint is dispatched before anything is compared.
  InvalidateWindow(given);
  DispatchPending();
  ASSERT_EQ(painted.count(43), 1u);
  EXPECT_EQ(painted[43].Record(), small.Record());
  EXPECT_EQ(painted[44].Record(), Font().Record());
}

// The dark (text) pixels of a control's image: how many separate runs of rows
// hold them (one per caption line shown) and the columns they span.
struct Ink {
  int lines = 0;
  // Both columns stay at -1 when no dark pixel is found; InkOf relies on that to recognise the
  // first one.
  int left = -1;
  int right = -1;
};

// Scans the client area row by row from column fromX, which lets a caller leave out a check mark
// or radio dot. Columns in the result are still counted from the control's left edge, not from
// fromX.
Ink InkOf(WindowHandle control, int fromX) {
  const Rect r = ClientRect(control);
  Ink ink;
  bool previousRowInked = false;
  for (int y = 0; y < r.bottom - r.top; ++y) {
    bool rowInked = false;
    for (int x = fromX; x < r.right - r.left; ++x) {
      const ColourRef c = driver::WindowPixel(control, {x, y});
      // A pixel counts as ink when all three channels are 90 or less: (80, 80, 80) is ink, (91, 0,
      // 0) is not. Captions in a lighter colour would go unseen.
      if (RedOf(c) > 90 || GreenOf(c) > 90 || BlueOf(c) > 90) continue;
      rowInked = true;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      ink.right = std::max(ink.right, x);
    }
    // A line is counted where an inked row follows a blank one, so two caption lines with no blank
    // row between them would count as one.
    if (rowInked && !previousRowInked) ++ink.lines;
    previousRowInked = rowInked;
  }
  return ink;
}

// Builds two buttons per kind with the same caption and the same 100 by 40 size, differing just in
// kButtonMultiLine, so a difference in the line count comes from that style.
TEST(Buttons, MultiLineStyleWrapsTheCaptionOnWords) {
  // Long enough not to fit in 100 pixels, with spaces to break at. Its tall letters also fill the
  // rows between the dot and stem of an i, which InkOf would otherwise count as separate lines.
  const std::string caption = "Poner igual valor seleccionados";
  struct Case {
    std::uint32_t type;
    int textFrom;  // first column right of a check mark or radio dot
  } cases[] = {{kButtonPush, 0}, {kButtonAutoCheckBox, 24}, {kButtonAutoRadio, 24}};
  ControlHost host;
  int id = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const WindowHandle wrapped = host.Make(ControlKind::Button, c.type | kButtonMultiLine, id++, {10, 10, 110, 50}, caption);
    const WindowHandle cut = host.Make(ControlKind::Button, c.type, id++, {10, 60, 110, 100}, caption);
    const Ink two = InkOf(wrapped, c.textFrom);
    EXPECT_GE(two.lines, 2) << "the words that do not fit go to the next line";
    EXPECT_EQ(InkOf(cut, c.textFrom).lines, 1) << "without the style the caption stays on one line";
    if (c.type == kButtonPush) {
      // The control's columns run from 0 to 99, so two.left is the left margin and 99 - two.right
      // the right one. Ink from 12 to 86 gives margins of 12 and 13, within the tolerance of 3.
      EXPECT_NEAR(two.left, 99 - two.right, 3) << "a push button's lines are centred";
    }
    EXPECT_EQ(WindowTitle(wrapped), caption) << "the caption itself is not changed";
    EXPECT_NE(WindowStyle(wrapped) & kButtonMultiLine, 0u);
    // The next kind uses the same two rectangles, so this pair goes first.
    DestroyAppWindow(wrapped);
    DestroyAppWindow(cut);
  }
}

TEST(ComboBox, ListAndEditableKinds) {
  ControlHost host;
  const WindowHandle list = host.Make(ControlKind::ComboBox, kComboDropDownList | kComboSort, 50, {10, 10, 210, 30});
  // Each item carries its first letter as data. Sorting gives Lunes, Martes, Viernes, and the
  // check for 'V' at index 2 shows that the data moves along with its text.
  for (const char* t : {"Viernes", "Lunes", "Martes"}) ComboAddItem(list, t, t[0]);
  EXPECT_EQ(ComboItemText(list, 0), "Lunes");
  EXPECT_EQ(ComboItemData(list, 2), 'V');
  EXPECT_EQ(ComboCurrent(list), -1) << "filling chooses nothing";
  EXPECT_TRUE(SetComboCurrent(list, 1));
  EXPECT_EQ(WindowTitle(list), "Martes");
  // Three items have indexes 0 to 2, so 3 is refused.
  EXPECT_FALSE(SetComboCurrent(list, 3));
  // The prefix match ignores case: "vie" finds "Viernes".
  EXPECT_EQ(ComboFindPrefix(list, 0, "vie"), 2);
  // A selection made by the program is not reported to the parent, so handlers of kComboSelChange
  // do not run for it. Opening and closing the list from code, just below, is reported.
  EXPECT_EQ(host.Count(50, notify::kComboSelChange), 0);

  ShowComboDropDown(list, true);
  EXPECT_TRUE(ComboDroppedDown(list));
  ShowComboDropDown(list, false);
  EXPECT_FALSE(ComboDroppedDown(list));
  EXPECT_EQ(host.Count(50, notify::kComboDropDown), 1);
  EXPECT_EQ(host.Count(50, notify::kComboCloseUp), 1);

  const WindowHandle editable = host.Make(ControlKind::ComboBox, kComboDropDown, 51, {10, 40, 210, 60});
  ComboAddItem(editable, "antes");
  SetComboEditLimit(editable, 6);
  GiveFocus(editable);
  // With a limit of 6, the last two of the eight letters are refused. They send no change
  // notification either, which is why the count is 6 and not 8.
  driver::TypeText(editable, "historia");
  EXPECT_EQ(WindowTitle(editable), "histor");
  EXPECT_EQ(host.Count(51, notify::kComboEditChange), 6);
  // Reset empties the edit part as well as the list.
  ComboReset(editable);
  EXPECT_EQ(ComboCount(editable), 0);
  EXPECT_EQ(WindowTitle(editable), "");

  // A template's height is that of the open list: closed, a drop-down combo
  // stays one line high and does not cover the controls below it.
  const WindowHandle tall = host.Make(ControlKind::ComboBox, kComboDropDown, 52, {10, 70, 210, 270});
  const Rect closed = WindowRect(tall);
  EXPECT_LT(closed.bottom - closed.top, 60);
}

TEST(ComboBox, AnEditableComboKeepsExactlyWhatIsTyped) {
  ControlHost host;
  const WindowHandle editable = host.Make(ControlKind::ComboBox, kComboDropDown, 53, {10, 10, 210, 30});
  // "PRTU" begins with the text typed below, so a combo that completed from its list would show
  // "PRTU" instead of "PR".
  for (const char* t : {"TU", "PRTU"}) ComboAddItem(editable, t);
  GiveFocus(editable);
  driver::TypeText(editable, "PR");
  EXPECT_EQ(WindowTitle(editable), "PR");
}

TEST(ScrollBar, TellsTheParentAndWaitsForItToMove) {
  ControlHost host;
  const WindowHandle bar = host.Make(ControlKind::ScrollBar, kScrollVertical, 60, {10, 10, 30, 210});
  // The range is 0 to 99 with a page of 10, and the position asked for is 95. The highest position
  // is 99 - 10 + 1 = 90, so 95 is pulled back to it.
  SetScrollControl(bar, 0, 99, 10, 95);
  EXPECT_EQ(ScrollControlPosition(bar), 90) << "the last page starts at maximum - page + 1";
  int minimum = -1, maximum = -1;
  ScrollControlRange(bar, minimum, maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 99);
  SetScrollControlPosition(bar, 40);
  // Drops what was recorded so far, so that the first message examined comes from the click.
  host.Forget();
  driver::Click(bar, {10, 150});  // the page area below the thumb
  ASSERT_FALSE(host.Messages().empty());
  EXPECT_EQ(host.Messages().front().id, Msg::VScroll);
  EXPECT_EQ(host.Messages().front().scrollCode, ScrollCode::PageDown);
  EXPECT_EQ(ScrollControlPosition(bar), 40) << "the parent moves the bar";
  // The setter returns the position really taken, here the limit of 90 instead of 1000.
  EXPECT_EQ(SetScrollControlPosition(bar, 1000), 90);
}

TEST(UpDown, BuddyRangeWrapAndAcceleration) {
  ControlHost host;
  const WindowHandle edit = host.Make(ControlKind::Edit, kEditNumber, 70, {10, 10, 110, 34});
  const WindowHandle spin = host.Make(ControlKind::UpDown, kUpDownSetBuddyInt | kUpDownAlignRight | kUpDownArrowKeys,
                                      71, {0, 0, 16, 24});
  SetUpDownBuddy(spin, edit);
  EXPECT_EQ(UpDownBuddy(spin), edit);
  EXPECT_EQ(WindowRect(spin).right, WindowRect(edit).right + 16) << "the arrows sit at the buddy's right edge";
  SetUpDownRange(spin, 1, 40);
  SetUpDownPosition(spin, 3);
  EXPECT_EQ(WindowTitle(edit), "3");
  struct Step {
    bool up;
    int heldMs;
    int position;
  };
  // Longer holds take bigger steps: 0 ms moves by 1 (3 to 4), 2500 ms by 5 (4 to 9), 6000 ms by 20
  // (9 to 29). The next 20 would reach 49 and stops at the maximum of 40, as this control does not
  // wrap.
  for (const Step s : {Step{true, 0, 4}, Step{true, 2500, 9}, Step{true, 6000, 29}, Step{true, 6000, 40},
                       Step{false, 0, 39}}) {
    StepUpDown(spin, s.up, s.heldMs);
    EXPECT_EQ(UpDownPosition(spin), s.position);
  }
  EXPECT_EQ(WindowTitle(edit), "39");
  SetWindowTitle(edit, "12");  // what the user typed counts
  EXPECT_EQ(UpDownPosition(spin), 12);
  GiveFocus(edit);
  // The key goes to the edit, not to the arrows; kUpDownArrowKeys makes it step the spin control,
  // starting from the 12 set as text.
  driver::PressKey(edit, key::kUp);
  EXPECT_EQ(UpDownPosition(spin), 13);
  // No earlier step lands on 13, so filtering on that position isolates the notification caused by
  // the key press.
  const auto scrolls = std::count_if(host.Messages().begin(), host.Messages().end(), [](const auto& t) {
    return t.id == Msg::VScroll && t.scrollCode == ScrollCode::ThumbPosition && t.scrollPosition == 13;
  });
  EXPECT_EQ(scrolls, 1);

  const WindowHandle wrapping = host.Make(ControlKind::UpDown, kUpDownWrap, 72, {200, 10, 216, 34});
  SetUpDownRange(wrapping, 0, 5);
  SetUpDownPosition(wrapping, 5);
  // One step above the maximum of 5 continues at the minimum of 0, where the control without
  // kUpDownWrap stayed at its limit.
  StepUpDown(wrapping, true);
  EXPECT_EQ(UpDownPosition(wrapping), 0);
}

TEST(Progress, RangePositionAndText) {
  ControlHost host;
  const WindowHandle bar = host.Make(ControlKind::Progress, 0, 80, {10, 10, 210, 30});
  SetProgressRange(bar, 0, 200);
  SetProgressPosition(bar, 50);
  EXPECT_EQ(ProgressPosition(bar), 50);
  // With no text of its own the bar shows its percentage: 50 of 0 to 200 is 25 %. A text set later
  // takes its place.
  EXPECT_EQ(ProgressText(bar), "25 %");
  // Past the end of the range the position stops at the maximum, 200.
  SetProgressPosition(bar, 900);
  EXPECT_EQ(ProgressPosition(bar), 200);
  SetProgressText(bar, "Colocando clases");
  EXPECT_EQ(ProgressText(bar), "Colocando clases");
}

TEST(StatusBar, PartsTextsAndTheParentsSize) {
  ControlHost host;
  const WindowHandle bar = CreateStatusBar(host.window, 26000);
  ASSERT_NE(bar, kNoWindow);
  EXPECT_EQ(WindowId(bar), 26000);
  SetStatusParts(bar, {200, 320, -1});
  EXPECT_EQ(StatusPartCount(bar), 3);
  SetStatusText(bar, 0, "Archivo: horario");
  SetStatusText(bar, 2, "Miércoles");
  // Three parts have indexes 0 to 2; a text for part 3 is dropped and reads back empty.
  SetStatusText(bar, 3, "no existe");
  EXPECT_EQ(StatusText(bar, 0), "Archivo: horario");
  EXPECT_EQ(StatusText(bar, 2), "Miércoles");
  EXPECT_EQ(StatusText(bar, 3), "");
  // Only the parent is resized. The bar has to follow by itself, ending flush with the client
  // area's right and bottom edges at its usual height.
  ResizeWindow(host.window, {500, 300});
  const Rect client = ClientRect(host.window);
  const Rect r = WindowRect(bar);
  const Point bottomRight = ToClient(host.window, {r.right, r.bottom});
  EXPECT_EQ(bottomRight.x, client.right);
  EXPECT_EQ(bottomRight.y, client.bottom);
  EXPECT_EQ(r.Height(), StatusBarHeight(bar));
}

TEST(ToolBar, CommandsEnablingAndTipsByCommand) {
  ControlHost host;
  std::vector<int> asked;
  host.answer = [&](const Message& m) -> std::intptr_t {
    if (m.id != Msg::Notify || m.notify->code != notify::kNotifyNeedText) return 0;
    asked.push_back(m.notify->idFrom);
    m.notify->text = "Abrir horario";
    return 1;
  };
  // The third value of the last entry makes command 102 start disabled; 101 leaves it out and
  // starts enabled.
  const WindowHandle bar = CreateToolBar(host.window, 26010, "no_hay_imagenes", {{0, 101}, {-1, 0}, {1, 102, false}});
  ASSERT_NE(bar, kNoWindow);
  EXPECT_TRUE(ToolButtonEnabled(bar, 101));
  EXPECT_FALSE(ToolButtonEnabled(bar, 102));
  EnableToolButton(bar, 102, true);
  EXPECT_TRUE(ToolButtonEnabled(bar, 102));
  // Find the first button and click it as the user would.
  Point at{-1, -1};
  // Walks along the middle of the bar until command 101 answers, then aims 4 pixels further in so
  // the click is not on the button's edge. Setting at.x ends the loop.
  for (int x = 0; x < 200 && at.x < 0; ++x) {
    if (ToolButtonAt(bar, {x, ToolBarHeight(bar) / 2}) == 101) at = {x + 4, ToolBarHeight(bar) / 2};
  }
  ASSERT_GE(at.x, 0);
  driver::Click(bar, at);
  // A tool button reports its click to the parent under its command id, in the same way as a push
  // button.
  EXPECT_EQ(host.Count(101, notify::kClicked), 1);
  EXPECT_EQ(ToolButtonAt(bar, {1000, 1}), 0);
}

TEST(ToolTip, TextGivenOrAskedAndSwitchedOff) {
  ControlHost host;
  // Builds the tip from the tool's id, so the expected "Herramienta 7" proves that the request
  // named the right tool.
  host.answer = [](const Message& m) -> std::intptr_t {
    if (m.id != Msg::Notify || m.notify->code != notify::kNotifyNeedText) return 0;
    m.notify->text = "Herramienta " + std::to_string(m.notify->idFrom);
    return 1;
  };
  const WindowHandle a = host.Make(ControlKind::Static, 0, 90, {10, 10, 60, 30}, "a");
  const WindowHandle b = host.Make(ControlKind::Static, 0, 91, {10, 40, 60, 60}, "b");
  const WindowHandle c = host.Make(ControlKind::Static, 0, 92, {10, 70, 60, 90}, "c");
  const WindowHandle tip = CreateToolTip(host.window);
  AddTool(tip, a, 1, "Fijo");
  // Added without a text, so the parent is asked for one through kNotifyNeedText; the tool with a
  // fixed text needs no answer.
  AddTool(tip, b, 7);
  EXPECT_EQ(ToolTipTextFor(tip, a), "Fijo");
  EXPECT_EQ(ToolTipTextFor(tip, b), "Herramienta 7");
  // This control was never added to the tooltip, so it has no text, even though the parent would
  // answer any request.
  EXPECT_EQ(ToolTipTextFor(tip, c), "");
  // Switching off silences fixed texts too, and switching on again brings the tools back without
  // adding them anew.
  ActivateToolTip(tip, false);
  EXPECT_EQ(ToolTipTextFor(tip, a), "");
  ActivateToolTip(tip, true);
  EXPECT_EQ(ToolTipTextFor(tip, b), "Herramienta 7");
}

}  // namespace
