// The days-and-hours window ProgHorDiHo: a grid of days (columns) by
// periods (rows) whose cells the user marks by key, click and header button
// for the purpose of its mode, with the mode's controls above the grid and
// "Cancelar", "Aceptar", "Ayuda" and, in the rings of modes, "&Anterior" and
// "&Siguiente" below it. Closing stores the marks in the mode's table (or
// hands them to the follow-up of modes 8-15) after the abandon question.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "editors/conditioning_group.h"
#include "editors/data_window_host.h"
#include "editors/days_hours.h"
#include "editors/days_hours_window.h"
#include "editors/grid_view_save.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_window.h"
#include "setup/setup.h"
#include "ui/cell_hover_text.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_week_grid.h"
#include "ui/hover_tips.h"
#include "ui/notes_editor.h"
#include "ui/work_window_kinds.h"

namespace editors {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kWindowClass = "ProgHorDiHo";
constexpr const char* kAccelerators = "DiasHoras";
constexpr const char* kUnitsWindowKeys = "ProgHorUni";
constexpr int kRelatedToCells = 4;  // the kind of the chosen "elements": cells
constexpr int kPlacementRecord = 24;
constexpr int kPrevious = 100;
constexpr int kNext = 101;
constexpr int kHelp = 1161;
constexpr int kNotes = 999;
constexpr int kPlaceCaret = 1000;
constexpr int kTab = 1696;
constexpr int kBackTab = 1697;
constexpr int kAllModified = 0x3FB;
constexpr int kCellTextWidth = 40;
constexpr int kStrChooseFor = 959;
constexpr int kStrMarkWithS = 980;
constexpr int kStrSubjectPreferences = 951;
constexpr int kStrNonSimultaneous = 952;
constexpr int kStrStaggered = 953;
constexpr int kStrFirstModeText = 960;   // modes 0..9
// The same string as mode 0. Title tells the two apart by the text it puts before mode 10 and by
// leaving out the closing hint for both.
constexpr int kStrMode10 = 960;
constexpr int kStrMode11 = 988;
constexpr int kStrMixedSummary = 4460;
constexpr int kStrGreenCells = 4519;
constexpr int kStrMode15 = 975;
constexpr int kStrFirstGlobalLimit = 4725;
constexpr int kStrAbandon = 6;
constexpr int kStrCancel = 699;
constexpr int kStrAccept = 748;
constexpr int kStrHelp = 749;
constexpr int kStrPrevious = 741;
constexpr int kStrNext = 742;

// The grid and its view: geometry in pixels, the first period shown, the
// cursor as offsets into the view.
struct WindowGrid {
  // Pixel position of the first cell. OnSize recomputes it with the cell size each time, so a
  // value set elsewhere lasts only until the next resize.
  int left = 0;
  int top = 0;
  int cellWidth = 24;
  int cellHeight = 16;
  // Rows in view. OnSize keeps it between 1 and GridPeriods(), which the clamps on firstPeriod and
  // cursorRow rely on.
  int rows = 1;
  // Kept in 0..GridPeriods() - rows, so the view never runs past the last period.
  int firstPeriod = 0;
  int cursorDay = 0;
  int cursorRow = 0;
  int kind = 0;  // the current kind, whose colours the cells take
  // The accelerators in force when the window opened; GiveKeysBack restores them for the modes
  // that name no other table.
  platform::AcceleratorHandle openerKeys = platform::kNoAccelerators;
};

// A single grid shared by the whole window procedure, so only one such window can be laid out at a
// time. OpenDaysHoursWindow resets it before creating the window.
WindowGrid& G() {
  static WindowGrid grid;
  return grid;
}

DaysHoursState& S() { return DaysHours(); }
int WindowMode() { return S().mode; }
// At least 1, because OnSize clamps the row count between 1 and this value and std::clamp needs
// its upper bound not to lie below the lower one.
int GridPeriods() { return std::max(model::PeriodsPerDay(), 1); }
// These modes open over another window: the main and work windows are disabled meanwhile, and the
// marks go to FollowUpMode on closing.
bool Secondary(int mode) { return mode >= 8 && mode <= 15; }
// Modes that copy the parameter block at opening, so that abandoning can copy it back in
// ConfirmClosing.
bool WithSnapshot(int mode) { return (mode >= 2 && mode <= 7) || mode >= kDaysHoursNonSimultaneous; }
// The cursor is stored as a view row, so with firstPeriod 3 and cursorRow 2 it stands on period 5.
// Scrolling alone therefore changes this value.
int CursorPeriod() { return G().firstPeriod + G().cursorRow; }

// The current kind: teachers in the placing mode and in the modes of the
// mixed-classes summary, else the data window's kind.
int CurrentKindOfMode(int mode) {
  if (mode == kDaysHoursPlacing || (mode >= kDaysHoursMixedSummary && mode <= kDaysHoursMixedSummary + 2)) {
    return model::kTeachers;
  }
  return DataWindow().CurrentFieldEditTarget().kind;
}

// The open-ended ranges are tested from the highest down; testing the staggered range first would
// swallow the global limits. OnSetFocus also puts this number in currentCommandId.
int HelpContext(int mode) {
  if (mode == 6 || mode == 7 || mode >= kDaysHoursGlobalLimits) return 1046;
  if (mode == 8) return 21611;
  if (mode == 9) return 21612;
  if (mode == 10 || mode == 11) return 32767;
  if (mode >= kDaysHoursStaggered) return 1284;
  if (mode >= kDaysHoursNonSimultaneous) return 1283;
  return 21610;
}

std::string Str(int id) { return services::LoadResString(id); }

// Each test relies on the ones before it, so the order matters. Mode 3 gives string 963, mode 13
// gives 4519 and mode 14 gives 4520.
std::string ModeText(int mode) {
  if (mode <= 9) return Str(kStrFirstModeText + mode);
  if (mode == 10) return Str(kStrMode10);
  if (mode == 11) return Str(kStrMode11);
  if (mode == 12) return Str(kStrMixedSummary);
  if (mode <= 14) return Str(kStrGreenCells + mode - 13);
  if (mode == 15) return Str(kStrMode15);
  if (mode < kDaysHoursStaggered) return Str(kStrNonSimultaneous) + std::to_string(mode - 15);
  if (mode < kDaysHoursGlobalLimits) {
    // The two offsets differ by 32, the ASCII distance between small and capital letters, so the
    // suffix is one letter in both forms: a mode value of 24 would give 97 and 65, "aA".
    return Str(kStrStaggered) + static_cast<char>(mode + 73) + static_cast<char>(mode + 41);
  }
  return Str(kStrFirstGlobalLimit + mode - kDaysHoursGlobalLimits);
}

std::string Title(int mode) {
  std::string title = Str(kStrChooseFor) + ModeText(mode);
  if (mode == 10) title = Str(kStrSubjectPreferences) + title;
  if (mode != 0 && mode != 10) title += Str(kStrMarkWithS);
  return title;
}

// ---- Layout.

void BaseGrid() {
  // Sets the unscaled geometry from the font measures. OnSize must call it before enlarging, or
  // each resize would multiply the sizes already enlarged by the one before.
  const DaysHoursMeasures ms = CurrentDaysHoursMeasures();
  WindowGrid& g = G();
  g.left = 22 * ms.cw + 3;
  g.top = 2 * ms.lh;
  if (WindowMode() >= kDaysHoursStaggered && WindowMode() < kDaysHoursGlobalLimits) g.top += 2 * ms.lh;
  // With fewer than six days the cells are a character wider: for cw 8 they take 35 pixels,
  // otherwise 27.
  g.cellWidth = (model::DayCount() < 6 ? 4 : 3) * ms.cw + 3;
  g.cellHeight = ms.lh + 3;
}

int ButtonRowTop(WindowHandle window) {
  const DaysHoursMeasures ms = CurrentDaysHoursMeasures();
  const platform::Rect client = platform::ClientRect(window);
  // The floor of 16 lines keeps the row from climbing over the grid in a low window. With fh 16, a
  // client height of 200 counts as 256 and the row starts at 192, which is then below the visible
  // area.
  return std::max(client.bottom, 16 * ms.fh) - 4 * ms.fh;
}

void PlaceButtons(WindowHandle window) {
  const DaysHoursMeasures ms = CurrentDaysHoursMeasures();
  const int top = ButtonRowTop(window);
  // Order from left to right, with 1 for accept and 2 for cancel. The outer two buttons are
  // created only in ring modes; in the others their places stay empty.
  const int ids[] = {kPrevious, kHelp, 1, 2, kNext};
  for (int i = 0; i < 5; ++i) {
    const int x = (25 + 15 * i) * ms.cw;
    platform::MoveWindowTo(platform::ChildById(window, ids[i]), {x, top, x + 10 * ms.cw, top + 2 * ms.fh});
  }
}

// Every period has its own button from creation on, so scrolling only moves and hides them. With
// firstPeriod 2 and five rows, the buttons of periods 2 to 6 are shown and the rest hidden. It
// must run after any change to the geometry or to firstPeriod.
void PlaceHeaderButtons(WindowHandle window) {
  const WindowGrid& g = G();
  const DaysHoursMeasures ms = CurrentDaysHoursMeasures();
  const int width = 5 * ms.cw / 2;
  for (int p = 0; p < GridPeriods(); ++p) {
    const WindowHandle button = platform::ChildById(window, kFirstPeriodButton + p);
    const bool shown = p >= g.firstPeriod && p < g.firstPeriod + g.rows;
    if (shown) {
      const int y = g.top + (p - g.firstPeriod) * g.cellHeight + 1;
      platform::MoveWindowTo(button, {g.left - width, y, g.left, y + g.cellHeight - 1});
    }
    platform::ShowWindowAs(button, shown ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
  }
  const int y = g.top + g.rows * g.cellHeight + 2;
  const int height = 3 * ms.lh / 2;
  for (int d = 0; d < model::DayCount(); ++d) {
    const int x = g.left + d * g.cellWidth + 1;
    // With afternoons the day button and its "T" button share the column. An odd width gives the
    // spare pixel to "T": 35 splits into 17 and 18.
    const int split = HasAfternoon() ? g.cellWidth / 2 : g.cellWidth;
    platform::MoveWindowTo(platform::ChildById(window, kFirstDayButton + d), {x, y, x + split, y + height});
    if (HasAfternoon()) {
      platform::MoveWindowTo(platform::ChildById(window, kFirstAfternoonButton + d), {x + split, y, x + g.cellWidth, y + height});
    }
  }
}

void UpdateScrollBar(WindowHandle window) {
  platform::ScrollBarState bar;
  bar.minimum = 0;
  // The range counts the possible first periods, not the periods: 12 periods with 8 rows give
  // 0..4, and a grid that fits whole gives 0..0.
  bar.maximum = std::max(0, GridPeriods() - G().rows);
  bar.position = G().firstPeriod;
  platform::SetScrollBar(window, platform::ScrollBarKind::Vertical, bar);
}

void PlaceCaret(WindowHandle window) {
  // The caret exists only while this window has the focus, so a call from resizing or scrolling at
  // another time must leave a different window's caret alone.
  if (platform::CaretWindow() != window) return;
  const WindowGrid& g = G();
  const DaysHoursMeasures ms = CurrentDaysHoursMeasures();
  platform::SetCaretPosition({g.left + g.cellWidth * g.cursorDay + g.cellWidth / 2 - ms.cw,
                              g.top + g.cellHeight * g.cursorRow + (g.cellHeight - ms.lh) / 2});
}

void OnSize(WindowHandle window) {
  // The steps depend on each other: base geometry, row count, enlargement, then the clamps, and
  // only then the placing of scroll bar, buttons, controls and caret, which all read the finished
  // grid.
  const DaysHoursMeasures ms = CurrentDaysHoursMeasures();
  WindowGrid& g = G();
  BaseGrid();
  const int buttonTop = ButtonRowTop(window);
  // Two cell heights are held back below the grid for the day buttons. With buttonTop 400, top 32
  // and cells of 19, 368 / 19 gives 19, less 2 leaves 17 rows, cut to the number of periods.
  g.rows = std::clamp((buttonTop - g.top) / g.cellHeight - 2, 1, GridPeriods());
  // A client area larger than the grid needs makes the grid larger with it.
  const platform::Rect client = platform::ClientRect(window);
  // Fewer than five days still count as five here, so a short week is not stretched into very wide
  // cells.
  const int neededWidth = std::max(5, model::DayCount()) * g.cellWidth + g.left + 16 + 2 * ms.cw + 7;
  const int neededHeight = (g.rows + 1) * g.cellHeight + g.top;
  const int width = std::max(client.right, 32 * ms.cw);
  const int height = std::max(buttonTop, 0);
  // Only a grid that already shows every period is enlarged, and only with room to spare in both
  // directions; until then extra height goes into more rows.
  if (g.rows == GridPeriods() && width > neededWidth && height > neededHeight) {
    // The smaller ratio is used so that the grid still fits both ways: with 1.5 across and 1.2
    // down, both grow by 1.2. The left edge keeps its unscaled place.
    const double scale = std::min(static_cast<double>(width) / neededWidth, static_cast<double>(height) / neededHeight);
    g.top = static_cast<int>(g.top * scale);
    g.cellWidth = static_cast<int>(g.cellWidth * scale);
    g.cellHeight = static_cast<int>(g.cellHeight * scale);
  }
  // More rows can leave the old first period too far down: of 12 periods, first 6 with 10 rows now
  // in view becomes first 2. The row count must be final before this line.
  g.firstPeriod = std::clamp(g.firstPeriod, 0, GridPeriods() - g.rows);
  g.cursorDay = std::clamp(g.cursorDay, 0, std::max(model::DayCount() - 1, 0));
  g.cursorRow = std::clamp(g.cursorRow, 0, g.rows - 1);
  UpdateScrollBar(window);
  PlaceButtons(window);
  PlaceHeaderButtons(window);
  PlaceModeControls(window);
  PlaceCaret(window);
  services::SaveWindowPlacement(kPlacementRecord, window);
  platform::InvalidateWindow(window, true);
}

// Erased first: the period labels beside the grid are text drawn with no
// background of their own, which a paint over the old one would thicken.
void RepaintDaysHours(WindowHandle window) { platform::InvalidateWindow(window, true); }

void SetFirstPeriod(WindowHandle window, int first) {
  // Callers pass unchecked values such as first - 1 at the top or a whole page past the end. After
  // the clamp an unchanged value returns early, without a repaint.
  first = std::clamp(first, 0, GridPeriods() - G().rows);
  if (first == G().firstPeriod) return;
  G().firstPeriod = first;
  UpdateScrollBar(window);
  PlaceHeaderButtons(window);
  RepaintDaysHours(window);
}

void OnPaint(WindowHandle window) {
  // Hands the window's geometry to the view the grid painter reads, on every paint, so nothing set
  // there earlier is relied on. The marks themselves go to the painter as the cell array.
  const WindowGrid& g = G();
  ui::WeekGridView& v = ui::WeekGrid();
  v.left = g.left;
  v.top = g.top;
  v.cellWidth = g.cellWidth;
  v.cellHeight = g.cellHeight;
  v.days = model::DayCount();
  v.firstDay = 0;
  v.firstPeriod = g.firstPeriod;
  v.rows = std::min(g.rows, GridPeriods() - g.firstPeriod);
  v.cursorDay = g.cursorDay;
  // This takes the row within the view, as stored, and not the absolute period that CursorPeriod()
  // gives.
  v.cursorPeriod = g.cursorRow;
  v.lineHeight = CurrentDaysHoursMeasures().lh;
  v.twoLines = false;
  v.daysHoursMode = WindowMode();
  v.element = -1;
  v.kind = g.kind;
  // The cells take the colour table the kind's display byte chooses (bits 4-6).
  ui::SelectColourTable((services::pref::Byte(services::pref::kColourAssociation + (g.kind & 3)) >> 4) & 7);
  // The caret is hidden while painting because drawing over a visible one leaves traces. Windows
  // counts hide calls, so the answer is kept in a local to make each hide meet exactly one show.
  const bool caret = platform::CaretWindow() == window;
  if (caret) platform::SetCaretShown(false);
  platform::PaintInfo info;
  {
    // The inner block ends the canvas's life before EndPaint closes the painting it draws in.
    platform::Canvas canvas = platform::BeginPaint(window, info);
    canvas.SelectFont(services::ShellState().fonts.listFont);
    ui::PaintElementWeekGrid(canvas, ui::kGridDaysHours, S().cells.data());
    PaintModeLabels(canvas);
  }
  platform::EndPaint(window, info);
  if (caret) platform::SetCaretShown(true);
}

// ---- Creation.

WindowHandle MakeButton(WindowHandle window, int id, const std::string& text) {
  platform::ControlTemplate t;
  t.kind = platform::ControlKind::Button;
  t.className = "BUTTON";
  t.id = id;
  t.text = text;
  t.style = platform::kStyleChild | platform::kStyleVisible | platform::kButtonPush;
  // Created with an empty rectangle; the button gets its place and size when OnSize runs.
  return platform::CreateControl(window, t, {0, 0, 0, 0});
}

void OnCreateDaysHours(WindowHandle window) {
  // This runs inside CreateAppWindow, before S().window is set, so it can rely only on the state
  // OpenDaysHoursWindow fills beforehand, above all the mode.
  LoadDaysHoursCells();
  for (int p = 0; p < GridPeriods(); ++p) {
    // Labels are single bytes in the parameter block, one for each period from the offset on, so a
    // period's button shows one character.
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + p]);
    MakeButton(window, kFirstPeriodButton + p, std::string(1, label));
  }
  for (int d = 0; d < model::DayCount(); ++d) {
    MakeButton(window, kFirstDayButton + d, std::string(1, static_cast<char>('1' + d)));
    if (HasAfternoon()) MakeButton(window, kFirstAfternoonButton + d, "T");
  }
  MakeButton(window, 2, Str(kStrCancel));
  MakeButton(window, 1, Str(kStrAccept));
  MakeButton(window, kHelp, Str(kStrHelp));
  if (WithSnapshot(WindowMode()) || WindowMode() == kDaysHoursDuplicateUnit) CreateModeControls(window);
  if (IsDaysHoursRingMode(WindowMode())) {
    MakeButton(window, kPrevious, Str(kStrPrevious));
    MakeButton(window, kNext, Str(kStrNext));
  }
}

