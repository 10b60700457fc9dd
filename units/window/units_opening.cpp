// The ways into the units window and its refresh: opening under the parked
// selection, after a generation or on the units of one element; the rebuild
// that keeps the cursor on the current unit; new criteria; and the placing
// of the cursor unit into cells chosen in the days-and-hours window.
#include <algorithm>
#include <cassert>
#include <vector>

#include "files/selection_buffers.h"
#include "files/settings_file.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_chain_edits.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_window.h"
#include "ui/editor_requests.h"
#include "ui/hover_mode.h"
#include "ui/work_window_kinds.h"
#include "units/links/minimum_days.h"
#include "units/dialogs/same_subject_splits.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_geometry.h"
#include "units/links/unit_words.h"
#include "units/window/second_units_window.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kCodeUnitRange = 68;
constexpr int kLastEditorUnitCommand = 1450;
constexpr std::uint32_t kStateNoPlacing = 1u << 17;
constexpr int kKeptHeaderBits = 0xF800;
constexpr int kNewSelection = 0;
constexpr int kJoinAnd = 1;
constexpr std::array<int, 4> kChosenCellsFixCodes = {kFixNone, kFixLower, kFixUpper, kFixJ};

bool FirstCriterionIs(const std::uint8_t* state, int code) { return model::CriterionCode(state, 0) == code; }

// Reads the selection buffer and brings it into the loaded data's ranges.
bool LoadSelectionHistory() {
  model::SelectionHistoryBuffer& h = model::UnitHistory();
  if (!files::ReadUnitSelectionHistory()) return false;
  h.loaded = true;
  h.position = 0;
  return true;
}

void ForgetSelectionBuffers() {
  model::FreeSelectionBuffers();
  model::UnitHistory().loaded = false;
}

void ResetWindowState() {
  UnitsWindowState& w = UnitsWindow();
  w = UnitsWindowState();
  w.placementFixCode = services::pref::Byte(pref::kInitialFixCode) & kFixJ;
  w.rememberedUnitCount = model::UnitCount();
  w.checkOnClose = true;
  SyncUnitListOptions();
  NormaliseUnitsListGeometry();
  MeasureUnitsList();
}

// The parked view comes back when its cursor lies in the list.
void RestoreParkedView(const model::ListViewState& parked) {
  const int count = model::UnitSelectionList().count;
  if (parked.cursorRow < 0 || count == 0) return;
  ui::ListViewState& v = UnitsWindow().view;
  v.firstColumn = std::max(parked.firstColumn, 0);
  v.firstRow = std::max(parked.firstRow, 0);
  v.cursorRow = parked.cursorRow;
  v.cursorColumn = std::max(parked.cursorColumn, 0);
  if (v.firstRow + v.cursorRow >= count) {
    v.firstRow = 0;
    v.cursorRow = 0;
  }
  ui::UpdateListScrollBars(UnitsWindow().pane, v, count, model::UnitSelectionTotals().listWidth);
}

// The selection the window starts with: the units with errors when the
// check found some, else the parked one.
void StartSelection(const model::ListViewState& parked) {
  if (CheckUnitsOnLeave() != 0) {
    AddUnitCriterion(kNewSelection, kCodeErrorUnits, 1);
    return;
  }
  if (FirstCriterionIs(model::ActiveSelectionState().data(), kCodeErrorUnits)) return;
  ReapplyUnitSelection();
  model::PushSelectionHistory();
  RestoreParkedView(parked);
}

// The editor asked (with a negative unit) to see its last unit here.
void ServeEditorRequest() {
  const int unit = ui::EditorLastUnit();
  if (unit >= 0) return;
  ui::SetEditorLastUnit(-unit);
  platform::SendMsg(UnitsWindow().window, platform::CommandMessage(kLastEditorUnitCommand));
}

void SelectSingleCriterion(int code, std::int32_t value) {
  model::Model().modifiedFlags |= kSelectionModified;
  model::StoreCursorInHistory();
  services::WriteU32(model::ActiveSelectionState().data() + model::kNegationMaskOffset, 0);
  AddUnitCriterion(kNewSelection, code, value);
}

bool HasRMark(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 0) & model::kUnitMarkR) != 0; }

bool BlockCarriesRMark(int block) {
  return model::IsValidBlock(block) && (model::WordAt(model::BlockSecondRecordAt(block), 0) & model::kBlockMarkR) != 0;
}

