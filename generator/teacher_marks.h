#pragma once
// A teacher's marked cells ("?", "!", "N") and free periods as the
// evaluation of possible cells weighs them.
#include <cstdint>

namespace generator {

// 1 when the cell is marked "?" or "!" and either the marked run around it
// is not allowed (model::IsCellRunAllowed) or every period of its half day
// carries a mark; else 0.
int TestTeacherCellMark(int teacher, int cell);
// 1 when the period before the cell (or, failing that, the one after it)
// lies in the same half day and is not marked "N"; else 0.
int NBordersOtherMark(int teacher, int cell);
// 1 when the cell is free and marked "?" or "!", its marked run reaches
// exactly one edge of the half day and a class already stands between the
// cell and that edge; else 0.
int IsMarkRunAlreadyBroken(int teacher, int day, int period);
// The teacher's classes on cells marked "!".
int CountLostAdmirationMarks(int teacher);
// The period reached after steps + 1 free periods of the teacher's day row
// before (after) the period: no class, no mark (but the allowed marked
// period), not a '-' period and, as the cell-query options say, no class in
// a linked period or a period of the teacher's sets. Each step first passes
// over the periods joined to the current one ("Incomp. totales"). -1 (the
// periods per day) when none is left or the period is out of range.
int PreviousFreeTeacherPeriod(int teacher, const std::int16_t* dayRow, int period, int steps, int allowedMarked);
int NextFreeTeacherPeriod(int teacher, const std::int16_t* dayRow, int period, int steps, int allowedMarked);

}  // namespace generator
