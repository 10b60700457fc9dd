// The automatic assignment of subjects per teacher and group over the
// fixture's large school with every teacher chosen: the teachers are first taken
// off every other entry of the blocks (their classes become pending), then
// one timed run gives them back pass after pass.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/fields/occurrence_index.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "reports/reports.h"
#include "services/random.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Takes the teachers off every other block entry that has one; how many.
int FreeEveryOtherEntry() {
  std::vector<reports::ProGruEntry> taught;
  std::vector<int> teachers;
  for (int block = 1; model::IsValidBlock(block) != 0; ++block) {
    int number = 1;
    for (model::ConstWords e = model::EntriesOfUnitOrBlock(block, model::kBlockTable); model::WordAt(e, 0) != model::kEndWord;
         e = model::NextEntry(e), ++number) {
      if (model::EntryTeacher(e) == 0 || number % 2 == 0) continue;
      taught.push_back({model::EntrySubject(e), block, number});
      teachers.push_back(model::EntryTeacher(e));
    }
  }
  int freed = 0;
  for (std::size_t i = 0; i < taught.size(); ++i) freed += reports::ToggleProGruEntry(teachers[i], 0, taught[i]);
  return freed;
}

void ShowEveryTeacherAndGroup() {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.rowKeys.clear();
  g.columnKeys.clear();
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) g.rowKeys.push_back(static_cast<std::int16_t>(t));
  for (int group = 0; group < model::ElementCountOfKind(model::kGroups); ++group) g.columnKeys.push_back(static_cast<std::int16_t>(group));
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  // The secondary schools' blocks do not pass the block check of the class
  // lists; the large school's do once its support subjects have a lesson.
  const int units = fixtures::BuildSchool(fixtures::LargeSchool());
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    if (model::SumSubjectFormat(s) == 0) model::SetSubjectFormat(model::SubjectRecord(s), 0, 1);
  }
  if (model::BuildTeacherClassLists() != 1 || model::BuildSubjectTeacherIndex(0) == nullptr ||
      model::BuildElementOccurrenceIndex(model::kGroups, model::kBlockTable) < 0) {
    std::fprintf(stderr, "the teacher class lists could not be built\n");
    return 1;
  }
  const int freed = FreeEveryOtherEntry();
  ShowEveryTeacherAndGroup();
  reports::AllocateProGruTables();
  reports::RecomputeAllProGruCells();
  services::SeedRandomWith(1);
  const std::vector<std::uint8_t> chosen(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 1);
  reports::ProGruAutoResult result;
  const std::vector<double> ms = bench::TimeRounds(1, [&] { result = reports::RunProGruAutoPasses(chosen, [](int) { return false; }); });
  std::printf("large school: %d units, %d teachers x %d groups, %d entries freed\n", units,
              static_cast<int>(reports::CurrentReportGrid().rowKeys.size()), static_cast<int>(reports::CurrentReportGrid().columnKeys.size()), freed);
  std::printf("%d passes, assigned %d\n", result.passes, result.assigned);
  bench::PrintMedian("automatic assignment", ms);
  reports::FreeProGruTables();
  reports::FreeReportGridTables();
  model::FreeElementOccurrenceIndex();
  platform::ShutdownApplication();
  return 0;
}
