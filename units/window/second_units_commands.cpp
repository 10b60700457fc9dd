// The commands of the second units window and the state of its menu: each
// works on the second selection, its history and its list.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/list_cursors.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/hover_tips.h"
#include "ui/notes_editor.h"
#include "ui/selection_kind_dialog.h"
#include "units/dialogs/selection_history_dialogs.h"
#include "units/dialogs/unit_choice_dialog.h"
#include "units/selection/criterion_questions.h"
#include "units/units.h"
#include "units/window/second_units_window.h"
#include "units/window/units_commands.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_window.h"
#include "views/views.h"

namespace units {
namespace {

constexpr int kStrHandOverSecondQuestion = 4786;  // "¿Poner orden y selección actual en la otra ventana?"
constexpr int kSecondShiftCode = 11;
constexpr int kCodeSecondMarked = 38;
constexpr int kSecondSubselectionMark = 2;  // bit 14 of the unit's header word
constexpr int kFirstSecondCriterion = 3402;
constexpr int kLastSecondCriterion = 3487;
constexpr int kSecondSavedCriterion = 3465;

void StepSecond(int id) {
  StoreCursorInSecondHistory();
  if (model::StepCriterionValue(id == 1273 ? '+' : '-', SecondState()) > 0) {
    model::Model().modifiedFlags |= kSelectionModified;
    ReapplySecondUnitSelection();
    blocks::PushSecondSelectionHistory();
  }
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

// "Selecciones efectuadas...": the second state is the dialog's undo slot,
// so it is parked at the header and taken back afterwards.
void ChooseEarlierSecondSelection() {
  blocks::SetCurrentSecondListKind(blocks::kSecondUnitsList);
  const auto parked = model::HeaderSelectionState(model::kUnitSelection3Offset);
  std::copy_n(SecondState(), model::kSelectionStateBytes, parked.begin());
  const int chosen = ChooseHistoryRecord(SecondUnitsWindow().window, blocks::SecondSelectionHistory(), UnitHistoryLine,
                                         SecondState());
  std::copy(parked.begin(), parked.end(), SecondState());
  if (chosen >= 0) RecallSecondSelection(chosen);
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

// The items greyed while their condition holds; the others are enabled.
struct SecondMenuFacts {
  bool noCriteria;
  bool emptyList;
  bool noElementCursor;
  int historyPosition;
  bool previousEmpty;
  bool shiftBlocked;
  bool noUnits;
  bool noEditorUnit;
};

SecondMenuFacts ReadSecondFacts() {
  const std::uint8_t* state = SecondState();
  const int used = model::UsedCriterionSlots(state);
  int value = 0;
  const ui::ListViewState& v = SecondUnitsView().view;
  const int kind = SecondListHasCursor()
                       ? model::GetUnitListItem(SecondCursorUnit(), v.firstColumn + v.cursorColumn, nullptr, &value)
                       : -10;
  const model::SelectionHistoryBuffer& history = blocks::SecondSelectionHistory();
  return {!model::HasCriteria(state),
          model::SecondUnitSelectionList().count == 0,
          kind < model::kItemSubject || kind > model::kItemHeader,
          history.position,
          !model::HasCriteria(history.records.data() + model::kSelectionStateBytes),
          model::DayTables().dayHalfCount < 2 ||
              (used >= model::kCriterionSlots && model::CriterionCode(state, used - 1) != kSecondShiftCode),
          model::UnitCount() == 0,
          model::IsValidUnit(std::abs(views::EditorLastUnit())) == 0};
}

bool SecondItemGreyed(int id, const SecondMenuFacts& f) {
  switch (id) {
    case 1272: case 1273: case 1274: case 1381: return f.noCriteria;
    case 1269: case 1208: case 1452: case 452: case 1376: case 1377: case 1904: case 1454: case 1455:
      return f.emptyList;
    case 1453: return f.noUnits;
    case 1450: return f.noEditorUnit;
    case 1380: return f.noElementCursor;
    case 1944: return f.historyPosition > model::kHistoryLength - 2;
    case 1945: return f.historyPosition < 1;
    case 1976: case 1977: return f.previousEmpty;
    case 1949: case 1950: return f.shiftBlocked;
    case 1386: case 1059: case 1401: case 1946: case 1456: case 1903: case 999: case 1161: return false;
    default: return !IsSecondCriterionCommand(id);
  }
}

void EnableSecondItems(platform::MenuHandle menu, const SecondMenuFacts& facts) {
  for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
    const platform::MenuHandle popup = platform::SubMenu(menu, i);
    if (popup != platform::kNoMenu) {
      EnableSecondItems(popup, facts);
      continue;
    }
    const int id = platform::MenuItemIdAt(menu, i);
    if (id <= 0 || (id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand)) continue;
    platform::EnableMenuItem(menu, platform::MenuItemRef::Position(i),
                             SecondItemGreyed(id, facts) ? platform::ItemEnable::Grey : platform::ItemEnable::Enabled);
  }
}

bool SecondItemEnabled(int id) { return !SecondItemGreyed(id, ReadSecondFacts()); }

}  // namespace

void UpdateSecondUnitsMenu() {
  const UnitsWindowState& w = SecondUnitsWindow();
  if (w.window == platform::kNoWindow) return;
  const platform::MenuHandle menu = platform::WindowMenu(w.window);
  services::EnableScrollCommands(menu, SecondUnitsView().pane);
  EnableSecondItems(menu, ReadSecondFacts());
  platform::RedrawMenuBar(w.window);
}

void DispatchSecondUnitsCommand(const platform::Message& m) {
  ui::HideHoverTip();
  const int id = m.commandId;
  if (blocks::DoSecondScrollCommand(blocks::kSecondUnitsList, id) != 0) return;
  if (id == kHandOverSecondCommand) {
    HandOverSecondSelection(id);
    return;
  }
  if (!SecondItemEnabled(id)) return;
  if (IsSecondCriterionCommand(id)) {
    AskSecondCriterion(id);
    return;
  }
  const model::SelectionHistoryBuffer& history = blocks::SecondSelectionHistory();
  switch (id) {
    case 1386: CloseSecond(); return;
    case 1059: QuitProgram(id); return;
    case 1401: blocks::SelectAllSecond(blocks::kSecondUnitsList); return;
    case 1272: blocks::RemoveLastSecondCriterion(blocks::kSecondUnitsList); return;
    case 1273: case 1274: StepSecond(id); return;
    case 1381: blocks::NegateSecondSelection(blocks::kSecondUnitsList); return;
    case 1944: RecallSecondSelection(history.position + 1); return;
    case 1945: RecallSecondSelection(history.position - 1); return;
    case 1976: case 1977: blocks::CombineSecondWithPrevious(blocks::kSecondUnitsList, id); return;
    case 1949: case 1950: AddShiftCriterionToList(SecondListSide(), id); return;
    case 1946: ChooseEarlierSecondSelection(); return;
    case 1269: SecondListSide().removeCursorRow(); return;
    case 1208: SecondSubselection(); return;
    case 1380: AddCursorElementCriterion(SecondListSide()); return;
    case 1452: case 452: case 1376: case 1377: SearchCommand(SecondListSide(), id); return;
    case 1453: GoToUnit(SecondListSide()); return;
    case 1450: ShowEditorLastUnit(SecondListSide()); return;
    case 1454: GoToUnitStart(SecondListSide()); return;
    case 1455: GoToUnitEnd(SecondListSide()); return;
    case 1904: ShowPreferencesOfCursor(SecondListSide()); return;
    case 999: ui::ShowNotesEditor(); return;
    case 1161: services::ShowContextHelp(SecondUnitsWindow().window); return;
    case 1456:
      blocks::SetCurrentSecondListKind(blocks::kSecondUnitsList);
      blocks::SortSecondList(SecondUnitsWindow().window, blocks::kSecondUnitsList, kStrSecondUnits);
      return;
    case 1903: ReapplySecondUnitSelection(); return;
    default: return;
  }
}

}  // namespace units
