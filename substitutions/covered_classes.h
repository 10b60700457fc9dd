#pragma once
// Which classes of an absence the prints show, and who covers them: the
// substitute named, or, with the options of the prints, the split partner
// of the absent teacher and the classes left uncovered.
#include "model/model.h"

namespace substitutions {

struct CoveredClass {
  int substitute = -1;               // -1: the period is not printed
  int partner = 0;                   // the substitute's own split partner, printed under him
  model::ConstWords entry = nullptr;  // the absent teacher's class there
};

// The absence record's period as the sheets and the day boxes print it.
CoveredClass CoveredClassAt(model::ConstWords record, int period);

}  // namespace substitutions
