#include "generator/kept_teacher_gaps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/record_layout.h"
#include "generator/teacher_day_gaps.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kLimitedCountBytes = 16;  // per teacher
constexpr int kBandDayCountBytes = 32;  // per teacher

struct KeptGaps {
  bool kept = false;
  int gaps = 0;
  std::vector<std::uint8_t> key;  // what the count read, as it stood
};

struct GapMemory {
  std::vector<std::uint8_t> week;  // the parameters and day tables of the counts kept
  std::vector<KeptGaps> teachers;
  std::vector<int> gaps;
};

GapMemory& Memory() {
  static GapMemory memory;
  return memory;
}

void AppendRaw(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), p, p + size);
}

template <typename T>
void AppendValue(std::vector<std::uint8_t>& out, const T& value) {
  AppendRaw(out, &value, sizeof value);
}

// The slice [from, from + size) of a table, zeros past its end.
void AppendSlice(std::vector<std::uint8_t>& out, const model::ByteTable& table, std::size_t from, std::size_t size) {
  for (std::size_t i = from; i < from + size; ++i) out.push_back(i < table.size() ? table[i] : 0);
}

// What a count reads that is the same for every teacher.
void ReadWeek(std::vector<std::uint8_t>& out) {
  out.clear();
  AppendRaw(out, model::Parameters(), model::kParameterBlockSize);
  const model::DerivedDayTables& d = model::DayTables();
  AppendValue(out, d.dayHalfCount);
  AppendValue(out, d.dayHalfRanges);
  AppendValue(out, model::Working().cellsPerWeek);
  AppendValue(out, model::ElementCountOfKind(model::kTeachers));
}

// What the count of the teacher reads of it.
void ReadTeacher(int teacher, std::vector<std::uint8_t>& out) {
  const model::BaseTables& b = model::Working().base;
  const std::size_t t = static_cast<std::size_t>(teacher);
  out.clear();
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  AppendRaw(out, row, static_cast<std::size_t>(model::Working().cellsPerWeek) * sizeof(std::int16_t));
  AppendSlice(out, b.teacherClassGapLimit, t, 1);
  AppendSlice(out, b.teacherConditionTable[1], t, 1);
  AppendSlice(out, b.teacherLimitedCounts, kLimitedCountBytes * t, kLimitedCountBytes);
  AppendSlice(out, b.teacherBandDayCounts, kBandDayCountBytes * t, kBandDayCountBytes);
  AppendValue(out, model::TeacherRecord(teacher)[kPartialAlwaysByte]);
  AppendValue(out, model::GetTeacherGapModeMasked(teacher));
  AppendValue(out, model::HasTeacherTwoShiftsFlag(teacher));
}

}  // namespace

const std::vector<int>& GapsOfEveryTeacher() {
  GapMemory& m = Memory();
  static std::vector<std::uint8_t> now;
  ReadWeek(now);
  const int teachers = std::max(model::ElementCountOfKind(model::kTeachers), 0);
  if (now != m.week || m.teachers.size() != static_cast<std::size_t>(teachers)) {
    m.week.swap(now);
    m.teachers.assign(static_cast<std::size_t>(teachers), KeptGaps{});
    m.gaps.assign(static_cast<std::size_t>(teachers), 0);
  }
  std::array<std::uint8_t, model::kMaxDays> days{};
  for (int t = 1; t < teachers; ++t) {
    KeptGaps& kept = m.teachers[static_cast<std::size_t>(t)];
    ReadTeacher(t, now);
    if (!kept.kept || kept.key != now || t == teachers - 1) {
      kept.gaps = CountTeacherDayGaps(t, days.data(), model::HasTeacherTwoShiftsFlag(t), nullptr, nullptr);
      kept.kept = true;
      kept.key.swap(now);
    }
    m.gaps[static_cast<std::size_t>(t)] = kept.gaps;
  }
  return m.gaps;
}

}  // namespace generator
