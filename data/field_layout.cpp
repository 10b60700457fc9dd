// The data window's geometry: the set-up when it opens, the creation of its
// panes, status texts and field controls, and their layout on every resize.
#include <algorithm>
#include <cassert>
#include <string>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/field_table.h"
#include "data/measures.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/shell_state.h"
#include "ui/drag_caption.h"
#include "ui/element_list.h"
#include "ui/format_edit_filter.h"

namespace data {
namespace {

using platform::Rect;
using platform::WindowHandle;

constexpr int kScrollBarWidth = 16;
constexpr int kCodeButtonText = 'C';
constexpr int kPercent = 100;
// The grid may grow to twice its natural height at most; the width has no such cap.
constexpr int kMaxVerticalScale = 200;
constexpr int kSingleElementFirstText = 202;
// Entry 0 is no and entry 1 is yes, matching the bit values that ListSelection returns.
constexpr const char* kYesNoEntries[] = {"No", "S\xC3\xAD"};
constexpr const char* kDistanceEntries[] = {"Casillas", "Clases"};

// Controls are created with an empty rectangle and get their place only in LayoutDataWindow.
WindowHandle MakeControl(WindowHandle parent, platform::ControlKind kind, const char* className, int id,
                         std::uint32_t style, const std::string& text = {}) {
  platform::ControlTemplate t;
  t.kind = kind;
  t.className = className;
  t.id = id;
  t.text = text;
  t.style = platform::kStyleChild | platform::kStyleVisible | style;
  return platform::CreateControl(parent, t, {0, 0, 0, 0});
}

// Unlike MakeControl this does not add the visible style, so a caller that wants the window shown
// from the start must pass it. The drag caption is created without it.
WindowHandle MakeChildWindow(WindowHandle parent, const char* className, int id, std::uint32_t style) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleChild | style;
  spec.parent = parent;
  spec.id = id;
  spec.rect = {0, 0, 0, 0};
  return platform::CreateAppWindow(spec);
}

// The single-element window has no selection count nor cursor number.
void CreateStatusTexts(WindowHandle window) {
  const int first = DataWindow().singleElementMode ? kSingleElementFirstText : kSelectionTextId;
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  for (int id = first; id <= kLastStatusTextId; ++id) {
    const WindowHandle text = MakeControl(window, platform::ControlKind::Static, "STATIC", id, platform::kStaticNoPrefix);
    platform::SetControlFont(text, id == kAbbreviationTextId ? fonts.listFont : fonts.boldFont);
  }
}

// The field's control by the kind of field, in the list font; the field
// editor hears every notification of it.
void CreateFieldControl(WindowHandle window, int kind, int code) {
  // Decided by the same test as EnableFieldControls, so a field starts in the state that a later
  // refresh would give it.
  const bool unavailable = !FieldControlEnabled(kind, code);
  const std::uint32_t disabled = unavailable ? platform::kStyleDisabled : 0;
  const std::uint32_t edit = platform::kStyleBorder | platform::kEditAutoHScroll | disabled;
  WindowHandle control = platform::kNoWindow;
  switch (ControlKindOf(code)) {
    case FieldControlKind::Text:
      control = MakeControl(window, platform::ControlKind::Edit, "EDIT", code, edit);
      // The abbreviation takes 5 characters, any other text field 35.
      platform::SetEditLimit(control, code == 2 ? 5 : 35);
      break;
    case FieldControlKind::Code:
      control = MakeControl(window, platform::ControlKind::Edit, "EDIT", code, edit);
      platform::SetEditLimit(control, 16);
      MakeControl(window, platform::ControlKind::Button, "BUTTON", kCodeButtonId, platform::kButtonPush,
                  std::string(1, static_cast<char>(kCodeButtonText)));
      // Hidden until UpdateCodeButton finds codes to offer for the kind.
      platform::ShowWindowAs(platform::ChildById(window, kCodeButtonId), platform::ShowMode::Hide);
      break;
    case FieldControlKind::Format:
      control = MakeControl(window, platform::ControlKind::Edit, "EDIT", code, edit);
      // Field 20 takes up to 16 characters; the other formats take one character per day of the
      // week in use.
      platform::SetEditLimit(control, code == 20 ? 16 : model::DayCount());
      ui::InstallFormatEditProc(control, ui::kSubjectFormatLimit);
      break;
    case FieldControlKind::ValueButton:
      // Owner-drawn: the button has no text of its own, and DrawFieldItem paints the current
      // element's value on it.
      control = MakeControl(window, platform::ControlKind::Button, "BUTTON", code,
                            platform::kButtonOwnerDraw | platform::kButtonNotify | disabled);
      break;
    case FieldControlKind::List: {
      control = MakeControl(window, platform::ControlKind::ComboBox, "COMBOBOX", code,
                            platform::kComboDropDownList | platform::kStyleVScroll | disabled);
      const char* const* entries = code == 48 ? kDistanceEntries : kYesNoEntries;
      // Exactly two entries, because ListSelection takes the selected row from a single bit.
      for (int i = 0; i < 2; ++i) platform::ComboAddItem(control, entries[i]);
      break;
    }
    case FieldControlKind::Number:
      control = MakeControl(window, platform::ControlKind::Edit, "EDIT", code, edit | platform::kEditNumber);
      platform::SetEditLimit(control, NumericFieldDigits(code));
      // The scroll bar's id is derived from the field code, which is how enabling and layout find
      // it again. It is created with the same disabled state as its edit.
      MakeControl(window, platform::ControlKind::ScrollBar, "SCROLLBAR", code + kSpinBarOffset,
                  platform::kScrollVertical | disabled);
      break;
    default: break;
  }
  // Kinds of field without a case above, the grid among them, leave no control here; the grid pane
  // is created separately.
  if (control != platform::kNoWindow) platform::SetControlFont(control, services::ShellState().fonts.listFont);
}

void CreateGridHeadButtons(WindowHandle grid) {
  const int periods = model::PeriodsPerDay();
  for (int i = 0; i < periods; ++i) {
    // Each period's label is a single character taken from the model's parameters.
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + i]);
    MakeControl(grid, platform::ControlKind::Button, "BUTTON", kFirstPeriodButtonId + i, platform::kButtonPush,
                std::string(1, label));
  }
  const bool twoShifts = model::DayTables().dayHalfCount == 2;
  for (int d = 0; d < model::DayCount(); ++d) {
    MakeControl(grid, platform::ControlKind::Button, "BUTTON", kFirstDayButtonId + d, platform::kButtonPush,
                std::string(1, static_cast<char>('1' + d)));
    // The second button per day exists only when the day is split into two halves.
    if (twoShifts) {
      MakeControl(grid, platform::ControlKind::Button, "BUTTON", kFirstAfternoonButtonId + d, platform::kButtonPush, "T");
    }
  }
}

