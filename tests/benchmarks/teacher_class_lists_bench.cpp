// Time of a rebuild of the teacher class lists and the subject-teacher
// index on the fixture's large school: what every command that reads them
// pays before it starts.
#include <cstdio>
#include <cstdlib>

#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "platform/testing/message_boxes.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

// Builds the large school without a visible display, counts its block entries and makes one
// untimed build of the class lists to check that the school is accepted. Only then are fifty
// rebuilds of the lists and the index timed. The exit code is 0 only if every build succeeded.
int main(int argc, char** argv) {
  // The final 0 keeps a platform already set in the environment; the variable has to be in place
  // before InitApplication starts Qt.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  int entries = 0;
  for (int b = 1; b <= model::BlockCount(); ++b) entries += model::CountBlockEntries(b);
  std::printf("large school: %d blocks, %d entries, %d teachers\n", model::BlockCount(), entries,
              model::ElementCountOfKind(model::kTeachers));
  if (model::BuildTeacherClassLists() != 1) {
    for (const auto& box : platform::driver::ShownMessageBoxes()) std::fprintf(stderr, "%s\n", box.text.c_str());
    return 1;
  }
  bool built = true;
  const auto ms = bench::TimeRounds(50, [&built] {
    // The lists are built before the index. After a failure the && skips both builds in the
    // remaining rounds, so the median means something only when the program returns 0.
    built = built && model::BuildTeacherClassLists() == 1 && model::BuildSubjectTeacherIndex(0) != nullptr;
  });
  bench::PrintMedian("BuildTeacherClassLists + BuildSubjectTeacherIndex", ms);
  std::printf("longest teacher list %d pairs, longest subject list %d\n", model::ClassTeachers().longestTeacherList,
              model::ClassTeachers().longestSubjectList);
  model::ReleaseClassTeacherTables(0);
  std::fflush(stdout);
  platform::ShutdownApplication();
  return built ? 0 : 1;
}
