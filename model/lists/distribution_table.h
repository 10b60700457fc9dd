#pragma once
// The distribution of subject copies among departments and teachers
// (TableRegistry slot 13): pairs of an owner word (teacher in bits 0-8,
// department 0..62 or 63 "no department" in bits 9-15) and a subject word,
// sorted by teacher, department (teacher 0 only), subject level and subject
// display position, and ended by the word 0xFFFF.
//
// Departments are the teacher levels: a teacher's department is its level, a
// subject's own department is its department byte (0..62, 63 several, 64
// none; above 63 compares as 63).
#include <cstdint>
#include <span>
#include <vector>

namespace model {

constexpr int kDistributionPairBytes = 4;
constexpr int kNoDepartment = 63;
constexpr int kDepartmentSlots = 64;
constexpr std::uint16_t kNoOwnerWord = 0x7E00;  // no teacher, no department
constexpr std::uint16_t kPairListEnd = 0xFFFF;
constexpr int kOwnerTeacherBits = 0x1FF;
constexpr int kOwnerDepartmentShift = 9;

constexpr int OwnerTeacher(int owner) { return owner & kOwnerTeacherBits; }
constexpr int OwnerDepartment(int owner) { return (owner >> kOwnerDepartmentShift) & 0x7F; }
constexpr std::uint16_t MakeOwnerWord(int teacher, int department) {
  return static_cast<std::uint16_t>((department << kOwnerDepartmentShift) | (teacher & kOwnerTeacherBits));
}

// The scratch tables of the counting operations, owned by the command that
// counts (the distribution window, or a print run from the main menu).
struct DistributionScratch {
  std::vector<std::int16_t> copies;      // per subject position or department
  std::vector<std::int16_t> unassigned;  // the same, copies without teacher
  std::vector<std::uint8_t> perElement;  // per subject or teacher, saturating at 255
  std::vector<std::int16_t> subjectPositions;  // per subject: its display position
  std::vector<std::int16_t> subjectAtPosition;  // per display position: the subject
  int spreadUnassigned = 0;  // the unassigned total of the last SubjectSpread
};
// Sizes and fills the scratch tables for the model's current elements.
void PrepareDistributionScratch(DistributionScratch& scratch);

// The 64-bit department sets of the ModelHeader (kChosenDepartmentsOffset,
// kTeacherlessDepartmentsOffset).
std::uint64_t DepartmentSet(int headerOffset);
// Whether department d (any value) is in a 64-bit set.
constexpr bool DepartmentInSet(std::uint64_t set, int d) { return d >= 0 && d < kDepartmentSlots && ((set >> d) & 1) != 0; }
void SetDepartmentSet(int headerOffset, std::uint64_t departments);

// ---- The table.
// The pair count kept beside the table; recomputed from the table's length.
int DistributionPairCount();
int RecountDistributionPairs();
// Sets the count and writes the end word after the last pair (the table
// must hold count pairs and the end word).
void SetDistributionPairCount(int count);
std::uint16_t PairOwner(int pair);
std::uint16_t PairSubject(int pair);
void SetPairOwner(int pair, int owner);
// True when the table holds a pair.
bool DistributionTableUsed();
// Appends pairs (owner, subject) at the end of the table, growing it first;
// false after "No hay memoria" (nothing added). The table is not re-sorted.
bool AppendDistributionPairs(std::span<const std::uint16_t> ownerSubjectWords);
// Removes the pair, keeping the order.
void DeleteDistributionPair(int pair);

// An owner word of the older form (bit 15 set) as it is rewritten: with a
// teacher, teacher | level << 9, else 0x7E00. Other words stay.
std::uint16_t RepairedOwnerWord(std::uint16_t owner);
// Rewrites the older owner word of the pair on sight; returns the word.
std::uint16_t RepairPairOwner(int pair);
// Gives every pair with a teacher the teacher's current level as department;
// pairs whose teacher or subject lies outside the elements are removed.
// Returns the number of pairs removed.
int AlignPairDepartmentsWithTeachers();

// ---- Order.
// Binary search in the table order over the first count pairs of the bytes:
// the first index whose key is not below (owner, level, subject position).
int PairInsertPosition(std::span<const std::uint8_t> pairs, int count, std::uint16_t owner, std::uint16_t subject,
                       int level);
// Sorts the first count pairs of the bytes (stable).
void SortDistributionTable(std::span<std::uint8_t> pairs, int count);
void SortDistributionPairs();
// The first pair of the owner at the subject display position (-1: the
// owner's first pair); the result may be the insertion point.
int FindFirstPair(std::uint16_t owner, int subjectPosition);

// ---- Hours.
int PairHours(int pair);
int DepartmentHours(int department);
int DepartmentUnassignedHours(int department);
int DepartmentAssignedHours(int department);
int TeacherAssignedHours(int teacher);
int DepartmentStatedHours(int department);
// The teachers of the department counted with their stated hours, or with
// the hours given to them (at most 255) when they state none.
int DepartmentTeacherHours(int department, DistributionScratch& scratch);
// The teachers 1 and above whose department is d.
int CountTeachersOfDepartment(int department);
int TeacherStatedHours(int teacher);

// Per subject display position the copies and unassigned copies of the
// subjects of the level in department d; totals[0] their hours, totals[1]
// the unassigned hours (when given). Returns the number of distinct subjects.
int LevelRowCounts(int department, int level, DistributionScratch& scratch, int* totals);
// Copies per department of the subject (scratch.copies and .unassigned,
// 0..63), per teacher in scratch.perElement; scratch.spreadUnassigned the
// unassigned total. involved (when given) becomes 1 when the highlighted
// department (-1 none) is the pair's or the subject's own. Returns the
// number of pairs of the subject.
int SubjectSpread(int subject, DistributionScratch& scratch, int highlighted, int* involved);
// A subject is foreign when a pair stands outside its own department or its
// own department is above 62.
bool SubjectIsForeign(int subject);
// The hours of every pair of a foreign subject; unassigned those without teacher.
int ForeignSubjectTotals(int* unassigned);
// The subject's own department, above 63 counted as 63.
int OwnDepartmentOf(int subject);

}  // namespace model
