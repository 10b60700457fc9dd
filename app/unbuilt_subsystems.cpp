/*
 * Keeps the one shared table, created empty on first use.
 */
#include "app/unbuilt_subsystems.h"

namespace app {

UnbuiltSubsystems& Unbuilt() {
  static UnbuiltSubsystems subsystems;
  return subsystems;
}

}  // namespace app
