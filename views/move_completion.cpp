// Completing a unit move: the target checked with the chain out of the way,
// the undo snapshot, the units in the way taken out, the chain placed, its
// broken conditions listed one warning at a time, the chain fixed as asked
// and the placements written into the model.
#include <algorithm>

#include "generator/generator.h"
#include "model/lists/unit_cell_check.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "runs/run_frame.h"
#include "services/message_boxes.h"
#include "services/work_status_help.h"
#include "units/units.h"
#include "views/current_element_commands.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_state.h"
#include "views/move_format_change.h"
#include "views/move_internal.h"
#include "views/move_target_checks.h"
#include "views/possibilities.h"
#include "views/string_ids.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr int kActionMove = 249;
constexpr int kFixBits = 0xC0;
constexpr int kClearFix = 3;
constexpr int kToggleFix = 2;
constexpr int kAskFixCode = 1;
constexpr int kWarningsWord = 22;  // "G - Avisar posibles errores"
constexpr int kWriteTableAsGiven = 100;
// The conditions a move lists: bits 1, 17-21, 24, 30, 31; 32, 33, 41, 55,
// 56; 68 and 87-95.
constexpr std::uint32_t kListedWord0 = 0x2u | 0x3E0000u | (1u << 24) | (1u << 30) | (1u << 31);
constexpr std::uint32_t kListedWord1 = 0x1u | 0x2u | (1u << 9) | (1u << 23) | (1u << 24);
constexpr std::uint32_t kListedWord2 = (1u << 4) | 0xFF800000u;
constexpr std::uint32_t kRecessBit = 1u << 0;
constexpr std::uint32_t kSplitBit = 1u << 31;
constexpr std::uint32_t kUnitCellBit = 1u << 24;  // of word 1: bit 56
constexpr std::uint32_t kWord2Shown = 0x7F;       // bits 64-70

void FixChain(int unit, int code) {
  model::UpdateChainFlagBits(unit, kClearFix, kFixBits);
  model::UpdateChainFlagBits(unit, kToggleFix, code & kFixBits);
}

// Takes the chain out of the working timetable.
void TakeOut(int unit) {
  int u = unit;
  generator::RemoveUnit(u);
}

// The status line names the units the move took out, as they stood before
// it (most were taken out without a question); after a move that took none
// out it shows the file again.
void ShowJumpedUnits(const std::string& names) {
  if (names.empty()) {
    services::ShowStatusText(services::kStrFileLabel);
    return;
  }
  services::ShowStatusNotice(services::LoadResString(kStrJumpedUnits) + names);
}

// The units in the way of the chain at the target: taken out, their fix
// codes cleared, the first 16 remembered; answers their descriptions.
std::string TakeOutBlockingUnits(int unit, int target) {
  EditorState& e = Editor();
  int count = 0;
  std::string names;
  const int units = model::UnitCount();
  for (int guard = 0; guard <= units; ++guard) {
    const int blocking = generator::FindBlockingUnit(unit, target, generator::kBlockingRoomChange);
    if (blocking < 1) break;
    if (count < static_cast<int>(e.displacedUnits.size())) e.displacedUnits[static_cast<std::size_t>(count)] = static_cast<std::uint16_t>(blocking);
    ++count;
    names += (names.empty() ? "" : "; ") + platform::Utf8From1252(DescribeUnitForQuestion(blocking));
    TakeOut(blocking);
    model::UpdateChainFlagBits(blocking, kClearFix, kFixBits);
  }
  e.unitsThatJumped = count;
  e.jumpedCursor = 0;
  return names;
}

// The broken conditions, one warning each; Cancel ends the list.
void ListBrokenConditions(int unit, std::uint32_t word0) {
  model::BaseTables& b = model::Working().base;
  std::array<std::uint32_t, 3> words = {word0 & kListedWord0, b.violatedConditionWords[0] & kListedWord1,
                                        b.violatedConditionWords[1] & kListedWord2};
  if (model::ParameterWord(2 * kWarningsWord) == 0 || (Editor().optionWord & kNoQuestions) != 0) return;
  words[0] &= ~kRecessBit;
  if (model::UnitChainBreakLetter(unit, -1) == 'R') words[0] |= kRecessBit;
  if (model::IsAnySplitUnitViolated(unit) != 0) words[0] |= kSplitBit;
  if (model::CheckUnitCell(unit, true) != 0) words[1] |= kUnitCellBit;
  words[2] &= kWord2Shown;
  for (int n = 0; n < model::kConditionBits; ++n) {
    if ((words[static_cast<std::size_t>(n / 32)] >> (n % 32) & 1u) == 0) continue;
    bool further = false;
    for (int m = n + 1; m < model::kConditionBits && !further; ++m) further = (words[static_cast<std::size_t>(m / 32)] >> (m % 32) & 1u) != 0;
    const std::string text = platform::Utf8From1252(generator::ConditionListingLine(n));
    if (services::ShowWarningText(text, further) == platform::kAnswerCancel) return;
  }
}

