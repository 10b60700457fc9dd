/*
 * Holds the one QueryState, built on the first call and shared by every caller.
 */
#include "model/lists/unit_queries_state.h"

namespace model {

QueryState& Queries() {
  static QueryState state;
  return state;
}

}  // namespace model
