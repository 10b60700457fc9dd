/*
 * Shows a topmost popup window with an element's marks and timetable, the merged marks of a block
 * or unit, a teacher's undesired situations, or a list of text lines. The show functions hide the
 * window, write what to show into the one PreferencesPopupState, and then place, size and show it
 * through ShowPopupAt. Sizing derives the visible rows and the scroll range from that state, and
 * painting reads it to choose the content, so the display kind must be set before the window is
 * sized. Grids are drawn through the week grid state shared by PlaceGrid, which OnPaint saves and
 * largely restores.
 */
#include "ui/preferences_popup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/transients.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/notifications.h"
#include "services/services.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_week_grid.h"
#include "ui/wheel_scrolling.h"
#include "ui/work_window_kinds.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kWidthChars = 45;
constexpr int kHeightLines = 30;
constexpr int kCurrentElementLines = 32;
constexpr int kHeaderRows = 6;
constexpr int kMarginRows = 5;
constexpr int kStrElementCaption = 4423;
constexpr int kStrPreferences = 4407;
constexpr int kStrBlockNumber = 577;
constexpr int kStrUnitNumber = 14218;
constexpr int kStrUndesiredCaption = 39898;
constexpr int kStrNoUndesired = 39899;
constexpr int kStrFirstSituation = 39900;
// One byte per situation from here on, so situation 3 has its limit in byte 351.
constexpr int kSituationLimits = 348;  // program preferences: a byte per situation, limit in bits 0-6
constexpr int kSituations = 32;
constexpr int kNameChars = 35;
constexpr int kCellBytes = 256;
constexpr std::uint8_t kNotesEditorBit = 0x01;
constexpr std::uint8_t kSecondListActiveBit = 0x02;  // the view flag of an active second list

int TextHeight() { return ElementLists().textHeight; }
// At least 1, so that the layout never gets columns of zero width.
int MainCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }

bool IsElementKind(int kind) { return kind >= 0 && kind <= 3; }
int PeriodScrollMaximum() { return std::max(model::PeriodsPerDay() - PreferencesPopup().visibleRows, 0); }
// In list mode shownItem is the number of lines: 30 lines with 12 visible give a maximum of 18,
// and a list that fits gives 0.
int ListScrollMaximum() {
  const auto& p = PreferencesPopup();
  return std::max(p.shownItem - p.listRowsVisible, 0);
}

void SetVerticalRange(WindowHandle window, int maximum, int position) {
  platform::ScrollBarState bar;
  bar.minimum = 0;
  bar.maximum = std::max(maximum, 0);
  bar.position = position;
  platform::SetScrollBar(window, platform::ScrollBarKind::Vertical, bar);
}

// Works out how many rows fit and sets the scroll bar to match, according to the display kind. In
// the grid modes it also goes back to the first period, so every resize loses the scroll position.
void OnSizePreferences(WindowHandle window, int height) {
  PreferencesPopupState& p = PreferencesPopup();
  const int line = TextHeight() + 3;
  if (p.displayKind == kPopupUndesired) {
    SetVerticalRange(window, 0, 0);
  } else if (p.displayKind == kPopupUnitList) {
    p.listRowsVisible = std::max(height / line, 1);
    SetVerticalRange(window, ListScrollMaximum(), p.listScroll);
  } else {
    p.periodScroll = 0;
    // At least one row is kept however low the window is, and no more than the day has periods.
    // With lines of 20 pixels, a height of 200 and 8 periods, 10 - 6 = 4 rows are visible.
    p.visibleRows = std::clamp(height / line - kHeaderRows, 1, std::max(model::PeriodsPerDay(), 1));
    p.shownRows = std::min(p.visibleRows, model::PeriodsPerDay());
    SetVerticalRange(window, model::PeriodsPerDay() - p.shownRows, 0);
    // Centres the shown rows plus five margin rows in the height: with 4 rows of 20 pixels in 200,
    // (200 - 180) / 2 = 10 pixels stay free at the top.
    p.topMargin = (height - line * (p.shownRows + kMarginRows)) >> 1;
  }
}