// ---- Input.

void MoveCursor(WindowHandle window, int day, int row) {
  // Day and row are taken unchecked; callers test the limits first. The caret is placed only after
  // the new position is stored.
  G().cursorDay = day;
  G().cursorRow = row;
  RepaintDaysHours(window);
  PlaceCaret(window);
}

void OnKeyDown(WindowHandle window, const Message& m) {
  WindowGrid& g = G();
  // Shift and Control act alike for the arrow keys: the marks of the column or row just left are
  // copied to the one entered. With a click they differ.
  const bool extend = (m.modifiers & (platform::mod::kShift | platform::mod::kControl)) != 0;
  const int oldDay = g.cursorDay;
  // Taken before the move, because both moving and scrolling change CursorPeriod(), and the copy
  // below needs the starting period.
  const int oldPeriod = CursorPeriod();
  switch (m.key) {
    case platform::key::kLeft:
      if (g.cursorDay > 0) MoveCursor(window, g.cursorDay - 1, g.cursorRow);
      break;
    case platform::key::kRight:
      if (g.cursorDay + 1 < model::DayCount()) MoveCursor(window, g.cursorDay + 1, g.cursorRow);
      break;
    case platform::key::kUp:
      // On the top row the view scrolls instead and the cursor stays on its row, so from
      // firstPeriod 3, row 0, the cursor goes from period 3 to 2. At period 0 the clamp makes this
      // do nothing.
      if (g.cursorRow > 0) MoveCursor(window, g.cursorDay, g.cursorRow - 1);
      else SetFirstPeriod(window, g.firstPeriod - 1);
      break;
    case platform::key::kDown:
      if (oldPeriod + 1 >= GridPeriods()) break;
      if (g.cursorRow + 1 < g.rows) MoveCursor(window, g.cursorDay, g.cursorRow + 1);
      else SetFirstPeriod(window, g.firstPeriod + 1);
      break;
    case platform::key::kDelete:
      // Clears every cell, not just the one under the cursor, and returns before the copying step.
      S().cells.fill(0);
      RepaintDaysHours(window);
      return;
    default: return;
  }
  if (extend) {
    // At an edge of the grid neither coordinate changes, so an extended arrow there copies
    // nothing.
    if (oldDay != g.cursorDay) CopyDayCells(oldDay, g.cursorDay, false);
    if (oldPeriod != CursorPeriod()) CopyPeriodCells(oldPeriod, CursorPeriod(), false);
    RepaintDaysHours(window);
  }
  PlaceCaret(window);
}

