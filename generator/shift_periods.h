#pragma once
// The periods of a shift (0 the morning, 1 the afternoon) as the teacher
// conditions count them.
namespace generator {

struct ShiftBounds {
  int first;
  int last;
};
ShiftBounds ShiftBoundsOf(int shift);
// ShiftCountedPeriods: the periods of the shift, a period with the double
// flag counted twice.
int ShiftCountedPeriods(int shift);

}  // namespace generator
