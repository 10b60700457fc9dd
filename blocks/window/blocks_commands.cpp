// The dispatch of the blocks window's commands: one table from command id
// to the function that carries it out, read also by the greying of the
// menu, the tool bar and the context menu. A command without a row stays
// greyed (block_menu_state.cpp) until the part of the program that carries
// it out is built.
#include <algorithm>

#include "blocks/block_list.h"
#include "blocks/window/block_criterion_commands.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/block_dialog_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "print/command_tables.h"
#include "print/print.h"
#include "services/help.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/colour_dialogs.h"
#include "ui/element_list.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/notes_editor.h"
#include "ui/tutorship_requests.h"
#include "ui/work_window_files.h"

namespace blocks {
namespace {

using CommandAction = void (*)(int id);

// Functions in this table receive the full command id, kind bits included, although the row is
// found by the base id alone. One function can therefore serve several rows, or one row several
// parameters, and work out from the id which was asked for.
struct BlocksCommand {
  int id;  // without the kind bits
  CommandAction action;
};

// A menu item whose tick mirrors one bit of one preference byte. ToggleViewPreference flips the
// bit and CheckViewMenuItems reads it back, so both must go on sharing these rows.
struct ViewToggle {
  int command;
  int preference;
  int bit;
};
// Command 1357 is here for its tick only: kCommands sends it to PaintLevelsCommand, because
// switching the levels must also refit the cell width. Moving it to ToggleViewPreference would
// flip the bit and leave the width as it was.
constexpr ViewToggle kToggles[] = {{1910, pref::kHideRooms, 0x01},
                                   {2498, pref::kHideIncompatibles, kHideIncompatiblesBit},
                                   {1353, pref::kGroupsAtEnd, 0x01},
                                   {1965, pref::kCommonElements, kCommonElementsBit},
                                   {2601, pref::kGeneratedHighlight, kGeneratedHighlightBit},
                                   {1357, pref::kBlockOptions, kLevelsBit}};

// The colour commands run without a gap from this id, so the distance from it is the colour kind:
// 1951 gives 0 and 1954 gives 3.
constexpr int kFirstColourCommand = 1951;
// Lies just above the byte that holds the colour, so it can travel in the same int and be masked
// off again with 0xFF.
constexpr int kColourInputBit = 0x100;

// Sends the window a Close message instead of destroying it here, so the window's own handling of
// that message decides what happens.
void CloseCommand(int) {
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(BlocksWindow().window, close);
}

void QuitProgram(int) { ui::QuitFromWorkWindow(); }

void ContextHelpCommand(int) { services::ShowContextHelp(BlocksWindow().window); }

void NotesEditorCommand(int) { ui::ShowNotesEditor(); }

void ToggleViewPreference(int id) {
  for (const ViewToggle& t : kToggles) {
    if (t.command == id) services::pref::ToggleBits(t.preference, static_cast<std::uint8_t>(t.bit));
  }
  // The order matters from here on. The ticks are read from the bits just flipped, and the
  // selection is rebuilt before the cells are recounted, since the scroll bars are set from the
  // number of listed blocks and the longest row.
  CheckViewMenuItems();
  RebuildBlockSelection();
  RecountVisibleCells();
  UpdateBlockCursorStatus();
}

void PaintLevelsCommand(int) { TogglePaintLevels(); }

// The kind of list travels in the id as its parameter. That is why kCommands needs a single row
// for kCmdSideList, while CheckViewMenuItems composes one id for each kind.
void SideListCommand(int id) { ToggleSideList(platform::CommandParameter(id)); }

void CellSizeCommand(int id) {
  // The same four size commands serve both lists, and the keyboard focus picks the one that
  // changes.
  if (SideListHasFocus()) {
    StepSideListCellSize(id);
  } else {
    StepBlocksCellSize(id);
  }
}

// Tab and Shift+Tab: the focus goes from the window to the side list and back.
void SwitchFocusCommand(int) {
  const BlocksWindowState& w = BlocksWindow();
  // Both tests are needed: the layout hides the side list's window without destroying it, so a
  // valid handle doesn't prove that a list is on show.
  if (SideListKind() < 0 || w.sideList == platform::kNoWindow) return;
  platform::GiveFocus(SideListHasFocus() ? w.window : w.sideList);
}

// Ctrl+Shift+End: the side list shows the codes or the names of its kind.
void SideListNamesCommand(int) {
  const int kind = SideListKind();
  if (kind < 0) return;
  const int layout = kSideListLayout + kind;
  // Only the names bit is inverted and the column width is passed back as it stands, so repeating
  // the command restores the former view. Each kind has its own layout number, so the choice for
  // one kind leaves the others alone.
  ui::SetListLayout(layout, ui::ListColumnWidth(layout), ui::ListRowWord(layout) ^ ui::kNamesBit);
  ShowSideElementList(kind);
}

// "Equipos docentes" over the blocks, brought back when the teams close.
void TeachingTeamsCommand(int id) {
  // The entry is a callable that may be empty, and then the command does nothing. The last
  // argument is the command that brings the blocks window back.
  if (const auto& teams = ui::TutorshipWindows().teachingTeams) teams(id, false, kOpenBlocksCommand);
}

// "Posibilidades grupos reunión cursor": the meeting finder with the
// cursor's block as the meeting, for no cell.
void MeetingFinderCommand(int) {
  const auto& find = ui::TutorshipWindows().meetingFinderForBlock;
  if (HasBlockCursor() && find) find(BlocksWindow().window, CursorBlock());
}

void ToolBarCommand(int) { ToggleBlocksToolBar(); }
void ToolBarTipsCommand(int) { ToggleBlocksToolBarTips(); }
void HoverTipsCommand(int) { ui::ToggleHoverInfoMode(kBlocksHoverKind, true); }

// The kind chooses the preference byte: command 1953 gives kind 2, kept at kColourSchemes + 2.
void ColourCommand(int id) {
  const int kind = id - kFirstColourCommand;
  const int old = services::pref::Byte(pref::kColourSchemes + kind);
  const int chosen = ui::RunElijaColorDatos(BlocksWindow().window, kind, old | kColourInputBit);
  // A negative result leaves the preference as it was. Otherwise only the low byte counts: with an
  // old colour of 5 the dialog is given 0x105, and an answer of 0x105 or 5 is no change, so
  // nothing is stored or repainted.
  if (chosen < 0 || (chosen & 0xFF) == old) return;
  services::pref::SetByte(pref::kColourSchemes + kind, static_cast<std::uint8_t>(chosen & 0xFF));
  RepaintBlocksPane();
}

// "Listados datos horarios...": the data listing of the listed blocks;
// nothing while the list is empty.
void DataListingCommand(int) {
  const model::SelectionList& list = BlockSelectionList();
  if (list.count <= 0) return;
  print::RunListedDataListing(BlocksWindow().window, print::kDataListingBlocks, print::kBlocksListingCommand, list.items, list.count);
}

// Ids must be written without kind bits, because FindCommand compares them with the base of the
// incoming id. The search runs from the top and stops at the first match. A row does two things at
// once: it makes the command run and makes IsBlocksCommandBuilt answer true, so add one only when
// its function is ready to be called.
constexpr BlocksCommand kCommands[] = {
    {1256, CloseCommand},          {1059, QuitProgram},         {1161, ContextHelpCommand},
    {999, NotesEditorCommand},     {1910, ToggleViewPreference}, {2498, ToggleViewPreference},
    {1353, ToggleViewPreference},  {1965, ToggleViewPreference}, {2601, ToggleViewPreference},
    {1357, PaintLevelsCommand},    {kCmdSideList, SideListCommand}, {1532, CellSizeCommand},
    {1533, CellSizeCommand},       {1534, CellSizeCommand},     {1535, CellSizeCommand},
    {1696, SwitchFocusCommand},    {1697, SwitchFocusCommand},  {1358, SideListNamesCommand},
    {1037, ToolBarCommand},        {1038, ToolBarTipsCommand},  {1218, HoverTipsCommand},
    {1951, ColourCommand},         {1952, ColourCommand},       {1953, ColourCommand},
    {1954, ColourCommand},         {1271, SelectAllBlocksCommand}, {1272, RemoveLastBlockCriterionCommand},
    {1381, NegateBlockCriteriaCommand}, {1327, RepaintBlocksCommand}, {1944, EarlierBlockSelectionCommand},
    {1945, LaterBlockSelectionCommand}, {1976, CombineBlockSelectionsCommand}, {1977, CombineBlockSelectionsCommand},
    {1374, SaveBlockSelectionCommand}, {1375, RecallSavedBlockSelectionCommand}, {1791, SearchBlockElementCommand},
    {1376, SearchEntryWithoutRoomCommand}, {1377, SearchEntryWithoutRoomCommand}, {1792, GoToBlockNumberCommand},
    {1793, GoToBlockStartCommand}, {1794, GoToBlockEndCommand}, {1766, GoToImpossibleBlockCommand},
    {1273, StepBlockCriteriaCommand}, {1274, StepBlockCriteriaCommand}, {1946, ChooseEarlierBlockSelectionCommand},
    {1795, SortBlocksCommand},     {2781, TeachingTeamsCommand}, {2782, TeachingTeamsCommand}, {1085, DataListingCommand},
    {2700, BlocksListingCommand},  {1419, TeacherGroupRepeatsCommand},
    {1254, PrintBlocksCommand},    {1255, PrintBlockSelectionCommand},
    {2748, TeachersWithoutRepeatCommand}, {2749, TeachersWithRepeatCommand},
    {1329, GenerateCursorUnitsCommand}, {1373, GenerateSelectionUnitsCommand},
    {1201, OpenTimetableCommand},  {1003, SaveTimetableCommand}, {1004, SaveTimetableCommand},
    {1250, OpenDaysPeriodsCommand}, {1251, SaveDaysPeriodsCommand}, {1978, ExportBlocksTextCommand},
    {1957, ImportBlocksTextCommand}, {1399, UndoBlocksCommand},  {1310, EditAtCursor},
    {2496, EditAtCursor},   {2497, StartRemoveIncompatibleCommand}, {1912, StartJoinBlocksCommand},
    {132, CancelModeCommand},      {1324, CancelModeCommand},   {1322, TeacherAssignmentMode},
    {1323, TeacherAssignmentMode}, {1261, DeleteAtCursor}, {1315, InsertAtCursor},
    {1309, InsertAtCursor}, {1913, InsertAtCursor}, {1914, InsertAtCursor},
    {2485, InsertAtCursor}, {2486, InsertAtCursor}, {2487, InsertAtCursor},
    {2488, InsertAtCursor}, {1960, SplitBlockAtCursor}, {1301, ToggleFixedTeacherCommand},
    {1302, FixSelectedTeachersCommand}, {1303, FixSelectedTeachersCommand}, {2594, ToggleChangedMarkCommand},
    {2595, SetSelectionChangedMarkCommand}, {2596, SetSelectionChangedMarkCommand}, {1409, ToggleEntryLinkCommand},
    {1410, ToggleEntryLinkCommand}, {2607, ToggleRMarkCommand},  {2608, SetSelectionRMarkCommand},
    {2609, SetSelectionRMarkCommand}, {1267, ClearSelectedRoomsCommand}, {1265, ClearSelectedTeachersCommand},
    {1266, ClearSelectedTeachersCommand}, {1313, GroupSimpleBlocksCommand}, {1317, AddLastElementCommand},
    {1318, RemoveLastElementCommand}, {1326, DifferentiateGroupsCommand}, {1289, SeparateGroupsCommand},
    {1290, SeparateGroupsCommand}, {1330, CheckBlocksCommand},  {1796, GoToDataWindowCommand},
    {1380, CursorElementCriterionCommand}, {1328, ShowCursorPreferencesCommand}, {2575, ElementDialogCommand},
    {2576, ElementDialogCommand},  {1911, AddGuardBlocksCommand}, {1915, AddMeetingBlocksCommand},
    {2599, ShowModifiedBlocksCommand},
    {1826, ShowTeacherRoomsCommand},
    {2764, ReviewRoomOwnersCommand},
    {2599, ShowModifiedBlocksCommand}, {2740, AssignTeachersByDialogCommand}, {2741, AssignTeachersByDialogCommand},
    {2742, ClassTeacherDialogCommand},
    {1311, AddBlocksCommand},      {1312, AddBlocksCommand},    {1319, AddBlocksCommand},
    {1321, AssignRoomCommand},     {1968, HighlightPossibleErrorsCommand}, {1969, CursorPossibleErrorsCommand},
    {1262, DeleteCursorBlockCommand}, {1263, DeleteListedBlocksCommand}, {1497, DeleteListedIncompatibilitiesCommand},
    {1397, DeleteGroupsFromListedBlocksCommand}, {1398, DeleteChosenClassesFromListedBlocksCommand},
    {1402, DeleteFictitiousFromListedBlocksCommand}, {1970, MeetingFinderCommand},
    {1917, ChangeBlockMarksCommand}, {1918, ChangeBlockMarksCommand}, {1919, ChangeBlockMarksCommand},
    {2582, SetCommonDaysFromFormats},
    {2750, SplitTeachersCommand}, {2751, SplitTeachersCommand}, {2747, DistributeRoomsCommand},
    {1208, SubselectBlocksCommand}, {2752, SaveListedBlocksCommand},
    {2746, AutoAssignTeachersCommand}, {2744, AutoAssignTeachersCommand}, {2745, ForcedTeachersCommand},
    {1308, EditAtCursor},  {1436, MoveOrCopyFieldCommand},
    {1949, AddShiftCriterionCommand}, {1950, AddShiftCriterionCommand}, {1269, RemoveCursorBlockFromList},
    {1316, DuplicateCursorBlockCommand}, {1487, AskDuplicateSelectionSubstituting}, {1314, DuplicateGroupBlocksCommand},
    {1924, CompareMarkedBlocksCommand}, {1932, CompareTwoBlockSelectionsCommand},
    {2569, ImportTeachersFromDistribution},
    {kToggleSecondBlocksCommand, ToggleSecondBlocksWindow},
};

// Stands for the whole family of criterion commands, which are recognised by
// IsBlockCriterionCommand and not by a row each. Its id is never compared; the constant exists so
// that FindCommand has a lasting object to point to.
constexpr BlocksCommand kCriterionCommand = {0, SelectBlocksByCriterionCommand};

const BlocksCommand* FindCommand(int id) {
  const int base = platform::CommandBase(id);
  // Asked before the table, so a row in kCommands with a criterion id would never be reached.
  if (IsBlockCriterionCommand(base)) return &kCriterionCommand;
  for (const BlocksCommand& c : kCommands) {
    if (c.id == base) return &c;
  }
  return nullptr;
}

}  // namespace

void DispatchBlocksCommand(const platform::Message& m) {
  ui::HideHoverTip();
  const int id = m.commandId;
  // Notifications from the side list arrive as commands carrying its control id. The source is
  // tested too, so that a menu or keyboard command with the same number isn't mistaken for one.
  if (id == kSideListId && m.commandSource == platform::CommandSource::Control) {
    OnSideListNotify(m);
    return;
  }
  // Scroll commands are a range of ids applied to the list pane, and they return before the table
  // is searched.
  if (id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand) {
    services::DoScrollCommand(id, BlocksWindow().pane);
    return;
  }
  const BlocksCommand* command = FindCommand(id);
  // The id goes on unreduced, since functions such as SideListCommand read the parameter in it. An
  // id without a row is ignored.
  if (command != nullptr) command->action(id);
}

// Asks the table and the criterion test alone; the side list and scroll branches of
// DispatchBlocksCommand play no part in the answer.
bool IsBlocksCommandBuilt(int id) { return FindCommand(id) != nullptr; }

// Sets each tick from the current state instead of inverting it, so it can be called at any time
// and as often as needed. Without a work menu there is nothing to mark.
void CheckViewMenuItems() {
  const platform::MenuHandle menu = services::ShellState().workMenu;
  if (menu == platform::kNoMenu) return;
  for (const ViewToggle& t : kToggles) {
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(t.command),
                            services::pref::AnyBit(t.preference, static_cast<std::uint8_t>(t.bit)));
  }
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(kToggleSecondBlocksCommand), SecondBlocksWindowShown());
  // SideListKind is negative when no list is chosen, which matches none of the kinds 0 to 3 and so
  // clears all four ticks. Otherwise at most one is set.
  const int shown = SideListKind();
  for (int kind = 0; kind < 4; ++kind) {
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(platform::CommandWithParameter(kCmdSideList, kind)),
                            kind == shown);
  }
}

}  // namespace blocks