void OnScroll(WindowHandle window, platform::ScrollCode code, int thumb) {
  PreferencesPopupState& p = PreferencesPopup();
  if (p.displayKind == kPopupUndesired) return;
  const bool list = p.displayKind == kPopupUnitList;
  // A reference into the popup state, so the assignment further down stores the new position
  // directly. The list and the grids keep separate positions.
  int& position = list ? p.listScroll : p.periodScroll;
  const int page = list ? p.listRowsVisible : p.visibleRows;
  int moved = position;
  switch (code) {
    case platform::ScrollCode::LineUp: moved -= 1; break;
    case platform::ScrollCode::LineDown: moved += 1; break;
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: moved -= page; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: moved += page; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: moved = thumb; break;
    case platform::ScrollCode::EndScroll: return;
  }
  // The steps above may overshoot either end, and the clamp brings them back. An unchanged
  // position returns next, which saves a repaint.
  moved = std::clamp(moved, 0, list ? ListScrollMaximum() : PeriodScrollMaximum());
  if (moved == position) return;
  position = moved;
  platform::SetScrollBarPosition(window, platform::ScrollBarKind::Vertical, moved);
  platform::InvalidateWindow(window);
}

void OnWheel(WindowHandle window, int delta) {
  const auto& kind = services::Notifications().currentWindowKind;
  // The wheel is ignored while the current window is of the editor kind. An unset callback counts
  // as another kind.
  if (kind && kind() == kEditorWindowKind) return;
  PreferencesPopup().periodScroll = ScrollVertByWheel(delta, window, PeriodScrollMaximum());
}

std::string ShownAbbreviation(int kind, int element) {
  const auto* text = reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, element)));
  // The abbreviation is a field of fixed length that may fill it without a terminator, so the
  // search for the end is bounded. Trailing blanks are dropped before the conversion to UTF-8.
  std::string shown(text, std::find(text, text + model::kAbbreviationLength, '\0'));
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return platform::Utf8From1252(shown);
}

// Places the shared week grid for one of the popup's grids; the grid the
// cell hit tests read follows it.
void PlaceGrid(int left, int top, int cellWidth, int cellHeight, int kind, int element) {
  WeekGridView& v = WeekGrid();
  v.left = left;
  v.top = top;
  v.cellWidth = cellWidth;
  v.cellHeight = cellHeight;
  v.lineHeight = cellHeight;
  v.days = model::DayCount();
  v.firstDay = 0;
  v.firstPeriod = PreferencesPopup().periodScroll;
  v.rows = PreferencesPopup().shownRows;
  v.kind = kind;
  v.element = element;
  v.twoLines = false;
  v.singleElementWindow = false;
  // Replaces position and cell size but carries the cursor row over from the old geometry.
  services::ShellState().gridGeometry = {left, top, cellWidth, cellHeight, services::ShellState().gridGeometry.cursorRow};
  // Each call replaces the hit geometry, so after an element is painted it is the timetable grid,
  // placed second, that answers hit tests.
  model::SetGridHitGeometry({left, top, cellWidth, cellHeight, v.days, v.rows});
}

