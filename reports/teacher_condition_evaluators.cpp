/*
 * Judges the present week of one teacher from the timetable row, the teacher record and the
 * parameter block; each measure stands alone and reads the model as it is when called.
 */
#include "reports/teacher_condition_evaluators.h"

#include "generator/generator.h"
#include "generator/teacher_day_conditions.h"
#include "model/model.h"

namespace reports {
namespace {

constexpr int kSetPairBytes[] = {192, 193};
constexpr int kClassesCountWord = 38;  // ParameterBlock word 19: bit h + 1, shift h counts every class

bool HasClassInCellSet(int teacher, int set) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    if (row[cell] > 0 && (model::Parameters()[model::kCellBytes1Offset + cell] >> set & 1)) return true;
  }
  return false;
}

}  // namespace

int CountNonSimultaneousSetPairs(int teacher) {
  int result = 0;
  for (const int byte : kSetPairBytes) {
    const int pair = model::TeacherRecord(teacher)[byte];
    // Two set numbers of three bits share the byte: 26 gives a = 2 and b = 3. Equal numbers, such
    // as those of byte 0, define no pair.
    const int a = pair & 7;
    const int b = pair >> 3 & 7;
    if (a == b) continue;
    result |= kSetPairDefined;
    // With two bytes the count stays at 2 or less, so it never runs into the flag in bit 7.
    if (HasClassInCellSet(teacher, a) && HasClassInCellSet(teacher, b)) ++result;
  }
  return result;
}

int MinHalfDayClassesShortfall(int teacher, int half) {
  if (model::DayTables().dayHalfCount != 2) return 0;
  const bool all = (model::ParameterWord(kClassesCountWord) & (1 << (half + 1))) != 0;
  return generator::ToleratedAmount(model::TeacherShiftShortfall(teacher, half), generator::TeacherUnplacedClasses(teacher, all));
}

}  // namespace reports
