#include "model/records/timetable_types.h"

#include "model/model.h"

namespace model {
namespace {

constexpr int kTypeCharactersOffset = 804;  // 16 per kind in the model header
constexpr int kTypesPerKind = 16;

}  // namespace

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
  if (kind == kTeachers || (kind == kRooms && element == 0) || element < 0 || element >= ElementCountOfKind(kind)) {
    return kAllTimetableTypes;
  }
  const int bits = TypeBits(ElementRecordAt(kind, element));
  const std::uint8_t* characters = Model().header.data() + kTypeCharactersOffset + kTypesPerKind * kind;
  int allowed = 0;
  for (int type = 0; type < kTypesPerKind; ++type) {
    const int c = characters[type];
    if ((bits >> type & 1) != 0 && c >= '1' && c <= '7') allowed |= 1 << (c - '1');
  }
  return allowed != 0 ? allowed : kAllTimetableTypes;
}

}  // namespace model