void OnChar(WindowHandle window, const Message& m) {
  // Repaints only when the character is reported as applied.
  if (ApplyDaysHoursCharacter(m.character, G().cursorDay, CursorPeriod())) RepaintDaysHours(window);
}

bool CellAt(platform::Point p, int& day, int& row) {
  const WindowGrid& g = G();
  // Points left of or above the grid are refused before dividing, since integer division rounds
  // toward zero and -5 / 24 would pass as column 0. The size tests prevent a division by zero.
  if (p.x < g.left || p.y < g.top || g.cellWidth <= 0 || g.cellHeight <= 0) return false;
  day = (p.x - g.left) / g.cellWidth;
  row = (p.y - g.top) / g.cellHeight;
  // A false result can still leave day and row filled with values outside the grid, so callers
  // must not use them then.
  return day < model::DayCount() && row < g.rows && g.firstPeriod + row < GridPeriods();
}

void OnLeftButton(WindowHandle window, const Message& m, bool twice) {
  int day = 0;
  int row = 0;
  if (!CellAt(m.point, day, row)) return;
  // The focus comes first: OnSetFocus creates the caret, and without it the PlaceCaret inside
  // MoveCursor would return at once.
  platform::GiveFocus(window);
  const int oldDay = G().cursorDay;
  const int oldPeriod = CursorPeriod();
  MoveCursor(window, day, row);
  if (twice) {
    // A double click counts as typing a space on that cell.
    ApplyDaysHoursCharacter(' ', day, CursorPeriod());
  } else if ((m.modifiers & (platform::mod::kShift | platform::mod::kControl)) != 0) {
    // Shift asks for the range form of the copy, Control alone for the plain one. A diagonal click
    // copies only the period: from day 1, period 2 to day 3, period 4 it copies period 2 to 4 and
    // leaves the days alone.
    const bool range = (m.modifiers & platform::mod::kShift) != 0;
    if (CursorPeriod() != oldPeriod) CopyPeriodCells(oldPeriod, CursorPeriod(), range);
    else if (day != oldDay) CopyDayCells(oldDay, day, range);
  }
  RepaintDaysHours(window);
}

