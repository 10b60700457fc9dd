// The commands of the horizontal form that differ from the editor's: the
// cursor and column commands, stepping through the kinds, pinning grids,
// the layout mode, the cell size and the bars between the grids, the
// one-time preference view; and their menu states. The editor's dispatch
// runs them in its order.
#include <algorithm>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "platform/window_bar_state.h"
#include "services/command_table.h"
#include "services/program_preferences.h"
#include "views/command_ids.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/horizontal_commands.h"
#include "views/horizontal_editor.h"
#include "views/horizontal_table_print.h"

namespace views {
namespace {

enum HorizontalCommand {
  kWider = 1532,
  kNarrower = 1533,
  kTaller = 1534,
  kLower = 1535,
  kPrintTable = 1605,
  kFirstPin = 1666,  // 1666-1669: subjects, groups, rooms, teachers
  kPinCurrent = 1677,
  kLargeGrid = 1678,
  kPreferenceView = 1699,
  kColumnLeft = 1752,
  kColumnRight = 1753,
  kCursorLeft = 1754,
  kCursorRight = 1755,
};

void MarkEnvironmentModified() { model::Model().modifiedFlags |= model::kEnvironmentEditFlags; }

int CellWidth() { return SavedHorizontalCellWidth(); }
int SavedCellHeight() { return SavedHorizontalCellHeight(); }
// Narrower cells are pointless once this holds, as there are no hidden columns left to bring in.
bool AllColumnsShown() { return Columns().visibleColumns >= Columns().totalColumns; }

// Moves the cursor within the visible columns, or scrolls by one column when the step would leave
// them or pass the last column. With 10 visible columns and offset 9, a step of 1 gives 10, so the
// columns scroll and the offset is not changed here.
void MoveCursorColumn(int step) {
  ColumnView& c = Columns();
  const int offset = c.cursorOffset + step;
  if (offset < 0 || offset >= c.visibleColumns || c.firstColumn + offset >= c.totalColumns) {
    ScrollHorizontalColumns(c.firstColumn + step);
    return;
  }
  c.cursorOffset = offset;
  CurrentCellFromView();
  RepaintUnitsPane();
  ClearSearchAndRepaint();
}

// "Dato siguiente" makes a shown result current, else the next kind;
// "Dato anterior" the previous kind; each with the element at its position.
void StepKind(int step) {
  EditorState& e = Editor();
  // Values below zero are no result: -1 is the plain state and -2 the preference view. From 0 up,
  // the low two bits are the kind found.
  if (step > 0 && e.searchResultKind >= 0) {
    e.currentKind = e.searchResultKind & 3;
    e.currentElement = e.searchResultElement[static_cast<std::size_t>(e.currentKind)];
  } else {
    // Adding 3 and masking steps back one kind without going negative: kind 0 becomes 3, kind 2
    // becomes 1.
    e.currentKind = (e.currentKind + (step > 0 ? 1 : 3)) & 3;
    const int count = model::ElementCountOfKind(e.currentKind);
    // The count is tested first because the clamp needs a range with at least one position; a kind
    // without elements takes element 0.
    e.currentElement = count > 0 ? model::ElementAtOrderPosition(e.currentKind, std::clamp(ListPosition(e.currentKind), 0, count - 1)) : 0;
  }
  SelectEditorElement();
  platform::InvalidateWindow(e.frame);
}

void TogglePin(int kind) {
  EditorState& e = Editor();
  // Each kind owns one bit, so the exclusive or pins or releases it and leaves the others as they
  // were.
  e.pinnedKinds ^= static_cast<std::uint8_t>(1u << kind);
  for (int k = 0; k < 4; ++k) {
    const platform::WindowHandle grid = HorizontalGrid(k);
    // A grid whose elements all fit has no use for its scroll bar, so its state is left alone; a
    // longer one has the bar disabled while pinned, in line with the scroll handler, which ignores
    // a pinned kind.
    if (grid != platform::kNoWindow && model::ElementCountOfKind(k) > e.gridRows[static_cast<std::size_t>(k)]) {
      platform::EnableWindowScrollBar(grid, platform::ScrollBarKind::Vertical, !KindPinned(k));
    }
  }
  ClearSearchAndRepaint();
}

// Modes 1 to 4 are the enlarged grid of kind 0 to 3. From the standard or the custom layout this
// goes to the current kind plus one; from an enlarged grid it goes back to the standard layout, so
// a custom layout is not restored.
void ToggleLargeGrid() {
  int& mode = HorizontalLayoutMode();
  mode = mode >= kLayoutStandard ? Editor().currentKind + 1 : kLayoutStandard;
  RelayoutHorizontalEditor();
}

// Changes one dimension by one pixel. The limit is tested before the step, so the size can end one
// above it: with a character width of 8, a width of 32 still grows to 33 and then stops, while
// narrowing stops at 10. A refused step returns before anything is saved or laid out.
void ChangeCellSize(int command) {
  const int cw = FontCharWidth();
  const int lh = FontLineHeight();
  int width = CellWidth();
  int height = SavedCellHeight();
  switch (command) {
    case kWider: if (width > 4 * cw) return; ++width; break;
    case kNarrower: if (width <= cw + 2 || AllColumnsShown()) return; --width; break;
    case kTaller: if (height > 2 * lh) return; ++height; break;
    default: if (height <= lh + 1) return; --height; break;
  }
  services::pref::SetInt16(kPrefHorizontalCellWidth, width);
  services::pref::SetInt16(kPrefHorizontalCellHeight, height);
  RelayoutHorizontalEditor();
  MarkEnvironmentModified();
}

// The bar under the current kind's grid one cell up or down.
void MoveBar(int command) {
  const int k = Editor().currentKind;
  // Only the first three grids have a bar below them; the teachers' grid is the last of the stack.
  if (k > model::kRooms) return;
  const bool up = command == kBarUp;
  if (up ? !CanRaiseHorizontalGridBound(k) : !CanLowerHorizontalGridBound(k)) return;
  SetHorizontalGridBound(k, HorizontalGridBound(k) + (up ? -1 : 1) * Editor().geometry.zoomedCellHeight);
  HorizontalLayoutMode() = kLayoutCustom;
  RelayoutHorizontalEditor();
  if (up) MarkEnvironmentModified();
}

using HorizontalHandler = void (*)(int command);
// These commands are kept in a table of their own because the dispatch runs them in every mode,
// apart from the form's other commands.
constexpr services::CommandHandler<HorizontalHandler> kHorizontalColumnCommands[] = {
    {kColumnLeft, [](int) { ScrollHorizontalColumns(Columns().firstColumn - 1); }},
    {kColumnRight, [](int) { ScrollHorizontalColumns(Columns().firstColumn + 1); }},
    {kCursorLeft, [](int) { MoveCursorColumn(-1); }},
    {kCursorRight, [](int) { MoveCursorColumn(1); }},
};

void ShowPreferenceView(int) {
  // -2 makes the found-element row paint the current element's marks instead of the period labels.
  Editor().searchResultKind = -2;
  RepaintHorizontalGrid();
}

// The optional third value closes a range of ids served by one handler: pins take 1666 to 1669 and
// cell sizes 1532 to 1535. The handler gets the id itself, so 1668 toggles kind 2.
constexpr services::CommandHandler<HorizontalHandler> kHorizontalTableCommands[] = {
    {kFirstPin, [](int command) { TogglePin(command - kFirstPin); }, kFirstPin + 3},
    {kNextData, [](int) { StepKind(1); }},
    {kPreviousData, [](int) { StepKind(-1); }},
    {kPinCurrent, [](int) { TogglePin(Editor().currentKind); }},
    {kLargeGrid, [](int) { ToggleLargeGrid(); }},
    {kPreferenceView, ShowPreferenceView},
    {kWider, ChangeCellSize, kLower},
    {kBarUp, MoveBar},
    {kBarDown, MoveBar},
    {kPrintTable, [](int) { PrintHorizontalTable(Editor().frame); }},
};

}  // namespace

bool RunHorizontalColumnCommand(int command) { return services::RunCommandHandler(kHorizontalColumnCommands, command, command); }

// True ends the dispatch. For the central marks search that happens without any action when the
// kind is not teachers; for teachers the answer is false, which leaves the command to the editor.
bool RunHorizontalTableCommand(int command) {
  // The central marks search is the teachers' only: the form swallows it
  // for the other kinds.
  if (command == kCentralMarks) return Editor().currentKind != model::kTeachers;
  return services::RunCommandHandler(kHorizontalTableCommands, command, command);
}

bool IsHorizontalCommand(int command) {
  return services::FindCommandHandler(kHorizontalColumnCommands, command) != nullptr ||
         services::FindCommandHandler(kHorizontalTableCommands, command) != nullptr;
}

// Sets the availability only when it returns true; for other ids the caller's value is untouched.
// The conditions are the opposites of the early returns in ChangeCellSize and MoveBar, so a limit
// changed there must change here too, or the menu would offer a command that does nothing.
bool HorizontalItemAvailable(int id, bool normal, bool& available) {
  const int k = Editor().currentKind;
  switch (id) {
    case 1666: case 1667: case 1668: case 1669: case kPinCurrent: case kLargeGrid: case kPreferenceView:
      available = normal;
      return true;
    case kPrintTable: available = normal; return true;
    case kBarUp: available = normal && k <= model::kRooms && CanRaiseHorizontalGridBound(k); return true;
    case kBarDown: available = normal && k <= model::kRooms && CanLowerHorizontalGridBound(k); return true;
    case kWider: available = normal && CellWidth() <= 4 * FontCharWidth(); return true;
    case kNarrower: available = normal && CellWidth() > FontCharWidth() + 2 && !AllColumnsShown(); return true;
    case kTaller: available = normal && SavedCellHeight() <= 2 * FontLineHeight(); return true;
    case kLower: available = normal && SavedCellHeight() > FontLineHeight() + 1; return true;
    default: return false;
  }
}

void UpdateHorizontalCheckMarks(platform::MenuHandle menu) {
  for (int kind = 0; kind < 4; ++kind) platform::CheckMenuItem(menu, platform::MenuItemRef::Id(kFirstPin + kind), KindPinned(kind));
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(kPinCurrent), KindPinned(Editor().currentKind));
  // The tick stands for the enlarged modes 1 to 4; the standard and custom layouts show none.
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(kLargeGrid), HorizontalLayoutMode() < kLayoutStandard);
}

}  // namespace views
