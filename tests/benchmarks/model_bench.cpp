// Times of the model's whole-data operations on a large school built in
// code: 4,000 units, 1,000 blocks, 1,000 subjects, 254 groups, 200 rooms and
// 500 teachers. Prints one line per operation.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/application.h"
#include "services/byte_fields.h"

namespace {

constexpr int kSubjects = 1000;
constexpr int kGroups = 254;
constexpr int kRooms = 200;
constexpr int kTeachers = 500;
constexpr int kUnits = 4000;
constexpr int kBlocks = 1000;

void AddRecords(int kind, int count) {
  const int size = model::RecordSize(kind);
  const int first = model::ElementCount(kind);
  model::GrowTable(kind, size * (first + count), 0);
  for (int i = first; i < first + count; ++i) {
    std::uint8_t* r = model::TableData(kind) + i * size;
    std::memset(r, 0, size);
    std::memset(r, ' ', model::kCodeOffset + model::kCodeLength);
    r[0] = static_cast<std::uint8_t>("AGLP"[kind]);
    for (int d = 0, v = i; d < 4; ++d, v /= 10) r[4 - d] = static_cast<std::uint8_t>('0' + v % 10);
    r[model::kLevelByteOffset] = model::kNoLevel;
    if (kind == 0) r[148] = 0x11;  // two lessons of one period
    if (kind == 3) std::memcpy(r + model::kTeacherConditionsOffset, model::kDefaultTeacherConditions, 111);
    model::SetOrderSlot(kind, r, i);
  }
  model::SetElementCount(kind, first + count);
}

// One list record: header word, then two entries of two groups each.
void AppendRecord(std::vector<int>& words, int header, int n) {
  words.push_back(header);
  for (int e = 0; e < 2; ++e) {
    words.push_back(1 + (n + e) % (kRooms - 1));
    words.push_back((n * 2 + e) % kSubjects);
    words.push_back(1 + (n + 7 * e) % (kTeachers - 1));
    words.push_back((n + e) % kGroups);
    words.push_back((n + e + 1) % kGroups);
    words.push_back(0xFFFF);
  }
  words.push_back(0xFFFF);
}

void WriteWords(int slot, const std::vector<int>& words) {
  std::uint8_t* at = model::GrowTable(slot, static_cast<int>(2 * words.size()), 0);
  for (int w : words) {
    services::WriteU16(at, w);
    at += 2;
  }
}

void BuildLargeSchool() {
  model::SetParameterWord(model::kDaysOffset, 5);
  model::SetParameterWord(model::kPeriodsOffset, 8);
  model::SetParameterWord(model::kFirstAfternoonOffset, 9);
  for (int p = 0; p < model::kMaxPeriods; ++p) {
    for (int i = 0; i < model::kNonSimultaneousRow; ++i) model::SetNonSimultaneousEntry(p, i, -1);
  }
  model::ResetDataModel(1);
  AddRecords(0, kSubjects);
  AddRecords(1, kGroups);
  AddRecords(2, kRooms - 1);
  AddRecords(3, kTeachers - 1);
  std::vector<int> units, relations, blocks, seconds;
  for (int u = 1; u <= kUnits; ++u) {
    AppendRecord(units, u % 3 == 0 ? 0x00FE : model::MakePlacement(u % 5, u % 8), u);
    relations.insert(relations.end(), {0, u});
  }
  units.push_back(0xFFFF);
  for (int b = 1; b <= kBlocks; ++b) {
    AppendRecord(blocks, 2, b);
    seconds.push_back(0);
  }
  blocks.push_back(0xFFFF);
  WriteWords(model::kUnitTable, units);
  WriteWords(model::kUnitRelationTable, relations);
  WriteWords(model::kBlockTable, blocks);
  WriteWords(model::kBlockSecondTable, seconds);
  model::SetElementCount(model::kCountUnits, kUnits);
  model::SetElementCount(model::kCountBlocks, kBlocks);
  model::Model().generatingBlockMap.assign(2 * (kUnits + 1), 0);
  model::BuildDayTables();
  model::RebuildUnitIndex();
  model::BuildBlockOffsets();
}

template <typename Work>
void Time(const char* what, int repeats, Work work) {
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("%-40s mean %8.3f ms  median %8.3f ms  max %8.3f ms  (%d runs)\n", what, sum / repeats,
              ms[ms.size() / 2], ms.back(), repeats);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  BuildLargeSchool();
  if (!model::AllocateUndoBuffers()) return 1;
  std::printf("large school: %d units, %d blocks; undo snapshot %d bytes\n", model::UnitCount(), model::BlockCount(),
              model::UndoSnapshotSize());
  Time("TakeUndoSnapshot (new slot after an edit)", 100, [] {
    model::Model().modifiedFlags |= model::kDataEditFlags;
    model::TakeUndoSnapshot(1, -1);
  });
  Time("TakeUndoSnapshot (newest slot again)", 100, [] { model::TakeUndoSnapshot(2, -1); });
  Time("RestoreUndoSnapshot (age 3)", 20, [] { model::RestoreUndoSnapshot(3); });
  Time("UndoSnapshotSection (age 5, teachers)", 100, [] { model::UndoSnapshotSection(5, 3); });
  model::FreeUndoBuffers();
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