// The new units made incompatible with the earlier units of the blocks
// their block lists; each walk stops at the first link that fails. The
// earlier units a link reached are marked in `touched`.
void LinkUnitsOfIncompatibleBlocks(int last, std::vector<bool>& touched) {
  for (int unit = last + 1; unit <= model::UnitCount(); ++unit) {
    const int block = model::GeneratingBlockOf(unit);
    if (model::GetBlockSecondRecordCount(block) <= 0) continue;
    for (int earlier = 1; earlier < unit; ++earlier) {
      if (model::BlockSecondRecordContains(block, model::GeneratingBlockOf(earlier)) == 0) continue;
      const int linked = LinkUnitPair(unit, earlier, kIncompatibleLink);
      if (linked < 0) break;
      if (linked == 1 && earlier <= last) touched[static_cast<std::size_t>(earlier)] = true;
    }
  }
}

// The units generated after `last` take the incompatibilities and the R
// mark of their blocks, and start as unchanged since generation. A link
// clears the R mark of both units and of the units related to them, so
// every link is made first; then each unit of a block with the R mark takes
// it: every new unit, every earlier unit a link reached and every earlier
// unit whose mark a link took away.
void LinkGeneratedUnits(int last) {
  const std::size_t earlier = static_cast<std::size_t>(last) + 1;
  std::vector<bool> hadMark(earlier, false);
  std::vector<bool> touched(earlier, false);
  for (int unit = 1; unit <= last; ++unit) hadMark[static_cast<std::size_t>(unit)] = HasRMark(unit);
  LinkUnitsOfIncompatibleBlocks(last, touched);
  const int units = model::UnitCount();
  for (int unit = 1; unit <= units; ++unit) {
    const auto u = static_cast<std::size_t>(unit);
    const bool reached = unit > last || touched[u] || (hadMark[u] && !HasRMark(unit));
    if (reached && BlockCarriesRMark(model::GeneratingBlockOf(unit))) model::SetUnitRMark(unit, 1);
  }
  for (int unit = last + 1; unit <= units; ++unit) {
    const model::Words record = model::UnitRelationRecordAt(unit);
    model::SetWordAt(record, 0, model::WordAt(record, 0) & ~model::kUnitMarkM);
  }
}

// The chosen fix code replaces the chain's code (it is not added to it).
void GiveChosenFixCode(int unit, int code) {
  if (code == kFixNone) return;
  model::UpdateChainFlagBits(unit, 3, 0);
  model::UpdateChainFlagBits(unit, 1, code);
}

}  // namespace

UnitsWindowState& UnitsWindow() {
  static UnitsWindowState state;
  return state;
}

WindowHandle UnitsWindowHandle() { return UnitsWindow().window; }

int OpenUnitsWindow(bool deferShow) {
  if (!RegisterUnitsWindowClasses()) return 0;
  const model::ListViewState parked = model::UnitsListViewState();
  model::ResetListCursor();
  const auto parkedState = model::HeaderSelectionState(model::kUnitSelectionOffset);
  std::copy(parkedState.begin(), parkedState.end(), model::ActiveSelectionState().begin());
  ResetWindowState();
  if (!LoadSelectionHistory() || model::BuildElementIndexTables(model::kCountUnits) == nullptr ||
      !RebuildUnitSelectionKeepCursor(true)) {
    ForgetSelectionBuffers();
    return 0;
  }
  const WindowHandle window = services::CreateWorkFrame(kUnitsWindowClass, services::LoadResString(kStrUnits), kPlacementRecord);
  if (window == platform::kNoWindow) {
    ForgetSelectionBuffers();
    return 0;
  }
  services::MakeWorkWindow(window, ui::kUnitsWindowKind);
  services::ShellState().dataWindowReturnCommand = 0;  // left by an "Ir a Datos" whose data window never opened
  CreateUnitsToolBar();
  StartSelection(parked);
  if (UnitsWindow().window == platform::kNoWindow) return 0;
  ShowSecondUnitsWindow();
  services::ShellState().currentCommandId = kOpenUnitsCommand;
  if (!deferShow) services::ShowWorkFrameAtPlacement(window, kPlacementRecord);
  UpdateUnitsMenuChecks();
  ui::ToggleHoverInfoMode(kUnitsHoverKind, false);
  ServeEditorRequest();
  return UnitsWindow().window != platform::kNoWindow ? 1 : 0;
}

void ShowGeneratedUnits(int last) {
  if (OpenUnitsWindow(true) == 0) return;
  const int units = model::UnitCount();
  if (last < units && model::BuildBlockOffsets() != nullptr) LinkGeneratedUnits(last);
  model::Model().modifiedFlags |= kSelectionModified;
  model::StoreCursorInHistory();
  services::WriteU32(model::ActiveSelectionState().data() + model::kNegationMaskOffset, 0);
  AddUnitCriterion(kNewSelection, kCodeUnitRange,
                   static_cast<std::int32_t>(static_cast<std::uint32_t>(last + 1) | (static_cast<std::uint32_t>(units) << 16)));
  PutCursorOnListRow(0);
  services::ShowWorkFrameAtPlacement(UnitsWindow().window, kPlacementRecord);
  ReapplyUnitSelection();
  WarnSameSubjectSplits(UnitsWindow().window, last + 1);
  if (WarnSameTeacherGroupPairs(kPairsContinue) > 0) ReapplyUnitSelection();
}

