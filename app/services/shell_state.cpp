/*
 * Holds the one shared shell state, built on first use.
 */
#include "app/services/shell_state.h"

namespace app {

ShellStateData& ShellState() {
  static ShellStateData state;
  return state;
}

}  // namespace app
