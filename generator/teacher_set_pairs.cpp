/*
 * Checks a teacher's two set pairs against the whole week's classes, packing count and flag into
 * one int.
 */
#include "generator/teacher_set_pairs.h"

#include "generator/ring_free_cells.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kSetPairBytes[] = {192, 193};
constexpr int kWholeWeek = -1;

}  // namespace

int CountNonSimultaneousSetPairs(int teacher) {
  int result = 0;
  for (const int byte : kSetPairBytes) {
    const int pair = model::TeacherRecord(teacher)[byte];
    const int a = pair & 7;
    // Shift binds before mask: byte 17 gives a = 1, b = 2.
    const int b = pair >> 3 & 7;
    if (a == b) continue;
    result |= kSetPairDefined;
    // At most two increments, so the count never reaches bit 7; both pairs broken give 0x82.
    if (TeachesInCellType(teacher, a, kWholeWeek) && TeachesInCellType(teacher, b, kWholeWeek)) ++result;
  }
  return result;
}

}  // namespace generator
