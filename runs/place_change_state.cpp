/*
 * Hands out the one shared state, built on the first call.
 */
#include "runs/place_change_state.h"

namespace runs {

PlaceChangeState& PlaceChange() {
  static PlaceChangeState state;
  return state;
}

}  // namespace runs
