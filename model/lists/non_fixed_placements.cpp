#include "model/lists/non_fixed_placements.h"

#include "model/lists/entry_lists.h"
#include "model/lists/unit_relations.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kStrClearNonFixed = 65;
constexpr int kStrAreYouSure = 3;
constexpr int kKeptHeaderBits = 0xF800;

bool IsPlacedWithoutFixCode(int unit) {
  return IsValidUnit(unit) && IsPlacedHeader(WordAt(UnitEntryListAt(unit), 0)) && GetUnitFixCode(unit) == 0;
}

int CountNonFixed() {
  int count = 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) count += IsPlacedWithoutFixCode(unit) ? 1 : 0;
  return count;
}

int ClearAll() {
  int cleared = 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (!IsPlacedWithoutFixCode(unit)) continue;
    const Words header = UnitEntryListAt(unit);
    SetWordAt(header, 0, (WordAt(header, 0) & kKeptHeaderBits) | kNotPlaced);
    ++cleared;
  }
  if (cleared > 0) MarkDataModified();
  return cleared;
}

}  // namespace

int ClearNonFixedPlacements(int mode) {
  const int count = CountNonFixed();
  if (mode == kCountNonFixed) return count;
  if (mode == kClearWithoutAsking) return ClearAll();
  if (count == 0) return 0;
  const int answer = services::AskYesNoCancelById(
      kStrClearNonFixed, services::kStyleYesNoCancel | services::kStyleQuestion | services::kStyleSecondDefault);
  if (answer != platform::kAnswerYes) return answer;
  const int sure = services::AskYesNoById(
      kStrAreYouSure, services::kStyleYesNo | services::kStyleExclamation | services::kStyleSecondDefault);
  if (sure != platform::kAnswerYes) return sure;
  ClearAll();
  return platform::kAnswerYes;
}

}  // namespace model
