#pragma once
// The start of every engine benchmark: the window layer offscreen with the
// test driver, the engine's services, and the fixture's large school.
#include <cstdio>
#include <cstdlib>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/fixtures/school_builder.h"

namespace bench {

// The large school in the model; its number of units.
inline int StartWithLargeSchool(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  generator::RegisterEngineServices();
  return fixtures::BuildSchool(fixtures::LargeSchool());
}

// The same with the generator tables built as a placing run builds them;
// -1 (said on the error output) when the build fails.
inline int StartWithLargeSchoolTables(int argc, char** argv) {
  const int units = StartWithLargeSchool(argc, argv);
  if (model::BuildPlacementTables(2, 0x20) != 0) {
    std::fprintf(stderr, "the generator build failed\n");
    return -1;
  }
  return units;
}

// The teacher with the most classes placed in the working timetable.
inline int BusiestTeacher() {
  int busiest = 1;
  int most = -1;
  const int cells = model::CellsPerWeek();
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, t);
    int classes = 0;
    for (int c = 0; c < cells; ++c) classes += row[c] > 0 ? 1 : 0;
    if (classes > most) {
      most = classes;
      busiest = t;
    }
  }
  return busiest;
}

}  // namespace bench
