#include "runs/evaluation_memory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "files/run_parameter_block.h"
#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "runs/change_stamps.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr int kRelatedGroupsByte = 152;  // four bytes of the group record, group + 1
constexpr int kRelatedGroups = 4;

struct Checking {
  bool on = false;
  int wrong = 0;
  long fromMemory = 0;
  long evaluations = 0;
};

Checking& AnswerCheck() {
  static Checking checking;
  return checking;
}

template <typename T>
void AppendBytes(std::vector<std::uint8_t>& out, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

template <typename T>
void AppendTable(std::vector<std::uint8_t>& out, const std::vector<T>& table) {
  AppendBytes(out, table.size());
  const auto* p = reinterpret_cast<const std::uint8_t*>(table.data());
  out.insert(out.end(), p, p + table.size() * sizeof(T));
}

// Everything an evaluation reads that is not kept per unit: the run's
// state and conditions, the parameter block, the model header, the run
// parameter set and the working tables that the run (not a placement of
// one element) changes.
void ReadContext(std::vector<std::uint8_t>& out) {
  out.clear();
  const generator::RunState& r = generator::Run();
  for (int value : {r.placingLevel, r.placingPhase, r.relaxedKind, r.relaxCredit, r.weakEssentialBudget, r.gapTotalLimit,
                    r.levelTwoBudgets[0], r.levelTwoBudgets[1], r.selectedClassCells, r.searchDepth, r.linkLimit, r.maxPreferencesToRemove, r.ringTotalThreshold,
                    r.gapRemovalMode, r.gapMode, r.sharedGapPool, r.repairedTeacher, r.repairedPenalty, r.extraGapThreshold,
                    r.extraGapsGiven, r.extraTeacherThreshold, r.gapLimitTotal, r.runMode, r.linkedUnitsOnOtherDaysAtStart,
                    r.attemptsLimit, r.phases[0], r.phases[1], r.phases[2]}) {
    AppendBytes(out, value);
  }
  for (bool value : {r.quickRemoval, r.clearTeacherMarks, r.gapsInMinutes, r.trialRunning, r.levelTwoSwitch, r.searchClean,
                     r.roomChange, r.refusalAllowed, r.repairFlag, r.changeStep.open}) {
    AppendBytes(out, value);
  }
  AppendBytes(out, r.failedSteps);
  AppendBytes(out, r.extraAttemptsLimit);
  AppendTable(out, r.touchedTeachers);
  AppendTable(out, r.groupExcessAtStart);
  AppendTable(out, r.teacherExtraGaps);
  AppendTable(out, r.teacherGapCap);
  AppendTable(out, r.changeStep.startCells);
  out.insert(out.end(), model::Parameters(), model::Parameters() + model::kParameterBlockSize);
  out.insert(out.end(), model::Model().header.begin(), model::Model().header.end());
  const auto set = files::RunParameterSet();
  out.insert(out.end(), set.begin(), set.end());
  const model::BaseTables& b = model::Working().base;
  AppendBytes(out, model::Working().units);
  AppendBytes(out, model::Working().cellsPerWeek);
  for (const model::ByteTable& t : b.teacherConditionTable) AppendTable(out, t);
  for (const model::ByteTable& t : b.teacherWholeDayLimit) AppendTable(out, t);
  for (const model::ByteTable& t : b.teacherHalfDayLimits) AppendTable(out, t);
  for (const model::ByteTable& t : b.teacherWeekGapLimit) AppendTable(out, t);
  AppendTable(out, b.teacherClassGapLimit);
  AppendTable(out, b.teacherMaxDays);
  AppendTable(out, b.subjectCellTable);
  AppendTable(out, b.ringFreeSlots);
  AppendTable(out, b.ringCellCounts);
  AppendTable(out, model::Working().placement.cellMeetingSlack);
}

template <typename T>
int TableAt(const std::vector<T>& table, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? static_cast<int>(table[static_cast<std::size_t>(index)]) : 0;
}

// The rows of the element matrix a unit's evaluation may read, per kind:
// a mark per row and the rows marked, in the order found.
struct Rows {
  std::array<std::vector<std::uint8_t>, 4> marks;
  std::array<std::vector<int>, 4> listed;
  bool multipleRooms = false;  // a room of a multiple room: its part rows and loads too
  void Start() {
    const model::WorkingTimetable& w = model::Working();
    const std::size_t cells = static_cast<std::size_t>(w.cellsPerWeek);
    for (int kind : {model::kGroups, model::kRooms, model::kTeachers}) {
      const std::size_t n = cells == 0 ? 0 : w.base.matrix[static_cast<std::size_t>(kind)].size() / cells;
      std::vector<std::uint8_t>& m = marks[static_cast<std::size_t>(kind)];
      if (m.size() != n) m.assign(n, 0);
      for (int r : listed[static_cast<std::size_t>(kind)]) m[static_cast<std::size_t>(r)] = 0;
      listed[static_cast<std::size_t>(kind)].clear();
    }
    multipleRooms = false;
  }
  void Mark(int kind, int row) {
    std::vector<std::uint8_t>& m = marks[static_cast<std::size_t>(kind)];
    if (row < 0 || static_cast<std::size_t>(row) >= m.size() || m[static_cast<std::size_t>(row)] != 0) return;
    m[static_cast<std::size_t>(row)] = 1;
    listed[static_cast<std::size_t>(kind)].push_back(row);
  }
};

void AddGroup(Rows& rows, int group) {
  const model::BaseTables& b = model::Working().base;
  auto add = [&](int g) {
    rows.Mark(model::kGroups, g);
    const int first = TableAt(b.multipleGroupRowStart, g);
    if (first == 0) return;
    for (int r = 0; r < TableAt(b.multipleGroupRowCount, g); ++r) rows.Mark(model::kGroups, first + r);
  };
  add(group);
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (group < 0 || group >= groups) return;
  for (int i = 0; i < kRelatedGroups; ++i) add(model::GroupRecord(group)[kRelatedGroupsByte + i] - 1);
  for (int partner : {TableAt(b.groupPartnerLess, group), TableAt(b.groupPartnerMore, group)}) {
    if (partner < groups) add(partner);
  }
}

// The teacher and the other teachers of its ring.
void AddTeacher(Rows& rows, int teacher) {
  rows.Mark(model::kTeachers, teacher);
  const model::ByteTable& rings = model::Working().base.teacherRingOf;
  const int ring = TableAt(rings, teacher);
  if (teacher < 0 || static_cast<std::size_t>(teacher) >= rings.size() || ring == model::kNoRing) return;
  for (std::size_t t = 0; t < rings.size(); ++t) {
    if (rings[t] == ring) rows.Mark(model::kTeachers, static_cast<int>(t));
  }
}

// The room with the smaller and larger rooms it stands between and its
// multiple room.
void AddRoomFamily(Rows& rows, int room) {
  const model::BaseTables& b = model::Working().base;
  const int rooms = model::ElementCountOfKind(model::kRooms);
  rows.Mark(model::kRooms, room);
  for (const model::ByteTable* chain : {&b.largerRoomOf, &b.smallerRoomOf}) {
    int r = room;
    for (int step = 0; step < rooms; ++step) {
      r = TableAt(*chain, r);
      if (r <= 0 || r >= rooms || r == room) break;
      rows.Mark(model::kRooms, r);
      rows.multipleRooms = true;
    }
  }
  const int multiple = TableAt(b.associatedMultipleRoomOf, room);
  if (multiple > 0) rows.Mark(model::kRooms, multiple);
  if (multiple > 0 || TableAt(b.roomRowStart, room) != 0) rows.multipleRooms = true;
}

// The room and every room of its ring of equivalent rooms.
void AddRoom(Rows& rows, int room) {
  const model::BaseTables& b = model::Working().base;
  const int rooms = model::ElementCountOfKind(model::kRooms);
  int r = room;
  for (int step = 0; step < rooms; ++step) {
    AddRoomFamily(rows, r);
    const int next = TableAt(b.equivalentRoomNext, r);
    if (next == room || next <= 0 || next >= rooms || b.equivalentRoomNext.empty()) break;
    r = next;
  }
}

// The units whose state the evaluation of the unit reads: its chain, its
// related units and their chains.
void AddUnitsRead(int unit, std::vector<int>& units) {
  units.clear();
  auto addChain = [&](int u) {
    if (!model::IsValidUnit(u)) return;
    generator::ForEachChainUnit(u, [&](int m) {
      if (std::find(units.begin(), units.end(), m) == units.end()) units.push_back(m);
    });
  };
  addChain(unit);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const int m = units[i];
    const model::ConstWords words = model::GetUnitRelationWords(m);
    const int n = model::CountUnitRelations(m);
    for (int k = 0; k < n; ++k) addChain(model::WordAt(words, 1 + k) & 0x7FFF);
    if (units.size() > 4 * static_cast<std::size_t>(model::kMaxChainUnits)) break;
  }
}