// When every other placed unit outside the chain is fixed, the user chooses
// how this and the following placements are fixed.
void AskHowToFix(int leader) {
  EditorState& e = Editor();
  const int units = model::UnitCount();
  for (int u = 1; u <= units; ++u) {
    if (u == leader || !model::IsValidUnit(u) || model::UnitCellInWorkingTimetable(u) == model::kNoCell) continue;
    if ((model::UnitRunFlagsInWorkingTimetable(u) & model::kRunFixCode) == 0 && model::AreUnitsInSameChain(leader, u) == 0) return;
  }
  e.fixCodeForPlacements = units::AskFixType(e.frame);
  if ((e.fixCodeForPlacements & kFixBits) != 0) FixChain(leader, e.fixCodeForPlacements);
  UpdateEditorCheckMarks();
}

// Places the leading unit's chain at the target, from the undo snapshot to
// the fixing; false when the target checks refused.
bool PlaceChain(int unit, int target, int old) {
  EditorState& e = Editor();
  const bool placed = old != model::kNoCell;
  if (target != old) {
    if (placed) TakeOut(unit);
    const int accepted = ConfirmMoveTarget(unit, target);
    if (placed) generator::RestoreTimetableSnapshot(kStepSnapshot);
    if (accepted == 0) return false;
  }
  if (!FormatChangeFlag()) model::TakeUndoSnapshot(kActionMove, -1);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  if (placed) {
    TakeOut(unit);
    model::UpdateChainFlagBits(unit, kClearFix, kFixBits);
  }
  if (target == old) return true;
  ShowJumpedUnits(TakeOutBlockingUnits(unit, target));
  generator::ResetConditionListing();
  const std::uint32_t word0 = generator::PlaceUnit(unit, target);
  const bool ask = e.fixCodeForPlacements == kAskFixCode;
  if ((e.fixCodeForPlacements & kFixBits) != 0) FixChain(unit, e.fixCodeForPlacements);
  ListBrokenConditions(unit, word0);
  if (ask) AskHowToFix(unit);
  return true;
}

}  // namespace

// A move changing the format put its chain back as the undo snapshot of
// its start had it; false when the editor had to close.
bool PutBackFormatChangeMove() {
  EditorState& e = Editor();
  if (!FormatChangeFlag() || (e.optionWord & kFormatUndoTaken) == 0) return true;
  if (model::RestoreUndoSnapshot(0) < 0) return true;
  if (RebuildEditorTimetable() == 0) return false;
  ScrollViewToCell(e.cursorDay, e.cursorPeriod);
  return true;
}

void WritePlacementsBack() {
  ForgetPossibilities();
  runs::FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
  if (FormatChangeFlag() && Editor().movedUnit != 0) {
    RejoinMovedUnit();
    model::NumberUnitClusters();
  }
  model::LoadWorkingTimetable();
  model::RecountTeacherGroupOccupancy();
  model::CheckGroupRoomOccupancy();
}

void CompleteUnitMove(int confirmed) {
  EditorState& e = Editor();
  model::SetEditorFlag();
  if (confirmed == 1) {
    int unit = e.movedUnit;
    const int start = MovedChainStartPeriod(unit, e.cursorPeriod, e.cursorDay);
    if (start < 0) {
      services::ShowErrorById(kStrChainDoesNotFit);
      EndUnitMove(true);
      return;
    }
    const int target = e.cursorDay * model::PeriodsPerDay() + start;
    const int old = model::UnitCellInWorkingTimetable(unit);
    if (PlaceChain(unit, target, old)) {
      WritePlacementsBack();
      EndUnitMove(true);
      return;
    }
    if (!PutBackFormatChangeMove()) return;
    if (old != model::kNoCell) ScrollViewToCell(old / model::PeriodsPerDay(), old % model::PeriodsPerDay());
  } else if (!PutBackFormatChangeMove()) {
    return;
  }
  EndUnitMove(confirmed == 1);
}

}  // namespace views
