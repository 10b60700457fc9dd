// Time of the automatic room assignment ("Asignación clases a un aula") on
// the large school with every ordinary room shown as a room row and every
// placed class still without a room: the rows and matrices are built as the
// window builds them, then the matching runs. Prints the median of 5 runs,
// the rows, room rows and classes given a room.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/model.h"
#include "platform/application.h"
#include "services/program_preferences.h"
#include "services/random.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"

namespace {

constexpr int kRounds = 5;

// Every entry of every unit loses its room.
void ClearRooms() {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    model::Words entry = model::UnitEntryListAt(unit) + model::kWordBytes;
    for (int i = 0; i < model::CountUnitEntries(unit); ++i, entry = model::NextEntry(entry)) {
      model::SetWordAt(entry, 0, model::WordAt(entry, 0) & 0xFF00);
    }
  }
}

void BuildRows() {
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  model::BuildPlacementTables(2, 0x81);
  std::fill(model::ElementMarkArray(), model::ElementMarkArray() + model::kElementMarkArraySize, 3);
  views::RoomAssignment() = views::RoomAssignmentState{};
  views::RoomAssignment().rows.resize(1);
  views::BuildRoomRows();
  views::AddClassRows(model::kRooms, false);
  views::FillRoomAssignmentMatrices();
}

int ClassesWithRoom() {
  const views::RoomAssignmentState& s = views::RoomAssignment();
  int n = 0;
  for (int row = 1; row <= s.rowCount; ++row) n += s.rows[static_cast<std::size_t>(row)].room != 0 ? 1 : 0;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  services::pref::SetByte(views::kPrefRoomView, views::kOneClassPerRoom);
  services::SeedRandomWith(1);
  ClearRooms();
  int placed = 0;
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    ClearRooms();
    BuildRows();
    times.push_back(bench::TimeRounds(1, [] { views::AssignRoomsAutomatically(); })[0]);
    placed = ClassesWithRoom();
  }
  const double ms = bench::Median(times);
  const views::RoomAssignmentState& s = views::RoomAssignment();
  std::printf("large school: %d units, %d class rows, %d room rows\n", units, s.rowCount, s.roomRowCount);
  std::printf("automatic assignment: %.1f ms, %d classes given a room\n", ms, placed);
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