void OnRightButton(WindowHandle window, const Message& m) {
  const WindowGrid& g = G();
  // Above the grid there is no tip. Beside the cells there is one for the period alone, with day
  // and colour at -1.
  if (g.cellHeight <= 0 || m.point.y < g.top) return;
  const int period = g.firstPeriod + (m.point.y - g.top) / g.cellHeight;
  if (period >= GridPeriods()) return;
  int day = -1;
  int row = 0;
  int colour = -1;
  if (CellAt(m.point, day, row)) {
    colour = ui::CellColourIndex(day, period, ui::kGridDaysHours, S().cells.data());
  } else {
    // CellAt may have left a column past the end here, such as 5 in a five-day week.
    day = -1;
  }
  ui::ShowTextTip(window, m.point, kCellTextWidth, ui::BuildCellHoverText(day, period, colour, -1));
}

void OnScroll(WindowHandle window, const Message& m) {
  // A scroll message that names a control comes from one of the mode's spins; the window's own
  // scroll bar names none.
  if (m.control != platform::kNoWindow) {
    StepModeSpin(window, m.control, m.scrollCode);
    return;
  }
  const int first = G().firstPeriod;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: SetFirstPeriod(window, first - 1); break;
    case platform::ScrollCode::LineDown: SetFirstPeriod(window, first + 1); break;
    case platform::ScrollCode::PageUp: SetFirstPeriod(window, first - G().rows); break;
    case platform::ScrollCode::PageDown: SetFirstPeriod(window, first + G().rows); break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: SetFirstPeriod(window, m.scrollPosition); break;
    default: break;
  }
}