// ---- Layout.

int FieldRowCount(int kind) { return static_cast<int>(FieldRowSizes(kind).size()); }

// The grid's cursor stays on its cell when the visible rows change: the
// first period shown moves so that the cursor's period is among them and no
// row is left empty below the last period.
void ClampGridCursor(int rows, int periods) {
  DataWindowState& w = DataWindow();
  // The cursor is kept as a row relative to the first visible period, so the absolute period is
  // worked out before either value changes. With 8 periods, first 4 and row 3 that is period 7.
  // Five visible rows then limit the first period to 3, and the cursor's row becomes 4.
  const int period = std::clamp(w.gridFirstPeriod + w.gridCursorRow, 0, periods - 1);
  const int first = std::clamp(w.gridFirstPeriod, 0, std::max(0, periods - rows));
  w.gridFirstPeriod = services::ScrollToShow(first, rows - 1, period);
  w.gridCursorRow = period - w.gridFirstPeriod;
  // A week of no days still leaves column 0.
  w.gridCursorColumn = std::clamp(w.gridCursorColumn, 0, std::max(model::DayCount(), 1) - 1);
}

// The measures of the grid's column. `width` is the pane itself, `columnWidth` the space reserved
// for it, at least five days wide. `height` also includes the two lines of totals below the pane.
struct GridArea {
  int rows = 1;
  int height = 0;      // G
  int width = 0;       // GW
  int columnWidth = 0; // GC
  int scrollBar = 0;   // S
};

