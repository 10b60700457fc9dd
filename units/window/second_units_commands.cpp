// The commands of the second units window and the state of its menu: each
// works on the second selection, its history and its list.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/editor_requests.h"
#include "ui/hover_tips.h"
#include "ui/notes_editor.h"
#include "ui/selection_kind_dialog.h"
#include "units/dialogs/selection_history_dialogs.h"
#include "units/dialogs/unit_choice_dialog.h"
#include "units/second_list_state.h"
#include "units/selection/criterion_questions.h"
#include "units/units.h"
#include "units/window/second_units_window.h"
#include "units/window/units_commands.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrHandOverSecondQuestion = 4786;  // "¿Poner orden y selección actual en la otra ventana?"
constexpr int kCodeSecondMarked = 38;
constexpr int kSecondSubselectionMark = 2;  // bit 14 of the unit's header word
constexpr int kFirstSecondCriterion = 3402;
constexpr int kLastSecondCriterion = 3487;
constexpr int kSecondSavedCriterion = 3465;

void StepSecond(int id) {
  StepSecondCriterion(kSecondUnitsList, [id](std::uint8_t* state) {
    return model::StepCriterionValue(id == 1273 ? '+' : '-', state);
  });
}

}  // namespace

void HandOverSecondSelection(int) {
  if (services::AskYesNoById(kStrHandOverSecondQuestion, services::kStyleQuestion) != platform::kAnswerYes) return;
  model::Model().modifiedFlags |= kSelectionModified;
  std::copy_n(SecondState(), model::kSelectionStateBytes, model::ActiveSelectionState().begin());
  const int cursor = model::SelectionCursor(SecondState());
  if (cursor >= 1 && cursor <= model::UnitCount()) model::SetListCursorOf(model::kCountUnits, cursor - 1);
  CopyListHeaderToParked();
  if (UnitsWindow().window != platform::kNoWindow) ReapplyUnitSelection();
}

namespace {

// "Subselección": the units picked out of the second list carry mark 2
// (bit 14), which the units window's own mark leaves alone, and become the
// new second selection.
void SecondSubselection() {
  if (OpenSeleccionUnidades(SecondUnitsWindow().window, -1, kChooseSubselection, SecondCursorUnit()) <= 0) return;
  StoreCursorInSecondHistory();
  AddSecondUnitCriterion(ui::kSelectionKindNew, kCodeSecondMarked, kSecondSubselectionMark);
}

bool IsSecondCriterionCommand(int id) {
  const int base = platform::CommandBase(id);
  return base >= kFirstSecondCriterion && base <= kLastSecondCriterion && base != kSecondSavedCriterion;
}

void AskSecondCriterion(int id) {
  AskUnitCriterionValue(SecondUnitsWindow().window, platform::CommandBase(id) - kFirstSecondCriterion, (id >> 12) & 3);
}

void CloseSecond() {
  services::ShellState().programFlags &= ~static_cast<std::uint32_t>(kSecondShownFlag);
  ShowSecondUnitsWindow();
}

// The element of the cursor cell: none without a cursor or on a cell that
// is no element.
bool NoSecondElementCursor() {
  if (!SecondListHasCursor()) return true;
  int value = 0;
  const ui::ListViewState& v = SecondUnitsView().view;
  const int kind = model::GetUnitListItem(SecondCursorUnit(), v.firstColumn + v.cursorColumn, nullptr, &value);
  return kind < model::kItemSubject || kind > model::kItemHeader;
}

// The items greyed while their condition holds, the others enabled; the
// history and shift items as both second lists grey them.
bool SecondItemGreyed(int id) {
  if (const std::optional<bool> greyed = SecondHistoryItemGreyed(id)) return *greyed;
  switch (id) {
    case 1272: case 1273: case 1274: case 1381: return !model::HasCriteria(SecondState());
    case 1269: case 1208: case 1452: case 452: case 1376: case 1377: case 1904: case 1454: case 1455:
      return model::SecondUnitSelectionList().count == 0;
    case 1453: return model::UnitCount() == 0;
    case 1450: return model::IsValidUnit(std::abs(ui::EditorLastUnit())) == 0;
    case 1380: return NoSecondElementCursor();
    case 1386: case 1059: case 1401: case 1946: case 1456: case 1903: case 999: case 1161: return false;
    default: return !IsSecondCriterionCommand(id);
  }
}

}  // namespace

