/*
 * Keeps the single RunControls that its callers share.
 */
#include "runs/run_controls.h"

namespace runs {

// Built on first call; SetRunMode later resets it in place.
RunControls& Controls() {
  static RunControls controls;
  return controls;
}

}  // namespace runs
