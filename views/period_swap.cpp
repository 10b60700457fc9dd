/*
 * Exchanges the units of two periods of one day in the working timetable. The dialog yields the
 * second period; the movable units of both cells are then listed, all taken out, and placed again
 * crosswise through the generator's own checks. Only at the end are the placements written back to
 * the units and the working timetable loaded from them. The dialog procedure gets its day and
 * period from the one static SwapDialog, which AskPeriodToSwap must fill first.
 */
#include "views/period_swap.h"

#include <string>
#include <vector>

#include "files/files.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "model/working/recount.h"
#include "platform/dialog.h"
#include "runs/run_frame.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"

namespace views {
namespace {

using platform::WindowHandle;

constexpr int kDay = 91;
constexpr int kPeriod = 93;
constexpr int kOtherPeriod = 31;
constexpr int kStrInvalidCell = 203;
constexpr int kUndoSwapPeriods = 237;
constexpr int kSwapSaveAs = 3;
constexpr int kUnplacedCell = 254;
constexpr int kMustStay = 0x01;
// A unit refused in the first pass may fit in the second, once others have found their places.
constexpr int kPasses = 2;

struct SwapDialog {
  int day = 0;
  int period = 0;
};
SwapDialog& Swap() {
  static SwapDialog s;
  return s;
}

// The period typed, as a 1-based number; 0 when it is not one.
int TypedPeriod(WindowHandle dialog) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, kOtherPeriod, &ok);
  return ok ? value : 0;
}

void EnableAccept(WindowHandle dialog) {
  const int value = TypedPeriod(dialog);
  // The typed number is 1-based and the stored period 0-based: with period 2, shown as 3, typing 3
  // leaves the button disabled.
  platform::EnableItem(dialog, 1, value >= 1 && value <= model::PeriodsPerDay() && value != Swap().period + 1);
}

std::intptr_t PideHorInterProcedure(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(dialog);
      platform::SetItemText(dialog, kDay, "Día: " + std::to_string(Swap().day + 1));
      platform::SetItemText(dialog, kPeriod, "Hora: " + std::to_string(Swap().period + 1));
      platform::SetEditLimit(platform::DialogItem(dialog, kOtherPeriod), 2);
      EnableAccept(dialog);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kOtherPeriod && m.notifyCode == platform::notify::kEditChange) EnableAccept(dialog);
      // Returned 0-based, so a typed 5 gives 4 and -1 is free to mean cancelled.
      if (m.commandId == 1 && platform::ItemEnabled(dialog, 1)) platform::EndDialog(dialog, TypedPeriod(dialog) - 1);
      if (m.commandId == 2) platform::EndDialog(dialog, -1);
      return 1;
    default: return 0;
  }
}

// The valid units alone in their chain that may move, placed at the cell.
std::vector<int> MovableUnitsAt(int cell) {
  const model::WorkingTimetable& w = model::Working();
  std::vector<int> units;
  for (int u = 1; u <= w.units; ++u) {
    if (w.base.unitCellTable[u] != cell || model::IsUnitInvalid(u) != 0) continue;
    if ((w.base.unitRunFlags[u] & kMustStay) != 0 || model::CountChainUnits(u) != 1) continue;
    units.push_back(u);
  }
  return units;
}

void PlaceAt(int unit, int cell) {
  // In the second pass this skips the units the first one placed.
  if (model::Working().base.unitCellTable[unit] != kUnplacedCell || model::CountChainUnits(unit) != 1) return;
  generator::Run().currentUnit = unit;
  std::vector<std::uint8_t> codes(256, 0);
  // The test covers the target cell alone, and kNoResult leaves the unit unplaced for now.
  if (generator::EvaluatePossibleSlots(unit, codes.data(), kUnplacedCell, cell, 1, 0, 0, nullptr) == generator::kNoResult) {
    return;
  }
  generator::TryPlaceUnit(unit, cell);
}

}  // namespace

int AskPeriodToSwap(WindowHandle owner, int day, int period) {
  Swap() = {day, period};
  const int q = services::RunDialogInModalLevel("PideHorInter", owner, PideHorInterProcedure);
  return q == platform::kDialogFailed ? -1 : q;
}

int SwapPeriodsOfDay(WindowHandle owner, int day, int period) {
  if (model::IsNoClassCell(day, period)) {
    services::ShowErrorById(kStrInvalidCell);
    return 0;
  }
  const int q = AskPeriodToSwap(owner, day, period);
  if (q < 0 || q >= model::PeriodsPerDay() || q == period) return 0;
  if (model::IsNoClassCell(day, q)) {
    services::ShowErrorById(kStrInvalidCell);
    return 0;
  }
  generator::Run().selectedClassCells = 0;
  const int a = day * model::PeriodsPerDay() + period;
  const int b = day * model::PeriodsPerDay() + q;
  // Both lists are gathered before any removal, because afterwards the cell table no longer tells
  // where a unit stood.
  std::vector<int> fromA = MovableUnitsAt(a);
  std::vector<int> fromB = MovableUnitsAt(b);
  model::TakeUndoSnapshot(kUndoSwapPeriods, a);
  files::ChooseDataFile(owner, files::kKindTimetable, kSwapSaveAs);
  for (std::vector<int>* units : {&fromA, &fromB}) {
    for (int u : *units) {
      int unit = u;
      // Both cells are emptied before anything is placed; otherwise units of the second could
      // block those coming from the first.
      generator::RemoveUnit(unit);
    }
  }
  model::MarkDataModified();
  for (int pass = 0; pass < kPasses; ++pass) {
    for (int u : fromA) PlaceAt(u, b);
    for (int u : fromB) PlaceAt(u, a);
  }
  // This has to come before the reload, which builds the working timetable from the units and
  // would otherwise lose the exchange.
  runs::FinishRunWritePlacements(model::Working().base.unitCellTable.data(), runs::kWriteTableAsGiven);
  model::LoadWorkingTimetable();
  model::RecountTeacherGroupOccupancy();
  return 1;
}

}  // namespace views