// Finds how many periods fit in the available height and scales the cells to fill the space left.
// It also updates w.cells, w.gridRows and the grid cursor, and may raise the caller's `width`.
GridArea FitGrid(int available, int& width) {
  DataWindowState& w = DataWindow();
  const Measures ms = CurrentMeasures();
  // Starts from the unscaled cells each time; scaling the last result again would make the grid
  // grow with every resize.
  w.cells = w.unscaledCells;
  if (w.showTimetable) w.cells.height *= 2;
  const int periods = std::max(model::PeriodsPerDay(), 1);
  GridArea g;
  // The final -1 gives up one cell height for the heading row. With 300 available, a line height
  // of 16 and cells 19 high, (300 - 32 - 2 - 19) / 19 = 13, so 12 rows fit.
  g.rows = (available - 2 * ms.lch - 2 - w.unscaledCells.height) / std::max(w.cells.height, 1) - 1;
  // At least one row remains however little room there is. The height can then exceed the space
  // offered, and the caller allows for that.
  g.rows = std::clamp(g.rows, 1, periods);
  w.gridRows = g.rows;
  ClampGridCursor(g.rows, periods);
  // The scroll bar takes up width only when some periods do not fit.
  g.scrollBar = g.rows < periods ? kScrollBarWidth : 0;
  g.height = 2 * ms.lch + w.cells.height * (g.rows + 1) + w.cells.top + (w.showTimetable ? 0 : w.cells.height / 2) + 2;
  g.width = g.scrollBar + w.cells.width * model::DayCount() + 2 + 2 * w.cells.left;
  // A week shorter than five days still reserves the width of five.
  g.columnWidth = std::max(g.scrollBar + w.cells.width * 5 + 2 * w.cells.left, g.width);
  int vertical = kPercent;
  // Only enlarges. A height of 200 in 300 gives 150 per cent; a height of 120 would give 250 and
  // is held at 200.
  if (g.height < available) vertical = std::min(kPercent * available / std::max(g.height, 1), kMaxVerticalScale);
  int horizontal = kPercent;
  // The layout needs 80 character widths. With 8-pixel characters that is 640, so a client 960
  // wide scales by 150 per cent, while a narrower one is laid out as if it were 640 wide.
  if (80 * ms.cw < width) {
    horizontal = kPercent * width / (80 * ms.cw);
  } else {
    width = 80 * ms.cw;
  }
  g.height = g.height * vertical / kPercent;
  g.columnWidth = g.columnWidth * horizontal / kPercent;
  g.width = g.width * horizontal / kPercent;
  // Done last, because the height and widths above are computed from the unscaled cells. Each
  // value is rounded down, so the cells together can fall slightly short of the scaled pane.
  w.cells = {w.cells.left * horizontal / kPercent, w.cells.top * vertical / kPercent,
             w.cells.width * horizontal / kPercent, w.cells.height * vertical / kPercent};
  return g;
}

// Measures in whatever font the canvas has selected, so the caller must select the bold font that
// PaintFieldLabels uses.
int CaptionWidth(platform::Canvas& canvas, int kind, int position) {
  return canvas.TextExtent(services::LoadResString(FieldLabelStringId(kind, position))).width;
}

// Sets the fields out from left to right, row by row. `j` runs on across the rows, so the row
// sizes must follow the order of the kind's field list.
void PlaceFieldRows(WindowHandle window, platform::Canvas& canvas, int top) {
  DataWindowState& w = DataWindow();
  const Measures ms = CurrentMeasures();
  const int kind = w.kind;
  int y = top + ms.ch / 4;
  int j = 0;
  for (const int fieldsInRow : FieldRowSizes(kind)) {
    // The step comes before the row is placed: with `top` 300 and a character height of 16, the
    // first row lies at 300 + 4 + 32 = 336 and the second at 368.
    y += 2 * ms.ch;
    int x = 0;
    for (int f = 0; f < fieldsInRow; ++f, ++j) {
      const int code = DataFieldCode(kind, j);
      const WindowHandle control = platform::ChildById(window, code);
      if (control == platform::kNoWindow) {
        // A field without a control gets an empty caption rectangle and takes no room in the row,
        // which also clears a rectangle left from before.
        w.captions[j] = {x, y, x, y};
        continue;
      }
      const int captionWidth = CaptionWidth(canvas, kind, j);
      w.captions[j] = {x, y, x + captionWidth, y + ms.lh};
      x += captionWidth + ms.cw / 4;
      // The field table's width in characters, widened where a combo's
      // style needs more room for its entries than the characters give.
      const int width = std::max(ControlWidthOf(code) * ms.cw, platform::ComboWidthForItems(control));
      const int height = ControlIsThreeLines(code) ? 3 * ms.lh : ms.lh;
      platform::MoveWindowTo(control, {x, y, x + width, y + height});
      x += width;
      // At most one attachment follows a control: its scroll bar, its companion text or the code
      // button. Each moves `x` on, so the next field starts after it.
      if (const WindowHandle spin = platform::ChildById(window, code + kSpinBarOffset); spin != platform::kNoWindow) {
        platform::MoveWindowTo(spin, {x, y, x + 3 * ms.cw / 2, y + ms.lh});
        x += 3 * ms.cw / 2;
      } else if (const int companion = CompanionTextOf(code); companion != 0) {
        x += ms.cw;
        platform::MoveWindowTo(platform::ChildById(window, companion), {x, y + 4, x + 4 * ms.cw, y + 4 + ms.lh});
        x += 4 * ms.cw;
      } else if (code == 6) {
        platform::MoveWindowTo(platform::ChildById(window, kCodeButtonId), {x, y, x + 2 * ms.cw, y + ms.lh});
        x += 2 * ms.cw;
      }
      x += ms.cw / 2;
    }
  }
}

}  // namespace

