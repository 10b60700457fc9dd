#pragma once
// The steps between two periods of a teacher's day that could hold classes:
// the gap-removal runs keep a teacher's gap allowance with it when a class
// widens or narrows the teacher's window in a shift.
namespace generator {

// CountWindowSteps: the steps from one period to the other (periods tied to
// the last one counted by "Incomp. totales" or the teacher sets do not
// count); without "Incomp. totales", less the periods strictly between that
// are '-' periods or marked cells of the teacher, while any are left.
int CountWindowSteps(int teacher, int day, int from, int to);

}  // namespace generator
