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
#include "services/command_table.h"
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

namespace {

void SortSecondUnits(int) {
  blocks::SetCurrentSecondListKind(blocks::kSecondUnitsList);
  blocks::SortSecondList(SecondUnitsWindow().window, blocks::kSecondUnitsList, kStrSecondUnits);
}

void RecallByStep(int step) { RecallSecondSelection(blocks::SecondSelectionHistory().position + step); }

using SecondUnitsHandler = void (*)(int id);
constexpr services::CommandHandler<SecondUnitsHandler> kSecondUnitsCommands[] = {
    {1386, [](int) { CloseSecond(); }},
    {1059, QuitProgram},
    {1401, [](int) { blocks::SelectAllSecond(blocks::kSecondUnitsList); }},
    {1272, [](int) { blocks::RemoveLastSecondCriterion(blocks::kSecondUnitsList); }},
    {1273, StepSecond, 1274},
    {1381, [](int) { blocks::NegateSecondSelection(blocks::kSecondUnitsList); }},
    {1944, [](int) { RecallByStep(1); }},
    {1945, [](int) { RecallByStep(-1); }},
    {1976, [](int id) { blocks::CombineSecondWithPrevious(blocks::kSecondUnitsList, id); }, 1977},
    {1949, [](int id) { AddShiftCriterionToList(SecondListSide(), id); }, 1950},
    {1946, [](int) { ChooseEarlierSecondSelection(); }},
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
  services::RunCommandHandler(kSecondUnitsCommands, id, id);
}

bool SecondUnitsCommandBuilt(int id) {
  const bool scroll = id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand;
  return scroll || id == kHandOverSecondCommand || IsSecondCriterionCommand(id) ||
         services::FindCommandHandler(kSecondUnitsCommands, id) != nullptr;
}

}  // namespace units
