// The panes of the tutorship window: the grid pane ProgHorTutLis, one row
// per element with its relation cells (the other element, the tutorship
// subject, the type, the hours alone and shared; possible errors
// highlighted), and the names pane ProgHorClaNom beside it with each row's
// element and relation count. The cursor, the clicks and the scroll bars
// of the grid pane.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/canvas.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "tutorships/tutorship_window.h"
#include "tutorships/tutorships.h"
#include "print/output_texts.h"
#include "ui/colour_schemes.h"
#include "ui/hover_tips.h"

namespace tutorships {
namespace {

using platform::Canvas;
using platform::Message;
using platform::Msg;
using platform::Rect;
using platform::WindowHandle;

constexpr int kGroupsViewType = 15;
constexpr int kTeachersViewType = 16;
// Buffer size for FormatCodeLevel. CodePart reads characters 0 to 4 as the code and 5 to 9 as the
// level.
constexpr int kCodeLevelBytes = 13;
constexpr int kDescriptionBytes = 256;
constexpr int kFieldChars = 5;
constexpr int kHoursChars = 3;
constexpr int kInfoTipOther = 10;
constexpr const char* kMoreCells = "\xC2\xBB";  // "»"
constexpr unsigned kCellText = platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

// Highlight and Window are system colours. Element means the colours set up for one element, with
// Window as the fallback.
enum class FieldColours { Window, Highlight, Element };

// Both panes paint from this one view state, so a change of its first row or cursor row concerns
// the names pane as much as the grid.
ui::ListViewState& PaneView() { return TutorshipWindow().view; }
int OtherKind() { return TutorshipWindow().kind == model::kGroups ? model::kTeachers : model::kGroups; }
int ViewType() { return TutorshipWindow().kind == model::kGroups ? kGroupsViewType : kTeachersViewType; }
// Distance between the left edges of neighbouring cells: the cell itself and a gap of two
// characters. With a character width of 8 and cells of 240 it is 256.
int Pitch() { return TutorshipWindow().cellWidth + 2 * TutorshipCharWidth(); }
// Where the level stands after the code in a cell: 5.5 character widths.
int LevelOffset() { return kFieldChars * TutorshipCharWidth() + TutorshipCharWidth() / 2; }

// Sets only the text and background colours; DrawField then fills with that background. So this
// has to run before each field whose colours differ from the one before. The kind and element
// matter only for Element colours.
void SetColours(Canvas& canvas, FieldColours colours, int kind = 0, int element = -1) {
  if (colours == FieldColours::Highlight) {
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::HighlightText));
    canvas.SetBackColour(platform::SystemColour(platform::SysColour::Highlight));
    return;
  }
  // SetElementColours gets the element's order position, not its number. A negative result falls
  // through to the window colours below.
  if (colours == FieldColours::Element &&
      ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ViewType()) >= 0) {
    return;
  }
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  canvas.SetBackColour(platform::SystemColour(platform::SysColour::Window));
}

// A field filled with the background colour and its text.
void DrawField(Canvas& canvas, Rect rect, const std::string& text) {
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
  // The text must be in code page 1252, because it is converted to UTF-8 here. Text that is UTF-8
  // already has to be converted back by the caller, as DrawCell does for a missing subject.
  canvas.DrawText(rect, platform::Utf8From1252(text), kCellText);
}

std::string TrimmedPaneText(std::string text) {
  print::TrimTrailingBlanks(text);
  return text;
}

// The five characters of the element's code, and the next five: its level.
std::string CodePart(int kind, int element, std::size_t part) {
  char text[kCodeLevelBytes] = {};
  model::FormatCodeLevel(kind, element, text);
  const std::string codeLevel(text);
  // The length test comes first because substr throws when its start lies past the end. A text of
  // 5 characters or fewer has no level part and gives an empty string; one of 8 gives its last 3.
  return TrimmedPaneText(codeLevel.size() > part * kFieldChars ? codeLevel.substr(part * kFieldChars, kFieldChars) : "");
}

