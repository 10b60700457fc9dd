// The code dialog of an element for the active system's codes.
#include "files/admin_codes.h"
#include "interchange/interchange.h"

namespace interchange {

// Passes the request to the code dialog of the active administration system and returns that
// dialog's result unchanged. Seneca and Rayuela share one dialog; with a system not listed here
// nothing opens and the result is 0.
int RunElementCodeDialog(platform::WindowHandle owner, int kind, int element) {
  switch (files::ActiveAdministrationSystem()) {
    case files::kSeneca:
    case files::kRayuela: return RunSenecaCodeDialog(owner, kind, element);
    case files::kDelphos: return RunDelphosCodeDialog(owner, kind, element);
    case files::kSaga: return RunSagaCodeDialog(owner, kind, element);
    case files::kSice: return RunSiceCodeDialog(owner, kind, element);
    case files::kItaca: return ChooseItacaElementCode(owner, kind, element);
    default: return 0;
  }
}

}  // namespace interchange