// Must run before the first layout: FitGrid starts from the unscaled cells set here.
void InitDataWindowGeometry() {
  DataWindowState& w = DataWindow();
  ElementListState& l = ListPane();
  const Measures ms = CurrentMeasures();
  const int kind = w.kind;
  l.columnWidth = ui::ListColumnWidth(kind);
  // A width outside 4.5 to 40 letter widths is replaced by 9. With letters 8 wide, 36 to 320 is
  // accepted and anything else becomes 72.
  if (l.columnWidth < 9 * ms.lw / 2 || l.columnWidth > 40 * ms.lw) l.columnWidth = 9 * ms.lw;
  l.rowHeight = ui::ListRowHeight(kind);
  if (l.rowHeight < ms.lch || l.rowHeight > 2 * ms.lch) l.rowHeight = ms.lch + 1;
  // Up to five days there is room for wider cells: with letters 8 wide they are 38 instead of 30.
  const int cellWidth = model::DayCount() < 6 ? ms.lw * 4 + 6 : ms.lw * 3 + 6;
  w.unscaledCells = {3 * ms.lw / 2, 2, cellWidth, ms.lch + 3};
  w.cells = w.unscaledCells;
  // For rooms and teachers, element 0 stays out of moving. CurrentFieldEditTarget also passes this
  // number on as the first editable element.
  w.firstMovable = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
  // No element is being moved. EnableFieldControls and StepFieldCursor take any value from 0 up as
  // a move in progress.
  w.movedElement = -1;
}

// Creates the children in an order that respects their parents: the list pane before its drag
// caption, the grid before its head buttons. All have empty rectangles until LayoutDataWindow
// runs.
void CreateDataWindowControls(WindowHandle window) {
  DataWindowState& w = DataWindow();
  for (Region& r : w.regions) r = Region();
  CreateStatusTexts(window);
  if (w.singleElementMode) {
    // The element's timetable beside its marks, in the list's place.
    MakeChildWindow(window, kGridPaneClass, kSecondGridPaneId,
                    platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll);
  } else {
    MakeChildWindow(window, kListPaneClass, kListPaneId, platform::kStyleVisible | platform::kStyleBorder | platform::kStyleHScroll);
    MakeChildWindow(ListPaneHandle(), ui::kDragCaptionClass, kDragCaptionId, 0);
  }
  const WindowHandle grid = MakeChildWindow(window, kGridPaneClass, kGridPaneId,
                                            platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll);
  if (grid != platform::kNoWindow) CreateGridHeadButtons(grid);
  for (int j = 0; j < DataFieldCount(w.kind); ++j) CreateFieldControl(window, w.kind, DataFieldCode(w.kind, j));
}