void DrawTitle(platform::Canvas& canvas, int left, int width, const std::string& text) {
  platform::Rect r{left, PreferencesPopup().topMargin, left + width, PreferencesPopup().topMargin + TextHeight() + 3};
  canvas.DrawText(r, text, platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// Draws two grids side by side, the marks on the left and the timetable on the right, each under a
// title. ShowPopupAt received an empty caption for this case, so the window title is set here.
void PaintElement(WindowHandle window, platform::Canvas& canvas) {
  const PreferencesPopupState& p = PreferencesPopup();
  const int kind = p.displayKind;
  const int element = p.shownItem;
  char description[200] = {};
  model::DescribeElement(element, kind, description);
  platform::SetWindowTitle(window, services::LoadResString(kStrElementCaption) + platform::Utf8From1252(description));
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const int cw = MainCharWidth();
  const int line = TextHeight() + 3;
  const int top = p.topMargin + line;
  const int days = model::DayCount();
  const std::string abbreviation = ShownAbbreviation(kind, element);
  // PlaceGrid must precede each PaintElementWeekGrid, which takes its position and element from
  // the shared state.
  PlaceGrid(2 * cw, top, 3 * cw, line, kind, element);
  DrawTitle(canvas, 2 * cw, days * 3 * cw, abbreviation);
  PaintElementWeekGrid(canvas, kGridElementMarks, nullptr);
  // Leaves two mark columns free between the grids. With 5 days and cw = 8 the marks end at 16 +
  // 120 = 136 and the timetable starts at 7 * 24 + 16 = 184.
  const int left = (days + 2) * 3 * cw + 2 * cw;
  const int cellWidth = 5 * cw + 3;
  PlaceGrid(left, top, cellWidth, line, kind, element);
  WeekGrid().twoLines = true;
  // The timetable uses two-line cells, so the flag is on just for this call. The returned number
  // goes into the title below, which is why that title is drawn after the grid.
  const int placed = PaintElementWeekGrid(canvas, kGridTimetablePane, nullptr);
  WeekGrid().twoLines = false;
  canvas.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(canvas, 0);
  DrawTitle(canvas, left, days * cellWidth,
            OmitsUnitTotal(kind, element) ? abbreviation : abbreviation + " (T:" + std::to_string(placed) + ")");
}

void PaintUndesired(WindowHandle window, platform::Canvas& canvas) {
  const PreferencesPopupState& p = PreferencesPopup();
  const auto* name = reinterpret_cast<const char*>(model::Name(model::ElementRecordAt(model::kTeachers, p.teacher)));
  std::string shown(name, std::find(name, name + kNameChars, '\0'));
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  platform::SetWindowTitle(window, services::LoadResString(kStrUndesiredCaption) + platform::Utf8From1252(shown));
  const platform::Rect client = platform::ClientRect(window);
  // For this kind shownItem is a set of 32 bits, one per situation, not an index. The unsigned
  // type keeps the shift well defined for bit 31.
  const auto mask = static_cast<std::uint32_t>(p.shownItem);
  if (mask == 0) {
    platform::Rect r = client;
    canvas.DrawText(r, services::LoadResString(kStrNoUndesired), platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
    return;
  }
  int y = client.top;
  for (int bit = 0; bit < kSituations; ++bit) {
    if (((mask >> bit) & 1) == 0) continue;
    std::string text = services::LoadResString(kStrFirstSituation + bit);
    // These three situations are shown without a number. For the others bit 7 of the preference
    // byte is masked off, so a byte of 0x85 shows 5.
    if (bit != 0 && bit != 1 && bit != 15) {
      text += " " + std::to_string(services::pref::Byte(kSituationLimits + bit) & 0x7F);
    }
    platform::Rect r{client.left, y, client.right, y + TextHeight()};
    canvas.DrawText(r, text, platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
    // A quarter of the text height separates the lines: 16 pixels of text give a step of 20.
    y += TextHeight() * 5 / 4;
  }
}

void PaintList(WindowHandle window, platform::Canvas& canvas) {
  const PreferencesPopupState& p = PreferencesPopup();
  const platform::Rect client = platform::ClientRect(window);
  const int line = TextHeight() + 3;
  const int cw = MainCharWidth();
  int y = client.top;
  // Bounded by the line count, by the vector itself and by the client area; a last line that fits
  // only in part is still drawn.
  for (int row = p.listScroll; row < p.shownItem && row < static_cast<int>(p.listLines.size()) && y < client.bottom; ++row) {
    platform::Rect r{client.left + cw, y, client.right, y + line};
    canvas.DrawText(r, p.listLines[static_cast<std::size_t>(row)],
                    platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre);
    y += line;
  }
}

void OnPaint(WindowHandle window) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(window, info);
  if (services::IsRectNonZero(info.area)) {
    canvas.SelectFont(services::ShellState().fonts.boldFont);
    services::SetSystemColours(canvas, 0);
    // The window class doesn't erase its background, so the whole client area is filled before
    // anything is drawn.
    canvas.FillRect(platform::ClientRect(window), platform::SolidBrush(canvas.BackColour()));
    const PreferencesPopupState& p = PreferencesPopup();
    // PlaceGrid overwrites the shared week grid, so it is saved here and put back after painting.
    // Only the position and cell size of the last grid placed are kept, in agreement with the hit
    // geometry set there.
    const WeekGridView saved = WeekGrid();
    if (IsElementKind(p.displayKind) && p.shownItem >= 0 && p.shownItem < model::ElementCountOfKind(p.displayKind)) {
      PaintElement(window, canvas);
    } else if (p.displayKind == kPopupUndesired) {
      PaintUndesired(window, canvas);
    } else if (p.displayKind == kPopupBlock || p.displayKind == kPopupUnit) {
      PaintBlockUnitPreferences(canvas);
    } else if (p.displayKind == kPopupUnitList) {
      PaintList(window, canvas);
    }
    const WeekGridView placed = WeekGrid();
    WeekGrid() = saved;
    WeekGrid().left = placed.left;
    WeekGrid().top = placed.top;
    WeekGrid().cellWidth = placed.cellWidth;
    WeekGrid().cellHeight = placed.cellHeight;
  }
  platform::EndPaint(window, info);
}

// The blocks or units the popup may show for a kind.
int ShownItemCount(int kind) { return kind == kPopupBlock ? model::BlockCount() : model::UnitCount(); }

// The window the popup centres over: a second list window (of blocks or of
// units) while it is the active list, else the work window.
WindowHandle PopupHost() {
  const services::ShellStateData& shell = services::ShellState();
  if ((shell.viewFlags & kSecondListActiveBit) != 0) {
    const WindowHandle focused = platform::FocusedWindow();
    const WindowHandle list = focused == platform::kNoWindow ? platform::kNoWindow : platform::TopLevelOf(focused);
    // The popup itself may hold the focus; it is excluded so that it isn't centred over its own
    // rectangle.
    if (list != platform::kNoWindow && list != PreferencesPopup().window) return list;
  }
  return shell.workWindow != platform::kNoWindow ? shell.workWindow : shell.mainWindow;
}

// Shows the popup topmost at the rectangle (screen coordinates) under the
// caption, from its first period. It leaves the keyboard where it is, so its
// own key and focus messages would never come: the next key, click elsewhere
// or menu hides it through the window layer instead.
void ShowPopupAt(const platform::Rect& screenRect, std::string_view caption) {
  PreferencesPopupState& p = PreferencesPopup();
  p.periodScroll = 0;
  platform::SetWindowTitle(p.window, caption);
  platform::MoveWindowTo(p.window, screenRect);
  // The layout is computed explicitly, so it is right for the new content even if the move leaves
  // the size unchanged and brings no size message.
  OnSizePreferences(p.window, platform::ClientRect(p.window).Height());
  platform::SetZOrder(p.window, platform::ZOrder::TopMost);
  platform::ShowWindowAs(p.window, platform::ShowMode::ShowNoActivate);
  // Called after the window is shown; HideTipWindow takes no arguments and finds the window
  // through the popup state.
  platform::DismissOnInputElsewhere(p.window, HideTipWindow);
  platform::InvalidateWindow(p.window);
}

}  // namespace

// The single state behind all the functions here, created on first use and kept until the program
// ends.
PreferencesPopupState& PreferencesPopup() {
  static PreferencesPopupState state;
  return state;
}

// Combines the marks of all subjects, rooms, teachers and groups that take part in the entries of
// the block or unit, then draws them as one grid. OnPaint calls it with shownItem holding the
// block or unit number.
void PaintBlockUnitPreferences(platform::Canvas& canvas) {
  const PreferencesPopupState& p = PreferencesPopup();
  const bool block = p.displayKind == kPopupBlock;
  // Starts as zeros, the lowest mark value, so that any mark merged in can replace them. The size
  // never falls below 256 bytes, even for a short week.
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(std::max(model::CellsPerWeek(), kCellBytes)), 0);
  model::ForEachEntry(model::EntriesOfUnitOrBlock(p.shownItem, block ? 4 : 6),
                      [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
                        MergeElementMarks(cells.data(), e.subject, model::kSubjects);
                        MergeElementMarks(cells.data(), e.room, model::kRooms);
                        MergeElementMarks(cells.data(), e.teacher, model::kTeachers);
                        // An entry can have several groups, so they are visited one by one,
                        // whereas subject, room and teacher are single fields.
                        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) {
                          MergeElementMarks(cells.data(), group, model::kGroups);
                        });
                        return true;
                      });
  platform::SetWindowTitle(p.window, services::LoadResString(kStrPreferences) + " " +
                                         services::LoadResString(block ? kStrBlockNumber : kStrUnitNumber) +
                                         std::to_string(p.shownItem));
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const int cw = MainCharWidth();
  const int line = TextHeight() + 3;
  // The element is -1 because the marks come from the merged buffer passed to the paint call, not
  // from one element's record.
  PlaceGrid(3 * cw, p.topMargin + line, 5 * cw + 3, line, model::kGroups, -1);
  PaintElementWeekGrid(canvas, kGridElementMarks, cells.data());
}