// What an evaluation reads, piece by piece: written down for a new entry,
// or compared with what a kept entry wrote down, without a copy, until a
// piece differs.
class StateLine {
 public:
  void WriteTo(std::vector<std::uint8_t>& out) {
    out.clear();
    out_ = &out;
    kept_ = nullptr;
    same_ = true;
  }
  void CompareWith(const std::vector<std::uint8_t>& kept) {
    out_ = nullptr;
    kept_ = &kept;
    at_ = 0;
    same_ = true;
  }
  void Raw(const void* data, std::size_t size) {
    if (out_ != nullptr) {
      const auto* p = static_cast<const std::uint8_t*>(data);
      out_->insert(out_->end(), p, p + size);
      return;
    }
    if (!same_) return;
    same_ = at_ + size <= kept_->size() && (size == 0 || std::memcmp(kept_->data() + at_, data, size) == 0);
    at_ += size;
  }
  // False once a comparison found a difference: nothing more need be read.
  bool Open() const { return same_; }
  // After a comparison: everything read stands as it stood.
  bool Same() const { return same_ && kept_ != nullptr && at_ == kept_->size(); }

 private:
  std::vector<std::uint8_t>* out_ = nullptr;
  const std::vector<std::uint8_t>* kept_ = nullptr;
  std::size_t at_ = 0;
  bool same_ = true;
};