// Puts the grid's column at the right, the list or the second grid at the left and the field rows
// below. The order of the steps counts: FitGrid may widen the layout, and the height it returns
// decides where the field rows begin.
void LayoutDataWindow(WindowHandle window, platform::Size client) {
  DataWindowState& w = DataWindow();
  const Measures ms = CurrentMeasures();
  int width = client.width;
  int height = client.height - w.statusBarHeight;
  // Two character heights per row and one row to spare: four rows at a height of 16 take 160.
  const int fieldArea = ms.ch * (FieldRowCount(w.kind) + 1) * 2;
  const bool raised = height < 2 * fieldArea;
  // The layout has a least height of twice the field area. A lower client is laid out as if it had
  // it, and the status bar is hidden meanwhile.
  height = std::max(height, 2 * fieldArea);
  if (w.statusBar != platform::kNoWindow) {
    platform::ShowWindowAs(w.statusBar, raised ? platform::ShowMode::Hide : platform::ShowMode::ShowNoActivate);
  }
  int gridArea = height - fieldArea;
  const GridArea g = FitGrid(gridArea, width);
  // The grid can need more than was offered, since it keeps at least one row; the field rows then
  // move down instead of overlapping it.
  gridArea = std::max(gridArea, g.height);

  platform::Canvas canvas = platform::WindowCanvas(window);
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  // The last field of the kind has its caption placed here, above the grid, and not among the
  // field rows.
  const int last = DataFieldCount(w.kind) - 1;
  const int p = CaptionWidth(canvas, w.kind, last);
  // The column must hold the caption and the abbreviation text beside it, even when the grid is
  // narrower.
  const int columnWidth = std::max(6 * ms.cw + p, g.columnWidth);
  const int x = width - 2 * ms.cw - columnWidth;
  // Caption and abbreviation are centred as one group: in a column of 400, with a caption of 100
  // and 48 for the abbreviation, it starts 126 from the column's edge.
  const Rect caption{x + (columnWidth - 6 * ms.cw - p) / 2, (gridArea - g.height) / 2,
                     x + (columnWidth - 6 * ms.cw - p) / 2 + p, (gridArea - g.height) / 2 + ms.lh};
  w.captions[last] = caption;
  const int textX = caption.right + ms.cw;
  const int textY = caption.top + (ms.fh - ms.lch) / 2;
  platform::MoveWindowTo(platform::ChildById(window, kAbbreviationTextId), {textX, textY, textX + 6 * ms.cw, textY + ms.lch + 2});
  const Rect endText{width - 8 * ms.cw, caption.top, width - 2 * ms.cw, caption.top + ms.lh};
  platform::MoveWindowTo(platform::ChildById(window, kEndTimeTextId), endText);
  // Two regions share this place, as 5 and 7 share the start time's. Only their rectangles are
  // set, so a resize does not disturb the rest of their state.
  w.regions[4].rect = w.regions[6].rect = endText;
  const Rect startText{x + ms.cw, caption.top, x + 7 * ms.cw, caption.top + ms.lh};
  platform::MoveWindowTo(platform::ChildById(window, kStartTimeTextId), startText);
  w.regions[5].rect = w.regions[7].rect = startText;

  const int gridLeft = x + (g.columnWidth - g.width) / 2;
  // The two lines of totals are part of g.height, so they are taken off here and placed directly
  // under the pane.
  const Rect grid{gridLeft, caption.bottom, gridLeft + g.width, caption.bottom + g.height - 2 * ms.lch - 2};
  platform::MoveWindowTo(platform::ChildById(window, kGridPaneId), grid);
  const Rect totals{x, grid.bottom, width, grid.bottom + 2 + ms.lch};
  for (int k = 8; k <= 10; ++k) w.regions[k].rect = totals;
  const Rect second{x, totals.top + 2 + ms.lch, width, totals.bottom + 2 + ms.lch};
  // The right-hand end of the second line, 8 letter widths, is a region of its own lying inside
  // region 12.
  w.regions[11].rect = {second.right - 8 * ms.lw, second.top, second.right, second.bottom};
  w.regions[12].rect = second;
  if (w.singleElementMode) {
    platform::MoveWindowTo(platform::ChildById(window, kSecondGridPaneId), {2, grid.top, 2 + columnWidth, grid.bottom});
    // There is no list in this mode, so its heading region is emptied and the list's other regions
    // keep the blank state from creation.
    w.regions[0] = {};
    PlaceFieldRows(window, canvas, gridArea);
    platform::InvalidateWindow(window, true);
    return;
  }

  w.regions[0] = {{0, 0, 17 * ms.cw, ms.fh}, true};
  platform::MoveWindowTo(ListPaneHandle(), {0, ms.lh, x - ms.cw, ms.lh + gridArea});
  platform::MoveWindowTo(platform::ChildById(window, kSelectionTextId), {17 * ms.cw, 0, 23 * ms.cw, ms.lh});
  // Sets the rectangle alone, while the neighbouring regions are also switched to true in their
  // second member.
  w.regions[1].rect = {17 * ms.cw, 0, 23 * ms.cw, ms.lh};
  const Rect cursorText{23 * ms.cw, 0, 32 * ms.cw, ms.lh};
  platform::MoveWindowTo(platform::ChildById(window, kCursorTextId), cursorText);
  w.regions[2] = {cursorText, true};
  const Rect sortText{32 * ms.cw, 0, 52 * ms.cw, ms.lh - 1};
  platform::MoveWindowTo(platform::ChildById(window, kSortTextId), sortText);
  w.regions[3] = {sortText, true};
  PlaceFieldRows(window, canvas, gridArea);
  // The captions and regions are painted by the window itself, so moving the controls is not
  // enough to bring them to their new places.
  platform::InvalidateWindow(window, true);
}

}  // namespace data
