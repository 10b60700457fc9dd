/*
 * Asks which preference marks of teachers to remove and for which units, and counts or clears
 * those marks. The dialog packs its nine check boxes into a bit mask, and
 * RemoveTeacherPreferencesAtUnits takes such a mask together with the units to go through. It
 * tests only the mark and fix-kind bits; the units come from the caller, so the scope bits have no
 * effect there.
 */
#include "units/dialogs/teacher_preference_removal.h"

#include <set>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFirstBox = 600;
constexpr int kBoxCount = 9;
constexpr int kCursorUnitBox = 607;
constexpr int kMarkBits = kRemoveMarkQuestion | kRemoveMarkBang | kRemoveMarkN;
constexpr int kFixKindBits = kUnitsFixedJ | kUnitsFixedF | kUnitsFixedLowerF | kUnitsNotFixed;
constexpr int kFixCodeBits[] = {kUnitsNotFixed, kUnitsFixedLowerF, kUnitsFixedF, kUnitsFixedJ};  // by fix code 0-3

int CheckedBoxes(WindowHandle dialog) {
  int mask = 0;
  for (int i = 0; i < kBoxCount; ++i) {
    // Bit i stands for box 600 + i: boxes 600, 606 and 607 checked give 1 + 64 + 128 = 193.
    if (platform::ItemCheck(dialog, kFirstBox + i) == platform::CheckState::Checked) mask |= 1 << i;
  }
  return mask;
}

void EnableAccept(WindowHandle dialog) {
  const int mask = CheckedBoxes(dialog);
  platform::EnableItem(dialog, 1, (mask & kMarkBits) != 0 && (mask & kFixKindBits) != 0);
}

std::intptr_t PideQuitPrefUnidadDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      platform::CheckItem(m.window, kCursorUnitBox, platform::CheckState::Checked);
      platform::EnableItem(m.window, 1, false);
      return 1;
    case platform::Msg::Command:
      if (m.commandId >= kFirstBox && m.commandId < kFirstBox + kBoxCount) EnableAccept(m.window);
      if (m.commandId == 1) platform::EndDialog(m.window, CheckedBoxes(m.window));
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      if (m.commandId == services::kHelpCommand) services::ShowContextHelp(m.window);
      return 1;
    default: return 0;
  }
}

// The distinct teachers (not 0) of the unit's classes.
std::set<int> TeachersOf(int unit) {
  // A set, so that a teacher with several classes in the unit has the mark counted once for that
  // unit.
  std::set<int> teachers;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.teacher > 0 && e.teacher < model::ElementCountOfKind(model::kTeachers)) teachers.insert(e.teacher);
  });
  return teachers;
}

}  // namespace

int AskTeacherPreferencesToRemove(WindowHandle owner) {
  return services::RunDialogInModalLevel("PideQuitPrefUnidad", owner, PideQuitPrefUnidadDlgProc);
}

int RemoveTeacherPreferencesAtUnits(int mask, std::span<const int> units, bool apply) {
  int cleared = 0;
  for (const int unit : units) {
    if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) continue;
    // The & 3 keeps the index inside the four-entry table; code 3, for example, needs kUnitsFixedJ
    // in the mask.
    if ((mask & kFixCodeBits[model::GetUnitFixCode(unit) & 3]) == 0) continue;
    const int placement = model::GetUnitPlacementWord(unit);
    // Without a placement there is no day and period to look up.
    if (placement == model::kNotPlaced) continue;
    const int day = model::DayOfPlacement(placement);
    const int period = model::PeriodOfPlacement(placement);
    for (int teacher : TeachersOf(unit)) {
      std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, teacher));
      const int mark = model::GetGridMark(grid, day, period);
      // Marks 1 to 3 match mask bits 0 to 2, so mark 2 needs 1 << 1, which is kRemoveMarkBang;
      // other values stay as they are and are not counted.
      if (mark < 1 || mark > 3 || (mask & (1 << (mark - 1))) == 0) continue;
      if (apply) model::SetGridMark(grid, day, period, model::kMarkBlank);
      ++cleared;
    }
  }
  return cleared;
}

}  // namespace units
