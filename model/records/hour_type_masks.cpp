/*
 * Turns the type bits of an element into a mask of hour types by way of the header's letters, then
 * intersects such masks for a whole entry. An element's mask is never 0, but an entry's can be,
 * when its masks share no bit.
 */
#include "model/records/hour_type_masks.h"

#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

constexpr int kHourTypeLettersPerKind = 16;

}  // namespace

int ElementHourTypeMask(int kind, int element) {
  if (kind == kTeachers || (kind == kRooms && element == 0)) return kAllElementHourTypes;
  if (kind < 0 || kind > kTeachers || element < 0 || element >= ElementCountOfKind(kind)) return kAllElementHourTypes;
  const int types = TypeBits(ElementRecordAt(kind, element));
  const std::uint8_t* letters = Model().header.data() + kTypeLettersOffset + kHourTypeLettersPerKind * kind;
  int allowed = 0;
  for (int bit = 0; bit < kHourTypeLettersPerKind; ++bit) {
    // Types 0 and 2 with letters '2' and '5' give bits 1 and 4, mask 18. Other characters add
    // nothing.
    if ((types & (1 << bit)) != 0 && letters[bit] >= '1' && letters[bit] <= '7') allowed |= 1 << (letters[bit] - '1');
  }
  return allowed != 0 ? allowed : kAllElementHourTypes;
}

int EntryHourTypeMask(const UnpackedUnitEntry& entry) {
  int mask = ElementHourTypeMask(kRooms, entry.room) & ElementHourTypeMask(kSubjects, entry.subject);
  const int group = entry.firstGroup;
  // The range check comes first, so that only an existing group is looked up.
  if (group >= 0 && group < ElementCountOfKind(kGroups) && !IsFictitiousElement(kGroups, group)) {
    mask &= ElementHourTypeMask(kGroups, group);
  }
  return mask;
}

int PeriodHourTypes(int period) {
  return period >= 0 && period < kMaxPeriods ? Parameters()[kPeriodOptionOffset + period] : 0;
}

}  // namespace model