// The code and, some widths further, the level of an element.
void DrawCodeLevel(Canvas& canvas, Rect rect, int kind, int element, int levelOffset) {
  DrawField(canvas, rect, CodePart(kind, element, 0));
  // DrawField has filled the whole rectangle by now, so the level is only drawn on top, in the
  // same colours and without a second fill.
  rect.left += levelOffset;
  canvas.DrawText(rect, platform::Utf8From1252(CodePart(kind, element, 1)), kCellText);
}

// Returns UTF-8 for the window's text fields, unlike CodePart, which stays in code page 1252 for
// DrawField. DescribeElement takes the element before the kind, the reverse of FormatCodeLevel.
std::string Description(int kind, int element) {
  char text[kDescriptionBytes] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(TrimmedPaneText(text));
}

// Lays the fields out from the left, moving x along by each width and half a character of gap.
// With a character width of 8 and a cell width of 240, a is 80 and g is 4: the other element takes
// 0 to 80, the subject 84 to 164, the type 168 to 188, the hours alone 192 to 216 and the shared
// hours 216 to 240.
void DrawCell(Canvas& canvas, const TutorshipPair& pair, int x, int top, bool cursorCell) {
  const int w = TutorshipCharWidth();
  const int a = TutorshipWindow().cellWidth / 3;
  const int g = w / 2;
  const int bottom = top + PaneView().rowHeight;
  const int other = OtherKind();
  const FieldColours elementColours = cursorCell ? FieldColours::Highlight : FieldColours::Element;
  SetColours(canvas, elementColours, other, other == model::kTeachers ? pair.teacher : pair.group);
  DrawCodeLevel(canvas, {x, top, x + a, bottom}, other, other == model::kTeachers ? pair.teacher : pair.group, LevelOffset());
  x += a + g;
  // A relation without a subject has no element to take colours from, so its text uses the window
  // colours, or the highlight under the cursor.
  if (pair.subject == kNoRelationSubject) {
    SetColours(canvas, cursorCell ? FieldColours::Highlight : FieldColours::Window);
    DrawField(canvas, {x, top, x + a, bottom}, platform::Cp1252FromUtf8(NoTutorshipSubjectText()));
  } else {
    SetColours(canvas, elementColours, model::kSubjects, pair.subject);
    DrawCodeLevel(canvas, {x, top, x + a, bottom}, model::kSubjects, pair.subject, LevelOffset());
  }
  x += a + g;
  SetColours(canvas, cursorCell ? FieldColours::Highlight : FieldColours::Window);
  DrawField(canvas, {x, top, x + a / 4, bottom}, TutorshipTypeText(pair.type));
  x += a / 4 + g;
  // The hours ignore the cursor: they are highlighted only for a possible error. On the cursor
  // cell, plain hours therefore show that the relation raised none.
  SetColours(canvas, IsPossibleTutorshipError(pair) ? FieldColours::Highlight : FieldColours::Window);
  DrawField(canvas, {x, top, x + kHoursChars * w, bottom}, std::to_string(pair.alone));
  DrawField(canvas, {x + kHoursChars * w, top, x + 2 * kHoursChars * w, bottom}, std::to_string(pair.shared));
}

// The row is counted from the top of the pane, not of the list. With rows 20 high, visible row 3
// covers 60 to 80 over the full client width.
Rect RowBand(WindowHandle pane, int visibleRow) {
  const int top = visibleRow * PaneView().rowHeight;
  return {0, top, platform::ClientRect(pane).right, top + PaneView().rowHeight};
}

// The cursor is marked in both panes, so the same band is repainted in each.
void InvalidateVisibleRow(int visibleRow) {
  const TutorshipWindowState& s = TutorshipWindow();
  platform::InvalidateArea(s.pane, RowBand(s.pane, visibleRow));
  platform::InvalidateArea(s.names, RowBand(s.names, visibleRow));
}

