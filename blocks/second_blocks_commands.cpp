// The commands of the second blocks list and the state of its menu: each
// works on the second selection, its history and its list; the hand-over
// gives the blocks window the second order and selection.
#include <algorithm>
#include <optional>

#include "blocks/block_list.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/block_criterion_commands.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/records/model_header.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/hover_tips.h"
#include "ui/list_number_dialog.h"
#include "ui/notes_editor.h"
#include "ui/selection_kind_dialog.h"
#include "ui/work_window_files.h"
#include "units/second_list_state.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrHandOverQuestion = 4786;  // "¿Poner orden y selección actual en la otra ventana?"
constexpr int kStrNoSuchSecondBlock = 306;
constexpr int kStrNotInSecondList = 308;

platform::WindowHandle SecondOwner() { return SecondBlocksWindow().window; }
ui::ListViewState& SecondView() { return SecondBlocksView().view; }

// One handler serves both step ids: kCmdStepForward steps the criterion's value with '+', the
// other id with '-'.
void Step(int id) {
  units::StepSecondCriterion(units::kSecondBlocksList, [id](std::uint8_t* state) {
    return model::StepBlockCriterionValue(id == kCmdStepForward ? '+' : '-', state);
  });
}

void CursorElement() {
  // The range test relies on the subject, room and teacher fields lying next to each other in the
  // enumeration. The cell is read once, before the dialog, so the answer applies to the element
  // the cursor was on when the command started.
  const BlockField cell = SecondCursorField();
  if (cell.kind < kFieldSubject || cell.kind > kFieldTeacher) return;
  units::UpdateSecondHistoryCursor(units::kSecondBlocksList);
  AddAnsweredBlockCriterion(SecondOwner(), AskSecondListSelectionKind(SecondOwner()), cell.kind, cell.value);
}

// "Ir a...": a block number, looked up as the go-to options say.
void GoTo() {
  // Zero is accepted by the dialog and then answered by GoToSecondBlockNumber with its error
  // message; a negative result ends the command silently.
  services::NumberDialogBounds() = {0, model::BlockCount()};
  const int number = ui::AskBlockOrUnitNumber(SecondOwner());
  if (number < 0) return;
  GoToSecondBlockNumber(number);
}

// The second list searched from its cursor cell.
SearchedBlockList SecondSearch() {
  const ui::ListViewState& v = SecondView();
  // Row and column are positions in the whole list, not on the screen: with first column 4 and
  // cursor column 2 the search starts from column 6.
  return {SecondOwner(), *SecondBlocksView().list, ui::AbsoluteCursorRow(v), v.firstColumn + v.cursorColumn,
          PutSecondCursorOnCell};
}

void GoToBlockStart() {
  ui::ListViewState& v = SecondView();
  // In a scrolled list the cursor column is set directly and the scroll to column 0 follows;
  // otherwise moving the cursor within its row is enough.
  if (v.firstColumn != 0) {
    v.cursorColumn = 0;
    ScrollSecondColumns(0);
  } else {
    MoveSecondListCursor(0, v.cursorRow);
  }
}

void GoToBlockEnd() {
  const int last = CountBlockRowColumns(SecondCursorBlock(), CurrentRowOptions());
  if (last >= 0) PutSecondCursorOnCell(ui::AbsoluteCursorRow(SecondView()), last);
}

bool IsCriterionItem(int id) { return IsBlockCriterionCommand(platform::CommandBase(id)); }

void Close() {
  // The flag is cleared before the call because ShowSecondBlocksWindow takes no argument that
  // would tell it to close.
  services::ShellState().programFlags &= ~kSecondBlocksShownFlag;
  ShowSecondBlocksWindow();
}