template <typename T>
void AppendValue(StateLine& out, const std::vector<T>& table, int index) {
  const T value = index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : T{};
  out.Raw(&value, sizeof value);
}

// The rows read with, for teachers, the state of their gap limits (the
// element records are dated by the change stamps instead: see Stands).
void AppendRows(StateLine& out, int kind, const std::vector<int>& listed) {
  const model::WordTable& matrix = model::Working().base.matrix[static_cast<std::size_t>(kind)];
  const model::WordTable& limits = model::Working().placement.teacherGapLimitState;
  const std::size_t cells = static_cast<std::size_t>(model::Working().cellsPerWeek);
  for (std::size_t i = 0; i < listed.size() && out.Open(); ++i) {
    const int r = listed[i];
    out.Raw(&r, sizeof r);
    out.Raw(matrix.data() + static_cast<std::size_t>(r) * cells, cells * sizeof(std::int16_t));
    if (kind == model::kTeachers) AppendValue(out, limits, r);
  }
}

// What the evaluation of the unit reads, as it stands now; when `reads` is
// given, the units and rows read are listed there too.
void ReadUnitState(int unit, StateLine& out, EvaluationMemory::Reads* reads) {
  static Rows rows;
  static std::vector<int> units;
  const std::uint8_t current = generator::Run().currentUnit == unit ? 1 : 0;
  out.Raw(&current, sizeof current);
  const model::WorkingTimetable& w = model::Working();
  rows.Start();
  bool meetings = false;
  AddUnitsRead(unit, units);
  const std::array<UnitBytes, kUnitBytesRead> tables = UnitBytesRead();
  for (int u : units) {
    if (!out.Open()) return;
    meetings = meetings || TableAt(w.placement.unitMeetingEntries, u) > 0;
    // The unit, its bytes and its search mark in one piece: each piece costs
    // a comparison or an insertion of its own.
    std::array<std::uint8_t, sizeof u + kUnitBytesRead + 1> piece{};
    std::memcpy(piece.data(), &u, sizeof u);
    for (std::size_t t = 0; t < tables.size(); ++t) {
      piece[sizeof u + t] = static_cast<std::uint8_t>(TableAt(*tables[t].table, u) & tables[t].bits);
    }
    piece.back() = static_cast<std::uint8_t>(TableAt(w.placement.searchMarks, u));
    out.Raw(piece.data(), piece.size());
    model::ForEachUnitEntry(u, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      out.Raw(&e, sizeof e);
      if (e.room > 0) AddRoom(rows, e.room);
      if (e.teacher > 0) AddTeacher(rows, e.teacher);
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
        out.Raw(&g, sizeof g);
        AddGroup(rows, g);
      });
    });
  }
  if (rows.multipleRooms) {
    const int rooms = model::ElementCountOfKind(model::kRooms);
    for (std::size_t r = static_cast<std::size_t>(rooms); r < rows.marks[model::kRooms].size(); ++r) rows.Mark(model::kRooms, static_cast<int>(r));
  }
  for (int kind : {model::kGroups, model::kTeachers, model::kRooms}) AppendRows(out, kind, rows.listed[static_cast<std::size_t>(kind)]);
  // The loads of the multiple rooms and of the meetings, for the units that
  // count in them.
  if (rows.multipleRooms) {
    out.Raw(w.placement.roomKindCellCapacity.data(), w.placement.roomKindCellCapacity.size() * sizeof(float));
  }
  if (meetings) out.Raw(w.placement.cellMeetingLoad.data(), w.placement.cellMeetingLoad.size());
  if (reads == nullptr) return;
  reads->units = units;
  reads->marks.clear();
  for (int u : units) reads->marks.push_back(static_cast<std::uint8_t>(generator::SearchMark(u)));
  reads->rows.clear();
  for (int kind : {model::kGroups, model::kTeachers, model::kRooms}) {
    for (int r : rows.listed[static_cast<std::size_t>(kind)]) reads->rows.push_back({kind, r});
  }
  reads->multipleRooms = rows.multipleRooms;
  reads->meetings = meetings;
}

