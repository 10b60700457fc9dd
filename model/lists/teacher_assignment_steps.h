#pragma once
// What the automatic and forced teacher assignments share: which entries
// they may fill, the entry writes that keep the class lists and the index in
// step, and the texts of a block that cannot take its teachers.
#include <string>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kAssignEntryFixMarks = 0xE000;    // word 1 bits 13-15: p, T, P
constexpr int kAssignEntryTeacherMarks = 0x3000; // word 2 bits 12-13: v, z
constexpr int kAssignForcedMarkZ = 0x2000;
constexpr int kAssignTeacherBits = 0x1FF;
constexpr int kAssignChosenMark = 2;

// No fix mark on the entry's subject or teacher word.
bool EntryUnmarkedForAssignment(ConstWords entry);
// The subject carries the "chosen for assignment" mark.
bool SubjectChosenForAssignment(int subject);
// The subject's sessions among the first `sessions` positions of its format.
int SubjectSessionMask(int subject, int sessions);
// Writes the teacher into this entry (bits 0-8, the z mark when asked) and
// ties the teacher's free class and index pair to the block.
void GiveTeacherToEntry(int block, Words entry, int teacher, int subject, bool forcedMark);
// "No puede ponerse el bloque número", the block, the reason and the subject.
std::string BlockNotPlaceableText(int block, int stringId, int subject);

}  // namespace model