// ---- Closing.

// The abandon question; false when the window stays open.
bool ConfirmClosing() {
  DaysHoursState& s = S();
  // Accepting and stepping through the ring clear this flag, so both close without a question.
  if (!s.notAccepted) return true;
  if (Secondary(s.mode)) {
    // No question in these modes; the marks are emptied instead, so FollowUpMode passes on a blank
    // array.
    s.cells.fill(0);
    return true;
  }
  if (!DaysHoursCellsChanged()) return true;
  // The second button is the default, so a bare Enter answers No and keeps the changes.
  const int answer = services::AskYesNoCancelById(kStrAbandon, services::kStyleQuestion | services::kStyleSecondDefault);
  if (answer == platform::kAnswerCancel) return false;
  // Yes means abandon: the cells are read again and the parameter block goes back to its state at
  // opening. No falls through with the marks as they are, and OnClose stores them.
  if (answer == platform::kAnswerYes) {
    LoadDaysHoursCells();
    if (s.hasSnapshot) std::memcpy(model::Parameters(), s.snapshot.data(), s.snapshot.size());
  }
  return true;
}

// The keys of the window below: the units window's in mode 8, the data
// window's in the modes it opens, else those the opener had.
void GiveKeysBack(int mode) {
  auto& shell = services::ShellState();
  if (mode == kDaysHoursDuplicateUnit) {
    shell.workAccelerators = platform::LoadAcceleratorResource(kUnitsWindowKeys);
  } else if (mode == kDaysHoursRelated || mode == kDaysHoursSubjectPreferences ||
             mode == kDaysHoursMultipleConditioning || mode == kDaysHoursSpare) {
    DataWindow().LoadDataWindowAccelerators();
  } else {
    shell.workAccelerators = G().openerKeys;
  }
}

