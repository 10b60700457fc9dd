// Splitting the timetable between two buildings: the choices asked of the
// user, the limits checked before anything changes, then one travel period
// inserted after each period the chosen groups can use.
#include "setup/two_buildings.h"

#include <algorithm>

#include "files/files.h"
#include "files/period_operations.h"
#include "files/session_map_layout.h"
#include "model/model.h"
#include "model/records/travel_periods.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"
#include "ui/element_selection.h"

namespace setup {
namespace {

constexpr int kStrSubstitutionsDeleted = 6700;  // "Se borrarán todas las sustituciones."
constexpr int kStrChooseGroups = 4159;
constexpr int kStrChooseRooms = 4160;
constexpr int kStrFirstBuildingType = 4161;
constexpr int kStrSecondBuildingType = 4162;
constexpr int kStrTeacherTypeChanges = 4163;
constexpr int kStrTeacherIncompatibilities = 4164;
constexpr int kPurposeGroups = 122;
constexpr int kPurposeRooms = 123;
constexpr int kUndoTwoBuildings = 41;
constexpr int kMaxHourType = 8;
constexpr int kMaxTypeChanges = 32;  // 32: the teachers' MCTH is left alone
constexpr int kTypeChangesCondition = 80;

platform::WindowHandle Main() { return services::ShellState().mainWindow; }

// Units count from 1, and the first word of a unit's entry list is the header that tells whether
// it is placed.
bool AnyUnitPlaced() {
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsPlacedHeader(model::WordAt(model::UnitEntryListAt(u), 0))) return true;
  }
  return false;
}

int SubstitutionRecords() {
  return services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionRecordCountOffset);
}

// The chosen elements of the last selection dialog, as bits of the choice.
int MarkChosen(model::BuildingChoice& choice, int kind, std::uint8_t bit) {
  const std::uint8_t* marks = model::ElementMarkArray();
  int chosen = 0;
  // The loop takes in at most the first 256 elements of the kind.
  for (int e = 0; e < std::min<int>(model::ElementCountOfKind(kind), 256); ++e) {
    if ((marks[e] & ui::kMarkChosen) == 0) continue;
    // The bit is added, not assigned, because one array serves three purposes: the same index
    // stands for a group, a room and a period, each with its own bit.
    choice[static_cast<std::size_t>(e)] |= bit;
    ++chosen;
  }
  return chosen;
}

// The periods in which some chosen group is free on some day; the count.
int MarkTravelPeriods(model::BuildingChoice& choice) {
  int marked = 0;
  for (int p = 0; p < Periods(); ++p) {
    // One blank cell of one chosen group on any day is enough, so both loops stop at the first one
    // found.
    bool free = false;
    for (int g = 0; g < model::ElementCountOfKind(model::kGroups) && !free; ++g) {
      if ((choice[static_cast<std::size_t>(g)] & model::kChosenGroup) == 0) continue;
      const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, g));
      for (int d = 0; d < model::DayCount() && !free; ++d) free = model::GetGridMark(grid, d, p) == model::kMarkBlank;
    }
    if (free) {
      choice[static_cast<std::size_t>(p)] |= model::kTravelAfter;
      ++marked;
    }
  }
  return marked;
}

// A number between bounds, or -1 when cancelled.
int AskNumber(int low, int high, int initial, int question) {
  // The dialog takes its limits from this shared state, so they must be set before each question.
  services::NumberDialogBounds() = {low, high};
  return services::AskNumberBetween(Main(), initial, question);
}

// Type n of the numbers asked is bit n - 1 of a period's type byte.
int TypeByte(int type) { return type > 0 ? 1 << (type - 1) : 0; }

// Besides emptying the records, this stores the current period count, so it has to run after the
// travel periods are inserted.
void DeleteSubstitutions() {
  std::uint8_t* header = model::Model().substitutionHeader.data();
  services::WriteI32(header + model::kSubstitutionRecordCountOffset, 0);
  services::WriteI32(header + model::kSubstitutionPeriodsOffset, Periods());
}

