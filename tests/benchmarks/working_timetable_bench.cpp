// Time to build and free the base tables of the working timetable for a
// large school: 4,000 units, 500 teachers, 250 groups with their rooms.
// Prints the median of several builds in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/working/working_timetable.h"
#include "platform/application.h"
#include "platform/testing/driver.h"

namespace {

constexpr int kDays = 5;
constexpr int kPeriods = 8;
constexpr int kSubjects = 300;
constexpr int kGroups = 250;
constexpr int kRooms = 254;
constexpr int kTeachers = 500;
constexpr int kUnits = 4000;

int AddRecord(int kind) {
  const int index = model::ElementCount(kind);
  model::GrowTable(kind, model::RecordSize(kind), 1);
  std::uint8_t* r = model::TableData(kind) + index * model::RecordSize(kind);
  std::memset(r, 0, model::RecordSize(kind));
  std::memset(r, ' ', model::kCodeOffset + model::kCodeLength);
  const std::string name = std::string(1, model::kKindLetters[kind]) + std::to_string(index);
  std::memcpy(r, name.data(), std::min<std::size_t>(name.size(), 5));
  r[model::kLevelByteOffset] = model::kNoLevel;
  if (kind == model::kTeachers) std::memcpy(r + 145, model::kDefaultTeacherConditions, 111);
  if (kind == model::kGroups) r[165] = 255;
  model::SetElementCount(kind, index + 1);
  model::SetOrderSlotAt(kind, index, index);
  return index;
}

void AppendWord(std::vector<std::uint8_t>& bytes, int word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
}

void StoreTable(int slot, const std::vector<std::uint8_t>& bytes) {
  std::uint8_t* at = model::GrowTable(slot, static_cast<int>(bytes.size()), 0);
  std::memcpy(at, bytes.data(), bytes.size());
}

// Each group has its room and about 16 units: one teacher each, a few of them
// shared with a second group, most of them placed.
void BuildLargeSchool() {
  model::SetParameterWord(model::kDaysOffset, kDays);
  model::SetParameterWord(model::kPeriodsOffset, kPeriods);
  model::SetParameterWord(model::kFirstAfternoonOffset, 6);
  for (int p = 0; p < model::kMaxPeriods; ++p) {
    for (int i = 0; i < model::kNonSimultaneousRow; ++i) model::SetNonSimultaneousEntry(p, i, -1);
  }
  model::ResetDataModel(1);
  for (int i = 0; i < kSubjects; ++i) {
    const int s = AddRecord(model::kSubjects);
    model::SetSubjectFormat(model::SubjectRecord(s), 0, 1);
  }
  for (int i = 1; i < kRooms; ++i) AddRecord(model::kRooms);
  for (int i = 1; i < kTeachers; ++i) AddRecord(model::kTeachers);
  for (int i = 0; i < kGroups; ++i) model::SetGroupRoom(model::GroupRecord(AddRecord(model::kGroups)), i + 1);
  std::mt19937 random(7);
  std::vector<std::uint8_t> units;
  std::vector<std::uint8_t> relations;
  constexpr int kCells = kDays * kPeriods;
  // Busy cells of groups, rooms and teachers: a unit is placed only where all
  // its elements are free, so the stored timetable has no clash.
  std::vector<std::vector<std::uint8_t>> busy(kGroups + kRooms + kTeachers, std::vector<std::uint8_t>(kCells, 0));
  for (int u = 1; u <= kUnits; ++u) {
    const int group = (u - 1) % kGroups;
    const int second = u % 7 == 0 ? (group + 1) % kGroups : -1;
    const int room = group + 1;
    const int teacher = 1 + static_cast<int>(random() % (kTeachers - 1));
    const int cell = static_cast<int>(random() % kCells);
    std::vector<int> rows = {group, kGroups + room, kGroups + kRooms + teacher};
    if (second >= 0) rows.push_back(second);
    bool free = u % 5 != 0;
    for (int row : rows) free = free && !busy[row][cell];
    if (free) {
      for (int row : rows) busy[row][cell] = 1;
    }
    AppendWord(units, free ? model::MakePlacement(cell / kPeriods, cell % kPeriods) : model::kNotPlaced);
    AppendWord(units, room);
    AppendWord(units, static_cast<int>(random() % kSubjects));
    AppendWord(units, teacher);
    AppendWord(units, group);
    if (second >= 0) AppendWord(units, second);
    AppendWord(units, model::kEndWord);
    AppendWord(units, model::kEndWord);
    AppendWord(relations, 0);
    AppendWord(relations, u);
  }
  AppendWord(units, model::kEndWord);
  StoreTable(model::kUnitTable, units);
  StoreTable(model::kUnitRelationTable, relations);
  model::SetElementCount(model::kCountUnits, kUnits);
  model::RebuildUnitIndex();
  model::BuildDayTables();
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  BuildLargeSchool();
  std::vector<double> times;
  for (int run = 0; run < 11; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const int result = model::BuildBaseTables(true, 0);
    const auto built = std::chrono::steady_clock::now();
    model::FreeBaseTables(true);
    if (result != 0) {
      std::printf("build failed: %d\n", result);
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::milli>(built - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("BuildBaseTables, %d units, %d teachers, %d groups: median %.2f ms (min %.2f, max %.2f)\n", kUnits,
              kTeachers, kGroups, times[times.size() / 2], times.front(), times.back());
  platform::ShutdownApplication();
  return 0;
}