void FollowUpMode(int mode) {
  // The mark array is overwritten even when the window was cancelled; the cells are zero by then.
  std::memcpy(model::ElementMarkArray(), S().cells.data(), S().cells.size());
  // Before the callback and the follow-ups, so that any accelerators they load are not
  // overwritten.
  GiveKeysBack(mode);
  // This stands ahead of the accepted test, but a cancelled window has only zero cells, so the
  // search for a mark stops it.
  if (mode == kDaysHoursRelated && DataWindow().DataWindowHandle() != platform::kNoWindow &&
      std::any_of(S().cells.begin(), S().cells.end(), [](std::uint8_t b) { return b != 0; })) {
    DataWindow().FlagElementsRelatedTo(kRelatedToCells);
  }
  // Closed without "Aceptar", these modes have nothing to follow up.
  if (S().notAccepted) return;
  // The callback sees the shared cell array itself, not a copy, and the next opening zeroes it;
  // whoever wants the marks later must copy them.
  if (S().accepted) S().accepted(S().cells);
  if (mode == kDaysHoursSubjectPreferences) AddSubjectWithPreferences();
  if (mode == kDaysHoursMultipleConditioning) AddMultipleConditioningGroup();
  // The work window that asked for the cells reads them back on its command.
  const platform::WindowHandle work = services::ShellState().workWindow;
  // Posted rather than sent, so the work window handles it after this closing has finished.
  if (S().returnCommand != 0 && work != platform::kNoWindow) platform::PostMsg(work, platform::CommandMessage(S().returnCommand));
}

void OnClose(WindowHandle window) {
  DaysHoursState& s = S();
  // The controls are stored before the question, so that abandoning can still undo, through the
  // snapshot, what this changes in the parameters.
  StoreModeControls(window);
  if (!ConfirmClosing()) return;
  if (DaysHoursCellsChanged()) {
    model::Model().modifiedFlags |= kAllModified;
    StoreDaysHoursCells();
  }
  // Must come while the window still exists, as its placement is read from the handle.
  services::SaveWindowPlacement(kPlacementRecord, window);
  SaveGridView(false);
  auto& shell = services::ShellState();
  const int mode = s.mode;
  if (platform::CaretWindow() == window) platform::RemoveCaret();
  if (Secondary(mode)) {
    // The window goes first, so that no focus it gets meanwhile disables
    // the windows behind it again.
    s.window = platform::kNoWindow;
    shell.singleElementDataWindow = platform::kNoWindow;
    platform::DestroyAppWindow(window);
    if (shell.workWindow != platform::kNoWindow) platform::SetWindowEnabled(shell.workWindow, true);
    if (shell.mainWindow != platform::kNoWindow) platform::SetWindowEnabled(shell.mainWindow, true);
    // Only after both windows are enabled again, since a disabled window cannot take input.
    if (shell.workWindow != platform::kNoWindow) platform::ActivateWindow(shell.workWindow);
    FollowUpMode(mode);
  } else {
    // The command is sent on only when a button closed the window. The title bar's close and a
    // step through the ring leave closedByButton false and post nothing.
    const int command = s.closedByButton ? s.returnCommand : 0;
    s.window = platform::kNoWindow;
    platform::DestroyAppWindow(window);
    if (shell.mainWindow != platform::kNoWindow) {
      platform::ActivateWindow(shell.mainWindow);
      if (command != 0) platform::PostMsg(shell.mainWindow, platform::CommandMessage(command));
    }
    // The days and hours to place end a selection to place: the run options
    // that sent the user here come back.
    if (mode == kDaysHoursPlacing) setup::IssueCommandAfterSelection();
  }
  // Drops the help context that OnSetFocus left here.
  shell.currentCommandId = 0;
}

