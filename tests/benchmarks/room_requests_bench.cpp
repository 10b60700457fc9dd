// "Asignar aulas por profesores..." over the large school: every placed
// class loses its room, each teacher asks for the room of his first such
// class, and the requests are sorted and served with the balance option.
// The time of the whole assignment; the goal is under 2 s (release build).
#include <chrono>
#include <cstdio>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/reports.h"
#include "tests/benchmarks/large_school.h"

namespace {

constexpr double kGoalSeconds = 2.0;

// Takes the rooms of the placed classes away; one request per teacher, for
// the room his first class had.
std::vector<reports::RoomRequest> ClearRoomsAndRequestThem() {
  std::vector<reports::RoomRequest> requests;
  std::vector<char> asked(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 0);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!model::IsPlacedHeader(model::GetUnitPlacementWord(unit))) continue;
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      if (e.room == 0) return;
      if (e.teacher > 0 && asked[static_cast<std::size_t>(e.teacher)] == 0 && model::IsUnusableRoom(e.room) == 0) {
        asked[static_cast<std::size_t>(e.teacher)] = 1;
        requests.push_back({e.subject, e.teacher, 0, e.room});
      }
      auto* words = const_cast<model::Words>(entry);
      model::SetWordAt(words, 0, model::WordAt(words, 0) & 0xFF00);
    });
  }
  return requests;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  const std::vector<reports::RoomRequest> requests = ClearRoomsAndRequestThem();
  std::printf("large school: %d units, %zu requests\n", units, requests.size());
  const auto start = std::chrono::steady_clock::now();
  if (model::BuildPlacementTables(1, 0) != 0) {
    std::fprintf(stderr, "the working timetable could not be built\n");
    return 1;
  }
  reports::RoomRequests() = requests;
  const int flags = reports::kRequestsAcceptBest | reports::kRequestsBalance;
  const bool ended = reports::SortRoomRequests(flags) && reports::AssignRequestedRooms(flags) == 0;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  int given = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { given += e.room != 0 ? 1 : 0; });
  }
  std::printf("assignment by teacher: %.3f s (%s), %d classes with a room, %s\n", seconds,
              seconds < kGoalSeconds ? "under 2 s" : "OVER 2 s", given, ended ? "ran to the end" : "stopped");
  platform::ShutdownApplication();
  return seconds < kGoalSeconds && ended ? 0 : 2;
}
