/*
 * Keeps one dialog position, built on the first call, for the run.
 */
#include "interchange/code_dialog_state.h"

namespace interchange {

services::RunDialogPosition& CodeDialogPosition() {
  static services::RunDialogPosition position;
  return position;
}

}  // namespace interchange