// Raises each cell to the larger of its own value and the element's mark, so the order in which
// elements are merged doesn't matter. The caller supplies a buffer of at least days times periods
// per day. An element outside the range of its kind is skipped, which covers entries without a
// room or teacher given as a negative number.
void MergeElementMarks(std::uint8_t* cells, int element, int kind) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
  const int periods = model::PeriodsPerDay();
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < periods; ++period) {
      // Cells are stored day after day: with 6 periods, day 2 and period 3 use index 2 * 6 + 3 =
      // 15.
      std::uint8_t& cell = cells[day * periods + period];
      cell = std::max<std::uint8_t>(cell, static_cast<std::uint8_t>(model::GetGridMark(grid, day, period)));
    }
  }
}

// Nonzero when PaintElement should leave out the "(T:n)" part of the title: for all subjects,
// teacher 0, multiple groups, room 0 and rooms with a maximum of classes above 0.
int OmitsUnitTotal(int kind, int index) {
  switch (kind) {
    case model::kSubjects: return 1;
    case model::kTeachers: return index == 0 ? 1 : 0;
    case model::kGroups: return model::IsMultipleGroup(index) != 0 ? 1 : 0;
    case model::kRooms: return index == 0 || model::GetRoomMaxClasses(index) > 0 ? 1 : 0;
    default: return 0;
  }
}

