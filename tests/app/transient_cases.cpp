#include "transient_cases.h"

#include <algorithm>
#include <cstdint>

#include "app/message_loop.h"
#include "blocks/class_teacher_window.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/blocks_window.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/testing/any_dialog_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/painted_texts.h"
#include "platform/testing/screen_capture.h"
#include "main_menu_commands.h"
#include "model/model.h"
#include "platform/window.h"
#include "screen_walks.h"
#include "services/program_preferences.h"
#include "reports/reports.h"
#include "services/shell_state.h"
#include "ui/hover_mode.h"
#include "ui/element_row_texts.h"
#include "ui/hover_tips.h"
#include "ui/preferences_popup.h"
#include "tutorships/teaching_teams_window.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/room_assignment_state.h"
#include "views/view_state.h"

namespace apptest {
namespace {

namespace key = platform::key;
namespace mod = platform::mod;

constexpr int kFirstDataCommand = 1101;  // "Asignaturas..."
constexpr int kBlocksWindowCommand = 1106;
constexpr int kClassTeachersWindow = 1107;
constexpr int kMarksWindow = 1118;
constexpr int kEditorWindowCommand = 1143;
constexpr int kSecondUnitsCommand = 2467;  // "Unidades2" of the units window
constexpr const char* kSecondUnitsClass = "ProgHorUni2";
constexpr int kSecondUnitsPane = 25;
constexpr int kViewTimetablesCommand = 1149;  // "Ver horarios"
constexpr int kViewList = 25;
constexpr int kViewColumnWidthPreference = 280;  // in characters
constexpr int kRoomAssignmentCommand = 4123;  // "Asignar aulas"
constexpr int kDaysHoursCommand = 21610;      // "Días y horas...", opened in place of the work window
constexpr int kTeachingTeamsCommand = 2781;   // "Equipos docentes", "Por asignaturas..."
constexpr int kGroupTutorshipsCommand = 1157;  // "Tutorías de grupos"
constexpr int kTutorshipGridPane = 25;
constexpr int kTextsOfATutorshipCell = 5;  // teacher, subject, type, hours alone and shared
constexpr int kDataListPane = 125;  // the data window's panes
constexpr int kDataPreferencePane = 1;
constexpr int kEditorTipsCommand = 2604;  // "Tooltips cuadros"
constexpr int kEditorSearchKey = key::kF6;  // with Shift: the next element with unmet preferences
constexpr int kJumpedBox = 32;           // two of the editor's indicator boxes
constexpr int kChainsBox = 39;
constexpr std::uint32_t kRestMs = 1000;  // the longest wait of a window for its tip, and its first tick

platform::WindowHandle OpenWorkWindowNow() { return services::ShellState().workWindow; }

// What the preferences popup shows now, its caption naming the element of
// a list of lines; empty when it is hidden.
std::string PopupShown() {
  const ui::PreferencesPopupState& p = ui::PreferencesPopup();
  if (!platform::WindowVisible(p.window)) return "";
  return "kind " + std::to_string(p.displayKind) + " item " + std::to_string(p.shownItem) + " \"" +
         platform::WindowTitle(p.window) + "\"";
}

platform::WindowHandle PopupWindow() { return ui::PreferencesPopup().window; }

// The pointer rests at a point of a window until the work window's hover
// timer has run long enough to show the tip of what lies there.
void RestIn(platform::WindowHandle window, platform::Point point) {
  // The pointer comes to it as a user's does, over more than one move.
  platform::driver::MoveMouse(window, {point.x - 1, point.y});
  platform::driver::MoveMouse(window, point);
  for (std::uint32_t waited = 0; waited < kRestMs; waited += 200) {
    platform::driver::AdvanceFixedClock(200);
    platform::Message tick;
    tick.id = platform::Msg::Timer;
    tick.timerId = ui::kHoverTimerId;
    platform::SendMsg(OpenWorkWindowNow(), tick);
  }
}

void RestAt(platform::Point point) { RestIn(OpenWorkWindowNow(), point); }

// The pointer rests on one of the editor's boxes.
void RestOnBox(int box) {
  const platform::Rect r = views::Editor().boxes[static_cast<std::size_t>(box)];
  RestAt({r.left + 2, r.top + 2});
}

bool AnyText(const std::string&) { return true; }

// A count the lists write, as the common days of a block.
bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a painted text is the abbreviation of a subject, group, room or
// teacher, as the panes write an element item.
bool NamesAnElement(const std::string& text) {
  const std::string written = platform::Cp1252FromUtf8(text.substr(0, text.find_last_not_of(' ') + 1));
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    for (int element = 0; element < model::ElementCountOfKind(kind); ++element) {
      if (ui::ElementAbbreviation(kind, element) == written) return true;
    }
  }
  return false;
}

// A point near the start of the nth text a window paints itself (of those
// the filter takes), in its client coordinates; (-1, -1) when it paints fewer.
platform::Point OwnTextPoint(platform::WindowHandle window, int nth, bool (*takes)(const std::string&) = AnyText) {
  const platform::Rect client = platform::driver::ContentsArea(window);  // where the painted boxes start
  int seen = 0;
  for (const platform::driver::PaintedText& t : platform::driver::RenderedTexts(window)) {
    if (t.painter != window || t.text.empty() || !takes(t.text) || seen++ < nth) continue;
    return {t.box.left - client.left + 2, (t.box.top + t.box.bottom) / 2 - client.top};
  }
  return {-1, -1};
}

// The pointer rests on a text the work window paints itself (a field
// caption of the data window, "Nombre:"; an info field of the units
// window, "TH:304"), the first or the second.
void RestOnOwnText(int nth) { RestAt(OwnTextPoint(OpenWorkWindowNow(), nth)); }

// The pointer rests on a header field of the blocks window that shows now,
// the first or the second.
void RestOnBlockField(int nth) {
  const blocks::BlocksWindowState& w = blocks::BlocksWindow();
  int seen = 0;
  for (int field = 0; field < blocks::kFieldCount; ++field) {
    const platform::Rect r = w.fields[static_cast<std::size_t>(field)];
    const platform::Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (blocks::HeaderFieldAt(w, centre) != field || seen++ < nth) continue;
    RestAt(centre);
    return;
  }
}

// The pointer rests on one of the class-teacher window's areas that explain
// themselves: the names column, then the value of the cursor's row.
void RestOnClassTeacherArea(int step) {
  const blocks::ClassTeacherWindowState& w = blocks::ClassTeacherWindow();
  RestIn(step == 1 ? platform::ChildById(w.window, blocks::kRowValueId) : w.names, {2, 2});
}

// A text a pane of the work window paints itself, the first or the second,
// clicked with the secondary button (with Ctrl where the button alone
// would open a context menu).
void RightClickOwnText(platform::WindowHandle pane, int nth, unsigned modifiers = mod::kControl) {
  platform::driver::Click(pane, OwnTextPoint(pane, nth), platform::driver::Button::Right, modifiers);
}

// The first or the second element item a pane paints (a subject, a teacher,
// a room or a group of a unit or a class), clicked with the secondary button.
void RightClickElementText(platform::WindowHandle pane, int nth) {
  platform::driver::Click(pane, OwnTextPoint(pane, nth, NamesAnElement), platform::driver::Button::Right);
}

// Insert typed in the second units list, the second time on the row below.
void InsertInSecondUnitsList(int step) {
  const platform::WindowHandle list =
      platform::ChildById(platform::FindTopLevelWindow(kSecondUnitsClass), kSecondUnitsPane);
  if (step == 1) platform::driver::PressKey(list, key::kDown);
  platform::driver::PressKey(list, key::kInsert);
}

// A right click on the first row of "Ver horarios", Monday's cell, then
// Tuesday's: the day columns start nine characters in, below the title, the
// kinds line, a blank line and the column labels.
void RightClickViewCell(int step) {
  const views::TimetableViewState& v = views::View();
  const int width = services::pref::Int16(kViewColumnWidthPreference);
  const int x = v.leftMargin + (9 + width * step + width / 2) * v.charWidth;
  const int y = v.topMargin + 5 * v.lineHeight + v.lineHeight / 2;
  platform::driver::Click(platform::ChildById(OpenWorkWindowNow(), kViewList), {x, y}, platform::driver::Button::Right);
}

// A right click on a class of the teaching teams grid: the first group's
// cell of the first row, then of the third (another subject, taught by
// another teacher).
void RightClickTeamCell(int step) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int row = 1 + 2 * step;  // row 0 is the groups' header
  platform::driver::Click(tutorships::TeamsPane(), {g.cellWidth * 3 / 2, g.cellHeight * row + g.cellHeight / 2},
                          platform::driver::Button::Right);
}