// Nothing the units and rows read changed since the update `stamp` of the
// change stamps.
bool UnchangedSince(const EvaluationMemory::Reads& reads, std::uint32_t stamp) {
  const ChangeStamps& changes = Changes();
  if (changes.All() > stamp) return false;
  for (std::size_t i = 0; i < reads.units.size(); ++i) {
    const int u = reads.units[i];
    if (changes.Unit(u) > stamp || generator::SearchMark(u) != reads.marks[i]) return false;
  }
  for (const EvaluationMemory::Row& r : reads.rows) {
    if (changes.Row(r.kind, r.row) > stamp) return false;
  }
  if (reads.multipleRooms && changes.RoomLoads() > stamp) return false;
  return !reads.meetings || changes.MeetingLoads() <= stamp;
}

// Checking: the answer against a fresh evaluation, the random draws put back
// after it.
void CheckAnswer(int unit, int level, int result, const std::vector<std::uint8_t>& codes) {
  const std::uint32_t seed = services::ShellState().randomSeed;
  std::vector<std::uint8_t> check(codes.size());
  const int fresh =
      generator::EvaluatePossibleSlots(unit, check.data(), model::kNoCell, 0, static_cast<int>(check.size()), level, 0, nullptr);
  services::ShellState().randomSeed = seed;
  ++AnswerCheck().evaluations;
  if (fresh != result || check != codes) ++AnswerCheck().wrong;
}

}  // namespace

void EvaluationMemory::CheckAnswers(bool on) { AnswerCheck() = {on, 0, 0, 0}; }
int EvaluationMemory::WrongAnswers() { return AnswerCheck().wrong; }
long EvaluationMemory::AnswersFromMemory() { return AnswerCheck().fromMemory; }
long EvaluationMemory::CheckEvaluations() { return AnswerCheck().evaluations; }

void EvaluationMemory::Refresh() {
  Changes().Update();
  static std::vector<std::uint8_t> now;
  ReadContext(now);
  const std::size_t units = static_cast<std::size_t>(model::Working().units) + 1;
  if (now == context_ && entries_.size() == units) return;
  context_.swap(now);
  entries_.assign(units, Entry{});
}

bool EvaluationMemory::Stands(Entry& entry, int unit) {
  if (entry.current == (generator::Run().currentUnit == unit) && UnchangedSince(entry.reads, entry.stamp)) return true;
  // Something read was written since: the entry stands when it was written
  // back as it stood, and no element record changed since (the state kept
  // leaves the records out).
  if (Changes().Records() > entry.stamp) return false;
  static StateLine line;
  line.CompareWith(entry.state);
  ReadUnitState(unit, line, nullptr);
  if (!line.Same()) return false;
  entry.stamp = Changes().Now();
  return true;
}

int EvaluationMemory::Evaluate(int unit, std::uint8_t* codes) {
  const int cells = model::Working().cellsPerWeek;
  auto fresh = [&] {
    return generator::EvaluatePossibleSlots(unit, codes, model::kNoCell, 0, cells, level_, 0, nullptr);
  };
  if (unit <= 0 || static_cast<std::size_t>(unit) >= entries_.size()) return fresh();
  Entry& entry = entries_[static_cast<std::size_t>(unit)];
  if (entry.kept && Stands(entry, unit)) {
    std::copy(entry.codes.begin(), entry.codes.end(), codes);
    ++AnswerCheck().fromMemory;
    if (AnswerCheck().on) CheckAnswer(unit, level_, entry.result, entry.codes);
    return entry.result;
  }
  static StateLine line;
  line.WriteTo(entry.state);
  ReadUnitState(unit, line, &entry.reads);
  entry.current = generator::Run().currentUnit == unit;
  entry.stamp = Changes().Now();
  const std::uint32_t seed = services::ShellState().randomSeed;
  const int result = fresh();
  entry.kept = services::ShellState().randomSeed == seed;
  entry.result = result;
  entry.codes.assign(codes, codes + cells);
  return result;
}

}  // namespace runs
