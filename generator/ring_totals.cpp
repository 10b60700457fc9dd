#include "generator/ring_totals.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/record_layout.h"
#include "model/model.h"
#include "services/byte_fields.h"

namespace generator {
namespace {

constexpr int kNextInRingByte = 186;

int NextInRing(int teacher) {
  const int next = services::ReadU16(model::TeacherRecord(teacher) + kNextInRingByte);
  return next > 0 && next < model::ElementCountOfKind(model::kTeachers) ? next : 0;
}

}  // namespace

RingTotals TeacherRingTotals(int teacher) {
  RingTotals totals;
  const model::BaseTables& b = Base();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  int first = teacher;
  int member = teacher;
  for (int step = 0; step < teachers && member > 0; ++step) {
    totals.fullDays += b.teacherFullHalfDays[0][member];
    totals.freeMornings += b.teacherHalfDayCounts[0][16 * member + kFreeDaysByte];
    totals.freeAfternoons += b.teacherHalfDayCounts[0][16 * member + kFreeDaysByte + 1];
    first = std::min(first, member);
    member = NextInRing(member);
    if (member == teacher) break;
    totals.ring = totals.ring || member > 0;
  }
  const std::uint8_t* record = model::TeacherRecord(first);
  totals.minFreeMornings = record[188];
  totals.minFreeAfternoons = record[189];
  totals.maxFullDays = record[190];
  return totals;
}

}  // namespace generator