// Keeps the cell width between 30 and 40 characters and the height between one and two lines,
// greying the command that would go past a limit. With a character width of 8, a width of 240
// greys "narrower" and 320 greys "wider". At 30 characters the fields of DrawCell fill the cell
// exactly; any narrower and they would run into the gap.
void GreyCellSizeCommands(platform::MenuHandle menu) {
  const int w = TutorshipCharWidth();
  const int h = TutorshipLineHeight();
  const int width = services::pref::Int16(kTutorshipCellWidthPreference);
  const int height = services::pref::Int16(kTutorshipCellHeightPreference);
  const auto state = [](bool on) { return on ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey; };
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(kCmdWiderCells), state(width < 40 * w));
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(kCmdNarrowerCells), state(width > 30 * w));
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(kCmdTallerCells), state(height < 2 * h));
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(kCmdShorterCells), state(height > h));
}

// Both panes paint the shown rows, the cursor row marked.
void PaintRows(WindowHandle pane, void (*paintRow)(Canvas&, int, int, bool)) {
  ui::PaintListPane(pane, PaneView(), TutorshipListCount(), false, [paintRow](Canvas& canvas, int position, int row, bool cursor) {
    // Selected here for each row, so neither row painter has to choose a font.
    canvas.SelectFont(services::ShellState().fonts.boldFont);
    paintRow(canvas, position, row, cursor);
  });
}

// A click on a cell puts the cursor there; a click beside the cells
// changes nothing.
void OnLeftButtonTutorshipPane(const Message& m) {
  // The focus goes to the frame rather than the pane, even when the click misses the cells.
  platform::GiveFocus(TutorshipWindow().frame);
  int column = 0;
  int row = 0;
  if (ui::ListCellAtPoint(PaneView(), TutorshipListCount(), m.point, column, row)) MoveTutorshipCursor(column, row);
}

void OnRightButtonTutorshipPane(const Message& m) {
  // While a hover tip with text is showing, the right button leaves it alone.
  if (!ui::HoverTipShown().empty()) return;
  ui::ShowInfoTip(m.window, kInfoTipOther, 0, m.point.x, m.point.y, 0);
}

// Keeps the cursor on its element while the rows move under it. With first row 10 and cursor row 2
// the cursor is on row 12; scrolling to first row 11 puts it at visible row 1. Scrolling to 20
// would give -8, which is clamped to 0, so the cursor then moves to row 20.
void ScrollTutorshipToRow(int row) {
  ui::ListViewState& v = PaneView();
  // Read before the scroll, which changes the first row this is counted from.
  const int cursor = ui::AbsoluteCursorRow(v);
  if (!ui::ScrollListViewToRow(TutorshipWindow(), row)) return;
  v.cursorRow = std::clamp(cursor - v.firstRow, 0, v.visibleRows - 1);
  RefreshTutorshipWindow();
}

// The cursor column is not adjusted here, unlike the cursor row above: the cursor keeps its place
// on the screen and comes to stand on another relation.
void ScrollTutorshipToColumn(int column) {
  if (ui::ScrollListViewToColumn(TutorshipWindow(), column)) RefreshTutorshipWindow();
}

std::intptr_t ProgHorTutLisWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: LayoutTutorshipGrid(); return 0;
    case Msg::Paint: PaintRows(m.window, PaintTutorshipRow); return 0;
    // The class is registered for double clicks, so the second press of a quick pair arrives as
    // its own message and is handled as one more click.
    case Msg::LeftButtonDown: case Msg::LeftButtonDoubleClick: OnLeftButtonTutorshipPane(m); return 0;
    case Msg::RightButtonDown: OnRightButtonTutorshipPane(m); return 0;
    case Msg::VScroll: ui::OnListPaneScroll(TutorshipListPane(), m, true); return 0;
    case Msg::HScroll: ui::OnListPaneScroll(TutorshipListPane(), m, false); return 0;
    case Msg::SetFocus:
      services::ShellState().helpContextId = TutorshipWindow().kind == model::kGroups ? kOpenGroupTutorships : kOpenTeacherTutorships;
      return platform::DefaultProcedure(m);
    default: return platform::DefaultProcedure(m);
  }
}