int ShowUnitsOfElement(int kind, int element, int unit) {
  if (OpenUnitsWindow(true) == 0) return 0;
  if (element < 0) {
    SelectSingleCriterion(kCodeSelectedOfKind + kind, 0);
  } else {
    SelectSingleCriterion(kind, element);
  }
  const auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
  std::copy_n(model::ActiveSelectionState().begin(), model::kSelectionCriteriaOffset, parked.begin());
  model::StoreListHeaderInHistory();
  ReapplyUnitSelection();
  const int row = unit > 0 ? model::FindInSelectionListLinear(unit) : 0;
  PutCursorOnListRow(std::max(row, 0));
  services::ShowWorkFrameAtPlacement(UnitsWindow().window, kPlacementRecord);
  return 1;
}

int ReapplyUnitSelection() {
  UnitsWindowState& w = UnitsWindow();
  if (!RebuildUnitSelectionKeepCursor(false)) {
    if (w.window != platform::kNoWindow) CloseUnitsWindow();
    return 0;
  }
  ui::UpdateListScrollBars(w.pane, w.view, model::UnitSelectionList().count, model::UnitSelectionTotals().listWidth);
  PaintUnitsInfoArea();
  RepaintUnitsPane();
  return 1;
}

int RebuildUnitSelectionKeepCursor(bool restoreFirstRow) {
  if (model::RebuildUnitIndex() == nullptr || model::RebuildUnitSelection() == nullptr) return 0;
  UnitsWindowState& w = UnitsWindow();
  const int count = model::UnitSelectionList().count;
  const int width = model::UnitSelectionTotals().listWidth;
  if (!restoreFirstRow) ui::UpdateListScrollBars(w.pane, w.view, count, width);
  ui::ListViewState& v = w.view;
  if (count == 0) {
    v.cursorRow = -1;
    v.firstRow = 0;
    return 1;
  }
  const int current = model::ListCursorOf(model::kCountUnits);
  if (restoreFirstRow) {
    v.firstRow = std::clamp(current, 0, std::max(model::UnitCount() - 1, 0));
    v.cursorRow = 0;
    return 1;
  }
  ui::PlaceListCursorOnRow(v, model::FindInSelectionClamped(current + 1), count);
  return 1;
}

int AddUnitCriterion(int mode, int code, std::int32_t value) {
  if (mode < 0) return 0;
  model::Model().modifiedFlags |= kSelectionModified;
  if (mode == kNewSelection) model::ResetListCursor();
  std::uint8_t* state = model::ActiveSelectionState().data();
  const int slot = model::CountCriteria(state);
  if (slot < model::kCriterionSlots) {
    state[model::kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(code);
    model::SetCriterionValue(state, slot, value);
    state[model::kCriterionJoinersOffset + slot] = slot == 0 || mode == kJoinAnd ? model::kJoinAnd : model::kJoinOr;
  }
  ReapplyUnitSelection();
  model::PushSelectionHistory();
  return 1;
}

void PlaceCursorUnitInChosenCells(std::span<const std::uint8_t> cells) {
  if (!HasCursor() || (services::ShellState().programFlags & kStateNoPlacing) != 0) return;
  const int unit = CursorUnit();
  const std::vector<int> words = ListWordsOf(ReadUnitWords(unit));
  const int periods = model::PeriodsPerDay();
  const int fixCode = kChosenCellsFixCodes[services::pref::Byte(pref::kChosenCellsFixCode) & 3];
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < periods; ++period) {
      const std::size_t cell = static_cast<std::size_t>(day * periods + period);
      if (cell >= cells.size() || cells[cell] == 0) continue;
      model::Model().modifiedFlags |= kUnitsChanged;
      const int placement = model::MakePlacement(day, period);
      int placed = unit;
      const model::Words header = model::UnitEntryListAt(unit);
      if (!model::IsPlacedHeader(model::WordAt(header, 0))) {
        model::SetWordAt(header, 0, (model::WordAt(header, 0) & kKeptHeaderBits) | placement);
      } else {
        std::vector<int> copy = words;
        copy[0] = (copy[0] & kKeptHeaderBits) | placement;
        placed = model::InsertUnit(copy, unit + 1);
        if (placed == 0) {
          ReapplyUnitSelection();
          return;
        }
      }
      GiveChosenFixCode(placed, fixCode);
    }
  }
  ReapplyUnitSelection();
}

}  // namespace units
