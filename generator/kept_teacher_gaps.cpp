/*
 * Counts the gaps of each teacher while keeping a copy of everything the count read, so that a
 * later call can reuse the number when the copy still matches. The comparison has two levels: the
 * week's bytes, whose change drops the counts of all teachers, and each teacher's row and facts,
 * whose change drops that teacher's alone. All of it lives in one static GapMemory, and the
 * reference returned points into it, so the next call overwrites what the caller sees.
 */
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

constexpr std::size_t kLimitedCountBytes = 16;  // per teacher
constexpr std::size_t kBandDayCountBytes = 32;  // per teacher

// What the count of a teacher reads of it besides its row.
struct TeacherFacts {
  // Filled by ReadFacts in a fixed order: two single bytes, 16 limited counts, 32 band day counts
  // and one record byte, 51 in all. A slice added there needs its size added here, or the write
  // runs past the array.
  std::array<std::uint8_t, 3 + kLimitedCountBytes + kBandDayCountBytes> bytes{};
  int gapMode = 0;
  int twoShifts = 0;
  bool operator==(const TeacherFacts& other) const {
    return bytes == other.bytes && gapMode == other.gapMode && twoShifts == other.twoShifts;
  }
};

struct KeptGaps {
  bool kept = false;
  int gaps = 0;
  std::vector<std::int16_t> row;  // as it stood at the count
  TeacherFacts facts;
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

template <typename T>
void AppendValue(std::vector<std::uint8_t>& out, const T& value) {
  // The raw bytes are compared later, so T must hold its data inline; a pointer or vector would be
  // compared by address.
  const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

// What a count reads that is the same for every teacher.
void ReadWeek(std::vector<std::uint8_t>& out) {
  out.assign(model::Parameters(), model::Parameters() + model::kParameterBlockSize);
  const model::DerivedDayTables& d = model::DayTables();
  AppendValue(out, d.dayHalfCount);
  AppendValue(out, d.dayHalfRanges);
  AppendValue(out, d.periodSetFlags);
  AppendValue(out, model::Working().cellsPerWeek);
  AppendValue(out, model::ElementCountOfKind(model::kTeachers));
}

// The bytes [from, from + n) of a table into `to`, zeros past its end.
std::uint8_t* CopySlice(const model::ByteTable& table, std::size_t from, std::size_t n, std::uint8_t* to) {
  // Testing `from` first keeps the unsigned subtraction from wrapping. With a table of 40 bytes,
  // from 32 and n 16, 8 bytes are copied and 8 zeros follow.
  const std::size_t within = from < table.size() ? std::min(n, table.size() - from) : 0;
  if (within > 0) std::memcpy(to, table.data() + from, within);
  std::fill(to + within, to + n, std::uint8_t{0});
  return to + n;
}

TeacherFacts ReadFacts(int teacher) {
  const model::BaseTables& b = model::Working().base;
  const std::size_t t = static_cast<std::size_t>(teacher);
  TeacherFacts f;
  std::uint8_t* to = CopySlice(b.teacherClassGapLimit, t, 1, f.bytes.data());
  to = CopySlice(b.teacherConditionTable[1], t, 1, to);
  to = CopySlice(b.teacherLimitedCounts, kLimitedCountBytes * t, kLimitedCountBytes, to);
  to = CopySlice(b.teacherBandDayCounts, kBandDayCountBytes * t, kBandDayCountBytes, to);
  *to = model::TeacherRecord(teacher)[kPartialAlwaysByte];
  f.gapMode = model::GetTeacherGapModeMasked(teacher);
  f.twoShifts = model::HasTeacherTwoShiftsFlag(teacher);
  return f;
}

}  // namespace

const std::vector<int>& GapsOfEveryTeacher() {
  GapMemory& m = Memory();
  static std::vector<std::uint8_t> now;
  ReadWeek(now);
  const int teachers = std::max(model::ElementCountOfKind(model::kTeachers), 0);
  if (now != m.week || m.teachers.size() != static_cast<std::size_t>(teachers)) {
    // The swap leaves the old bytes in `now`, where the next ReadWeek overwrites them.
    m.week.swap(now);
    m.teachers.assign(static_cast<std::size_t>(teachers), KeptGaps{});
    m.gaps.assign(static_cast<std::size_t>(teachers), 0);
  }
  std::array<std::uint8_t, model::kMaxDays> days{};
  const std::size_t cells = static_cast<std::size_t>(std::max(model::Working().cellsPerWeek, 0));
  for (int t = 1; t < teachers; ++t) {
    KeptGaps& kept = m.teachers[static_cast<std::size_t>(t)];
    const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, t);
    const TeacherFacts facts = ReadFacts(t);
    // The size is compared before the contents, so std::equal cannot read past a kept row that is
    // still empty.
    const bool same = kept.kept && kept.facts == facts && kept.row.size() == cells && std::equal(row, row + cells, kept.row.begin());
    if (!same || t == teachers - 1) {
      kept.gaps = CountScoredTeacherGaps(t, days.data(), facts.twoShifts);
      kept.kept = true;
      kept.row.assign(row, row + cells);
      kept.facts = facts;
    }
    m.gaps[static_cast<std::size_t>(t)] = kept.gaps;
  }
  // Index 0 stays 0, as the loop starts at teacher 1.
  return m.gaps;
}

}  // namespace generator