// The questions before the teaching teams window, answered as a user takes
// every group: the data from the units (the button with the focus), then
// every group chosen with the grouping value 1, all in one team.
void TakeEveryGroupIntoOneTeam() { platform::driver::OnAnyDialog(AcceptWithEveryRow); }

// The questions before the tutorship window (the data from the units) on
// the school given tutors, so that its grid shows relation cells. The tutors
// stay for the rows after, which judge only how their tips show and hide.
void TakeTutorsFromTheUnits() {
  GiveTheSchoolTutors();
  platform::driver::OnAnyDialog(AcceptWithEveryRow);
}

// The hover tip's text and where it stands; "" while it is hidden.
std::string HoverTipShownWhere() {
  const std::string text = ui::HoverTipShown();
  if (text.empty()) return "";
  const platform::Rect at = platform::WindowRect(ui::HoverTipWindow());
  return text + " at (" + std::to_string(at.left) + "," + std::to_string(at.top) + ")";
}

platform::WindowHandle WorkPane(int id) { return platform::ChildById(OpenWorkWindowNow(), id); }

// A point of one of the editor's grids (the vertical form's two, the
// horizontal form's one per kind): a cell (row >= 0) or, above the cells,
// the header of a column (row -1).
platform::Point EditorGridPoint(int column, int row) {
  const views::EditorGeometry& g = views::Editor().geometry;
  const int y = row < 0 ? g.headerHeight / 2 : g.headerHeight + g.zoomedCellHeight * row + g.zoomedCellHeight / 2;
  return {g.zoomedLabelWidth + g.zoomedCellWidth * column + g.zoomedCellWidth / 2, y};
}

