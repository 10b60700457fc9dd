#pragma once
// The block the add-block dialogs build element by element before it is
// stored: its header word, its words as they go into the block record, the
// number it will receive and, with teachers, what may be chosen next. It
// outlives one opening of a dialog, so the other layout shows the same rows.
#include <vector>

#include "ui/entry_build_lists.h"

namespace blocks {

// What AnadeBloquePr expects next.
constexpr int kExpectSubject = ui::kBuildExpectSubject;
constexpr int kExpectGroupsOrNext = ui::kBuildExpectGroups;
constexpr int kExpectTeacher = ui::kBuildExpectTeacher;

struct PendingBlock {
  int header = 0;
  // The record as built: word 0 the header's place, then per entry the room
  // word, the subject word, the teacher word and the groups, 0xFFFF between
  // entries; empty for an empty pending block. With teachers the teacher
  // word comes only once chosen, so the last entry may stop at its subject.
  std::vector<int> words;
  int insertAt = 1;
  int state = kExpectSubject;  // AnadeBloquePr only
};
PendingBlock& CurrentPendingBlock();

// One row of the entry list: the element chosen, in buffer order.
using PendingRow = ui::ChosenElement;

// Empties the block for a new one: the header is the number of days.
void ResetPendingBlock(PendingBlock& block, int insertAt);
// Bytes of the record in use, the header's place included (0 when empty).
int PendingLength(const PendingBlock& block);
// The rows of the entry list, read from the words (teachers only when the
// block is built with teachers).
std::vector<PendingRow> PendingRows(const PendingBlock& block, bool withTeachers);
// The input state the words leave AnadeBloquePr in: a teacher expected right
// after a subject, groups or the next subject after a teacher or a group,
// a subject on an empty block.
int PendingStateFromWords(const PendingBlock& block);

// Appends a chosen element. A subject opens a new entry; a group (with
// teachers: a teacher) needs an entry to go to; with teachers, each comes
// only in its turn. A block that would pass 8,000 bytes once closed is
// refused with "Bloque demasiado largo". False when nothing was added.
bool AddToPendingBlock(PendingBlock& block, bool withTeachers, int kind, int element);
// "Suprimir último": the last chosen element leaves the block.
void RemoveLastFromPendingBlock(PendingBlock& block, bool withTeachers);
// Whether the block can be stored: not empty and, with teachers, the last
// subject has its teacher.
bool PendingBlockComplete(const PendingBlock& block, bool withTeachers);
// Stores the block as block `insertAt` (the later blocks move up with every
// reference), after an undo snapshot; tells when it needs more days than
// the week has. False when it could not be stored.
bool StorePendingBlock(const PendingBlock& block, bool withTeachers);

}  // namespace blocks
