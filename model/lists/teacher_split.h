#pragma once
// A teacher split in two: which teachers teach two separable sets of classes
// (the chosen groups against the rest, or the first shift against the
// second), and the move of one set to a new second teacher. The walks cover
// the blocks (record kind 4) or the units (record kind 6).
#include <cstdint>
#include <vector>

namespace model {

// Marks of one teacher in a split: chosen, and the sides its classes fall on.
constexpr int kSplitChosen = 2;
constexpr int kSplitSecondSide = 64;
constexpr int kSplitFirstSide = 128;

// One byte per teacher, copied from the teacher choice.
using SplitTeacherMarks = std::vector<std::uint8_t>;

// A group's shift against the first period h of the second shift.
constexpr int kShiftFirst = 0;     // every free cell before h
constexpr int kShiftSecond = 1;    // every free cell at h or later
constexpr int kShiftBoth = 2;      // free cells on both sides
constexpr int kShiftNone = 3;      // a multiple group, or no free cell
int GroupShiftCode(int group, int period);

// The earliest first free period of the second group of the first pair of
// groups without a common free period on any day; -1 when no pair exists.
int FindShiftSeparatedGroups();

// Writes 1 into the ElementMarkArray for each teacher whose classes go to
// groups of the first shift only and groups of the second shift only, 0 for
// the others; the number marked.
int MarkShiftSplitTeachers(int recordKind, int period);

// Unmarks the chosen teachers whose classes all fall on one side: with
// groups chosen (bit kSplitChosen of the ElementMarkArray) the side of an
// entry is that of the first group of its list; with none, complementary
// subjects against the others.
void DropOneSidedTeachers(SplitTeacherMarks& marks, int chosenGroups, int recordKind);

// Unmarks each teacher that already has a fictitious twin after it (the same
// first 4 characters of abbreviation and 34 of name); the number left.
int UnmarkTeachersWithTwin(SplitTeacherMarks& marks);

// Which classes of a split teacher the second teacher takes.
struct SplitRule {
  bool byShift = false;
  int period = 0;           // by shift: the first period of the second shift
  // By groups: one flag per group, true for the second teacher's groups;
  // none set divides the complementary subjects from the rest.
  std::vector<bool> secondGroups;
};
// The rule's group flags from the chosen bits of the ElementMarkArray.
void TakeChosenGroups(SplitRule& rule);
// True when the entry (a UnitEntry of a block or unit) goes to the second
// teacher; entries whose teacher is fixed ("P") stay.
bool GoesToSecondTeacher(const std::uint8_t* entry, const SplitRule& rule);

// The blocks or units holding a class of `first` that the rule sends to
// the second teacher, in order.
std::vector<int> RecordsWithClassesToMove(int recordKind, int first, const SplitRule& rule);
// Gives `second` the classes of `first` in one block or unit that the rule
// sends to it; the number moved.
int MoveRecordClassesToSecondTeacher(int recordKind, int number, int first, int second, const SplitRule& rule);

}  // namespace model
