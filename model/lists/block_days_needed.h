#pragma once
// The days a block is taught on: its entries' weekly formats read against
// its common days and incompatibility kinds, and with the blocks it is
// incompatible with, against the days of the week.
#include "model/lists/unit_entry.h"

namespace model {

// Days the block record needs; 0 for a record whose header word is 0xFFFF.
int CountBlockDaysNeeded(ConstWords record);
// The same count over the entries of one teacher only.
int CountTeacherDaysNeededInBlock(int teacher, int block);
// The block's days plus the most days of one block it is incompatible with;
// 0 for a block out of range.
int CountBlockGroupDaysNeeded(int block);
// 0 when the week has days enough for the block and the blocks it is
// incompatible with; else the answer of ReportTooManyIncompatibilities
// (mode 0 error box, 1 question, 2 silent).
int CheckBlockDaysNeeded(int block, int mode);
// The same for a record being edited, on its own days (number 0 for a block
// not stored yet).
int CheckRecordDaysNeeded(ConstWords record, int number, int mode);

}  // namespace model