void ShowPopupList(const platform::Rect& screenRect, std::string_view caption, std::vector<std::string> lines) {
  PreferencesPopupState& p = PreferencesPopup();
  if (p.window == platform::kNoWindow || !platform::WindowExists(p.window)) return;
  HideTipWindow();
  p.displayKind = kPopupUnitList;
  // Read before the vector is moved from on the next line; afterwards its size could no longer be
  // relied on.
  p.shownItem = static_cast<int>(lines.size());
  p.listLines = std::move(lines);
  p.listScroll = 0;
  ShowPopupAt(screenRect, caption);
}

void ShowElementPopup(int kind, int element, platform::Point screen) {
  PreferencesPopupState& p = PreferencesPopup();
  if (p.window == platform::kNoWindow || !platform::WindowExists(p.window) || !IsElementKind(kind) || element < 0 ||
      element >= model::ElementCountOfKind(kind)) {
    return;
  }
  // The old content is hidden before the state changes, and the new kind and element are in place
  // before ShowPopupAt sizes the window.
  HideTipWindow();
  p.displayKind = kind;
  p.shownItem = element;
  const int height = kHeightLines * std::max(services::ShellState().fonts.boldLineHeight, 1);
  ShowPopupAt({screen.x, screen.y, screen.x + kWidthChars * MainCharWidth(), screen.y + height}, "");
}

