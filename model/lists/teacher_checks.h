#pragma once
// Whether the teachers' class lists fit the blocks: per subject, the classes
// that the lists give a teacher without a block are compared with the
// blocks' entries still without teacher. A problem comes back as a value;
// the caller shows it and selects the blocks concerned.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace model {

struct TeacherCheckProblem {
  int stringId = 0;   // the reason's text
  int subject = 0;
  int teacher = 0;    // the teacher named in the message, 0 none
  int count = 0;      // the text's x
  int blocks = 0;     // the text's X
  int block = 0;      // the block named in the message, 0 none
  int position = 0;   // the subject's display position
};

// The subjects examined in display order from position `from` on, each
// against the class lists as the last build of the lists left them; the
// first problem, or none once the scan passes the last subject. The scan
// also ends with none at an internal inconsistency (a top teacher or a
// capacity below 1 where a problem was about to be reported).
std::optional<TeacherCheckProblem> FindSubjectTeacherProblem(int from);
// The problem's message: its reason with the numbers put in place of their
// placeholders, then the subject, teacher or block lines.
std::string DescribeTeacherCheckProblem(const TeacherCheckProblem& problem);
// Each whole-word "x" of the text becomes `count`, each "X" `blocks`; the
// rest of the text stays as it was.
std::string ReplaceCountPlaceholders(const std::string& text, int count, int blocks);
// Whether the block can still find its days with the teachers of the pairs
// (subject, teacher) added to the teachers, rooms and groups of its entries.
bool BlockFitsWithTeachers(int block, const std::vector<std::pair<int, int>>& pairs);
// Whether an entry of the block is linked to the one before it (S or W).
bool BlockHasLinkedEntry(int block);

}  // namespace model

namespace model {

// A block whose entries without teacher cannot all get one of the
// teachers that still hold a class of their subject.
struct BlockTeacherProblem {
  int block = 0;
  int stringId = 0;  // the reason's text
  int subject = -1;  // the subject the search reached deepest, -1 none
};

// The blocks examined by the last block check, kept from one run to the
// next: the next run starts after it.
int& BlockCheckCursor();
// After a build of the lists: the lists ordered by subject number, the
// index in number order, and the subjects whose classes all have a teacher
// in the lists marked 3 in the ElementMarkArray (forced: bit 2).
void PrepareBlockTeacherCheck();
// The subjects' marks as above.
void MarkCompleteSubjects();
// Whether every class of the subject has a teacher in the lists (never a
// tutorship subject).
bool IsSubjectComplete(int subject);
// Whether the forced entries without teacher of the block can each take a
// different teacher who holds a class of their subject: first against the
// sessions, then also against the teachers' and the block's free cells.
std::optional<BlockTeacherProblem> CheckBlockTeacherChoice(int block);
// The message: "No puede ponerse el bloque número", the block, the reason
// and the subject.
std::string DescribeBlockTeacherProblem(const BlockTeacherProblem& problem);

}  // namespace model
