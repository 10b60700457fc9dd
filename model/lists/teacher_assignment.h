#pragma once
// Giving teachers to the block entries that have none, from the classes the
// teachers' class lists still hold without a block: the automatic
// assignment (block by block, hardest first, the best-scored combination of
// teachers), the per-group measures of how well each cell of the week can
// still be filled and their improvement by swapping teachers, and the
// forced assignment of the entries only one teacher can take.
//
// The work runs on the class lists and index of the last
// BuildTeacherClassLists (sorted by subject, index in number order). It
// polls through the caller's hooks, which may throw to stop the run: what
// was written stays written.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace model {

constexpr int kAutoAssignMode = 0;
constexpr int kAutoViewMode = 16;
constexpr int kMaxCombinationsPerPass = 10000;
constexpr int kStatsCells = 252;
constexpr int kUnavailableCell = 255;
constexpr int kCellCountCap = 254;

// What the run tells its caller: a poll between steps (may throw), a block
// whose entries changed, the block being worked on.
struct AssignHooks {
  std::function<void()> poll;
  std::function<void(int block)> changed;
  std::function<void(int block)> working;
};

// A problem that ends an assignment: its message and where it lies (block
// 0 and subject -1 for none).
struct AssignmentReport {
  std::string message;
  int block = 0;
  int subject = -1;
};

// One group's summary of its cell counts.
struct GroupSummary {
  int countComplement = 0;  // 255 - the cells at the minimum
  int minimum = 0;
  int mornings = 0;         // free mornings its teachers still need
  int afternoons = 0;
  int halfDayKey = 0;       // the larger of the two
  // The (minimum, count complement) pair as one value: higher is better.
  int Value() const { return minimum << 8 | countComplement; }
};
struct GroupAssignRecord {
  std::array<std::uint8_t, kStatsCells> cells{};
  GroupSummary current;
  GroupSummary previous;
};
using HalfDayNeed = std::array<int, 2>;

// The tables of a run; the stats, the group order and the mode outlive it
// for the grid window.
struct AutoAssignTables {
  int mode = kAutoAssignMode;
  std::vector<std::uint16_t> blockKey;      // per block (1-based)
  std::vector<std::uint16_t> blockOrder;    // positions 1.. the blocks
  std::vector<std::int32_t> groupStart;     // groups + 1 offsets
  std::vector<std::uint16_t> groupBlocks;   // the blocks of each group
  std::vector<HalfDayNeed> halfDayNeed;     // per teacher
  std::vector<GroupAssignRecord> stats;     // per group
  std::vector<std::uint16_t> groupOrder;    // the grid's order
  std::vector<std::uint16_t> blockTeacher;  // improvement: candidate's teacher or 0xFFFF
};
AutoAssignTables& AutoAssign();

// The conditions found by the scan before the run; each asks its warning.
struct AutoAssignScan {
  bool splitSubjects = false;   // a block with possibly split subjects and an assignable entry
  bool noCommonFormat = false;  // a complete subject without sessions in its block
  bool linked = false;          // an assignable entry in a block with S or W
  bool withoutTeacher = false;  // an entry of an incomplete subject without teacher
  bool assignable = false;      // a block without S or W with an assignable entry
  bool lastBlockAssignable = false;  // the last block's own flag, with S or W too
  // Whether the run has entries to assign: a block without S or W had one,
  // or the last block scanned had one of its own.
  bool AssignableFlags() const { return assignable || lastBlockAssignable; }
};
// Needs the class lists, the index and the complete subjects' marks.
AutoAssignScan ScanBlocksForAutoAssign();

// Block keys, each group's blocks, the teachers' half-day needs and zeroed
// group records (count complement 255 - cells per week).
void BuildAutoAssignTables();
// With "only forced": a chosen subject taught by more than one teacher
// loses its mark.
void KeepOnlySingleTeacherSubjects();
// The block-by-block assignment in decreasing key order; the problem that
// stopped it, if any (earlier blocks keep their teachers).
std::optional<AssignmentReport> AssignBlocksTeachers(const AssignHooks& hooks);
// Frees the run's tables; with `all` also the group records and order.
void FreeAutoAssignTables(bool all);

// The group measures and their improvement.
void ComputeTeacherHalfDayNeeds();
void ComputeGroupAssignStats();
void KeepPreviousSummaries();
void ImproveGroupAssignment(const AssignHooks& hooks);
// Key 0: the groups' display order; 1-4: ascending on the current value,
// the current half-day key, the previous value, the previous key.
void SortGroupsByStats(int key);
// The worse of two summaries (lower value; on equal values the higher key;
// a when both are equal).
const GroupSummary& WorseGroupStats(const GroupSummary& a, const GroupSummary& b);
// The group's record with the entry's teacher replaced, w the subject's
// weekly hours; the free half-days never go below 0 or above 65,535.
GroupAssignRecord StatsWithTeacherReplaced(const GroupAssignRecord& group, int w, int subject, int room, int groupNumber,
                                           int oldTeacher, int newTeacher);

// Entry and pair updates shared by the assignments.
// Gives the teacher to the first entry of the block with the subject and
// no teacher (the mark z with `forcedMark`) and ties its pair (subject, 0)
// and the index pair to the block; 0 when no such entry exists.
int AssignTeacherToBlockEntry(int block, int teacher, int subject, bool forcedMark = false);
// Takes the teacher off the first unmarked entry of the block with the
// subject and that teacher; both pairs go back to block 0. 0 when none.
int RemoveBlockEntryTeacher(int teacher, int subject, int block);
void SetTeacherClassListPairBlock(int subject, int teacher, int oldBlock, int newBlock);
// 1 the teacher holds a free class of the subject, -1 only classes in
// blocks, 0 none.
int TeacherFreeClassState(int teacher, int subject);

// The forced assignment on prepared lists (sorted, index, marks); the
// number of entries written, or the problem that ended it.
struct ForcedOutcome {
  int written = 0;
  std::optional<AssignmentReport> problem;
};
ForcedOutcome AssignForcedTeachers(const AssignHooks& hooks);

}  // namespace model