// "&Anterior" and "&Siguiente": the changes are kept, and the window opens
// again on the mode before or after in its ring.
void StepRing(WindowHandle window, int step) {
  if (!IsDaysHoursRingMode(WindowMode())) return;
  DaysHoursState& s = S();
  // With this flag cleared ConfirmClosing cannot keep the window open, so OnClose below surely
  // destroys it before the next mode opens, and stores its changes.
  s.notAccepted = false;
  // Read before closing, because opening the next mode overwrites the shared state. The command
  // travels along the ring until a button closes the window.
  const int command = s.returnCommand;
  const int next = StepDaysHoursRing(s.mode, step);
  s.closedByButton = false;
  OnClose(window);
  OpenDaysHoursWindow(next, command);
}

// The buttons' and keys' commands.
using DaysHoursHandler = void (*)(WindowHandle window);
// DaysHoursCommandBuilt searches this same table, so an entry added here is also reported as
// available.
constexpr services::CommandHandler<DaysHoursHandler> kDaysHoursCommands[] = {
    {1,
     [](WindowHandle window) {
       S().closedByButton = true;
       S().notAccepted = false;
       OnClose(window);
     }},
    {2,
     [](WindowHandle window) {
       // notAccepted stays true from the opening, so this path goes through the abandon question
       // and may leave the window open.
       S().closedByButton = true;
       OnClose(window);
     }},
    {kPrevious, [](WindowHandle window) { StepRing(window, -1); }},
    {kNext, [](WindowHandle window) { StepRing(window, 1); }},
    {kHelp, [](WindowHandle) { services::OpenHelpTopic(HelpContext(WindowMode())); }},
    {kNotes, [](WindowHandle) { ui::ToggleNotesEditor(); }},
    {kPlaceCaret,
     [](WindowHandle window) {
       if (platform::FocusedWindow() == window) PlaceCaret(window);
     }},
    {kTab, [](WindowHandle window) { MoveModeFocus(window, 1); }},
    {kBackTab, [](WindowHandle window) { MoveModeFocus(window, -1); }},
};

void OnCommandDaysHours(WindowHandle window, const Message& m) {
  const int id = m.commandId;
  // The mode's controls get the command first, then the header buttons, and the table last, so an
  // id claimed earlier never reaches it.
  if (OnModeControlCommand(window, m)) return;
  if (ToggleDaysHoursRange(id)) {
    // The clicked button has taken the focus; giving it back lets the arrow and mark keys reach
    // the grid again.
    platform::GiveFocus(window);
    RepaintDaysHours(window);
    return;
  }
  if (const auto* row = services::FindCommandHandler(kDaysHoursCommands, id)) row->run(window);
}

void OnSetFocus(WindowHandle window) {
  auto& shell = services::ShellState();
  // The main window may have been enabled meanwhile, as the minimise command does, so it is
  // disabled again on return. The handle test skips this while the window is being created or
  // closed.
  if (Secondary(WindowMode()) && S().window == window && shell.mainWindow != platform::kNoWindow &&
      platform::WindowEnabled(shell.mainWindow)) {
    platform::SetWindowEnabled(shell.mainWindow, false);
  }
  S().focusIndex = 0;
  shell.viewFlags &= static_cast<std::uint8_t>(~1u);
  shell.currentCommandId = HelpContext(WindowMode());
  // Windows has one caret for the message queue, so it is made on each focus and removed on its
  // loss. It must exist before PlaceCaret, which checks its owner.
  platform::MakeCaret(window, {2, CurrentDaysHoursMeasures().lh});
  platform::SetCaretShown(true);
  PlaceCaret(window);
}

void OnDestroy(WindowHandle window) {
  auto& shell = services::ShellState();
  // Each handle is cleared only if it still names this window, since another may have taken its
  // place. This also covers a destruction that did not pass through OnClose.
  if (shell.workWindow == window) services::ForgetWorkWindow();
  if (shell.singleElementDataWindow == window) shell.singleElementDataWindow = platform::kNoWindow;
  if (S().window == window) S().window = platform::kNoWindow;
}

