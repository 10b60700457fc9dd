/*
 * Holds the one AppStateData object, built on first use.
 */
#include "app/app_state.h"

namespace app {

AppStateData& AppState() {
  static AppStateData state;
  return state;
}

}  // namespace app