// Shows an element when unit is 0 or less, else the block or unit with that number, centred over
// the window PopupHost gives. Numbers above the count and invalid elements return before the popup
// on screen is touched.
void SelectCurrentElement(int kind, int element, int unit) {
  PreferencesPopupState& p = PreferencesPopup();
  const services::ShellStateData& shell = services::ShellState();
  if (p.window == platform::kNoWindow || !platform::WindowExists(p.window) || unit > ShownItemCount(kind)) return;
  if (unit <= 0 && (!IsElementKind(kind) || element < 0 || element >= model::ElementCountOfKind(kind))) return;
  const int cw = std::max(shell.fonts.fixedCharWidth, 1);
  const int ch = std::max(shell.fonts.fixedLineHeight, 1);
  const int days = model::DayCount();
  int width = 0;
  HideTipWindow();
  p.displayKind = kind;
  if (unit <= 0) {
    p.shownItem = element;
    // The colour table is held in bits 4 to 6 of the kind's preference byte: 0x35 gives 3. Blocks
    // and units use table 0.
    SelectColourTable((services::pref::Byte(services::pref::kColourAssociation + kind) >> 4) & 7);
    // Room for both grids and their margins. With 5 days and cw = 8 this is 192 + 32 + 215 = 439
    // pixels; a block or unit, with one grid, needs 56 + 215 = 271.
    width = (days + 3) * 3 * cw + 4 * cw + days * (5 * cw + 3);
  } else {
    p.shownItem = unit;
    SelectColourTable(0);
    width = 7 * cw + days * (5 * cw + 3);
  }
  const int height = kCurrentElementLines * ch;
  const platform::WindowHandle host = PopupHost();
  // Without a host the rectangle has the popup's own size, so the centring below gives position 0,
  // 0.
  const platform::Rect r = host != platform::kNoWindow ? platform::WindowRect(host) : platform::Rect{0, 0, width, height};
  // For a host from 100 to 1100 and a width of 439, this gives 100 + 561 / 2 = 380.
  const int left = r.left + (r.Width() - width) / 2;
  const int top = r.top + (r.Height() - height) / 2;
  ShowPopupAt({left, top, left + width, top + height}, "");
}

// Can be called at any time, even when the popup is already hidden or its window no longer exists.
// The window is kept for the next show, not destroyed.
void HideTipWindow() {
  const WindowHandle window = PreferencesPopup().window;
  if (window == platform::kNoWindow || !platform::WindowExists(window)) return;
  platform::MoveWindowTo(window, {0, 0, 0, 0});
  platform::ShowWindowAs(window, platform::ShowMode::Hide);
}

// Losing activation or focus, a key press or a command hides the popup. Messages not handled here
// go to the default procedure.
std::intptr_t ProgPreferenciasWndProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Size: OnSizePreferences(m.window, m.size.height); return 0;
    case platform::Msg::Activate:
      if (m.activation == platform::ActivateKind::Inactive) HideTipWindow();
      return 0;
    case platform::Msg::KillFocus:
    case platform::Msg::KeyDown:
    case platform::Msg::Command: HideTipWindow(); return 0;
    case platform::Msg::SetFocus:
      // Clears just this bit of the view flags; the cast keeps the complement within the byte.
      services::ShellState().viewFlags &= static_cast<std::uint8_t>(~kNotesEditorBit);
      return 0;
    case platform::Msg::VScroll: OnScroll(m.window, m.scrollCode, m.scrollPosition); return 0;
    case platform::Msg::MouseWheel: OnWheel(m.window, m.wheelDelta); return 0;
    case platform::Msg::Paint: OnPaint(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// Has to succeed before the show functions do anything, since they return while there is no
// window. The class is registered only once, so a repeated call goes straight to creating a
// window.
WindowHandle CreatePreferencesPopup() {
  if (!platform::WindowClassRegistered(kPreferencesPopupClass)) {
    platform::WindowClass cls;
    cls.name = kPreferencesPopupClass;
    cls.procedure = ProgPreferenciasWndProc;
    // OnPaint fills the whole client area itself, so a separate erase would only add flicker.
    cls.eraseBackground = false;
    if (!platform::RegisterWindowClass(cls)) return platform::kNoWindow;
  }
  const auto& fonts = services::ShellState().fonts;
  platform::WindowSpec spec;
  spec.className = kPreferencesPopupClass;
  spec.style = platform::kStylePopup | platform::kStyleCaption | platform::kStyleVScroll;
  spec.exStyle = platform::kExStyleTopMost;
  // Only a starting size: ShowPopupAt moves the window to its own rectangle each time.
  spec.rect = {0, 0, kWidthChars * MainCharWidth(), kHeightLines * std::max(fonts.boldLineHeight, 1)};
  PreferencesPopup().window = platform::CreateAppWindow(spec);
  return PreferencesPopup().window;
}

}  // namespace ui
