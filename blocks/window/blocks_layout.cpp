// The layout of the blocks window: the tool bar on top, three lines of
// header fields, the list pane below them down to the status bar, and at its
// right, when shown, the splitter and the side list; the header fields'
// rectangles and painting; the cell size of the list pane.
#include <algorithm>
#include <array>
#include <string>

#include "blocks/block_list.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/work_tool_bar.h"
#include "ui/list_cell_size.h"

namespace blocks {
namespace {

using platform::Rect;

// Least distance, in characters of the bold font, between the splitter and either side of the
// window.
constexpr int kSplitterMarginChars = 5;
constexpr int kStrAssignTeacher = 590;
// The label string of each header field (0: none).
constexpr std::array<int, kFieldCount> kLabels = {591, 592, 593, 594, 595, 596, 597, 598, 599, 600, 601, 602, 0, 0, 586,
                                                  587, 588, 589, 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
// Fields that share their place with another: the second is drawn over the first.
constexpr int kSharedPlaces[][2] = {{12, 13}, {2, 23}};
constexpr int kHighlightColours = 1;
// The no-prefix flag makes an ampersand in a text appear as itself instead of underlining the next
// letter.
constexpr unsigned kFieldText = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre;

// Names the two preferences that hold the cell size. Validating, stepping and fitting to the
// levels all go through this pair, so they work on the same stored values.
const ui::ListCellSizePreferences kCellSize{pref::kColumnWidth, pref::kRowHeight};

// The index isn't checked here or in the two accessors below: callers must pass a field from 0 to
// kFieldCount - 1.
Rect& FieldRect(BlocksWindowState& w, int field) { return w.fields[static_cast<std::size_t>(field)]; }
const Rect& FieldRect(const BlocksWindowState& w, int field) { return w.fields[static_cast<std::size_t>(field)]; }
const std::string& FieldValue(const BlocksWindowState& w, int field) { return w.fieldTexts[static_cast<std::size_t>(field)]; }

std::string Label(int field) {
  const int id = kLabels[static_cast<std::size_t>(field)];
  return id != 0 ? services::LoadResString(id) : std::string();
}

void FieldText(platform::Canvas& canvas, Rect rect, std::string_view text) { canvas.DrawText(rect, text, kFieldText); }

int TextWidth(platform::Canvas& canvas, const std::string& text) { return canvas.TextExtent(text).width; }

// Fields one after the other on a line, each its label plus the value
// width, a character apart; returns the x after the last one.
int LayoutLine(BlocksWindowState& w, platform::Canvas& canvas, std::initializer_list<std::pair<int, int>> fields, int top) {
  // The canvas must already have the bold font, and w.charWidth and w.lineHeight must be set. With
  // characters 8 wide, a label of 40 pixels and room for 6 characters, the first field spans 0 to
  // 88 and the next starts at 96. The returned x already includes that gap after the last field.
  int x = 0;
  for (const auto& [field, valueChars] : fields) {
    const int right = x + TextWidth(canvas, Label(field)) + valueChars * w.charWidth;
    FieldRect(w, field) = {x, top, right, top + w.lineHeight};
    x = right + w.charWidth;
  }
  return x;
}

bool TwoShifts() { return model::DayTables().dayHalfCount == 2; }

int StatusBarHeight() {
  const platform::WindowHandle bar = BlocksWindow().statusBar;
  return bar != platform::kNoWindow ? platform::StatusBarHeight(bar) : 0;
}

// Never below 1, so the splitter's margin can't shrink to nothing when the font has no width yet.
int DialogCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }

// From the prompt field's left edge to the window's right edge; every other
// second in inverted colours.
void PaintPendingPrompt(platform::Canvas& canvas, const BlocksWindowState& w) {
  const Rect field = FieldRect(w, kPromptField);
  // The prompt can be longer than its field, so the line is cleared up to the window's edge first.
  // The second fill covers just the measured text, which keeps the inverted colours from running
  // on past its end.
  const Rect line{field.left, field.top, platform::ClientRect(w.window).right, field.bottom};
  canvas.FillRect(line, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  services::SetSystemColours(canvas, w.blinkPhase ? 1 : 0);
  const Rect text{line.left, line.top, line.left + canvas.TextExtent(w.promptText).width, line.bottom};
  const auto back = w.blinkPhase ? platform::SysColour::Highlight : platform::SysColour::Window;
  canvas.FillRect(text, platform::SolidBrush(platform::SystemColour(back)));
  FieldText(canvas, text, w.promptText);
  services::SetSystemColours(canvas, 0);
}

// A field is on screen with its text, or with its label alone unless the
// field that shares its place shows instead.
bool FieldShown(const BlocksWindowState& w, int field) {
  // Only the first of a pair gives way: field 2 is hidden while 23 has text, and field 12 while 13
  // has. With both empty, field 2 still shows its label, whereas 12, 13 and 23 have no label and
  // vanish.
  for (const auto& pair : kSharedPlaces) {
    if (pair[0] == field && !w.fieldTexts[static_cast<std::size_t>(pair[1])].empty()) return false;
  }
  return !w.fieldTexts[static_cast<std::size_t>(field)].empty() || kLabels[static_cast<std::size_t>(field)] != 0;
}

// The teacher being assigned classes, in the highlight colours in the
// prompt field after "Asignar Pr.: ".
void PaintAssignedTeacher(platform::Canvas& canvas, const BlocksWindowState& w) {
  services::SetSystemColours(canvas, kHighlightColours);
  // Opaque mode paints the highlight behind the letters. Transparent mode and the normal colours
  // must be put back, because the fields drawn afterwards rely on them.
  canvas.SetBackMode(platform::BackMode::Opaque);
  FieldText(canvas, FieldRect(w, kPromptField), FieldValue(w, kAssignmentField));
  canvas.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(canvas, 0);
}

// "BPF:" with the hours in parentheses in the highlight colours.
void PaintAlertedBalance(platform::Canvas& canvas, const BlocksWindowState& w) {
  const std::string& text = FieldValue(w, kBalanceField);
  const std::size_t open = text.find('(');
  Rect rect = FieldRect(w, kBalanceField);
  // Without a parenthesis, open is npos: this draws the whole text plainly and the function ends.
  // For "BPF: 3 (5)" open is 7, so "BPF: 3 " is drawn plainly and "(5)" is highlighted, starting
  // after the measured width of the first part.
  FieldText(canvas, rect, text.substr(0, open));
  if (open == std::string::npos) return;
  rect.left += TextWidth(canvas, text.substr(0, open));
  services::SetSystemColours(canvas, kHighlightColours);
  canvas.SetBackMode(platform::BackMode::Opaque);
  FieldText(canvas, rect, text.substr(open));
  canvas.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(canvas, 0);
}

}  // namespace

void LayoutHeaderFields() { LayoutHeaderFields(BlocksWindow()); }

// Measures with a canvas of its own, so it can run outside painting. It reads w.toolBarTop and
// w.assignLine, which must be current, and leaves w.charWidth and w.lineHeight for the code that
// places the pane under the header.
void LayoutHeaderFields(BlocksWindowState& w) {
  if (w.window == platform::kNoWindow) return;
  platform::Canvas canvas = platform::QueryCanvas();
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  const platform::TextMetrics metrics = canvas.Metrics();
  w.charWidth = std::max(metrics.averageWidth, 1);
  w.lineHeight = std::max(metrics.height, 1);
  const int c = w.charWidth;
  const int h = w.lineHeight;
  const int t = w.toolBarTop;
  // With two shifts field 1 needs room for 30 characters instead of 6, which pushes the rest of
  // the line to the right.
  const int afterTus = LayoutLine(w, canvas, {{0, 6}, {1, TwoShifts() ? 30 : 6}, {2, 10}, {3, 6}}, t);
  FieldRect(w, 12) = {afterTus, t, afterTus + 70 * c, t + h};
  const int afterT8 = LayoutLine(w, canvas, {{4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 6}, {11, 6}}, t + h);
  const int afterPrGr = LayoutLine(w, canvas, {{14, 6}, {15, 6}, {16, 6}, {17, 18}}, t + 2 * h);
  const int promptWidth = TextWidth(canvas, services::LoadResString(kStrAssignTeacher)) + 50 * c;
  if (w.assignLine) {
    // LayoutLine's result includes the gap, so one character is taken off to count from the true
    // end of the line. With c = 8 and afterT8 = 500, endOfT8 is 492: field 20 spans 500 to 676 and
    // the balance starts at 684, again one character apart.
    const int endOfT8 = afterT8 - c;
    FieldRect(w, 20) = {endOfT8 + c, t + h, endOfT8 + 23 * c, t + 2 * h};
    FieldRect(w, kBalanceField) = {endOfT8 + 24 * c, t + h, endOfT8 + 44 * c, t + 2 * h};
    FieldRect(w, 25) = {endOfT8 + 45 * c, t + h, endOfT8 + 62 * c, t + 2 * h};
    FieldRect(w, 26) = {endOfT8 + 63 * c, t + h, endOfT8 + 85 * c, t + 2 * h};
    w.assignLabel = {afterPrGr, t + 2 * h, afterPrGr + 15 * c, t + 3 * h};
    FieldRect(w, 19) = w.assignLabel;
    const int promptLeft = w.assignLabel.right + c;
    FieldRect(w, kPromptField) = {promptLeft, t + 2 * h, promptLeft + promptWidth, t + 3 * h + 1};
    // These fields take turns in the prompt's place, so they get the same rectangle.
    for (int f : {22, 24, 27, 28}) FieldRect(w, f) = FieldRect(w, kPromptField);
  } else {
    // Without the assignment line: "TVHS:" and "UG:" end the second line;
    // the marks follow "Pr-Gr:", and the units by length and "BPF:" take
    // the place of the prompt.
    FieldRect(w, 26) = {afterT8, t + h, afterT8 + 22 * c, t + 2 * h};
    FieldRect(w, 25) = {FieldRect(w, 26).right + c, t + h, FieldRect(w, 26).right + 16 * c, t + 2 * h};
    FieldRect(w, kPromptField) = {afterPrGr, t + 2 * h, afterPrGr + 15 * c, t + 3 * h};
    const int left = FieldRect(w, kPromptField).right + c;
    FieldRect(w, 19) = {left, t + 2 * h, left + promptWidth, t + 3 * h + 1};
    for (int f : {22, 24}) FieldRect(w, f) = FieldRect(w, 19);
    FieldRect(w, 20) = {left, t + 2 * h, left + 30 * c, t + 3 * h + 1};
    // The balance takes what field 20 leaves of the prompt's width. As promptWidth is at least 50
    // characters and field 20 with its gap takes 31, its right edge coincides with that of field
    // 19.
    FieldRect(w, kBalanceField) = {FieldRect(w, 20).right + c, t + 2 * h, std::max(left + promptWidth, FieldRect(w, 20).right + c),
                                   t + 3 * h + 1};
  }
  // Must follow the placing of the first field of each pair, or the second would keep the
  // rectangle of an earlier layout.
  for (const auto& pair : kSharedPlaces) FieldRect(w, pair[1]) = FieldRect(w, pair[0]);
  // The background isn't erased, because PaintHeaderArea fills the whole band itself. The extra
  // pixel in the height matches the rectangles that end at 3 * h + 1.
  platform::InvalidateArea(w.window, {0, t, platform::ClientRect(w.window).right, t + 3 * h + 1}, false);
}

void LayoutBlocksWindow(platform::Size client) {
  BlocksWindowState& w = BlocksWindow();
  if (w.window == platform::kNoWindow) return;
  // Set before LayoutHeaderFields, which starts the first header line at this height.
  w.toolBarTop = services::WorkToolBarShown(w.toolBar, pref::kToolBarShown) ? kToolBarHeight : 0;
  const int statusHeight = StatusBarHeight();
  if (w.statusBar != platform::kNoWindow) {
    platform::MoveWindowTo(w.statusBar, {0, client.height - statusHeight, client.width, client.height});
  }
  LayoutHeaderFields();
  // Read after LayoutHeaderFields, which measures lineHeight. With lines of 16 pixels and no tool
  // bar the pane starts at 49.
  const int top = 3 * w.lineHeight + 1 + w.toolBarTop;
  // Keeps the pane at least one pixel high when the window is too low for header and status bar.
  const int bottom = std::max(client.height - statusHeight, top + 1);
  int paneRight = client.width;
  const bool sideShown = SideListKind() >= 0 && w.sideList != platform::kNoWindow;
  if (sideShown) {
    const int margin = kSplitterMarginChars * DialogCharWidth();
    // A splitter out of range goes to three quarters of the width: in a window 800 wide with
    // characters of 8 the margin is 40, so a position of 20 becomes 600. The new position is
    // stored and serves as the start for later layouts.
    if (w.splitterX < margin || w.splitterX > client.width - margin) w.splitterX = client.width * 3 / 4;
    paneRight = w.splitterX;
    if (w.splitter != platform::kNoWindow) {
      platform::MoveWindowTo(w.splitter, {w.splitterX, top, w.splitterX + kSplitterWidth, bottom});
      // Shown without activation, so that a new layout doesn't take the focus from where the user
      // is working.
      platform::ShowWindowAs(w.splitter, platform::ShowMode::ShowNoActivate);
    }
    const int sideLeft = w.splitterX + kSplitterWidth;
    platform::MoveWindowTo(w.sideList, {sideLeft, top, std::max(client.width, sideLeft), bottom});
    platform::ShowWindowAs(w.sideList, platform::ShowMode::ShowNoActivate);
  } else {
    if (w.splitter != platform::kNoWindow) platform::ShowWindowAs(w.splitter, platform::ShowMode::Hide);
    if (w.sideList != platform::kNoWindow) platform::ShowWindowAs(w.sideList, platform::ShowMode::Hide);
  }
  if (w.pane != platform::kNoWindow) platform::MoveWindowTo(w.pane, {0, top, paneRight, bottom});
  // Comes after the pane has been moved, since the scroll bars depend on its new size.
  RecountVisibleCells();
  platform::InvalidateWindow(w.window, false);
}

void RelayoutBlocksWindow() {
  const BlocksWindowState& w = BlocksWindow();
  if (w.window == platform::kNoWindow) return;
  const Rect client = platform::ClientRect(w.window);
  LayoutBlocksWindow({client.Width(), client.Height()});
}

// Corrects the stored preferences first and then copies them to the view, with a floor of 1 for
// each side of the cell. It repaints nothing: StepBlocksCellSize and TogglePaintLevels follow it
// with RecountVisibleCells.
void ValidateBlockCellSize() {
  ui::NormaliseListCellSize(kCellSize);
  ui::ListViewState& v = BlocksWindow().view;
  v.columnWidth = std::max(ui::StoredCellWidth(kCellSize), 1);
  v.rowHeight = std::max(ui::StoredCellHeight(kCellSize), 1);
  v.charWidth = ui::ListFontCharWidth();
  v.leftMargin = v.charWidth;
  v.topMargin = 0;
}

// To be called after a change to the listed blocks, the cell size or the pane's size. It brings
// the scroll bars into line and then repaints the pane.
void RecountVisibleCells() {
  BlocksWindowState& w = BlocksWindow();
  if (w.pane == platform::kNoWindow) return;
  ui::UpdateListScrollBars(w.pane, w.view, BlockSelectionList().count, LongestListedRow());
  RepaintBlocksPane();
}

void StepBlocksCellSize(int command) {
  // False means that the size didn't change, so neither the repaint nor the modified flag is
  // needed.
  if (!ui::StepListCellSize(kCellSize, command)) return;
  ValidateBlockCellSize();
  RecountVisibleCells();
  model::Model().modifiedFlags |= kSelectionModified;
}

void TogglePaintLevels() {
  services::pref::ToggleBits(pref::kBlockOptions, kLevelsBit);
  // The bit is flipped first because the fit depends on its new value. The width passed is five
  // and a half characters, multiplied before halving so that the half isn't lost: characters of 7
  // give 77 / 2 = 38. ValidateBlockCellSize then carries the fitted width into the view.
  ui::FitCellWidthToLevels(kCellSize, services::pref::AnyBit(pref::kBlockOptions, kLevelsBit), 11 * ui::ListFontCharWidth() / 2);
  CheckViewMenuItems();
  ValidateBlockCellSize();
  RecountVisibleCells();
}

void DrawBlockStatusField(int field, const std::string& text) { DrawBlockStatusField(BlocksWindow(), field, text); }

// Stores the text and marks the field's area for repainting; the drawing happens later in
// PaintHeaderArea. The text is kept even when there is no window.
void DrawBlockStatusField(BlocksWindowState& w, int field, const std::string& text) {
  w.fieldTexts[static_cast<std::size_t>(field)] = text;
  for (const auto& pair : kSharedPlaces) {
    // Writing either field of a pair empties the other, even when the new text is empty, so the
    // two never hold text together. They share a rectangle, so one invalidation covers both.
    if (pair[0] == field) w.fieldTexts[static_cast<std::size_t>(pair[1])].clear();
    if (pair[1] == field) w.fieldTexts[static_cast<std::size_t>(pair[0])].clear();
  }
  if (w.window != platform::kNoWindow) platform::InvalidateArea(w.window, FieldRect(w, field), false);
}

// Refers to the stored text itself, which changes with the next DrawBlockStatusField; copy it to
// keep the old value.
const std::string& BlockStatusFieldText(int field) { return BlocksWindow().fieldTexts[static_cast<std::size_t>(field)]; }

void PaintHeaderArea(platform::Canvas& canvas) { PaintHeaderArea(canvas, BlocksWindow()); }

void PaintHeaderArea(platform::Canvas& canvas, const BlocksWindowState& w) {
  const Rect client = platform::ClientRect(w.window);
  canvas.FillRect({0, w.toolBarTop, client.right, w.toolBarTop + 3 * w.lineHeight + 1},
                  platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(canvas, 0);
  if (w.assignLine) FieldText(canvas, w.assignLabel, services::LoadResString(kStrAssignTeacher));
  const bool assigning = !FieldValue(w, kAssignmentField).empty();
  if (assigning) PaintAssignedTeacher(canvas, w);
  for (int field = 0; field < kFieldCount; ++field) {
    // The assigned teacher has already been drawn in the prompt's place, and a pending pair draws
    // its own prompt at the end, so the plain prompt is left out in both cases to avoid one text
    // over another.
    if (field == kAssignmentField || (field == kPromptField && (w.pairBlock != 0 || assigning)) || !FieldShown(w, field)) {
      continue;
    }
    if (field == kBalanceField && w.balanceAlert) {
      PaintAlertedBalance(canvas, w);
      continue;
    }
    FieldText(canvas, FieldRect(w, field), Label(field) + FieldValue(w, field));
  }
  // Drawn last because it clears everything from the prompt's left edge to the window's right
  // edge.
  if (w.pairBlock != 0 && !w.promptText.empty()) PaintPendingPrompt(canvas, w);
}

int HeaderFieldAt(platform::Point point) { return HeaderFieldAt(BlocksWindow(), point); }

// Right and bottom edges are outside, so touching fields don't both claim a point. Testing
// FieldShown settles shared places: while 23 has text, a point there gives 23 and not 2. Where
// several shown fields overlap the lowest number wins, and -1 means that none was hit.
int HeaderFieldAt(const BlocksWindowState& w, platform::Point point) {
  for (int field = 0; field < kFieldCount; ++field) {
    const Rect& r = w.fields[static_cast<std::size_t>(field)];
    if (FieldShown(w, field) && point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return field;
  }
  return -1;
}

}  // namespace blocks
