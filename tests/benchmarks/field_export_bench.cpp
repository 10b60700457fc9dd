// Time to write the classes of every unit of the large school, placed or
// not, with every field of the timetable field export as a dBASE table
// through the file layer. Prints the table's size and the median of 5 runs.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "files/files.h"
#include "interchange/field_export.h"
#include "interchange/timetable_exports.h"
#include "model/model.h"
#include "model/selection/listed_units.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "interchange/export_dialogs.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

int main(int argc, char** argv) {
  constexpr int kRounds = 5;
  const int units = bench::StartWithLargeSchool(argc, argv);
  if (units < 0 || !platform::LoadResources().empty()) return 1;
  interchange::RegisterFieldExports();
  interchange::TimetableFieldFlagSet& flags = interchange::TimetableFieldFlags();
  std::fill(flags.begin(), flags.begin() + interchange::kTimetableFields, true);
  flags[interchange::kUnplacedUnitsFlag] = true;
  model::ResetSelectionState(model::HeaderSelectionState(model::kUnitSelectionOffset).data());
  if (!model::SelectAllUnitsInParkedOrder()) return 1;
  const std::filesystem::path table = std::filesystem::temp_directory_path() / "vako_campos.dbf";
  const double median = bench::Median(bench::TimeRounds(kRounds, [&] {
    files::WriteDataFile(interchange::kFieldExportFirstKind, table.string(), files::kWriteNoBackup);
  }));
  const std::uintmax_t bytes = std::filesystem::exists(table) ? std::filesystem::file_size(table) : 0;
  std::printf("large school: %d units\n", units);
  std::printf("every field of every unit's classes as a dBASE table: %ju bytes, %.0f ms\n", bytes, median);
  std::fflush(stdout);
  std::filesystem::remove(table);
  platform::ShutdownApplication();
  return 0;
}
