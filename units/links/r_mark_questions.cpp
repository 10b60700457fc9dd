/*
 * Changes the R mark of a unit after a row of refusals and at most one question. The tests run
 * from an unusable unit to a split one, and the first that fails shows its message and ends the
 * call with the mark untouched.
 */
#include "units/links/r_mark_questions.h"

#include <vector>

#include "model/lists/related_unit_counts.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/class_formats.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

constexpr int kRMarkStrInvalidUnit = 381;
constexpr int kRMarkStrNotWellFormed = 274;
constexpr int kRMarkStrSplitUnit = 263;
constexpr int kRMarkStrPairsDiffer = 5356;
constexpr int kRMarkStrPairsShared = 5339;
constexpr int kRMarkPairsAllShared = 4;

}  // namespace

int IsUnitRMarked(int unit) {
  if (unit < 1 || unit > model::UnitCount()) return 0;
  return (model::WordAt(model::UnitRelationRecordAt(unit), 0) & model::kUnitMarkR) != 0 ? 1 : 0;
}

bool SetUnitRMarkAsking(int unit, int mode) {
  if (!model::IsValidUnit(unit)) return false;
  std::vector<int> chains;
  if (model::IsUnitInvalid(unit) != 0) {
    services::ShowErrorById(kRMarkStrInvalidUnit);
    return false;
  }
  if (CollectLinkedUnits(unit, chains) == kClassNotWellFormed) {
    services::ShowErrorById(kRMarkStrNotWellFormed);
    return false;
  }
  if (model::GetUnitRelationKind(unit, 0) != 0) {
    services::ShowErrorById(kRMarkStrSplitUnit);
    return false;
  }
  // A mode other than 1 or 2 clears the mark.
  const bool set = mode == 1 || (mode == 2 && IsUnitRMarked(unit) == 0);
  const bool shared = model::HasDistinctSubjectTeacherPairs(unit) == kRMarkPairsAllShared;
  // Asks only when the wish goes against the pairs: setting while they are all shared, or clearing
  // while they differ. Inverting an unmarked unit with differing pairs asks nothing.
  if (shared == set && services::AskContinueById(shared ? kRMarkStrPairsShared : kRMarkStrPairsDiffer, '\n') != platform::kAnswerYes) return false;
  SetUnitRMark(unit, set ? 1 : 0);
  return true;
}

}  // namespace units
