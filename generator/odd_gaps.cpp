#include "generator/odd_gaps.h"

#include "generator/engine_tables.h"
#include "model/model.h"
#include "model/working/recount.h"

namespace generator {

int CountFreeRunBefore(int kind, int element, int cell) {
  int before = 0;
  int after = 0;
  model::MeasureFreeRun(kind, element, cell, &before, &after);
  return before;
}

int CountFreeRunAfter(int kind, int element, int cell) {
  int before = 0;
  int after = 0;
  model::MeasureFreeRun(kind, element, cell, &before, &after);
  return after > 0 ? after - 1 : 0;
}

int BreaksOddGapLimits(int kind, int element, int firstCell, int lastCell, int length) {
  const int d = CountFreeRunBefore(kind, element, firstCell);
  const int e = CountFreeRunAfter(kind, element, lastCell);
  const int f = (d == 1) + (e == 1) + (length == 1 && d + e > 0);
  const bool odd = (d + e) % 2 == 1;
  const int g = (odd && length % 2 == 1) || (!odd && d % 2 == 1) ? 2 : 0;
  const int singles = At(Base().elementOddRuns[kind], element);
  const int runs = At(Base().elementRunBalance[kind], element);
  return (f > 0 && singles - f < 0) || (g > 0 && runs < g) ? 1 : 0;
}

}  // namespace generator
