/*
 * Builds timetable-type masks from the option bytes of the periods or from an element's type bits
 * matched against its kind's characters.
 */
#include "model/records/timetable_types.h"

#include "model/model.h"
#include "model/records/header_offsets.h"

namespace model {

int PeriodTimetableTypes(int period) { return Parameters()[kPeriodOptionOffset + period]; }

int TimetableTypesInUse() {
  int types = 0;
  for (int p = 0; p < PeriodsPerDay(); ++p) types |= PeriodTimetableTypes(p);
  return types;
}

bool SomePeriodWithoutTimetableType() {
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    if (PeriodTimetableTypes(p) == 0) return true;
  }
  return false;
}

int AllowedTimetableTypes(int kind, int element) {
  // The range test also keeps ElementRecordAt below from being asked for an element outside the
  // kind.
  if (kind == kTeachers || (kind == kRooms && element == 0) || element < 0 || element >= ElementCountOfKind(kind)) {
    return kAllTimetableTypes;
  }
  const int bits = TypeBits(ElementRecordAt(kind, element));
  const std::uint8_t* characters = Model().header.data() + kTypeCharactersOffset + kTypesPerKind * kind;
  int allowed = 0;
  for (int type = 0; type < kTypesPerKind; ++type) {
    const int c = characters[type];
    // Type bit 5 with character '3' adds 1 << 2, which is 4; letters add nothing.
    if ((bits >> type & 1) != 0 && c >= '1' && c <= '7') allowed |= 1 << (c - '1');
  }
  return allowed != 0 ? allowed : kAllTimetableTypes;
}

}  // namespace model
