#pragma once
// Subjects per teacher and group: for a teacher and a group, the entries of
// the group's blocks the teacher already teaches (assigned) and the entries
// without teacher he could still take (open): a subject he has been given
// without a block yet, the block still valid with him in it and enough free
// cells left. The counts of every teacher and group, the entry lists of the
// last cell computed, and the change of one entry's teacher.
#include <cstdint>
#include <string>
#include <vector>

namespace reports {

constexpr int kProGruAssigned = 0;
constexpr int kProGruOpen = 1;
constexpr int kTeacherInBlockMessage = 184;  // "El profesor está ya en el bloque"
constexpr int kProGruNoColourTable = 4;        // the colour table index of "Ninguna"

// One block entry: its subject, block and place in the block from 1.
struct ProGruEntry {
  int subject = 0;
  int block = 0;
  int entry = 0;
  bool operator==(const ProGruEntry&) const = default;
};

struct ProGruTablesData {
  int groups = 0;                              // the stride of the counts
  std::vector<std::int16_t> counts[2];         // teacher x groups + group
  std::vector<ProGruEntry> lists[2];           // the last computed cell
  std::vector<std::uint8_t> pending;           // per subject: pairs without block
  std::vector<std::uint8_t> cellMarks;         // scratch of the free-cell test
};
ProGruTablesData& ProGruTables();

// Sized for the data's teachers, groups and subjects, all counts 0; the
// group occurrence index over the blocks must be built.
void AllocateProGruTables();
void FreeProGruTables();
int ProGruCount(int table, int teacher, int group);

// Low 16 bits: the teacher's pairs of the subject that have a block; high
// 16 bits: those without.
int CountTeacherSubjectPairs(int teacher, int subject);
// Per subject, the teacher's pairs without a block.
void CountPendingSubjectsOfTeacher(int teacher, std::vector<std::uint8_t>& pending);
// Both counts of the cell and the entry lists for it.
void ComputeProGruCell(int teacher, int group);
// Every cell of the report grid's row keys (teachers) and column keys (groups).
void RecomputeAllProGruCells();
// -1 outside the data or without a colour table (index 4); else (assigned
// + open) modulo 58, plus 6.
int ProGruCellColourIndex(int teacher, int group, int colourTable);
// Whether the cell shows anything: assigned + open above 0, or with the
// view of what is left to assign above 1 with something open.
bool ProGruCellShown(int teacher, int group, bool onlyPending);
// "assigned-open".
std::string ProGruCellText(int teacher, int group);
// The first two characters of the abbreviations of the first five
// subjects of an entry list of the last computed cell, joined by "-"
// (code page 1252).
std::string ProGruListAbbreviations(int list);
// The subjects of an entry list of the last computed cell joined by "-",
// each its abbreviation and level (11 characters) and, in parentheses, the
// teacher's pairs of the subject with a block and without (code page 1252).
std::string ProGruListSubjectPairs(int list, int teacher);

// The entry of a block by its place from 1; null when there is none.
std::uint8_t* ProGruEntryAt(int block, int entry);
// Puts the teacher in the open entry when he has a subject's pair left
// and the block stays valid: the pair gets the block, the entry its teacher
// with the given mark on the teacher word (bit 12 automatic) or on the
// subject word (bit 13 by hand). 1 when assigned; 0 when he has no such
// pair or (teacherRepeated set) he would be twice in the block.
int AssignProGruEntry(int teacher, const ProGruEntry& e, int teacherWordMark, int subjectWordMark, bool* teacherRepeated);
// The dialog's toggle: takes the teacher off an entry he teaches (after
// the questions of a fixed or tutor teacher) or puts him in an open one;
// message 184 when he would be twice in the block. 1 when changed.
int ToggleProGruEntry(int teacher, int group, const ProGruEntry& e);

}  // namespace reports
