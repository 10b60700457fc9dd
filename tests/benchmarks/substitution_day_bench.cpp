// Times "Asignar profesores sustituciones día..." on the fixture's large
// school (60 groups, 120 teachers, about 4,000 units placed greedily): the
// twenty teachers with the most Monday classes are absent on one Monday;
// every subject they do not teach that day is a substitute subject, and at
// each period every group they do not teach then is away on an excursion,
// so that every other teacher with a class at a period is a candidate there.
// Prints the needs, the candidates per period and the median of the runs.
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "substitutions/automatic_choice.h"
#include "substitutions/substitution_list.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/substitution_fixture.h"

namespace {

constexpr int kAbsentTeachers = 20;
constexpr int kRounds = 15;
constexpr int kMonday = 0;

int MondayClasses(int teacher) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  int classes = 0;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) classes += row[kMonday * model::PeriodsPerDay() + p] > 0 ? 1 : 0;
  return classes;
}

// The groups of the absent teachers' classes at a Monday period.
std::set<int> AbsentGroupsAt(const std::vector<int>& absent, int period) {
  std::set<int> groups;
  for (int t : absent) {
    const int unit = model::GetElementTimetableRow(model::kTeachers, t)[kMonday * model::PeriodsPerDay() + period];
    if (unit <= 0) continue;
    const model::ConstWords list = model::UnitEntryListAt(unit);
    for (model::ConstWords e = list + model::kWordBytes; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
      for (model::ConstWords g = model::EntryGroups(e); model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
        groups.insert(model::WordAt(g, 0));
      }
    }
  }
  return groups;
}

// Every other group away at each period.
void SendOtherGroupsAway(const std::vector<int>& absent, std::uint32_t date) {
  std::vector<std::set<int>> present;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) present.push_back(AbsentGroupsAt(absent, p));
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    std::vector<int> away;
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (present[static_cast<std::size_t>(p)].count(g) == 0) away.push_back(p);
    }
    fixtures::AddExcursion(date, g, away);
  }
}

std::vector<int> BusiestOnMonday() {
  std::vector<int> teachers;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) teachers.push_back(t);
  std::stable_sort(teachers.begin(), teachers.end(), [](int a, int b) { return MondayClasses(a) > MondayClasses(b); });
  teachers.resize(kAbsentTeachers);
  return teachers;
}

// Every subject the absent teachers do not teach on Monday, with orders
// spread over 0..39.
void ListOtherSubjects(const std::vector<int>& absent) {
  std::set<int> taught;
  for (int t : absent) {
    const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, t);
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      const int unit = row[kMonday * model::PeriodsPerDay() + p];
      if (unit <= 0) continue;
      const model::ConstWords list = model::UnitEntryListAt(unit);
      for (model::ConstWords e = list + model::kWordBytes; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
        if (model::EntryTeacher(e) == t) taught.insert(model::EntrySubject(e));
      }
    }
  }
  std::vector<std::pair<int, int>> pairs;
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    if (taught.count(s) == 0) pairs.emplace_back(s, s % 40);
  }
  pairs.emplace_back(model::kExcursionSubject, 5);
  fixtures::SetSubstituteSubjects(pairs);
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  const int placed = bench::PlaceGreedily(units);
  fixtures::ClearSubstitutions();
  const std::uint32_t monday = fixtures::PackedDate(2024, 11, 11);
  const std::vector<int> absent = BusiestOnMonday();
  for (int t : absent) fixtures::AddAbsence(monday, t);
  SendOtherGroupsAway(absent, monday);
  ListOtherSubjects(absent);
  std::uint8_t* options = model::SubstitutionHeaderBytes() + model::kSubstitutionOptionsOffset;
  const std::uint8_t orders[6] = {0, 1, 2, 3, 4, 5};
  std::copy(orders, orders + 6, options);
  substitutions::TakeParkedSelectionState();
  substitutions::RebuildSubstitutionSelection();
  std::printf("large school: %d units, %d placed greedily, %d teachers, %d absent on Monday\n", units, placed,
              model::ElementCountOfKind(model::kTeachers) - 1, kAbsentTeachers);
  int needs = 0;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    const int available = substitutions::CountAvailableSubstitutes(monday, p);
    const int needed = substitutions::CountNeededSubstitutions(monday, p);
    needs += needed;
    std::printf("period %d: %d needs, %d candidates\n", p + 1, needed, available);
  }
  int assigned = 0;
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&] {
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    substitutions::AssignDaySubstitutes(1);
  });
  for (int r = 1; r <= kAbsentTeachers; ++r) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) assigned += model::PeriodWord(model::GetSubstitutionRecord(r), p) != 0;
  }
  std::printf("%d needs, %d covered; day assignment median %.1f ms over %d runs (min %.1f, max %.1f)\n", needs, assigned,
              bench::Median(ms), kRounds, *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
  std::fflush(stdout);
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  platform::ShutdownApplication();
  return 0;
}
