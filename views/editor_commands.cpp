// The commands of the timetable editor: the dispatch by the editor's mode
// (the order of the checks matters), the file, view and size commands, the
// stepping between the lists and the list notifications.
#include "views/editor_commands.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "files/files.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "print/print.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/hover_tips.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/period_selection.h"
#include "units/units.h"
#include "views/command_ids.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_navigation.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/file_choice.h"
#include "views/pane_element_display.h"
#include "views/string_ids.h"
#include "views/timetable_editor.h"
#include "views/editor_unit_commands.h"
#include "views/fewest_possibilities.h"
#include "views/horizontal_commands.h"
#include "views/horizontal_editor.h"
#include "views/move_internal.h"
#include "views/current_element_commands.h"
#include "views/move_preview_pane.h"
#include "views/pane_unit_commands.h"
#include "views/room_assignment_mode.h"
#include "views/search_dialogs.h"
#include "views/teacher_classes_popup.h"
#include "views/search_commands.h"
#include "views/unit_fixing.h"
#include "views/unit_list.h"
#include "views/unit_list_searches.h"
#include "views/unit_move.h"
#include "views/views.h"

namespace views {
namespace {

using platform::Message;

constexpr int kDaysPeriodsKind = 4;
// The cell colours take slots 0 to 63, so this count, used as a slot number by kCursorForeground,
// names the first slot after them.
constexpr int kColourSlots = 64;

// Ids marked "+ 4096 x kind" or "+ 4096 x mode" carry a variant in bits 12 to 14 and are matched
// by their low 12 bits; the others are compared whole.
enum EditorCommand {
  kEscape = 169,
  kCloseProgram = 1059,
  kInfoTip = 1180,
  kOpenTimetable = 1201,
  kSave = 1003,
  kSaveAs = 1004,
  kOpenDaysPeriods = 1250,
  kSaveDaysPeriods = 1251,
  kWiderList = 1532,
  kNarrowerList = 1533,
  kTallerList = 1534,
  kLowerList = 1535,
  kCloseEditor = 1604,
  kHideBoxFramesCommand = 1609,
  kRoomsShowGroups = 1671,
  kHideRelations = 1672,
  kHideRooms = 1673,
  kPeriodTimes = 1674,
  kShownPeriods = 1675,
  kPinTimetable = 1676,
  kFixMarkedCells = 1683,
  kMoveUnitChangingFormat = 2684,
  kRemoveUnfixedRoomsOption = 1640,
  kNoQuestionsOption = 2587,
  kFixF = 1681,
  kFixLowerF = 1682,
  kFixJ = 1702,
  kFollowingFix = 1741,
  kUndoChanges = 1599,
  kSwapPeriods = 1596,
  kRemoveRoom = 1685,
  kDifficultUnit = 1709,
  kJumpedUnit = 1711,
  kPutLast = 1491,
  kSaveMinimumOne = 1597,
  kSaveMinimumThree = 1598,
  kRemainingButtonCommand = 9,
  kUnitsToPlace = 1696,
  kCursorCellUnits = 1697,
  kEditData = 1698,
  kMoveViewUnits = 1708,
  kMoveViewTeachers = 1809,
  kGapMinutes = 1717,
  kUnitsWindow = 1723,
  kListNames = 1729,
  kEditCursorColour = 1732,
  kCursorBackground = 1733,
  kCursorForeground = 1734,
  kTabBackground = 1735,
  kLineStyle = 1736,
  kKindNotes = 1307,  // + 4096 x kind
  kTableTextColoursCommand = 1737,
  kPossibilityColours = 1818,
  kWidenFirstRelaxationCommand = 1727,
  kJoinChainCellsCommand = 1828,
  kMarkSplitUnitsCommand = 1846,
  kBarRight = 2475,
  kBarLeft = 2476,
  kDefaultBars = 2477,
  kHighlightBoldCommand = 2626,
  // This is 2626 + 4096, yet it is no variant command: VariantCount gives 0 for base 2626, so the
  // table finds it by its whole number.
  kHighlightUnderlineCommand = 6722,
  kFirstAltArrow = 1750,
  kLastAltArrow = 1753,
  kTooltips = 2604,
  kRoomUnitKey = 1686,
  kRoomUnit = 1687,
  kRoomSubjectKey = 1689,
  kRoomSubject = 1690,
  kRoomGroupOrTeacher = 1692,
  kFixElementWithJ = 1726,
  kTeacherClasses = 1710,
  kGroupCodeMode = 1799,     // + 4096 x mode
  kGroupCodeModeKey = 2457,  // + 4096 x mode
  kGroupView = 1821,
  kFirstPrint = 1600,
  kPrintCursorTimetable = 1601,  // "Imprimir horario cursor..."
  kPrintAllTimetables = 1602,    // "Imprimir todos horarios..."
  kPrintListings = 1603,         // "Imprimir l&istados..."
  kUnitsWindowCommand = 1109,
};

// Commands that do nothing while the current kind is subjects.
constexpr int kNotForSubjects[] = {1599, 1600, 1603, 1651, 1663, 1665, 1684, 2684, 1685, 1686, 1687, 1688, 1689,
                                                 1690, 1691, 1692, 1700, 1707, 1709, 1710, 1711, 1714, 1718, 1719, 2719};

platform::WindowHandle EditorFrame() { return Editor().frame; }

// The message is sent, not posted, so the window has dealt with the command when this returns.
void SendCommandTo(platform::WindowHandle window, int id) {
  Message c;
  c.id = platform::Msg::Command;
  c.commandId = id;
  platform::SendMsg(window, c);
}

// Sent as well, because OpenDataFile goes on to read a file and needs the frame closed by then.
void CloseEditor() {
  Message c;
  c.id = platform::Msg::Close;
  platform::SendMsg(EditorFrame(), c);
}

// Alt+Up, Alt+Down in the horizontal form: a line of a kind's grid, when
// it has more elements than rows.
void ScrollCurrentGridLine(int kind, bool down) {
  // Nothing scrolls while the elements fit: with 20 rows, 20 elements return here and 21 go on.
  if (model::ElementCountOfKind(kind) <= Editor().gridRows[static_cast<std::size_t>(kind & 3)]) return;
  Message scroll;
  scroll.id = platform::Msg::VScroll;
  scroll.scrollCode = down ? platform::ScrollCode::LineDown : platform::ScrollCode::LineUp;
  if (const platform::WindowHandle grid = HorizontalGrid(kind); grid != platform::kNoWindow) platform::SendMsg(grid, scroll);
}

// The editor's own file commands: the file is read with the editor closed
// (its working timetable and stripped block elements belong to the old
// school), then the editor opens again on the timetable there is.
void OpenDataFile(int kind) {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  // Asked before the close, since afterwards there is no open form to tell which of the two
  // editors must come back.
  const bool horizontal = HorizontalFormOpen();
  CloseEditor();
  // The main window owns the dialog because the editor's frame is gone by now.
  files::ChooseDataFile(main, kind, kModeOpen);
  // The outcome of the file choice is not looked at, only the units there are. With none the
  // editor stays closed; with some it opens again, whether or not a file was read.
  if (model::UnitCount() <= 0) return;
  if (horizontal) {
    OpenHorizontalEditor();
  } else {
    OpenTimetableEditor();
  }
}

void SaveEditorTimetable(int mode) {
  // A plain save needs the path of the current file. "Save as" passes this test without one.
  if (mode == kModeSave && services::ShellState().currentFilePath.empty()) {
    services::ShowErrorById(kStrNoFileName);
    return;
  }
  files::ChooseDataFile(EditorFrame(), kTimetableKind, mode);
}

// For view options kept as bits of a preference byte. The unit pane is a window of its own and is
// invalidated separately, if it exists.
void Toggle(int offset, std::uint8_t mask) {
  services::pref::ToggleBits(offset, mask);
  RepaintEditorGrids();
  const platform::WindowHandle pane = EditorChild(kUnitPane);
  if (pane != platform::kNoWindow) platform::InvalidateWindow(pane);
}

// "Dato siguiente" and "Dato anterior": the found element becomes current,
// or the cursor goes to the next (previous) list column.
void StepListColumn(int step) {
  EditorState& e = Editor();
  // A pending search result is used by a forward step and then cleared, so the next step moves on
  // to the neighbouring list. A step back ignores it.
  if (step > 0 && e.searchResultKind == e.currentKind && e.searchResultKind >= 0) {
    e.currentElement = e.searchResultElement[static_cast<std::size_t>(e.currentKind)];
    e.searchResultKind = -1;
  } else {
    // Adding 3 and masking with 3 is a step back by one: column 0 goes to (0 + 3) & 3 = 3, and
    // column 3 goes forward to 4 & 3 = 0.
    e.activeColumn = (e.activeColumn + (step > 0 ? 1 : 3)) & 3;
    e.currentKind = kKindOfColumn[static_cast<std::size_t>(e.activeColumn)];
    const int count = model::ElementCountOfKind(e.currentKind);
    // The header keeps a four-byte list position for each kind. It is clamped below because it may
    // lie past the end of the present list; an empty list gives element 0.
    const int position = services::ReadI32(model::Model().header.data() + model::kCursorsOffset + 4 * e.currentKind);
    e.currentElement = count > 0 ? model::ElementAtOrderPosition(e.currentKind, std::clamp(position, 0, count - 1)) : 0;
  }
  SelectEditorElement();
  platform::InvalidateWindow(EditorFrame());
}

void MoveSplit(int delta) {
  EditorState& e = Editor();
  e.splitY += delta;
  RelayoutEditor();
}

void MoveListBar(int delta) {
  const int kind = Editor().currentKind;
  // Four lists have three bars between them, and the subjects list moves none. Teachers, groups
  // and rooms take bars 0, 1 and 2.
  if (kind == model::kSubjects) return;
  const int bar = kind == model::kTeachers ? 0 : kind == model::kGroups ? 1 : 2;
  const auto [low, high] = ListBarLimits(bar);
  // The limits are asked for this bar at this moment, and the moved bound is held within them, so
  // repeated presses stop at the edge.
  SetListPaneBound(bar, std::clamp(ListPaneBound(bar) + delta, low, high));
  RelayoutEditor();
}

void ListLayoutCommand(int layoutCommand) {
  // The context is the list that last had the focus, as noted by OnListNotification, so the size
  // commands act on that list even when they come from the menu.
  const ui::DialogListContext c = ui::ElementLists().context;
  if (ui::HandleListLayoutCommandFor(EditorFrame(), layoutCommand, c.listId, false, c.kind, c.controlId, 0) != 0) {
    RelayoutEditor();
  }
}

void ChooseEditorCellColours() {
  const int mode = CellColourMode();
  const int chosen = ui::RunElijaTablaFondo1(EditorFrame(), mode, false);
  if (chosen < 0) return;
  // The whole byte is stored, scheme and table together; its table bits then select the colour
  // table, which must happen before the repaint.
  services::pref::SetByte(CellColourModeOffset(), static_cast<std::uint8_t>(chosen));
  ui::SelectColourTable(chosen & kColourModeTable);
  RepaintEditorGrids();
}

void EditTableColour(int slot) {
  if (ui::EditColourTableSlot(ui::SelectedColourTable(), slot, EditorFrame()) != 0) RepaintEditorGrids();
}

void ChooseEditorShownPeriods() {
  if (ui::ChoosePeriods(EditorFrame(), ui::kPeriodsToShow) <= 0) return;
  RelayoutEditor();
  RepaintEditorGrids();
}

void EditPossibilities() {
  ui::EditPossibilityColours(EditorFrame());
  // The editor paints from its own copy of these colours. Without this read the repaint would
  // still use the ones from before the dialog.
  files::ReadSettings(files::kPossibilitiesColoursOffset, Editor().possibilityColours);
  RepaintEditorGrids();
}

// The first relaxation of the possible cells widened, or back to normal.
void ToggleWidenFirstRelaxation() {
  services::pref::ToggleBits(kPrefPossibilities, kWidenFirstRelaxation);
  UpdateEditorCheckMarks();
  RepaintEditorGrids();
}

void ChooseHighlight(std::uint8_t bit) {
  const std::uint8_t old = services::pref::Byte(kPrefHighlightSameGroups);
  // Both highlight bits are cleared first because they exclude each other. Choosing the active one
  // leaves neither, choosing the other replaces it, and the remaining bits of the byte are kept.
  const std::uint8_t cleared = static_cast<std::uint8_t>(old & ~(views::kHighlightBold | views::kHighlightUnderline));
  services::pref::SetByte(kPrefHighlightSameGroups, (old & bit) != 0 ? cleared : static_cast<std::uint8_t>(cleared | bit));
  RepaintEditorGrids();
}

void ShowEditorElementTip() {
  const EditorState& e = Editor();
  // A tip already on screen is left alone.
  if (!ui::HoverTipShown().empty()) return;
  const platform::WindowHandle grid = EditorChild(ActiveGrid());
  if (grid == platform::kNoWindow) return;
  const platform::Rect r = platform::WindowRect(grid);
  // The tip goes to the middle of the grid's top edge, turned from screen to frame coordinates:
  // edges at 100 and 300 give a screen x of 200.
  const platform::Point at = platform::ToClient(e.frame, {(r.left + r.right) / 2, r.top});
  ui::ShowInfoTip(e.frame, e.currentKind, e.currentElement, at.x, at.y, kInfoTipMode);
}

// A list of an element kind: a selection change makes its element current,
// the focus makes it the list of the size commands.
void OnListNotification(const Message& m) {
  EditorState& e = Editor();
  // The four list controls have consecutive ids in the order of the kinds, so the difference is
  // the kind.
  const int kind = m.commandId - kFirstListControl;
  if (m.notifyCode == platform::notify::kListSetFocus) {
    ui::ElementLists().context = ui::DialogListContext{kFirstListLayout + kind, m.commandId, kind};
    return;
  }
  if (m.notifyCode != platform::notify::kListSelChange) return;
  const int position = platform::ListCurrent(EditorChild(m.commandId));
  // Covers a list with no selection (a negative position) and a position past the model's
  // elements; the current element then stays.
  if (position < 0 || position >= model::ElementCountOfKind(kind)) return;
  e.currentKind = kind;
  e.currentElement = model::ElementAtOrderPosition(kind, position);
  // It takes no arguments, so the kind and the element must already stand in the editor's state.
  SelectEditorElement();
  platform::InvalidateWindow(EditorFrame());
}

void LeaveFromEditor(int) {
  // Posted rather than sent, so this command can return before the main window starts closing and
  // takes the editor with it.
  Message close;
  close.id = platform::Msg::Close;
  platform::PostMsg(services::ShellState().mainWindow, close);
}

void OpenUnitsWindow(int) {
  Editor().lastCursorUnit = -Editor().lastCursorUnit;
  SendCommandTo(services::ShellState().mainWindow, kUnitsWindowCommand);
}

void ToggleMoveView(int c) {
  // Units and teachers have a bit each, so the two views can be switched on separately.
  services::pref::ToggleBits(kPrefMoveView, c == kMoveViewUnits ? 0x01 : 0x02);
  if (EditorOption(kPrefMoveView, 0x03)) {
    ShowUnitsPaneForMove();
  } else if (MoveUnderWay(Editor().moveMode)) {
    HideUnitsPaneAfterMove();
    ShowElementLists(true);
  }
  model::Model().modifiedFlags |= model::kEnvironmentEditFlags;
}

// This table is looked up before the editor's mode is tested, so its commands also work during a
// unit move, in the room mode and with the unit list open.
constexpr services::CommandHandler<void (*)(int c)> kAlwaysAnsweredCommands[] = {
    {kCloseEditor, [](int) { CloseEditor(); }},
    {kCloseProgram, LeaveFromEditor},
    {kUnitsWindow, OpenUnitsWindow},
    {kHelp, [](int) { services::ShowContextHelp(EditorFrame()); }},
    {kNotesEditor, [](int) { ui::ToggleNotesEditor(); }},
    {kMoveViewUnits, ToggleMoveView},
    {kMoveViewTeachers, ToggleMoveView},
};

// Escape and "Cancelar": the move, the room mode and the unit list answer
// them; the normal mode has nothing to cancel.
bool IsCancelCommand(int c) { return c == kCommandCancel || c == kEscape; }

bool IsAltArrow(int c) { return c >= kFirstAltArrow && c <= kLastAltArrow; }

// Rules 2-4: what every mode answers.
bool AlwaysAnswered(int c) {
  if (services::RunCommandHandler(kAlwaysAnsweredCommands, c, c)) return true;
  // In the horizontal form the scrolling below is not reached. Alt+Up and Alt+Down, unless taken
  // here, go on to RoomModeCommand or TableCommand, which scroll the grid of one kind.
  if (HorizontalFormOpen()) return RunHorizontalColumnCommand(c);
  if (!IsAltArrow(c)) return false;
  Message scroll;
  // Ids 1750 and 1751 scroll vertically, 1752 and 1753 horizontally. In each pair the even offset
  // is the line up or left: 1752 - 1750 = 2, so it scrolls left.
  scroll.id = c < kFirstAltArrow + 2 ? platform::Msg::VScroll : platform::Msg::HScroll;
  scroll.scrollCode = (c - kFirstAltArrow) % 2 == 0 ? platform::ScrollCode::LineUp : platform::ScrollCode::LineDown;
  const platform::WindowHandle grid = EditorChild(kLeftGrid);
  if (grid != platform::kNoWindow) platform::SendMsg(grid, scroll);
  // Answered even when there is no grid to scroll, so the key does not fall through to the mode's
  // own commands.
  return true;
}

// Rule 6: a room being assigned listens only to the rooms list, Return,
// F9 and Escape.
bool RoomModeCommand(const Message& m) {
  EditorState& e = Editor();
  const int c = m.commandId;
  // Selecting a room only makes it the candidate and repaints the grids. The assignment waits for
  // a double click, kNextData or kMoveUnit.
  if (c == kFirstListControl + model::kRooms && m.notifyCode == platform::notify::kListSelChange) {
    const int position = platform::ListCurrent(EditorChild(c));
    if (position >= 0 && position < model::ElementCountOfKind(model::kRooms)) {
      e.roomOfRoomMode = model::ElementAtOrderPosition(model::kRooms, position);
      RepaintEditorGrids();
    }
  } else if ((c == kFirstListControl + model::kRooms && m.notifyCode == platform::notify::kListDoubleClick) ||
             c == kNextData || c == kMoveUnit) {
    AssignRoomInMode(1);
  } else if (IsCancelCommand(c)) {
    AssignRoomInMode(0);
  } else if (HorizontalFormOpen() && (c == kFirstAltArrow || c == kFirstAltArrow + 1)) {
    ScrollCurrentGridLine(model::kRooms, c == kFirstAltArrow + 1);
  } else {
    // The caller returns this result at once, so a command refused here does not reach the command
    // table while a room is being assigned.
    return false;
  }
  return true;
}

// F9 (or Shift+F9, changing the format): the move of the cursor unit, not
// with inconsistent placements.
void StartMoveOfCursorUnit(bool changeFormat) {
  const EditorState& e = Editor();
  if (e.inconsistentPlacements != 0 || !model::IsValidUnit(e.cursorUnit)) return;
  // The format choice travels in a flag, not as an argument, so it is set on each start; a plain
  // move thereby clears what an earlier one left.
  SetFormatChangeFlag(changeFormat);
  StartUnitMove(1);
}

// "Quitar aulas no fijas": the engine reads it from the program's state flags.
void ToggleRemoveUnfixedRooms() {
  EditorState& e = Editor();
  e.optionWord ^= kRemoveUnfixedRooms;
  std::uint32_t& flags = services::ShellState().programFlags;
  // The bit is copied from the option word instead of being flipped on its own, so the two cannot
  // drift apart. The other program flags are kept.
  flags = (e.optionWord & kRemoveUnfixedRooms) != 0 ? flags | kRemoveUnfixedRooms : flags & ~kRemoveUnfixedRooms;
}

// "Fijar las siguientes puestas con" F, f, J: choosing the active code
// leaves the following placements unfixed.
void ChooseFollowingFixCode(int k) {
  // Indexed by the command's variant. VariantCount admits 0 to 2 for this command, which keeps k
  // inside the three codes.
  static constexpr int kCodes[] = {128, 64, 192};
  int& code = Editor().fixCodeForPlacements;
  code = code == kCodes[k] ? 0 : kCodes[k];
}

// Rule 5: a unit move admits F9, Escape and the cursor keys.
bool EditorMoveCommand(int c) {
  if (c == kMoveUnit) {
    CompleteUnitMove(1);
    SyncGridScrollBars();
  } else if (IsCancelCommand(c)) {
    CompleteUnitMove(0);
  } else {
    // The cursor keys are admitted in the ordinary form only; in the horizontal form they are
    // refused while a move is under way.
    return !HorizontalFormOpen() && EditorNavigationCommand(c) != 0;
  }
  return true;
}

// Rule 8: the unit list answers its own few commands and the cursor keys.
bool UnitListCommand(const Message& m) {
  EditorState& e = Editor();
  const int c = m.commandId;
  // The searches come first, so an id they answer does not reach the cases below.
  if (RunUnitListSearchCommand(c)) return true;
  switch (c) {
    case kRemainingButtonCommand: case kUnitsToPlace: case kCursorCellUnits: case kCommandCancel: case kEscape:
      HideUnitList();
      return true;
    case kMoveUnit: case kMoveUnitChangingFormat:
      // One case serves both ids, and the flag tells them apart. It must be set before the move
      // starts.
      SetFormatChangeFlag(c == kMoveUnitChangingFormat);
      StartMoveFromUnitList(1);
      return true;
    case kFixF: case kFixLowerF: case kFixJ:
      ToggleCursorUnitFix(c);
      RepaintEditorGrids();
      return true;
    case kPutLast: PutCursorUnitLast(); return true;
    case kPossibilityColours: EditPossibilities(); return true;
    case kWidenFirstRelaxationCommand: ToggleWidenFirstRelaxation(); return true;
    case kFewestPossibilities: return RunFewestPossibilitiesCommand(c);
    case kUnitList:
      if (m.notifyCode == platform::notify::kListDoubleClick) {
        // A double click moves the unit of the clicked line, so that unit becomes the cursor unit
        // first. Holding Shift stands for the command that changes the format.
        e.cursorUnit = SelectedUnitListUnit();
        SetFormatChangeFlag(platform::IsKeyHeld(platform::key::kShift));
        StartMoveFromUnitList(1);
      } else if (m.notifyCode == platform::notify::kListSelChange) {
        RepaintEditorGrids();
        // Besides the grids only the caption's rectangle is invalidated, not the whole frame.
        platform::InvalidateArea(e.frame, e.unitListCaption);
      }
      // Other notifications of the list count as answered too, so they are not tried as navigation
      // commands.
      return true;
    // What is not a cursor command either is refused; the command table is not consulted while the
    // list is open.
    default: return EditorNavigationCommand(c) != 0;
  }
}

// These wrappers give the table handlers of the one type it holds, a function that takes the
// command id and returns nothing.
void ShowUnitsToPlace(int c) { ShowUnitList(c, kUnitsToPlaceCell); }
void ToggleFixOfCursorUnit(int c) { ToggleCursorUnitFix(c); }
void ExchangeRoomsCommand(int c) { ExchangeRooms(c); }
void StartRoomAssignmentCommand(int c) { StartRoomAssignment(c); }

using EditorHandler = void (*)(int c);
// Handlers receive the command id, so one function can serve several entries, as
// ToggleFixOfCursorUnit does for 1681, 1682 and 1702. The mode checks in OnEditorCommand come
// first, so handlers here may count on the normal mode.
constexpr services::CommandHandler<EditorHandler> kEditorTableCommands[] = {
    {kOpenTimetable, [](int) { OpenDataFile(kTimetableKind); }},
    {kOpenDaysPeriods, [](int) { OpenDataFile(kDaysPeriodsKind); }},
    {kSave, [](int) { SaveEditorTimetable(kModeSave); }},
    {kSaveAs, [](int) { SaveEditorTimetable(kModeSaveAs); }},
    {kSaveDaysPeriods, [](int) { files::ChooseDataFile(EditorFrame(), kDaysPeriodsKind, kModeSaveAs); }},
    {kRoomsShowGroups, [](int) {
       // The byte has the opposite sense to the question: while the rooms show groups a 1 is
       // written to change to teachers, and otherwise a 0 to change back.
       services::pref::SetByte(kPrefRoomsByTeacher, RoomsShowGroups() ? 1 : 0);
       RepaintEditorGrids();
     }},
    {kHideRooms, [](int) { Toggle(kPrefHideRooms, 0x01); }},
    {kHideRelations, [](int) { Toggle(kPrefHideRelations, 0x01); }},
    {kPeriodTimes, [](int) {
       services::pref::ToggleBits(kPrefPeriodTimes, 0x01);
       // The pane does not follow the preference by itself, so its visibility is worked out again
       // after the bit changes.
       ShowPeriodTimesPane();
     }},
    {kHideBoxFramesCommand, [](int) { Toggle(kPrefEditorView, views::kHideBoxFrames); }},
    {kPinTimetable, [](int) {
       Editor().pinned = !Editor().pinned;
       RepaintEditorGrids();
     }},
    {kGapMinutes, [](int) {
       Editor().gapMinutes = Editor().gapMinutes == 0 ? 1 : 0;
       RepaintEditorGrids();
     }},
    {kListNames, [](int) { ListLayoutCommand(ui::kCmdToggleNames); }},
    {kMarkSplitUnitsCommand, [](int) { Toggle(kPrefEditorView, views::kMarkSplitUnits); }},
    {kJoinChainCellsCommand, [](int) { Toggle(kPrefEditorView, views::kJoinChainCells); }},
    {kHighlightBoldCommand, [](int) { ChooseHighlight(views::kHighlightBold); }},
    {kHighlightUnderlineCommand, [](int) { ChooseHighlight(views::kHighlightUnderline); }},
    {kTableTextColoursCommand, [](int) { Toggle(kPrefTableTextColours, TableTextColoursBit()); }},
    {kCellColours, [](int) { ChooseEditorCellColours(); }},
    {kEditCursorColour, [](int) { EditTableColour(Editor().cursorUnderlyingColour); }},
    {kCursorBackground, [](int) { EditTableColour(0); }},
    {kCursorForeground, [](int) { EditTableColour(kColourSlots); }},
    {kTabBackground, [](int) { EditTableColour(1); }},
    {kShownPeriods, [](int) { ChooseEditorShownPeriods(); }},
    {kPossibilityColours, [](int) { EditPossibilities(); }},
    {kWidenFirstRelaxationCommand, [](int) { ToggleWidenFirstRelaxation(); }},
    {kWiderList, [](int) { ListLayoutCommand(ui::kCmdWider); }},
    {kNarrowerList, [](int) { ListLayoutCommand(ui::kCmdNarrower); }},
    {kTallerList, [](int) { ListLayoutCommand(ui::kCmdTaller); }},
    {kLowerList, [](int) { ListLayoutCommand(ui::kCmdLower); }},
    {kBarUp, [](int) { MoveSplit(-1); }},
    {kBarDown, [](int) { MoveSplit(1); }},
    {kBarRight, [](int) { MoveListBar(1); }},
    {kBarLeft, [](int) { MoveListBar(-1); }},
    {kDefaultBars, [](int) {
       SetListPaneBound(0, 0);
       RelayoutEditor();
     }},
    {kFixMarkedCells, [](int) { FixUnitsInMarkedCells(); }},
    {kMoveUnit, [](int) { StartMoveOfCursorUnit(false); }},
    {kMoveUnitChangingFormat, [](int) { StartMoveOfCursorUnit(true); }},
    {kUndoChanges, [](int) { UndoAndReopenEditor(); }},
    {kSwapPeriods, [](int) { SwapCursorPeriodOfDay(); }},
    {kRemoveRoom, [](int) { RemoveCursorUnitRoom(); }},
    {kEditData, [](int) { EditCurrentElementData(); }},
    {kDifficultUnit, [](int) { NextDifficultUnit(); }},
    {kPutLast, [](int) { PutCursorUnitLast(); }},
    {kSaveMinimumOne, [](int) { SaveAsResultFile(0); }},
    {kSaveMinimumThree, [](int) { SaveAsResultFile(2); }},
    {kJumpedUnit, [](int) { NextJumpedUnit(); }},
    {kUnitsToPlace, ShowUnitsToPlace},
    {kRemainingButtonCommand, ShowUnitsToPlace},
    {kCursorCellUnits, [](int c) {
       // An element with a timetable of its own gets no list here, though the command still counts
       // as answered.
       if (HasNoOwnTimetable(Editor().currentKind, Editor().currentElement)) ShowUnitList(c, Editor().currentCell);
     }},
    {kRemoveUnfixedRoomsOption, [](int) { ToggleRemoveUnfixedRooms(); }},
    {kNoQuestionsOption, [](int) { Editor().optionWord ^= kNoQuestions; }},
    {kFixF, ToggleFixOfCursorUnit},
    {kFixLowerF, ToggleFixOfCursorUnit},
    {kFixJ, ToggleFixOfCursorUnit},
    {kNextData, [](int) { StepListColumn(1); }},
    {kPreviousData, [](int) { StepListColumn(-1); }},
    {kInfoTip, [](int) { ShowEditorElementTip(); }},
    {kTooltips, [](int) { SetEditorTooltips(kEditorTipsBit, true); }},
    {kRoomUnitKey, [](int) {
       // The key has two meanings: an exchange of rooms where one is allowed, otherwise the start
       // of a room assignment. The entries kExchangeUnit and kRoomUnit ask for one of them
       // directly.
       if (MayExchangeRooms()) ExchangeRooms(kExchangeUnit);
       else StartRoomAssignment(kRoomUnit);
     }},
    {kRoomSubjectKey, [](int) {
       if (MayExchangeRooms()) ExchangeRooms(kExchangeSubject);
       else StartRoomAssignment(kRoomSubject);
     }},
    {kExchangeUnit, ExchangeRoomsCommand},
    {kExchangeSubject, ExchangeRoomsCommand},
    {kRoomUnit, StartRoomAssignmentCommand},
    {kRoomSubject, StartRoomAssignmentCommand},
    {kRoomGroupOrTeacher, StartRoomAssignmentCommand},
    {kFixElementWithJ, [](int) { FixElementUnitsWithJ(); }},
    {kTeacherClasses, [](int) { ShowTeacherClassesPopup(); }},
    {kGroupView, [](int) {
       if (AskGroupViewTypes() > 0) RepaintEditorGrids();
     }},
};

// The commands that carry a variant in their high bits: the line style
// (0-4), the fix code of the following placements (0-2), the group code
// mode (0-5) and the kind whose notes "Editar notas" edits (0-3).
int VariantCount(int base) {
  // The count is one more than the highest variant. Bases not listed give 0, so no variant of
  // theirs is accepted.
  switch (base) {
    case kLineStyle: return 5;
    case kKindNotes: return 4;
    case kFollowingFix: return 3;
    case kGroupCodeMode: case kGroupCodeModeKey: return 6;
    default: return 0;
  }
}

// Line style 4 is 1736 + 4 x 4096 = 18120: the shift gives 4, the mask gives 1736, and 4 < 5
// accepts it. Variant 0 is the bare id, so 1736 itself is style 0.
bool IsVariantCommand(int c) { return ((c >> kKindShift) & 7) < VariantCount(c & kBaseMask); }

void RunVariantCommand(int c) {
  const int variant = (c >> kKindShift) & 7;
  switch (c & kBaseMask) {
    case kLineStyle:
      SetGridLineStyle(variant);
      // The pen is made after the style is set and before the grids are painted, so that they are
      // drawn in the new style.
      CreateGridLinePen();
      RepaintEditorGrids();
      break;
    case kFollowingFix: ChooseFollowingFixCode(variant); break;
    // Passes -1 where kTimetableNotes passes the current element, since this command names just a
    // kind.
    case kKindNotes: units::EditTimetableNotes(EditorFrame(), variant, -1, Editor().cursorUnit); break;
    // Both ids of the group code mode end here. The default is enough because IsVariantCommand has
    // already turned other bases away.
    default: SetGroupCodeMode(variant); break;
  }
}

constexpr services::CommandHandler<EditorHandler> kEditorPrintCommands[] = {
    {kPrintCursorTimetable, [](int) { print::RunTimetablePrint(Editor().frame, Editor().currentKind, Editor().currentElement); }},
    {kPrintAllTimetables, [](int) { print::RunTimetablePrint(Editor().frame, Editor().currentKind, print::kChooseTimetables); }},
    {kFirstPrint, [](int) { print::RunSmallTimetablePrint(Editor().frame, Editor().currentKind, 0); }},
    {kPrintListings, [](int) { print::RunListingPrint(Editor().frame, Editor().currentKind); }},
};

// Rule 10: the command table.
bool TableCommand(const Message& m) {
  const int c = m.commandId;
  // Alt+Up and Alt+Down reach this point in the horizontal form because AlwaysAnswered does not
  // scroll there; the grid of the current kind moves by a line.
  if (HorizontalFormOpen() && (c == kFirstAltArrow || c == kFirstAltArrow + 1)) {
    ScrollCurrentGridLine(Editor().currentKind, c == kFirstAltArrow + 1);
    return true;
  }
  if (HorizontalFormOpen() && RunHorizontalTableCommand(c)) return true;
  // Messages of the four element lists arrive as commands with the control's id, so they are
  // sorted out before the id is looked up as a menu command.
  if (c >= kFirstListControl && c < kFirstListControl + 4) {
    OnListNotification(m);
    return true;
  }
  if (IsVariantCommand(c)) {
    RunVariantCommand(c);
    return true;
  }
  if (services::RunCommandHandler(kEditorTableCommands, c, c)) return true;
  // The search menu is the last resort, and its result tells the caller whether the command was
  // answered at all.
  return RunSearchMenuCommand(c);
}

}  // namespace

void ShowPeriodTimesPane() {
  const platform::WindowHandle pane = EditorChild(kPeriodTimesPane);
  if (pane == platform::kNoWindow) return;
  // The unit list takes precedence: while it is open the pane stays hidden even with the
  // preference on. Showing it without activation leaves the focus where it was.
  const bool shown = EditorOption(kPrefPeriodTimes) && Editor().unitList == 0;
  platform::ShowWindowAs(pane, shown ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
}

// The order of the checks gives an id its meaning. For kMoveUnit, a move under way is completed,
// the room mode assigns its room, the open unit list starts a move from its selection, and the
// normal mode starts one from the cursor unit. The result tells whether the command was answered.
bool OnEditorCommand(const Message& m) {
  EditorState& e = Editor();
  const int c = m.commandId;
  // The horizontal form leaves a box's tip to its own time and to the pointer.
  if (c > 5 && !HorizontalFormOpen() && !ui::HoverTipShown().empty()) ui::HideHoverTip();
  if (c > 100 && TeacherClassesPopupOpen()) {
    const platform::WindowHandle list = EditorChild(kFirstListControl + e.currentKind);
    if (list != platform::kNoWindow) platform::GiveFocus(list);
  }
  if (AlwaysAnswered(c)) {
    UpdateEditorCheckMarks();
    return true;
  }
  // The move is tested before the room mode, and both return their own result, so nothing below
  // runs in those modes.
  if (MoveUnderWay(e.moveMode)) return EditorMoveCommand(c);
  if (e.moveMode >= kRoomModeFirst) return RoomModeCommand(m);
  if (RunEditorUnitCommand(c) != 0) {
    // The frame is tested again because a command may have closed the editor, for instance when
    // the working timetable could not be rebuilt.
    if (Editor().frame != platform::kNoWindow) UpdateEditorMenuStates();
    return true;
  }
  // Tested after the unit commands, so those keep working while the list is open.
  if (e.unitList != 0) {
    const bool handled = UnitListCommand(m);
    if (Editor().frame != platform::kNoWindow) UpdateEditorMenuStates();
    return handled;
  }
  if (c == kTimetableNotes) {
    units::EditTimetableNotes(EditorFrame(), e.currentKind, e.currentElement, e.cursorUnit);
    return true;
  }
  if (EditorNavigationCommand(c) != 0) {
    UpdateEditorMenuStates();
    return true;
  }
  // Must stand before the print table, since 1600 and 1603 are among the refused ids while 1601
  // and 1602 stay available for subjects.
  if (e.currentKind == model::kSubjects && std::find(std::begin(kNotForSubjects), std::end(kNotForSubjects), c & 0xFFFF) != std::end(kNotForSubjects)) {
    return false;
  }
  // Returns without refreshing the menu states and check marks, unlike the commands of the table
  // below.
  if (services::RunCommandHandler(kEditorPrintCommands, c, c)) return true;
  if (IsCancelCommand(c)) return true;  // nothing to cancel in the normal mode
  const bool handled = TableCommand(m);
  // Opening a file or undoing can leave the editor closed. The result is still passed on, but
  // there are no menus left to refresh.
  if (Editor().frame == platform::kNoWindow) return handled;
  UpdateEditorMenuStates();
  UpdateEditorCheckMarks();
  return handled;
}

// Follows the routes of OnEditorCommand without running anything, so a route added there has to be
// added here as well. Mode and current kind are not considered: true means that the editor answers
// the id in some state, not necessarily in the present one.
bool EditorCommandBuilt(int c) {
  const auto inTable = [c](const auto& table) { return services::FindCommandHandler(table, c) != nullptr; };
  return inTable(kAlwaysAnsweredCommands) || IsAltArrow(c) || IsHorizontalCommand(c) || IsEditorUnitCommand(c) ||
         c == kTimetableNotes || IsEditorNavigationCommand(c) || inTable(kEditorPrintCommands) || IsVariantCommand(c) ||
         IsCancelCommand(c) || inTable(kEditorTableCommands) || IsSearchMenuCommand(c) || IsUnitListSearchCommand(c);
}

}  // namespace views