std::intptr_t ProgHorDiHoWndProc(const Message& m) {
  const WindowHandle window = m.window;
  switch (m.id) {
    case Msg::Create: OnCreateDaysHours(window); return 0;
    case Msg::Size:
      // A minimised window has no useful client area, and laying it out would shrink the grid to
      // one row.
      if (m.sizeKind != platform::SizeKind::Minimised) OnSize(window);
      return 0;
    case Msg::Move: services::SaveWindowPlacement(kPlacementRecord, window); return 0;
    case Msg::Paint: OnPaint(window); return 0;
    case Msg::SetFocus: OnSetFocus(window); return 0;
    case Msg::KillFocus:
      if (platform::CaretWindow() == window) platform::RemoveCaret();
      return 0;
    case Msg::KeyDown: OnKeyDown(window, m); return 0;
    case Msg::Char: OnChar(window, m); return 0;
    case Msg::LeftButtonDown: OnLeftButton(window, m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnLeftButton(window, m, true); return 0;
    case Msg::RightButtonDown: OnRightButton(window, m); return 0;
    case Msg::MouseWheel:
      // One period per wheel message, whatever the size of the turn, and nothing when all periods
      // are in view.
      if (G().rows < GridPeriods()) SetFirstPeriod(window, G().firstPeriod + (m.wheelDelta > 0 ? -1 : 1));
      return 0;
    case Msg::VScroll: OnScroll(window, m); return 0;
    case Msg::Command: OnCommandDaysHours(window, m); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawLimitButton(*m.drawItem);
      return 1;
    case Msg::SysCommand:
      if (m.sysCommand == platform::SysCommandCode::Minimise && services::ShellState().mainWindow != platform::kNoWindow) {
        const WindowHandle main = services::ShellState().mainWindow;
        // The main window is minimised in place of this one, and is enabled first because a
        // secondary mode may have disabled it. OnSetFocus disables it again when the user returns.
        if (!platform::WindowEnabled(main)) platform::SetWindowEnabled(main, true);
        platform::ShowWindowAs(main, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    // The default procedure is not called, as it would destroy the window even when the user chose
    // to stay.
    case Msg::Close: OnClose(window); return 0;
    case Msg::Destroy: OnDestroy(window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterWindowClass() {
  if (platform::WindowClassRegistered(kWindowClass)) return true;
  platform::WindowClass wc;
  wc.name = kWindowClass;
  wc.procedure = ProgHorDiHoWndProc;
  // Without this Windows sends a second plain click instead of the double-click message, and
  // marking by double click would stop working.
  wc.doubleClicks = true;
  return platform::RegisterWindowClass(wc);
}

}  // namespace

DaysHoursMeasures CurrentDaysHoursMeasures() {
  // Read from the current fonts on every call, so a font change takes effect at the next layout.
  // The floor of 1 keeps all derived sizes positive when a font has no measure yet.
  const auto& fonts = services::ShellState().fonts;
  DaysHoursMeasures m;
  m.cw = std::max(fonts.boldCharWidth, 1);
  m.fh = std::max(fonts.boldLineHeight, 1);
  m.lh = std::max(ui::ElementLists().textHeight, 1);
  return m;
}

// True only for ids in the table; those handled by the mode's controls or the header buttons are
// not found here.
bool DaysHoursCommandBuilt(int id) { return services::FindCommandHandler(kDaysHoursCommands, id) != nullptr; }

WindowHandle OpenDaysHoursWindow(int mode, int returnCommand,
                                 std::function<void(std::span<const std::uint8_t> cells)> accepted) {
  // A mode out of range is refused before any shared state is touched, so a window already open
  // keeps its data.
  if (mode < 0 || mode >= kDaysHoursModeCount || !RegisterWindowClass()) return platform::kNoWindow;
  DaysHoursState& s = S();
  // All of this must be set before CreateAppWindow, whose creation message already loads the cells
  // and builds the controls from it.
  s.mode = mode;
  s.returnCommand = returnCommand;
  s.accepted = std::move(accepted);
  s.closedByButton = false;
  s.notAccepted = true;
  s.focusIndex = 0;
  s.cells.fill(0);
  s.hasSnapshot = WithSnapshot(mode);
  // Taken before the window exists, so it precedes any change its controls can make.
  if (s.hasSnapshot) std::memcpy(s.snapshot.data(), model::Parameters(), s.snapshot.size());
  G() = WindowGrid{};
  G().kind = CurrentKindOfMode(mode);
  auto& shell = services::ShellState();
  const services::WindowPlacement p = services::ReadWindowPlacement(kPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kWindowClass;
  spec.title = Title(mode);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleVScroll | platform::kStyleClipChildren;
  spec.parent = shell.mainWindow;
  spec.rect = {o.x + p.x, o.y + p.y, o.x + p.x + p.width, o.y + p.y + p.height};
  // Without a stored size the system chooses the place.
  if (p.width <= 0 || p.height <= 0) spec.rect = {platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  const WindowHandle window = platform::CreateAppWindow(spec);
  // On failure the shell's windows and accelerators are still untouched, though the shared state
  // already describes the new mode.
  if (window == platform::kNoWindow) return window;
  s.window = window;
  // Must be read before the window's own accelerators replace them below.
  G().openerKeys = shell.workAccelerators;
  if (Secondary(mode)) {
    shell.singleElementDataWindow = window;
  } else {
    services::MakeWorkWindow(window, ui::kDaysHoursWindowKind);
  }
  shell.workAccelerators = platform::LoadAcceleratorResource(kAccelerators);
  platform::ShowWindowAs(window, p.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  if (Secondary(mode)) {
    // Disabled only once the new window is shown; OnClose enables both again, so any other way of
    // closing a secondary mode would have to do the same.
    if (shell.workWindow != platform::kNoWindow) platform::SetWindowEnabled(shell.workWindow, false);
    if (shell.mainWindow != platform::kNoWindow) platform::SetWindowEnabled(shell.mainWindow, false);
  }
  platform::GiveFocus(window);
  return window;
}

}  // namespace editors
