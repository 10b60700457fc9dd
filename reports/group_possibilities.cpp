// The opening of "Posibilidades grupos": an undo step, the repeated block
// elements stripped, the non-fixed classes cleared when the user agrees,
// the working timetable built and each group's codes and counts computed;
// everything put back when the window cannot open.
#include "reports/group_possibilities.h"

#include <string>

#include "generator/generator.h"
#include "model/lists/non_fixed_placements.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "reports/group_possibilities_window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "setup/setup.h"

namespace reports {
namespace {

constexpr int kPossibilitiesUndoAction = 66;
constexpr int kStrMaybeNotSignificant = 4558;  // "Los datos pueden no ser significativos."
constexpr int kStrNonFixedPlaced = 4559;       // "Clases puestas no fijas: "

GroupPossibilities& PossibilityTables() {
  static GroupPossibilities tables;
  return tables;
}

// What the window holds from opening to closing besides its tables.
void ReleaseHeldState() {
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  FreeGroupPossibilities();
  model::RestoreBlockElements(1);
  services::ShellState().programFlags &= ~services::kProgramFlagRun;
}

}  // namespace

std::uint8_t GroupPossibilities::Code(int group, int cell) const {
  const std::size_t at = static_cast<std::size_t>(group) * static_cast<std::size_t>(model::CellsPerWeek()) + static_cast<std::size_t>(cell);
  return at < codes.size() ? codes[at] : generator::kPossibilityUnavailable;
}

const GroupPossibilities& GroupPossibilityTables() { return PossibilityTables(); }

void ComputeGroupPossibilities() {
  const services::WaitCursor wait;
  GroupPossibilities& t = PossibilityTables();
  const int groups = model::ElementCountOfKind(model::kGroups);
  const std::size_t cells = static_cast<std::size_t>(model::CellsPerWeek());
  t.codes.assign(static_cast<std::size_t>(groups) * cells, generator::kPossibilityUnavailable);
  t.counts.assign(static_cast<std::size_t>(groups), {});
  for (int g = 0; g < groups; ++g) {
    std::array<std::uint8_t, generator::kPossibilityCounts> counts{};
    generator::BuildGroupSlotCodes(g, t.codes.data() + static_cast<std::size_t>(g) * cells, counts.data(), 0);
    std::copy_n(counts.begin(), 4, t.counts[static_cast<std::size_t>(g)].begin());
  }
}

void FreeGroupPossibilities() {
  PossibilityTables().codes.clear();
  PossibilityTables().counts.clear();
}

bool OpenGroupPossibilities() {
  model::TakeUndoSnapshot(kPossibilitiesUndoAction, 0);
  model::StripRepeatedBlockElements(model::kStripSave);
  services::ShellState().programFlags |= services::kProgramFlagRun;
  if (setup::ClearNonFixedPlacements(setup::kAskBeforeClearing) == platform::kAnswerCancel || model::BuildPlacementTables(2, 0) != 0) {
    ReleaseHeldState();
    return false;
  }
  const int nonFixed = model::CountNonFixedPlacements();
  if (nonFixed > 0) {
    services::ShowNoticeWithText(kStrMaybeNotSignificant, services::LoadResString(kStrNonFixedPlaced) + std::to_string(nonFixed), '\n');
  }
  ComputeGroupPossibilities();
  if (!CreateGroupPossibilitiesWindow()) {
    ReleaseHeldState();
    return false;
  }
  return true;
}

void CloseGroupPossibilities() { ReleaseHeldState(); }

}  // namespace reports