// Has no scrolling or cursor handling of its own: it follows the grid through the shared view
// state, and a click only passes the focus to the frame.
std::intptr_t ProgHorClaNomWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: PaintRows(m.window, PaintTutorshipName); return 0;
    case Msg::LeftButtonDown: platform::GiveFocus(TutorshipWindow().frame); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterPaneClass(const char* name, platform::WindowProcedure procedure, bool doubleClicks) {
  // A class already registered counts as success, so registering the panes again does no harm.
  if (platform::WindowClassRegistered(name)) return true;
  platform::WindowClass c;
  c.name = name;
  c.procedure = std::move(procedure);
  c.doubleClicks = doubleClicks;
  return platform::RegisterWindowClass(c);
}

}  // namespace

bool RegisterTutorshipPanes() {
  return RegisterPaneClass(kTutorshipPaneClass, ProgHorTutLisWndProc, true) &&
         RegisterPaneClass(kNamesPaneClass, ProgHorClaNomWndProc, false);
}

// Takes the cell size from the preferences into the view, then the scroll bars, the cursor and
// both panes from that. Needed after a change of size or of the cell preferences; does nothing
// before the grid pane exists.
void LayoutTutorshipGrid() {
  TutorshipWindowState& s = TutorshipWindow();
  if (s.pane == platform::kNoWindow) return;
  ui::ListViewState& v = s.view;
  s.cellWidth = services::pref::Int16(kTutorshipCellWidthPreference);
  // At least 1, so that a row never has zero or negative height.
  v.rowHeight = std::max(services::pref::Int16(kTutorshipCellHeightPreference), 1);
  v.charWidth = TutorshipCharWidth();
  v.leftMargin = v.charWidth;
  v.topMargin = 0;
  // Pitch reads the cell width and the character width, so the new cell width has to be stored
  // before this.
  v.columnWidth = Pitch();
  ui::UpdateListScrollBars(s.pane, v, TutorshipListCount(), TutorshipColumnCount());
  // Clamped after the scroll bar update, to the visible column count as that leaves it. The clamp
  // needs at least one visible column.
  v.cursorColumn = std::clamp(v.cursorColumn, 0, v.visibleColumns - 1);
  RefreshTutorshipWindow();
}