void RightClickEditorGrid(int grid, int column, int row) {
  platform::driver::Click(views::EditorChild(grid), EditorGridPoint(column, row),
                          platform::driver::Button::Right, mod::kControl);
}

// "Tooltips abreviaturas" of the work window checked, when it is not.
void TurnTheHoverInformationOn() {
  if (!ui::Hover().active) platform::driver::ChooseMenuItem(OpenWorkWindowNow(), ui::kHoverMenuCommand);
}

// "Bloques2" of the blocks window shown (the command shows or hides it),
// with "Tooltips abreviaturas" on.
void OpenTheSecondBlocksList() {
  TurnTheHoverInformationOn();
  if (!blocks::SecondBlocksWindowShown()) {
    platform::driver::ChooseMenuItem(OpenWorkWindowNow(), blocks::kToggleSecondBlocksCommand);
  }
}

// Every cell of every element of the kind marked "?", so that the placed
// classes break their preferences (in the sample school they break none),
// and the work window opened again on them.
void MarkedEverywhereAndOpenedAgain(int kind, int window) {
  MarkEveryCell(kind, model::kMarkQuestion);
  OpenWorkWindow(services::ShellState().mainWindow, window);
  platform::ActivateWindow(OpenWorkWindowNow());
}

const TransientCase kCases[] = {
    {"preferences popup, units window (Ctrl+P)", kUnitsWindow,
     [](int) { TypeKey(key::kA + 'P' - 'A', mod::kControl); }, PopupShown, PopupWindow},
    {"preferences popup, blocks window (Ctrl+P)", kBlocksWindowCommand,
     [](int) { TypeKey(key::kA + 'P' - 'A', mod::kControl); }, PopupShown, PopupWindow},
    {"preferences popup, class-teacher window (Ctrl+F)", kClassTeachersWindow,
     [](int) { TypeKey(key::kA + 'F' - 'A', mod::kControl); }, PopupShown, PopupWindow},
    {"preferences popup, marks window (Ctrl+P on a listed teacher)", kMarksWindow,
     [](int) { TypeKey(key::kA + 'P' - 'A', mod::kControl); }, PopupShown, PopupWindow,
     [] {
       MarkedEverywhereAndOpenedAgain(model::kTeachers, kMarksWindow);
       TypeKey(key::kTab);
       TypeKey(key::kDown);
     }},
    {"preferences popup, editor's search of unmet preferences (Shift+F6)", kEditorWindowCommand,
     [](int) { TypeKey(kEditorSearchKey, mod::kShift); }, PopupShown, PopupWindow,
     [] {
       MarkedEverywhereAndOpenedAgain(model::kGroups, kEditorWindowCommand);
       // The first search asks which preferences to look for: every one.
       platform::driver::OnAnyDialog(AcceptWithEveryRow);
       TypeKey(kEditorSearchKey, mod::kShift);
     }},
    {"hover tip, subjects' field captions (Tooltips abreviaturas)", kFirstDataCommand, RestOnOwnText,
     ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"hover tip, units window's info fields (Tooltips abreviaturas)", kUnitsWindow, RestOnOwnText,
     ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"hover tip, blocks window's header fields (Tooltips abreviaturas)", kBlocksWindowCommand, RestOnBlockField,
     ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"hover tip, class-teacher window's names and values (Tooltips abreviaturas)", kClassTeachersWindow,
     RestOnClassTeacherArea, ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"Insert tip, units window's list (Tooltips abreviaturas)", kUnitsWindow, [](int) { TypeKey(key::kInsert); },
     ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"Insert tip, class-teacher window's grid (Tooltips abreviaturas)", kClassTeachersWindow,
     // Rows next to each other often begin with the same subject: the next
     // element is the next class of the row.
     [](int step) {
       if (step == 1) TypeKey(key::kRight);
       TypeKey(key::kInsert);
     },
     ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"Insert tip, second units list (Tooltips abreviaturas)", kUnitsWindow, InsertInSecondUnitsList,
     ui::HoverTipShown, ui::HoverTipWindow,
     [] {
       TurnTheHoverInformationOn();
       platform::driver::ChooseMenuItem(OpenWorkWindowNow(), kSecondUnitsCommand);
     }},
    {"right-button tip, editor's grid cells (Tooltips abreviaturas)", kEditorWindowCommand,
     [](int step) { RightClickEditorGrid(views::kRightGrid, 2 + step, 1 + step); }, ui::HoverTipShown, ui::HoverTipWindow,
     TurnTheHoverInformationOn},
    {"Insert tip, editor's element (Tooltips abreviaturas)", kEditorWindowCommand,
     // The element changes with a click in the other grid, which shows the
     // timetable the cursor's unit leads to.
     [](int step) {
       if (step == 1) platform::driver::Click(views::EditorChild(views::kLeftGrid), EditorGridPoint(1, 0));
       TypeKey(key::kInsert);
     },
     ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"right-button tip, editor's headers (Tooltips abreviaturas)", kEditorWindowCommand,
     [](int step) { RightClickEditorGrid(views::kRightGrid, step, -1); }, ui::HoverTipShown, ui::HoverTipWindow,
     TurnTheHoverInformationOn},
    {"right-button tip, horizontal editor's grid cells (Tooltips abreviaturas)", views::kHorizontalEditorCommand,
     [](int step) { RightClickEditorGrid(views::kFirstKindGrid + model::kTeachers, 2 + step, 0); },
     ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"Insert tip, horizontal editor's element (Tooltips abreviaturas)", views::kHorizontalEditorCommand,
     [](int) { TypeKey(key::kInsert); }, ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"right-button tip, data window's element list (Tooltips abreviaturas)", kFirstDataCommand,
     [](int step) { RightClickOwnText(WorkPane(kDataListPane), step); }, ui::HoverTipShown, ui::HoverTipWindow,
     TurnTheHoverInformationOn},
    {"right-button tip, data window's preference grid (Tooltips abreviaturas)", kFirstDataCommand,
     [](int step) { RightClickOwnText(WorkPane(kDataPreferencePane), step); }, ui::HoverTipShown, ui::HoverTipWindow,
     TurnTheHoverInformationOn},
    {"right-button tip, \"Ver horarios\"'s cells (Tooltips abreviaturas)", kViewTimetablesCommand, RightClickViewCell,
     ui::HoverTipShown, ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"right-button tip, room assignment's rooms grid (Tooltips abreviaturas)", kRoomAssignmentCommand,
     [](int step) { RightClickOwnText(WorkPane(views::kRoomGrid), step, 0); }, ui::HoverTipShown,
     ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"right-button tip, editor's unit pane (Tooltips abreviaturas)", kEditorWindowCommand,
     [](int step) { RightClickElementText(views::EditorChild(views::kUnitPane), step); }, ui::HoverTipShown,
     ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"right-button tip, room assignment's unit pane (Tooltips abreviaturas)", kRoomAssignmentCommand,
     [](int step) { RightClickElementText(WorkPane(views::kRoomUnitPane), step); }, ui::HoverTipShown,
     ui::HoverTipWindow,
     [] {
       TurnTheHoverInformationOn();
       // The pane shows the unit of the current class: the first class of the
       // first room's row.
       const platform::WindowHandle rooms = WorkPane(views::kRoomGrid);
       platform::driver::Click(rooms, OwnTextPoint(rooms, 1));
     }},
    {"right-button tip, room assignment's classes without a room (Tooltips abreviaturas)", kRoomAssignmentCommand,
     [](int step) { RightClickElementText(WorkPane(views::kUpperGrid), step); }, ui::HoverTipShown,
     ui::HoverTipWindow, TurnTheHoverInformationOn},
    {"right-button tip, second blocks list's elements (Tooltips abreviaturas)", kBlocksWindowCommand,
     [](int step) { RightClickElementText(blocks::SecondBlocksView().pane, step); }, ui::HoverTipShown,
     ui::HoverTipWindow, OpenTheSecondBlocksList},
    {"right-button tip, second blocks list's common days (Tooltips abreviaturas)", kBlocksWindowCommand,
     [](int step) {
       const platform::WindowHandle pane = blocks::SecondBlocksView().pane;
       platform::driver::Click(pane, OwnTextPoint(pane, step, IsNumber), platform::driver::Button::Right);
     },
     ui::HoverTipShown, ui::HoverTipWindow, OpenTheSecondBlocksList},
    {"right-button tip, \"Días y horas\"'s periods (menu command: the main window's, it has none)", kDaysHoursCommand,
     // The first texts it paints are the period numbers beside the grid: the
     // tip of the first period's row, then of the second's.
     [](int step) { RightClickOwnText(OpenWorkWindowNow(), step, 0); }, ui::HoverTipShown, ui::HoverTipWindow,
     nullptr, false},
    {"right-button tip, teaching teams' classes", kTeachingTeamsCommand, RightClickTeamCell, ui::HoverTipShown,
     ui::HoverTipWindow, nullptr, true, TakeEveryGroupIntoOneTeam},
    // The tutorship grid's right button shows the same text wherever it is
    // pressed (the school's file name: its cells have no tip of their own),
    // at the pointer: shown again at once, on the group's second cell (its
    // co-tutor), is judged by where it stands.
    {"right-button tip, tutorship grid", kGroupTutorshipsCommand,
     [](int step) { RightClickOwnText(WorkPane(kTutorshipGridPane), kTextsOfATutorshipCell * step, 0); },
     HoverTipShownWhere, ui::HoverTipWindow, nullptr, true, TakeTutorsFromTheUnits},
    {"hover tip, editor's indicator boxes (Tooltips cuadros)", kEditorWindowCommand,
     [](int step) { RestOnBox(step == 1 ? kChainsBox : kJumpedBox); }, ui::HoverTipShown, ui::HoverTipWindow,
     [] {
       services::pref::SetByte(views::kPrefTooltips, 0);
       platform::driver::ChooseMenuItem(OpenWorkWindowNow(), kEditorTipsCommand);
     }},
};