void InsertTravelPeriods(const model::BuildingChoice& choice, int roomsChosen, int secondType) {
  // The count is fixed at the start because Periods() grows with each insertion. The loop runs
  // over the original periods, and the number already inserted shifts the target.
  const int oldPeriods = Periods();
  int inserted = 0;
  for (int p = 0; p < oldPeriods; ++p) {
    if ((choice[static_cast<std::size_t>(p)] & model::kTravelAfter) == 0) continue;
    // With original periods 2 and 4 marked, the first new period goes in at 3 and the second at 4
    // + 1 + 1 = 6.
    const int a = p + inserted + 1;
    // Taken ahead of the insertion, because the steps that move the cells and the print background
    // are given the old period count.
    const int before = Periods();
    files::InsertSessionMapPeriods(a, 1);
    model::InsertTravelPeriod(a, choice, roomsChosen, TypeByte(secondType), inserted);
    model::InsertTravelPeriodCells(a, before);
    files::InsertPrintBackgroundPeriod(a, before);
    model::BuildDayTables();
    ++inserted;
  }
}

}  // namespace

void SplitIntoTwoBuildings(const std::function<bool()>& closeWorkWindow) {
  if (model::ElementCountOfKind(model::kGroups) == 0) return;
  if (AnyUnitPlaced() && ConfirmPlacedUnitsChange(kStrPlacedUnits) != 0) return;
  if (SubstitutionRecords() > 0 && services::AskContinueById(kStrSubstitutionsDeleted, ' ') != platform::kAnswerYes) return;
  services::ShellState().dialogPurposeCode = kPurposeGroups;
  // At least one group is needed to go on, whereas the room dialog further down stops only on a
  // negative answer, so choosing no room is allowed.
  if (ui::RunHazSelImpresion(Main(), services::LoadResString(kStrChooseGroups), ui::kOfferAll, model::kGroups) < 1) return;
  if (!closeWorkWindow()) return;
  model::TakeUndoSnapshot(kUndoTwoBuildings, 0);
  model::BuildingChoice choice{};
  // The choice is copied out of the element marks now, since the room dialog leaves its own
  // selection in the same marks.
  MarkChosen(choice, model::kGroups, model::kChosenGroup);
  const int marked = MarkTravelPeriods(choice);
  const bool typed = AnyHourType();
  if (marked == 0) return;
  // Both limits are tested for the final size: 10 periods with 4 marked over 5 days means 14
  // periods and 70 cells.
  if (Periods() + marked > model::kMaxPeriods || model::DayCount() * (Periods() + marked) > model::kMaxCells) {
    services::ShowErrorById(kStrTooManyPeriods);
    return;
  }
  int roomsChosen = 0;
  if (model::ElementCountOfKind(model::kRooms) > 1) {
    services::ShellState().dialogPurposeCode = kPurposeRooms;
    if (ui::RunHazSelImpresion(Main(), services::LoadResString(kStrChooseRooms), ui::kOfferAllButNone, model::kRooms) < 0) {
      return;
    }
    roomsChosen = MarkChosen(choice, model::kRooms, model::kChosenRoom);
  }
  int firstType = 0;
  // The type of the first building is asked only when no period has an hour type yet; otherwise it
  // stays 0 and the existing types are kept.
  if (!typed && (firstType = AskNumber(0, kMaxHourType, 1, kStrFirstBuildingType)) < 0) return;
  const int secondType = AskNumber(0, kMaxHourType, 2, kStrSecondBuildingType);
  if (secondType < 0) return;
  int typeChanges = kMaxTypeChanges;
  // Without a type for the second building the question is skipped, and the value 32 leaves the
  // teachers' condition untouched.
  if (secondType > 0 && (typeChanges = AskNumber(0, kMaxTypeChanges, 1, kStrTeacherTypeChanges)) < 0) return;
  if (firstType > 0) {
    // Done before the insertion, so this reaches the original periods only; the travel periods get
    // the second type as they are inserted.
    for (int p = 0; p < Periods(); ++p) model::Parameters()[model::kPeriodOptionOffset + p] = static_cast<std::uint8_t>(TypeByte(firstType));
  }
  if (!files::SaveCopyBeforeCutting(Main())) return;
  model::MarkDataModified();
  InsertTravelPeriods(choice, roomsChosen, secondType);
  services::WriteI32(model::Model().header.data() + model::kShownPeriodCountOffset, kAllPeriodsShown);
  if (typeChanges < kMaxTypeChanges) {
    // Starts at 1, so teacher 0 keeps its condition.
    for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
      model::ConditionValueByLetter(model::ElementRecordAt(model::kTeachers, t), kTypeChangesCondition, typeChanges);
    }
  }
  DeleteSubstitutions();
  services::ShowNoticeById(kStrTeacherIncompatibilities);
}

}  // namespace setup