// The items greyed while their condition holds; the history and shift
// items as both second lists grey them.
bool ItemGreyed(int id) {
  // An answer from the shared history test is final, even when it is "not greyed"; only ids it
  // does not know reach the switch.
  if (const std::optional<bool> greyed = units::SecondHistoryItemGreyed(platform::CommandBase(id))) return *greyed;
  switch (platform::CommandBase(id)) {
    case 1271: case 1272: case 1273: case 1274: case 1381: return !model::HasCriteria(SecondBlocksState());
    case 1269: case 1328: case 1792: case 1793: case 1794: case 1791: case 1376: case 1377: return SecondCursorBlock() == 0;
    case 1380: {
      const BlockField cell = SecondCursorField();
      return cell.kind < kFieldSubject || cell.kind > kFieldTeacher;
    }
    case 1256: case 1059: case 1946: case 2468: case 1795: case 1327: case 999: case 1161: case 1208: return false;
    // Ids without a case are greyed unless they are criterion commands. A new command therefore
    // needs a case above, or DispatchSecondBlocksCommand will refuse it although it has a handler.
    default: return !IsCriterionItem(id);
  }
}

}  // namespace

std::string SecondBlocksHistoryLine(const std::uint8_t* state) {
  return model::HasCriteria(state) ? BlockHistoryLine(state) : services::LoadResString(kStrSecondBlocks);
}

// Depending on the go-to options, the number is either a block to look up in the list or a place
// in the list counted from 1, so that 5 means row 4. When the row is not there and the select-all
// option is on, the list is reapplied and the row determined once more.
void GoToSecondBlockNumber(int number) {
  if (number < 1 || number > model::BlockCount()) {
    services::ShowErrorByIdWithText(kStrNoSuchSecondBlock, std::to_string(number), ' ');
    return;
  }
  const int options = services::pref::Byte(ui::kGoToOptionsPreference);
  const bool selectAll = (options & ui::kGoToSelectAll) != 0;
  int row = -1;
  if ((options & ui::kGoToByNumber) != 0) {
    row = units::SecondListPositionOf(units::kSecondBlocksList, number);
    if (row < 0 && selectAll) {
      model::Model().modifiedFlags |= kSelectionModified;
      units::ResetSecondListCursor(units::kSecondBlocksList);
      ReapplySecondSelection();
      row = units::SecondListPositionOf(units::kSecondBlocksList, number);
    }
  } else if (SecondBlocksCount() >= number) {
    row = number - 1;
  } else if (selectAll) {
    model::Model().modifiedFlags |= kSelectionModified;
    units::ResetSecondListCursor(units::kSecondBlocksList);
    ReapplySecondSelection();
    row = number - 1;
  }
  // One test catches both failures: a block still not found (-1), and a place beyond the end of
  // the list even after it was reapplied.
  if (row < 0 || row >= SecondBlocksCount()) {
    services::ShowErrorByIdWithText(kStrNotInSecondList, std::to_string(number), ' ');
    return;
  }
  // A negative cursor column counts as 0. The column is passed as an absolute one, so first column
  // 3 with cursor column 2 gives 5.
  PutSecondCursorOnCell(row, SecondView().firstColumn + std::max(SecondView().cursorColumn, 0));
}

void HandOverSecondBlocksSelection() {
  if (services::AskYesNoById(kStrHandOverQuestion, services::kStyleQuestion) != platform::kAnswerYes) return;
  model::Model().modifiedFlags |= kSelectionModified;
  // The blocks window is to land on the block the second cursor is on.
  if (SecondCursorBlock() != 0) model::SetSelectionCursor(SecondBlocksState(), SecondCursorBlock());
  // The cursor was stored in the second state just before, so both copies made from here on carry
  // it. The active selection gets the full state, the parked state in the model header only its
  // first kCursorAndSortBytes bytes.
  std::copy_n(SecondBlocksState(), model::kSelectionStateBytes, model::ActiveSelectionState().begin());
  const int cursor = model::SelectionCursor(SecondBlocksState());
  // List cursors count from 0 and blocks from 1, so block 8 sets 7. A cursor that is not a valid
  // block leaves the list cursor as it was.
  if (model::IsValidBlock(cursor) != 0) model::SetListCursorOf(model::kCountBlocks, cursor - 1);
  const auto parked = model::HeaderSelectionState(model::kBlockSelectionOffset);
  std::copy_n(SecondBlocksState(), model::kCursorAndSortBytes, parked.begin());
  if (BlocksWindow().window != platform::kNoWindow) RefreshBlockList();
}

