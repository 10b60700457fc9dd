// Times the rebuild of the substitutions list on the fixture's large school
// (60 groups, 120 teachers, about 4,000 units placed greedily) with 5,000
// absences spread over 100 school days, under a date criterion joined by
// "y" to "Sustit. vacías" (code 15): every record is tested against the
// date, and the records of that date against the classes still to cover.
// Prints the records listed and the median of the runs.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/model.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/substitution_fixture.h"

namespace {

constexpr int kRecords = 5000;
constexpr int kSchoolDays = 100;
constexpr int kRounds = 15;
constexpr int kEmptyNeedCode = 15;

// The school days from Monday 2 September 2024 on, weekends left out.
std::vector<std::uint32_t> SchoolDays() {
  std::vector<std::uint32_t> days;
  int day = 2;
  int month = 9;
  int year = 2024;
  while (static_cast<int>(days.size()) < kSchoolDays) {
    const std::uint32_t date = fixtures::PackedDate(year, month, day);
    if (model::WeekdayOfDate(date) < 5) days.push_back(date);
    model::StepDate(day, month, year, 1);
  }
  return days;
}

// Absences of every teacher in turn, the even periods covered by the next
// teacher and the odd ones left empty.
void AddAbsences(const std::vector<std::uint32_t>& days) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int i = 0; i < kRecords; ++i) {
    const int absent = 1 + i % (teachers - 1);
    std::vector<int> words;
    for (int p = 0; p < model::PeriodsPerDay(); ++p) words.push_back(p % 2 == 0 ? 1 + (absent % (teachers - 1)) : 0);
    fixtures::AddAbsence(days[static_cast<std::size_t>(i % kSchoolDays)], absent, words);
  }
}

void AddCriterion(std::uint8_t* state, int slot, int code, std::int32_t value) {
  state[model::kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(code);
  model::SetCriterionValue(state, slot, value);
  state[model::kCriterionJoinersOffset + slot] = model::kJoinAnd;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  const int placed = bench::PlaceGreedily(units);
  fixtures::ClearSubstitutions();
  const std::vector<std::uint32_t> days = SchoolDays();
  AddAbsences(days);
  substitutions::TakeParkedSelectionState();
  std::uint8_t* state = substitutions::SubstitutionList().active.data();
  AddCriterion(state, 0, substitutions::kSelectDate, static_cast<std::int32_t>(model::DateWithoutWeekday(days[7])));
  AddCriterion(state, 1, kEmptyNeedCode, 1);
  const std::vector<double> ms = bench::TimeRounds(kRounds, [] { substitutions::RebuildSubstitutionSelection(); });
  std::printf("large school: %d units, %d placed greedily; %d records, %d listed\n", units, placed,
              model::SubstitutionCount(), substitutions::SubstitutionListLength());
  bench::PrintMedian("list rebuild", ms);
  substitutions::FreeSubstitutionList();
  platform::ShutdownApplication();
  return 0;
}
