// The preview of a unit's move as the editor asks for it while the user
// drags a unit, on the large school with its units placed greedily: the
// median time of one preview over random units and cells (a drag asks for
// one per cell the pointer enters, so it must stay well below a frame).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/working/generator_tables.h"
#include "services/random.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kStepSnapshot = 3;
constexpr int kPreviews = 400;

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv, bench::kEditorBuild);
  if (units < 0) return 1;
  const int cells = model::Working().cellsPerWeek;
  const int placed = bench::PlaceGreedily(units);
  generator::SaveTimetableSnapshot(kStepSnapshot);
  model::CurrentRunOptions().editorFlag = true;
  generator::PreviewSettings& s = generator::Preview().settings;
  s.options = generator::kPreviewListConditions | generator::kPreviewCountTeachers;
  s.columns = 80;
  s.windowWidth = 1200;
  s.charWidth = 8;
  s.lineHeight = 16;
  services::SeedRandomWith(11);
  std::vector<double> times;
  long listed = 0;
  for (int i = 0; i < kPreviews; ++i) {
    const int unit = services::RandomBelow(units) + 1;
    const int cell = services::RandomBelow(cells);
    const auto start = std::chrono::steady_clock::now();
    generator::PreviewUnitMove(unit, cell);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    listed += generator::Preview().count;
  }
  std::printf("large school: %d units, %d placed greedily\n", units, placed);
  std::printf("move preview: median %.1f us, slowest %.1f us over %d previews (%.1f entries listed on average)\n",
              bench::Median(times), *std::max_element(times.begin(), times.end()), kPreviews,
              static_cast<double>(listed) / kPreviews);
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  platform::ShutdownApplication();
  return 0;
}