// Clears the row's band and draws its relations from the first shown column on.
void PaintTutorshipRow(Canvas& canvas, int position, int visibleRow, bool withCursor) {
  const ui::ListViewState& v = PaneView();
  const Rect band = RowBand(TutorshipWindow().pane, visibleRow);
  canvas.FillRect(band, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  const std::vector<TutorshipPair> relations = TutorshipRowRelations(position);
  const int cells = static_cast<int>(relations.size());
  const int cursorCell = v.firstColumn + v.cursorColumn;
  for (int i = v.firstColumn; i < cells; ++i) {
    const int x = v.leftMargin + (i - v.firstColumn) * Pitch();
    // Reached only when a relation exists beyond the last visible column. With first column 2 and
    // 3 visible columns, a row of 7 relations draws cells 2 to 4 and the mark where cell 5 would
    // start; a row of 5 gets no mark.
    if (i == v.firstColumn + v.visibleColumns) {
      SetColours(canvas, FieldColours::Window);
      Rect r{x, band.top, band.right, band.bottom};
      canvas.DrawText(r, kMoreCells, kCellText);
      break;
    }
    DrawCell(canvas, relations[static_cast<std::size_t>(i)], x, band.top, withCursor && i == cursorCell);
  }
  // The cursor may stand past the row's last relation. A plain block then shows it, as wide as the
  // fields from the other element to the type: two thirds of a cell, the two half-character gaps
  // and the type.
  if (cursorCell >= cells) {
    const int a = TutorshipWindow().cellWidth / 3;
    const int x = v.leftMargin + v.cursorColumn * Pitch();
    const auto colour = withCursor ? platform::SysColour::ButtonFace : platform::SysColour::Window;
    canvas.FillRect({x, band.top, x + 2 * a + TutorshipCharWidth() + a / 4, band.bottom}, platform::SolidBrush(platform::SystemColour(colour)));
  }
}

// Code at the left edge, level 7 characters in, relation count from character 15 to 20. The cursor
// highlight ends at character 14; the count keeps the window colours.
void PaintTutorshipName(Canvas& canvas, int position, int visibleRow, bool withCursor) {
  const TutorshipWindowState& s = TutorshipWindow();
  const int w = TutorshipCharWidth();
  const Rect band = RowBand(s.names, visibleRow);
  SetColours(canvas, FieldColours::Window);
  canvas.FillRect(band, platform::SolidBrush(canvas.BackColour()));
  const int element = TutorshipRowElement(position);
  SetColours(canvas, withCursor ? FieldColours::Highlight : FieldColours::Element, s.kind, element);
  DrawCodeLevel(canvas, {0, band.top, 14 * w, band.bottom}, s.kind, element, 7 * w);
  SetColours(canvas, FieldColours::Window);
  DrawField(canvas, {15 * w, band.top, 20 * w, band.bottom}, std::to_string(TutorshipRelationCount(element)));
}

// Column and row count from the first ones shown. A view without a cursor, negative values and
// rows past the end of the list are ignored. The column is not checked against the row's
// relations, so the cursor can reach an empty cell.
void MoveTutorshipCursor(int column, int row) {
  ui::ListViewState& v = PaneView();
  if (v.cursorRow < 0 || v.firstRow + row >= TutorshipListCount() || row < 0 || column < 0) return;
  // The old row is invalidated before the cursor changes, otherwise its mark would stay on the
  // screen.
  InvalidateVisibleRow(v.cursorRow);
  v.cursorColumn = column;
  v.cursorRow = row;
  InvalidateVisibleRow(row);
  ShowTutorshipCursorCell();
}

// Built anew for each scroll message, so it carries the row count of that moment along with the
// functions that move the cursor and scroll.
ui::ListPane TutorshipListPane() {
  return {TutorshipWindow(), TutorshipListCount(), MoveTutorshipCursor, ScrollTutorshipToRow, ScrollTutorshipToColumn};
}

void RefreshTutorshipWindow() {
  const TutorshipWindowState& s = TutorshipWindow();
  platform::InvalidateWindow(s.pane);
  platform::InvalidateWindow(s.names);
  ShowTutorshipCursorCell();
}

// Brings everything outside the panes in line with the cursor: the frame's text fields, the list
// cursor kept in the model, and the menu. Without a frame or a cursor it does nothing.
void ShowTutorshipCursorCell() {
  const TutorshipWindowState& s = TutorshipWindow();
  const ui::ListViewState& v = s.view;
  if (s.frame == platform::kNoWindow || v.cursorRow < 0) return;
  const int position = v.firstRow + v.cursorRow;
  const int element = TutorshipRowElement(position);
  const bool groups = s.kind == model::kGroups;
  // Index of the relation in the row, shown counting from 1: first column 2 and cursor column 1
  // give index 3, shown as 4.
  const int cell = v.firstColumn + v.cursorColumn;
  const std::vector<TutorshipPair> relations = TutorshipRowRelations(position);
  const bool onCell = cell < static_cast<int>(relations.size());
  // On an empty cell this default pair is only a filler; the fields below test onCell before using
  // it and are blanked instead.
  const TutorshipPair pair = onCell ? relations[static_cast<std::size_t>(cell)] : TutorshipPair{};
  const auto set = [&](int id, const std::string& text) { platform::SetWindowTitle(platform::ChildById(s.frame, id), text); };
  set(groups ? kGroupField : kTeacherField, Description(s.kind, element));
  set(kCellField, std::to_string(cell + 1));
  set(groups ? kTeacherField : kGroupField, onCell ? Description(OtherKind(), groups ? pair.teacher : pair.group) : "");
  set(kSubjectField, onCell && pair.subject != kNoRelationSubject ? Description(model::kSubjects, pair.subject) : "");
  // Done before the menu test, so the model learns the position even when the frame has no menu.
  model::SetListCursorOf(s.kind, position);
  const platform::MenuHandle menu = platform::WindowMenu(s.frame);
  if (menu == platform::kNoMenu) return;
  services::EnableScrollCommands(menu, s.pane);
  GreyCellSizeCommands(menu);
}

}  // namespace tutorships
