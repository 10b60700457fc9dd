/*
 * Finds the units that deserve a warning and shows one kind of them in the unit list dialog. The
 * flags are computed afresh at each opening, then filtered by the mode, while the parameter
 * decides the check box and the buttons.
 */
#include "units/dialogs/unit_warning_list.h"

#include "model/model.h"
#include "services/message_boxes.h"
#include "units/dialogs/unit_list_dialog.h"

namespace units {
namespace {

constexpr int kStrFirstWarningCaption = 17630;  // + mode: 17631 to 17633
constexpr int kFirstWarningSwitch = 3;          // + mode
constexpr int kWarningParameter = 2;
constexpr int kContinueParameter = 1;

// A teacher of the unit is not marked "N" at the unit's cell.
bool TeacherFreeAtCell(int unit) {
  const int placement = model::GetUnitPlacementWord(unit);
  // One teacher free at the cell is enough. Entries without a teacher are skipped, so a unit with
  // no teachers gives false.
  bool free = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.teacher == 0) return;
    const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, e.teacher));
    if (model::GetGridMark(grid, model::DayOfPlacement(placement), model::PeriodOfPlacement(placement)) != model::kMarkNo) free = true;
  });
  return free;
}

bool Placed(int unit) { return model::IsPlacedHeader(model::GetUnitPlacementWord(unit)); }

}  // namespace

// Entry 0 belongs to no unit. A valid unit gets 0 or 1, an invalid one 2, or 6 when it is also
// placed where a teacher is free.
std::vector<std::uint8_t> ComputeUnitWarningFlags() {
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    std::uint8_t& f = flags[static_cast<std::size_t>(unit)];
    if (model::IsUnitInvalid(unit) == 0) {
      if (!Placed(unit) && model::GetUnitFixCode(unit) != 0) f |= kWarnFixedUnplaced;
      continue;
    }
    f |= kWarnInvalid;
    // Placed comes first because the teacher test needs a cell to look up.
    if (Placed(unit) && TeacherFreeAtCell(unit)) f |= kWarnInvalidPlaced;
  }
  return flags;
}

int OpenUnitWarningList(platform::WindowHandle owner, int mode, int parameter) {
  const std::vector<std::uint8_t> flags = ComputeUnitWarningFlags();
  UnitListDialog list;
  list.caption = services::LoadResString(kStrFirstWarningCaption + mode);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int f = flags[static_cast<std::size_t>(unit)];
    // Modes 1 and 2 are themselves flag bits, but 3 used as a mask would match both, so it has its
    // own test.
    const bool listed = mode == kListValidUnplaced ? model::IsUnitInvalid(unit) == 0 && !Placed(unit) : (f & mode) != 0;
    if (!listed) continue;
    list.units.push_back(unit);
    if (mode == kWarnInvalid && (f & kWarnInvalidPlaced) != 0) list.preselected.push_back(unit);
  }
  // Mode 1 uses switch 4 and mode 2 switch 5; mode 3 has no check box.
  list.stopSwitch = parameter == kWarningParameter && mode != kListValidUnplaced ? kFirstWarningSwitch + mode : -1;
  list.cancelShown = parameter != 0;
  list.continueLabel = parameter == kContinueParameter;
  return RunUnitListDialog(owner, list);
}

}  // namespace units
