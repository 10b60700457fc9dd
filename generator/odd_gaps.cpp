#include "generator/odd_gaps.h"

#include "generator/engine_tables.h"
#include "model/model.h"
#include "model/working/recount.h"

namespace generator {

int BreaksOddGapLimits(int kind, int element, int firstCell, int lastCell, int length) {
  const int d = model::CountFreeRunBefore(kind, element, firstCell);
  const int e = model::CountFreeRunAfter(kind, element, lastCell);
  const int f = (d == 1) + (e == 1) + (length == 1 && d + e > 0);
  const bool odd = (d + e) % 2 == 1;
  const int g = (odd && length % 2 == 1) || (!odd && d % 2 == 1) ? 2 : 0;
  const int singles = At(Base().elementOddRuns[kind], element);
  const int runs = At(Base().elementRunBalance[kind], element);
  return (f > 0 && singles - f < 0) || (g > 0 && runs < g) ? 1 : 0;
}

}  // namespace generator
