/*
 * Holds the program's one shared state object, created on first use.
 */
#include "services/shell_state.h"

namespace services {

ShellStateData& ShellState() {
  static ShellStateData state;
  return state;
}

}  // namespace services
