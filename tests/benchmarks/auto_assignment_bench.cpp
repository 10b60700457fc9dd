// Time of the automatic teacher assignment on the fixture's large school
// whose tutors' classes are left unassigned: the combination search of every
// block, the group measures and the swaps between groups.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/lists/teacher_assignment.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/element_texts.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "services/random.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Five rounds each build the school afresh, take the tutors' classes off their blocks and time the
// steps that hand them out again. The state is kept in the model's tables, so the order counts:
// the class lists are built before FreeTutorClasses reads them, and again inside the timed part
// because its removals have changed the entries. The open entries printed at the end are those of
// the last round.
bool IsTutor(int teacher) {
  const model::ConstRecord r = model::ElementRecordAt(model::kTeachers, teacher);
  return r[0] == 'T' && r[1] == 'U';
}

// Every class of a tutor goes back to the tutor's list without its block.
int FreeTutorClasses() {
  int freed = 0;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (!IsTutor(t)) continue;
    // The pairs are copied out first, so that no removal runs while the list is being walked.
    std::vector<std::pair<int, int>> pairs;
    for (model::ConstWords p = model::GetTeacherClassList(t); model::WordAt(p, 0) != model::kEndWord; p += 4) {
      pairs.emplace_back(model::WordAt(p, 0), model::WordAt(p, 1));
    }
    // A pair with block 0 has nothing to give back and is skipped; the others count 1 when the
    // removal succeeds.
    for (const auto& [subject, block] : pairs) freed += block != 0 && model::RemoveBlockEntryTeacher(t, subject, block);
  }
  return freed;
}

int EntriesWithoutTeacher() {
  int open = 0;
  // Blocks run from 1 up to and including BlockCount(), whereas the teachers' loop stops below its
  // count.
  for (int b = 1; b <= model::BlockCount(); ++b) {
    for (model::ConstWords e = model::EntriesOfUnitOrBlock(b, model::kBlockTable); model::WordAt(e, 0) != model::kEndWord;
         e = model::NextEntry(e)) {
      open += model::EntryTeacher(e) == 0;
    }
  }
  return open;
}

}  // namespace

int main(int argc, char** argv) {
  // The last 0 keeps a platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  std::vector<double> ms;
  int before = 0;
  int after = 0;
  for (int round = 0; round < 5; ++round) {
    fixtures::BuildSchool(fixtures::LargeSchool());
    if (model::BuildTeacherClassLists() != 1) return 1;
    FreeTutorClasses();
    before = EntriesWithoutTeacher();
    const auto start = std::chrono::steady_clock::now();
    model::BuildTeacherClassLists();
    model::PrepareBlockTeacherCheck();
    model::MarkCompleteSubjects();
    model::BuildAutoAssignTables();
    // Seeds 1 to 5 make the rounds differ from one another but repeat from one execution to the
    // next.
    services::SeedRandomWith(static_cast<std::uint32_t>(round + 1));
    // A true result is only reported; the round goes on and its time still enters the median.
    if (model::AssignBlocksTeachers({})) std::printf("round %d stopped at a block\n", round);
    model::ComputeGroupAssignStats();
    model::KeepPreviousSummaries();
    model::ImproveGroupAssignment({});
    model::SortGroupsByStats(0);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    after = EntriesWithoutTeacher();
    model::FreeAutoAssignTables(true);
  }
  std::printf("large school: %d blocks, %d groups; entries without teacher %d before, %d after\n", model::BlockCount(),
              model::ElementCountOfKind(model::kGroups), before, after);
  bench::PrintMedian("automatic teacher assignment", ms);
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