const UnreachableTransient kTransientsNoCaseShows[] = {
    {"the run panel's item tips",
     "shown only while a generation runs, inside the run's own loop, which takes every key and click itself and drops "
     "menu commands; they go when the run ends (RunConditionsListTest judges the held tip of an item)"},
};

}  // namespace

std::span<const TransientCase> TransientCases() { return kCases; }

std::span<const UnreachableTransient> UnreachableTransients() { return kTransientsNoCaseShows; }

void TypeKey(int virtualKey, unsigned modifiers) {
  platform::driver::QueueKey(platform::kNoWindow, virtualKey, modifiers);
  platform::QuitMainLoop(0);
  app::RunMessageLoop();
  platform::DispatchPending();
}

std::string ShowTransient(platform::WindowHandle main, const TransientCase& c) {
  if (c.answer) c.answer();
  if (OpenWorkWindow(main, c.window) == platform::kNoWindow) return "its window did not open; instead:" + ShownInstead();
  platform::ActivateWindow(OpenWorkWindowNow());  // as the window system leaves a window the user opened
  platform::driver::ClearShownMessageBoxes();
  if (c.prepare) c.prepare();
  c.show(0);
  return c.shown().empty() ? "not shown; the program showed instead:" + ShownInstead() : "";
}

void HideTransients() {
  ui::HideTipWindow();
  ui::HideHoverTip();
}

void PutBackAfterTransients() {
  HideTransients();
  views::EditorHover() = views::EditorHoverState{};  // "Tooltips cuadros" switched on by a case
  platform::driver::ClearDialogScripts();
  platform::driver::ReleaseFixedClock();
}

}  // namespace apptest
