#pragma once
// The start of every engine benchmark: the window layer offscreen with the
// test driver, the engine's services, and the fixture's large school.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/fixtures/school_builder.h"

namespace bench {

// The window layer and the engine's services, without a school.
inline void StartEngine(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  generator::RegisterEngineServices();
}

// The large school in the model; its number of units.
inline int StartWithLargeSchool(int argc, char** argv) {
  StartEngine(argc, argv);
  return fixtures::BuildSchool(fixtures::LargeSchool());
}

constexpr int kRunBuild = 0x20;
constexpr int kEditorBuild = 0x81;

// The same with the generator tables built as a placing run (or, with
// kEditorBuild, the editor) builds them; -1 (said on the error output) when
// the build fails.
inline int StartWithLargeSchoolTables(int argc, char** argv, int buildFlags = kRunBuild) {
  const int units = StartWithLargeSchool(argc, argv);
  if (model::BuildPlacementTables(2, buildFlags) != 0) {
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

// Places every unit at the first cell the evaluation finds free; the number
// of units placed.
inline int PlaceGreedily(int units) {
  const int cells = model::Working().cellsPerWeek;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  int placed = 0;
  for (int u = 1; u <= units; ++u) {
    if (model::Working().base.unitCellTable[static_cast<std::size_t>(u)] != model::kNoCell) continue;
    const int cell = generator::EvaluatePossibleSlots(u, codes.data(), model::kNoCell, 0, cells, 0, 0, nullptr);
    if (cell >= cells) continue;
    if ((generator::PlaceUnit(u, cell) & 0xFF) != 0) {
      int unit = u;
      generator::RemoveUnit(unit);
      continue;
    }
    ++placed;
  }
  return placed;
}

}  // namespace bench
