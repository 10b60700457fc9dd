/*
 * Counts the units of a chain that name a teacher, capped at the teacher's daily limit. The lowest
 * naming unit carries the result and higher ones get 0, so a sum over the naming units counts the
 * chain once.
 */
#include "generator/teacher_chain_units.h"

#include <algorithm>

#include "generator/chain_walk.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kDayMaximumSlot = 3;  // the teacher condition table of the daily maximum
constexpr int kShiftMaximaByte = 164;

bool NamesTeacher(int unit, int teacher) {
  bool names = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
    names = names || u.teacher == teacher;
  });
  return names;
}

int DayLimit(int teacher) {
  const model::ByteTable& limits = model::Working().base.teacherConditionTable[kDayMaximumSlot];
  int limit = teacher >= 0 && static_cast<std::size_t>(teacher) < limits.size() ? limits[teacher] & 0x1F : 0;
  const int shifts = model::TeacherRecord(teacher)[kShiftMaximaByte];
  // The byte packs two four-bit maxima: 0x53 with a table limit of 4 gives max(4, 3, 5) = 5.
  if (model::DayTables().dayHalfCount == 2 && shifts != 0) limit = std::max({limit, shifts & 0x0F, shifts >> 4});
  return limit;
}

}  // namespace

int CappedTeacherUnitsInChain(int unit, int teacher) {
  int count = 0;
  bool lowerNamesIt = false;
  ForEachChainUnit(unit, [&](int member) {
    if (!NamesTeacher(member, teacher)) return;
    ++count;
    lowerNamesIt = lowerNamesIt || member < unit;
  });
  // This is decided after the walk, so the order in which the chain yields its members does not
  // matter.
  if (lowerNamesIt || count == 0) return 0;
  return std::min(DayLimit(teacher), count);
}

}  // namespace generator
