#pragma once
// Who teaches what, derived from the blocks. The teacher class lists (slot
// 5) hold for each of the 510 teacher numbers its classes as (subject,
// class word) pairs, ended by 0xFFFF; the subject-teacher index (slot 8)
// holds for each of the 4,092 subject numbers its (teacher, class word)
// pairs. A class word is the block in bits 0-14 (0: a class of the teacher
// that no block holds yet) with bit 15 for a marked class, one that is not
// freely assignable. Both tables are rebuilt by the command that reads
// them and released when it ends; offset tables make every list one lookup.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/records/element_kind.h"

namespace model {

constexpr int kSubjectTeacherListCount = kElementMaxima[kSubjects];
constexpr int kMarkedClass = 0x8000;
constexpr int kUnassignedClass = 0;

// The reconciliation's counts for one subject: entries 0-509 the block
// entries per teacher, 510 their total (teacher 0 included), 511 the
// surplus, 512-1021 the pairs per teacher in the class lists, 1022 their
// total.
constexpr int kReconcileBlockTotal = 510;
constexpr int kReconcileSurplus = 511;
constexpr int kReconcileListBase = 512;
constexpr int kReconcileListTotal = 1022;
using ReconcileCounts = std::array<std::uint16_t, 1024>;

// The choice of the teacher who loses an unassigned class of a subject with
// too many: a teacher number, kReconcileAutomatic for the automatic choice
// from then on, or kReconcileCancelled. The teachers whose lists hold more
// of the subject than the blocks are marked 1 in the ElementMarkArray.
constexpr int kReconcileAutomatic = -1;
constexpr int kReconcileCancelled = -2;
using ReconcileChooser = std::function<int(int subject, const ReconcileCounts& counts)>;

// Result bits of the reconciliation and of the build.
constexpr int kReconcileDone = 1;
constexpr int kReconcileChosen = 2;
constexpr int kReconcileRemoved = 4;  // a kept unassigned class left the lists

// The tables built beside slots 5 and 8; empty until a build.
struct ClassTeacherTables {
  std::vector<std::int32_t> listOffsets;   // entry t: teacher t's list; entry 510: the end
  const std::uint8_t* listData = nullptr;  // slot 5 as the offsets were taken
  int longestTeacherList = 0;
  std::vector<std::int32_t> indexOffsets;  // entry s: subject s's list; entry 4,092: the end
  const std::uint8_t* indexData = nullptr;
  std::vector<std::uint16_t> subjectCounts;     // pairs of each subject in the lists
  std::vector<std::uint16_t> blockEntryTotals;  // block entries of each subject
  int longestSubjectList = 0;
};
ClassTeacherTables& ClassTeachers();

// Rebuilds the class lists from the blocks: the pairs tied to a block leave
// and come back from the blocks, the unassigned pairs stay (less those that
// entries given to their teacher since took, and the surplus ones), and the index buffers are laid out for
// BuildSubjectTeacherIndex. The ModifiedFlags stay as they were unless the
// reconciliation changed the stored classes. 1 on success, 0 after the
// failure's message (no subjects, a faulty block, no memory) or a cancel.
// Without a chooser the reconciliation makes the automatic choice.
int BuildTeacherClassLists(const ReconcileChooser& chooser = nullptr);
// Walks the 510 lists from the start of slot 5 into the offset table; 0
// when slot 5 does not hold them all.
int ComputeTeacherClassListOffsets();
// Per subject, the classes of the lists, which hold the unassigned classes
// only, with those the blocks give the teachers of their entries, against
// the entries of the blocks: the surplus unassigned classes leave, the
// subject counts are set. Result bits
// above; 0 when cancelled or out of memory.
int ReconcileTeacherClassLists(const ReconcileChooser& chooser = nullptr);
// The first unassigned pair of the subject in the teacher's list (teacher
// word bits 0-11) gets the block, with bit 15 of the teacher word; 0 when
// there is none or the teacher is not one of the data.
int FillTeacherClassPair(int teacherWord, int subject, int block);
// A new pair (subject, block with bit 15 of the teacher word) after the
// teacher's pairs of lower or equal subjects; 0 when refused.
int InsertTeacherClassPair(int teacherWord, int subject, int block);
// Takes the first unassigned pair of the subject out of the teacher's list;
// 0 when there is none.
int RemoveUnassignedClassPair(int teacher, int subject);
// Fills the index from the lists (teachers in number order, or in display
// order with the flag); the index offset table.
const std::int32_t* BuildSubjectTeacherIndex(int displayOrder);
// Orders the lists of teachers 1 to count - 1 (or of one of them) by
// subject number, or by the subject's display position with the flag.
void SortAllTeacherClassLists(int byDisplayPosition);
void SortTeacherClassList(int teacher, int byDisplayPosition);
// Classes of the subject that no teacher has yet; their sum over the
// subjects of the data.
int RemainingClassesOfSubject(int subject);
int TotalRemainingClasses();
// Distinct teachers among the subject's unmarked classes; hasUnassigned
// (when given) is 1 when one of those classes is unassigned.
int CountSubjectTeachers(int subject, int* hasUnassigned);
// Blocks holding an entry of the subject (only entries without teacher with
// the flag); largest (when given) the most such entries in one block.
int CountBlocksWithSubject(int subject, int* largest, int onlyWithoutTeacher);
int CountSubjectPairsOfTeacher(int teacher, int subject);
// Frees the derived tables and the index; with the flag also the block
// offset tables, which the next user rebuilds.
void ReleaseClassTeacherTables(int withBlockOffsets);

}  // namespace model
