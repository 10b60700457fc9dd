// Times of merging and deleting elements on the fixture's large school:
// ReplaceElementReferences of one teacher into another and DeleteElement of
// a room that nothing uses. Each round starts from a freshly built school
// (not timed). Prints one line per operation with the median of its rounds.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/model.h"
#include "model/records/element_deletion.h"
#include "model/records/element_replacement.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kRounds = 15;

// The first room from 1 that nothing uses; -1 when every room is used.
int UnusedRoom() {
  for (int room = 1; room < model::ElementCountOfKind(model::kRooms); ++room) {
    if (model::RenumberElementReferences(model::kRooms, room, 0) == 0) return room;
  }
  return -1;
}

template <typename Prepare, typename Work>
void Time(const char* what, Prepare prepare, Work work) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    fixtures::BuildSchool(fixtures::LargeSchool());
    const int argument = prepare();
    times.push_back(bench::TimeRounds(1, [&] { work(argument); })[0]);
  }
  std::printf("%-52s median %8.3f ms  (%d rounds)\n", what, bench::Median(times), kRounds);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  std::printf("large school: %d units, %d rooms, %d teachers\n", model::UnitCount(),
              model::ElementCountOfKind(model::kRooms), model::ElementCountOfKind(model::kTeachers));
  Time("ReplaceElementReferences (teacher 1 into teacher 2)", [] { return 1; },
       [](int teacher) { model::ReplaceElementReferences(model::kTeachers, teacher, teacher + 1); });
  Time("DeleteElement (an unused room, else the added last one)", [] {
    const int room = UnusedRoom();
    return room >= 0 ? room : fixtures::AddElement(model::kRooms, "NUE", "Aula nueva");
  }, [](int room) {
    if (model::DeleteElement(model::kRooms, room) != 1) std::printf("room %d was not deleted\n", room);
  });
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