void UpdateSecondBlocksMenu() {
  units::UpdateSecondListMenu(units::kSecondBlocksList, ItemGreyed);
}

namespace {

void SortSecondBlocks(int) {
  units::SetCurrentSecondListKind(units::kSecondBlocksList);
  units::SortSecondList(SecondOwner(), units::kSecondBlocksList, kStrSecondBlocks);
}

void StepHistory(int step) { units::RecallSecondHistoryRecord(units::kSecondBlocksList, units::SecondSelectionHistory().position + step); }

using SecondBlocksHandler = void (*)(int id);
// Each row holds an id, its handler and, where one handler serves a range, the last id of that
// range. Such handlers look at the id they receive: 1376 and 1377 share a search and differ only
// in the flag computed from it.
constexpr services::CommandHandler<SecondBlocksHandler> kSecondBlocksCommands[] = {
    {1256, [](int) { Close(); }},
    {1059, [](int) { ui::QuitFromWorkWindow(); }},
    {999, [](int) { ui::ShowNotesEditor(); }},
    {1161, [](int) { services::ShowContextHelp(SecondOwner()); }},
    {1271, [](int) { units::SelectAllSecond(units::kSecondBlocksList); }},
    {1272, [](int) { units::RemoveLastSecondCriterion(units::kSecondBlocksList); }},
    {1269, [](int) { units::RemoveSecondListCursorRow(units::kSecondBlocksList); }},
    {1208, [](int) { SubselectBlocks(SecondOwner()); }},
    {1273, Step, 1274},
    {1381, [](int) { units::NegateSecondSelection(units::kSecondBlocksList); }},
    {1380, [](int) { CursorElement(); }},
    {1944, [](int) { StepHistory(1); }},
    {1945, [](int) { StepHistory(-1); }},
    {1946, [](int) { units::ChooseEarlierSecondSelection(units::kSecondBlocksList, SecondBlocksHistoryLine); }},
    {1976, [](int id) { units::CombineSecondWithPrevious(units::kSecondBlocksList, id); }, 1977},
    {1949, [](int id) { units::AddSecondShiftCriterionCommand(units::kSecondBlocksList, id); }, 1950},
    {2468, [](int) { HandOverSecondBlocksSelection(); }},
    {1791, [](int) { SearchBlockElement(SecondSearch()); }},
    {1376, [](int id) { SearchEntryWithoutRoom(SecondSearch(), id == 1377); }, 1377},
    {1792, [](int) { GoTo(); }},
    {1793, [](int) { GoToBlockStart(); }},
    {1794, [](int) { GoToBlockEnd(); }},
    {1795, SortSecondBlocks},
    {1327, [](int) { ReapplySecondSelection(); }},
    {1328, [](int) { ShowPreferencesOfCell(SecondCursorField(), SecondCursorBlock()); }},
};

}  // namespace

void DispatchSecondBlocksCommand(const platform::Message& m) {
  ui::HideHoverTip();
  const int id = m.commandId;
  // Scroll commands are tried before the greyed test because ItemGreyed has no case for them and
  // would refuse them by its default. The greyed test then stops any other command whose item
  // would be greyed at this moment, however it arrived. Criterion commands have no row in the
  // table and must branch off before the lookup.
  if (units::DoSecondScrollCommand(units::kSecondBlocksList, id) != 0) return;
  if (ItemGreyed(id)) return;
  if (IsCriterionItem(id)) {
    SelectBlocksByCriterion(SecondOwner(), id);
    return;
  }
  services::RunCommandHandler(kSecondBlocksCommands, id, id);
}

bool SecondBlocksCommandBuilt(int id) {
  // The three conditions mirror the three ways DispatchSecondBlocksCommand can carry out an id:
  // scrolling, criterion, table. A new way added there has to be added here too. Whether the item
  // is greyed at the moment plays no part.
  const bool scroll = id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand;
  return scroll || IsCriterionItem(id) || services::FindCommandHandler(kSecondBlocksCommands, id) != nullptr;
}

}  // namespace blocks
