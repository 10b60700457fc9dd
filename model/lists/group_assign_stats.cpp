// How well each cell of a group's week can still be filled by its classes
// once the blocks have their teachers, the free half-days its teachers
// still need, and the improvement that swaps the teachers of simple blocks
// of the same subject between groups while it lifts the worse group.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_assignment.h"
#include "model/lists/teacher_assignment_steps.h"
#include "model/lists/teacher_class_lists.h"
#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/subject_format.h"
#include "model/records/table_registry.h"
#include "model/records/teacher_conditions.h"

namespace model {
namespace {

constexpr int kCondFreeMornings = 89;
constexpr int kCondFreeAfternoons = 91;
constexpr int kNoTeacherInBlock = 0xFFFF;
constexpr int kUsesCommonDaysBit = 0x80;
constexpr int kStatsDoubleSplitBit = 0x800;
constexpr int kHalfDayCeiling = 65535;
constexpr int kStatsKeyValue = 1;
constexpr int kStatsKeyHalfDays = 2;
constexpr int kStatsKeyPreviousValue = 3;
constexpr int kStatsKeyPreviousHalfDays = 4;

using StatsMask = std::array<std::uint8_t, 256>;

const std::uint8_t* GridOf(int kind, int element) { return AvailabilityGrid(ElementRecordAt(kind, element)); }

// Cells are numbered day by day: with 6 periods a day, cell 20 is period 2 of day 3.
bool CellBlank(int kind, int element, int cell) {
  const int periods = PeriodsPerDay();
  return GetGridMark(GridOf(kind, element), cell / periods, cell % periods) == kMarkBlank;
}

// The days on which the teacher has no blank cell in the periods from..to.
int DaysWithoutBlankCell(int teacher, int from, int to) {
  const std::uint8_t* grid = GridOf(kTeachers, teacher);
  int days = 0;
  for (int d = 0; d < DayCount(); ++d) {
    bool blank = false;
    // The search of a day ends at its first blank cell. Periods past the end of the day are not
    // looked at.
    for (int p = from; p <= to && p < PeriodsPerDay() && !blank; ++p) blank = GetGridMark(grid, d, p) == kMarkBlank;
    if (!blank) ++days;
  }
  return days;
}

// Must run after each change to the cells, as the summary is not kept in step otherwise. Cells 3,
// 1, 1 and 2 give a minimum of 1 held by two cells, so the complement is 253; the fewer cells sit
// at the minimum, the higher the complement.
void RecountMinimum(GroupAssignRecord& r) {
  int minimum = kUnavailableCell;
  int count = 0;
  for (int c = 0; c < CellsPerWeek(); ++c) {
    const int v = r.cells[static_cast<std::size_t>(c)];
    if (v == minimum) {
      ++count;
    } else if (v < minimum) {
      minimum = v;
      count = 1;
    }
  }
  r.current.minimum = minimum;
  r.current.countComplement = 255 - count;
}

// The key is the larger of the two needs, not their sum, and has to be refreshed whenever either
// changes.
void UpdateFreeHalfDayKey(GroupSummary& s) { s.halfDayKey = std::max(s.mornings, s.afternoons); }

// Keeps a need from going below zero when a teacher is replaced, and within 16 bits when many
// hours add up.
int ClampHalfDays(int value) { return std::clamp(value, 0, kHalfDayCeiling); }

// Each of the two half-day needs raised to the teacher's.
void MaxTeacherHalfDayNeed(HalfDayNeed& need, int teacher) {
  const std::vector<HalfDayNeed>& needs = AutoAssign().halfDayNeed;
  // A teacher outside the table leaves the need as it is. The table comes from
  // ComputeTeacherHalfDayNeeds, which therefore has to run before the statistics are gathered.
  if (teacher < 0 || static_cast<std::size_t>(teacher) >= needs.size()) return;
  const HalfDayNeed& n = needs[static_cast<std::size_t>(teacher)];
  need = {std::max(need[0], n[0]), std::max(need[1], n[1])};
}

// One hour of a block: every group taking part counts the cells where all
// the hour's elements are free.
void AddSessionToGroupStats(ConstWords list) {
  AutoAssignTables& t = AutoAssign();
  StatsMask mask{};
  HalfDayNeed need{};
  std::vector<int> groups;
  for (ConstWords e = list; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    AddElementToCellMask(mask.data(), EntrySubject(e), kSubjects);
    const int teacher = EntryTeacher(e);
    if (teacher != 0) {
      AddElementToCellMask(mask.data(), teacher, kTeachers);
      MaxTeacherHalfDayNeed(need, teacher);
    }
    if (EntryRoom(e) != 0) AddElementToCellMask(mask.data(), EntryRoom(e), kRooms);
    for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) {
      AddElementToCellMask(mask.data(), WordAt(g, 0), kGroups);
      // A group named by several entries of the hour is kept once; otherwise the same hour would
      // raise its cells more than once.
      if (std::find(groups.begin(), groups.end(), WordAt(g, 0)) == groups.end()) groups.push_back(WordAt(g, 0));
    }
  }
  for (int g : groups) {
    if (static_cast<std::size_t>(g) >= t.stats.size()) continue;
    GroupAssignRecord& r = t.stats[static_cast<std::size_t>(g)];
    for (int c = 0; c < CellsPerWeek(); ++c) {
      std::uint8_t& v = r.cells[static_cast<std::size_t>(c)];
      // A cell that is not blank in the group's own grid gets the marker instead of a count. It
      // then stays out of the minimum as long as some cell holds a lower count.
      if (!CellBlank(kGroups, g, c)) {
        v = kUnavailableCell;
      } else if (v < kCellCountCap && mask[static_cast<std::size_t>(c)] == 0) {
        ++v;
      }
    }
    RecountMinimum(r);
    // The need is the highest among the hour's teachers and is added once per hour: a teacher who
    // needs 2 free mornings and takes the group alone for 3 hours adds 6. StatsWithTeacherReplaced
    // relies on this when it multiplies by the number of hours.
    r.current.mornings = ClampHalfDays(r.current.mornings + need[0]);
    r.current.afternoons = ClampHalfDays(r.current.afternoons + need[1]);
    UpdateFreeHalfDayKey(r.current);
  }
}

int StatsKeyValue(const GroupAssignRecord& r, int key) {
  switch (key) {
    case kStatsKeyValue: return r.current.Value();
    case kStatsKeyHalfDays: return r.current.halfDayKey;
    case kStatsKeyPreviousValue: return r.previous.Value();
    case kStatsKeyPreviousHalfDays: return r.previous.halfDayKey;
    // An unknown key makes all groups equal, so sorting by it leaves their order alone.
    default: return 0;
  }
}

// The cells the subject takes in the block, counting the common positions
// as the block's splitting lets them.
int TeacherCellsNeeded(int subject, int block) {
  const int header = WordAt(BlockRecordAt(block), 0);
  if (header == kEndWord) return 0;
  const int common = BlockCommonDays(header);
  const ConstRecord record = ElementRecordAt(kSubjects, subject);
  int own = 0;
  std::array<int, 2> parity{};
  int commonCount = 0;
  for (int i = 0; i < kFormatLessons; ++i) {
    if (SubjectFormat(record, i) == 0) continue;
    if (i >= common) {
      ++own;
    } else {
      ++commonCount;
      ++parity[static_cast<std::size_t>(i % 2)];
    }
  }
  if ((header & kUsesCommonDaysBit) == 0) return own + commonCount;
  if (commonCount == 0) return own;
  // Even and odd positions are the two sides of the double split, and the fuller side sets the
  // number of cells.
  if ((header & kStatsDoubleSplitBit) != 0) return own + std::max(parity[0], parity[1]);
  return own + 1;
}

// A candidate of the improvement: a block of one entry with one group.
struct SwapSide {
  int block = 0;
  int teacher = 0;
  int group = 0;
};

// Returns the first entry without checking that it is the only one; MarkSwapCandidates makes that
// check before a block can become a candidate.
Words OnlyEntry(int block) { return EntriesOfUnitOrBlock(block, kBlockTable); }

// The mask holds the subject, room and group but not the present teacher, so the block is judged
// as if its place for a teacher were open.
bool TeacherFitsInstead(int newTeacher, const SwapSide& side, int subject) {
  StatsMask mask{};
  AddElementToCellMask(mask.data(), subject, kSubjects);
  const int room = EntryRoom(OnlyEntry(side.block));
  if (room != 0) AddElementToCellMask(mask.data(), room, kRooms);
  AddElementToCellMask(mask.data(), side.group, kGroups);
  return HasFreeCells(newTeacher, TeacherCellsNeeded(subject, side.block), mask.data()) != 0;
}

// A lower value is worse, and at equal values the higher half-day key is: value 5 with key 3 is
// worse than value 5 with key 1. Full equality gives false, so a swap that gains nothing is
// refused; accepting it would let the same two teachers be swapped back and forth without end.
bool StrictlyWorse(const GroupSummary& a, const GroupSummary& b) {
  return a.Value() < b.Value() || (a.Value() == b.Value() && a.halfDayKey > b.halfDayKey);
}

// Swaps the two blocks' teachers when the worse group gains; true when done.
bool TrySwapTeachers(const SwapSide& x, const SwapSide& y, int subject) {
  AutoAssignTables& t = AutoAssign();
  GroupAssignRecord& ga = t.stats[static_cast<std::size_t>(x.group)];
  GroupAssignRecord& gb = t.stats[static_cast<std::size_t>(y.group)];
  const int w = SumSubjectFormat(subject);
  // Both new records are worked out before either is stored, so that a refused swap leaves the
  // groups untouched.
  const GroupAssignRecord newA = StatsWithTeacherReplaced(ga, w, subject, EntryRoom(OnlyEntry(x.block)), x.group, x.teacher, y.teacher);
  const GroupAssignRecord newB = StatsWithTeacherReplaced(gb, w, subject, EntryRoom(OnlyEntry(y.block)), y.group, y.teacher, x.teacher);
  const GroupSummary oldWorse = WorseGroupStats(ga.current, gb.current);
  // The worse of the two groups before is compared with the worse of the two after, which need not
  // be the same group. The better group may lose as long as the lower end rises.
  if (!StrictlyWorse(oldWorse, WorseGroupStats(newA.current, newB.current))) return false;
  const GroupSummary previousA = ga.previous;
  const GroupSummary previousB = gb.previous;
  ga = newA;
  gb = newB;
  ga.previous = previousA;
  gb.previous = previousB;
  return true;
}

void SwapBlockTeachers(const SwapSide& x, const SwapSide& y, int subject, const AssignHooks& hooks) {
  AutoAssignTables& t = AutoAssign();
  // Both teachers are taken out before either is put back, so neither holds both blocks in
  // between.
  RemoveBlockEntryTeacher(x.teacher, subject, x.block);
  RemoveBlockEntryTeacher(y.teacher, subject, y.block);
  AssignTeacherToBlockEntry(x.block, y.teacher, subject);
  AssignTeacherToBlockEntry(y.block, x.teacher, subject);
  // SwapBetweenGroups reads this table again for each pair, so later pairs of the same pass see
  // the new teachers.
  t.blockTeacher[static_cast<std::size_t>(x.block)] = static_cast<std::uint16_t>(y.teacher);
  t.blockTeacher[static_cast<std::size_t>(y.block)] = static_cast<std::uint16_t>(x.teacher);
  if (hooks.changed) {
    hooks.changed(x.block);
    hooks.changed(y.block);
  }
}

// Candidate blocks: their subject in the key table, their teacher in the
// teacher table (0xFFFF for the others).
void MarkSwapCandidates() {
  AutoAssignTables& t = AutoAssign();
  // Every block starts as no candidate. Those that stay so keep whatever their key held before,
  // which does no harm here because keys are read only for blocks that passed the teacher test.
  t.blockTeacher.assign(t.blockKey.size(), kNoTeacherInBlock);
  for (int b = 1; b < static_cast<int>(t.blockKey.size()); ++b) {
    ConstWords e = OnlyEntry(b);
    // Passes over blocks with no entry and blocks with a second one.
    if (WordAt(e, 0) == kEndWord || WordAt(NextEntry(e), 0) != kEndWord) continue;
    const int subject = EntrySubject(e);
    ConstWords g = EntryGroups(e);
    const bool oneGroup = WordAt(g, 0) != kEndWord && WordAt(g + kWordBytes, 0) == kEndWord;
    // The entry must already have a teacher, as there would be nothing to exchange, and must be
    // open to the assignment by both its subject and its marks.
    if (!SubjectChosenForAssignment(subject) || !EntryUnmarkedForAssignment(e) || EntryTeacher(e) == 0 || !oneGroup) continue;
    t.blockKey[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(subject);
    t.blockTeacher[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(EntryTeacher(e));
  }
}

std::vector<int> CandidateBlocksOf(int group) {
  const AutoAssignTables& t = AutoAssign();
  std::vector<int> blocks;
  // The blocks of a group lie between its start and the next group's, so the start table needs one
  // element more than there are groups. With starts 0, 3 and 5, group 1 owns positions 3 and 4.
  for (std::int32_t i = t.groupStart[static_cast<std::size_t>(group)]; i < t.groupStart[static_cast<std::size_t>(group) + 1]; ++i) {
    const int b = t.groupBlocks[static_cast<std::size_t>(i)];
    if (t.blockTeacher[static_cast<std::size_t>(b)] != kNoTeacherInBlock) blocks.push_back(b);
  }
  return blocks;
}

// The swaps between two groups; true when one was made.
bool SwapBetweenGroups(int ga, int gb, const AssignHooks& hooks) {
  AutoAssignTables& t = AutoAssign();
  bool swapped = false;
  // The list can be gathered once, since a swap changes the teachers of the blocks but not their
  // subjects, their groups or their standing as candidates.
  const std::vector<int> others = CandidateBlocksOf(gb);
  for (int x : CandidateBlocksOf(ga)) {
    DrawBlockNumber(x);
    for (int y : others) {
      const int subject = t.blockKey[static_cast<std::size_t>(x)];
      const SwapSide sx{x, t.blockTeacher[static_cast<std::size_t>(x)], ga};
      const SwapSide sy{y, t.blockTeacher[static_cast<std::size_t>(y)], gb};
      // Blocks of different subjects cannot exchange teachers, and a shared teacher would make the
      // swap empty.
      if (t.blockKey[static_cast<std::size_t>(y)] != subject || sx.teacher == sy.teacher) continue;
      if (hooks.poll) hooks.poll();
      // Each teacher has to fit the other's block; the statistics are worked out only once both
      // do.
      if (!TeacherFitsInstead(sy.teacher, sx, subject) || !TeacherFitsInstead(sx.teacher, sy, subject)) continue;
      if (!TrySwapTeachers(sx, sy, subject)) continue;
      SwapBlockTeachers(sx, sy, subject, hooks);
      swapped = true;
      // After a swap the search goes on with the next block of the first group. This one can be
      // tried again in a later pass.
      break;
    }
  }
  return swapped;
}

}  // namespace

void ComputeTeacherHalfDayNeeds() {
  AutoAssignTables& t = AutoAssign();
  const DerivedDayTables& day = DayTables();
  const int teachers = ElementCountOfKind(kTeachers);
  // At least one element is kept, so that index 0 exists even without teachers.
  t.halfDayNeed.assign(static_cast<std::size_t>(std::max(teachers, 1)), HalfDayNeed{});
  for (int teacher = 1; teacher < teachers; ++teacher) {
    const int morningDays = DaysWithoutBlankCell(teacher, day.dayHalfRanges[0], day.dayHalfRanges[1]);
    // A single shift leaves no afternoon period: every afternoon is already free.
    const int afternoonDays = day.dayHalfCount == 2 ? DaysWithoutBlankCell(teacher, day.dayHalfRanges[2], day.dayHalfRanges[3]) : DayCount();
    // A condition of 3 with 1 morning already free of blank cells leaves a need of 2; a condition
    // already met or exceeded leaves 0.
    t.halfDayNeed[static_cast<std::size_t>(teacher)] = {
        std::max(0, GetTeacherCondition(teacher, kCondFreeMornings) - morningDays),
        std::max(0, GetTeacherCondition(teacher, kCondFreeAfternoons) - afternoonDays)};
  }
}

// Adds to the records without clearing them, so they have to start empty: a second call would
// count every hour twice. The half-day needs must be computed first.
void ComputeGroupAssignStats() {
  for (int b = 1; b <= BlockCount(); ++b) {
    ForEachBlockPeriod(BlockRecordAt(b), kSessionMaskClearFlags, false, AddSessionToGroupStats);
  }
}

void KeepPreviousSummaries() {
  // The sort keys for the previous values read this copy, so it has to be taken before the current
  // summaries change.
  for (GroupAssignRecord& r : AutoAssign().stats) r.previous = r.current;
}

void SortGroupsByStats(int key) {
  AutoAssignTables& t = AutoAssign();
  const int groups = static_cast<int>(t.stats.size());
  t.groupOrder.resize(static_cast<std::size_t>(groups));
  // Key 0 fills the order afresh from the element list. The other keys only rearrange what is
  // there, so the table must already hold each group once.
  if (key == 0) {
    for (int p = 0; p < groups; ++p) t.groupOrder[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>(ElementAtOrderPosition(kGroups, p));
    return;
  }
  for (std::size_t i = 0; i < t.groupOrder.size(); ++i) {
    std::size_t low = i;
    for (std::size_t j = i + 1; j < t.groupOrder.size(); ++j) {
      // The strict comparison picks the first of equal groups. Values 5, 5 and 2 are ordered
      // third, first, second; exchanging the ends instead of rotating would give third, second,
      // first.
      if (StatsKeyValue(t.stats[t.groupOrder[j]], key) < StatsKeyValue(t.stats[t.groupOrder[low]], key)) low = j;
    }
    // Moving the lowest to the front keeps equal values in their order.
    std::rotate(t.groupOrder.begin() + static_cast<std::ptrdiff_t>(i), t.groupOrder.begin() + static_cast<std::ptrdiff_t>(low),
                t.groupOrder.begin() + static_cast<std::ptrdiff_t>(low) + 1);
  }
}

// The result refers to one of the arguments and lasts only as long as they do. On a full tie it is
// the first.
const GroupSummary& WorseGroupStats(const GroupSummary& a, const GroupSummary& b) {
  if (a.Value() != b.Value()) return a.Value() < b.Value() ? a : b;
  return b.halfDayKey > a.halfDayKey ? b : a;
}

GroupAssignRecord StatsWithTeacherReplaced(const GroupAssignRecord& group, int w, int subject, int room, int groupNumber,
                                           int oldTeacher, int newTeacher) {
  // Works on a copy, so the caller can compare the outcome and drop it.
  GroupAssignRecord r = group;
  StatsMask mask{};
  AddElementToCellMask(mask.data(), subject, kSubjects);
  if (room != 0) AddElementToCellMask(mask.data(), room, kRooms);
  AddElementToCellMask(mask.data(), groupNumber, kGroups);
  for (int c = 0; c < CellsPerWeek(); ++c) {
    // Where the subject, room or group is already barred, the choice of teacher makes no
    // difference and the count stays.
    if (mask[static_cast<std::size_t>(c)] != 0) continue;
    int v = r.cells[static_cast<std::size_t>(c)];
    // Replacing the teacher moves all `w` hours at once. With a count of 5 and `w` 2, a cell blank
    // only for the old teacher drops to 3, one blank only for the new teacher rises to 7 if the
    // cap allows, and one blank for both stays at 5. A count below `w` is not lowered, which keeps
    // it from going negative.
    if (CellBlank(kTeachers, oldTeacher, c) && v >= w) v -= w;
    if (CellBlank(kTeachers, newTeacher, c)) v = std::min(v + w, kCellCountCap);
    r.cells[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(v);
  }
  RecountMinimum(r);
  const std::vector<HalfDayNeed>& needs = AutoAssign().halfDayNeed;
  auto needOf = [&needs](int teacher) {
    // A teacher outside the table counts as having no need.
    return static_cast<std::size_t>(teacher) < needs.size() ? needs[static_cast<std::size_t>(teacher)] : HalfDayNeed{};
  };
  const HalfDayNeed oldNeed = needOf(oldTeacher);
  const HalfDayNeed newNeed = needOf(newTeacher);
  // Takes out the old teacher's share and puts in the new one's. With 10 mornings, `w` 3, an old
  // need of 2 and a new need of 0, 4 remain.
  r.current.mornings = ClampHalfDays(group.current.mornings - w * (oldNeed[0] - newNeed[0]));
  r.current.afternoons = ClampHalfDays(group.current.afternoons - w * (oldNeed[1] - newNeed[1]));
  UpdateFreeHalfDayKey(r.current);
  return r;
}

// Expects the statistics, half-day needs, block keys and group-to-block tables to be filled
// already. Passes are repeated until one goes by without a swap.
void ImproveGroupAssignment(const AssignHooks& hooks) {
  AutoAssignTables& t = AutoAssign();
  MarkSwapCandidates();
  // Sets up a complete order for the sorts by value below, which only rearrange it.
  SortGroupsByStats(0);
  for (bool swapped = true; swapped;) {
    swapped = false;
    SortGroupsByStats(kStatsKeyValue);
    // The pairs of a pass follow this copy, lowest value first. Swaps change the values along the
    // way, but the groups are sorted again only when the next pass starts.
    const std::vector<std::uint16_t> order = t.groupOrder;
    for (std::size_t i = 0; i < order.size(); ++i) {
      for (std::size_t j = i + 1; j < order.size(); ++j) {
        if (SwapBetweenGroups(order[i], order[j], hooks)) swapped = true;
      }
    }
  }
}

}  // namespace model