void UpdateSecondUnitsMenu() {
  UpdateSecondListMenu(kSecondUnitsList, SecondItemGreyed);
}

namespace {

void SortSecondUnits(int) {
  SetCurrentSecondListKind(kSecondUnitsList);
  SortSecondList(SecondUnitsWindow().window, kSecondUnitsList, kStrSecondUnits);
}

void RecallByStep(int step) {
  RecallSecondHistoryRecord(kSecondUnitsList, SecondSelectionHistory().position + step);
}

using SecondUnitsHandler = void (*)(int id);
constexpr services::CommandHandler<SecondUnitsHandler> kSecondUnitsCommands[] = {
    {1386, [](int) { CloseSecond(); }},
    {1059, QuitProgram},
    {1401, [](int) { SelectAllSecond(kSecondUnitsList); }},
    {1272, [](int) { RemoveLastSecondCriterion(kSecondUnitsList); }},
    {1273, StepSecond, 1274},
    {1381, [](int) { NegateSecondSelection(kSecondUnitsList); }},
    {1944, [](int) { RecallByStep(1); }},
    {1945, [](int) { RecallByStep(-1); }},
    {1976, [](int id) { CombineSecondWithPrevious(kSecondUnitsList, id); }, 1977},
    {1949, [](int id) { AddShiftCriterionToList(SecondListSide(), id); }, 1950},
    {1946, [](int) { ChooseEarlierSecondSelection(kSecondUnitsList, UnitHistoryLine); }},
    {1269, [](int) { SecondListSide().removeCursorRow(); }},
    {1208, [](int) { SecondSubselection(); }},
    {1380, [](int) { AddCursorElementCriterion(SecondListSide()); }},
    {1452, [](int id) { SearchCommand(SecondListSide(), id); }},
    {452, [](int id) { SearchCommand(SecondListSide(), id); }},
    {1376, [](int id) { SearchCommand(SecondListSide(), id); }, 1377},
    {1453, [](int) { GoToUnit(SecondListSide()); }},
    {1450, [](int) { ShowEditorLastUnit(SecondListSide()); }},
    {1454, [](int) { GoToUnitStart(SecondListSide()); }},
    {1455, [](int) { GoToUnitEnd(SecondListSide()); }},
    {1904, [](int) { ShowPreferencesOfCursor(SecondListSide()); }},
    {999, [](int) { ui::ShowNotesEditor(); }},
    {1161, [](int) { services::ShowContextHelp(SecondUnitsWindow().window); }},
    {1456, SortSecondUnits},
    {1903, [](int) { ReapplySecondUnitSelection(); }},
};

}  // namespace

void DispatchSecondUnitsCommand(const platform::Message& m) {
  ui::HideHoverTip();
  const int id = m.commandId;
  if (DoSecondScrollCommand(kSecondUnitsList, id) != 0) return;
  if (id == kHandOverSecondCommand) {
    HandOverSecondSelection(id);
    return;
  }
  // A Ctrl+click sends "Elemento del cursor..." on any cell of a unit: on a
  // link cell it selects the linked units, which the greyed item does not.
  if (id != kCmdSecondCursorElement && SecondItemGreyed(id)) return;
  if (IsSecondCriterionCommand(id)) {
    AskSecondCriterion(id);
    return;
  }
  services::RunCommandHandler(kSecondUnitsCommands, id, id);
}

bool SecondUnitsCommandBuilt(int id) {
  const bool scroll = id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand;
  return scroll || id == kHandOverSecondCommand || IsSecondCriterionCommand(id) ||
         services::FindCommandHandler(kSecondUnitsCommands, id) != nullptr;
}

}  // namespace units
