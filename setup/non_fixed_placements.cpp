#include "model/lists/non_fixed_placements.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "setup/dialog_basics.h"
#include "setup/setup.h"

namespace setup {
namespace {

constexpr int kStrClearNonFixed = 65;

// "¿Borrar las horas NO fijas de todas las unidades?", then "¿Está seguro?";
// Yes to both, or the first other answer.
int AskToClear() {
  const int answer = services::AskYesNoCancelById(
      kStrClearNonFixed, services::kStyleYesNoCancel | services::kStyleQuestion | services::kStyleSecondDefault);
  if (answer != platform::kAnswerYes) return answer;
  return services::AskYesNoById(
      kStrAreYouSure, services::kStyleYesNo | services::kStyleExclamation | services::kStyleSecondDefault);
}

}  // namespace

int ClearNonFixedPlacements(int mode) {
  const int count = model::CountNonFixedPlacements();
  if (mode == kCountNonFixed) return count;
  if (count == 0) return 0;
  if (mode == kClearWithoutAsking) {
    model::TakeOutNonFixedPlacements();
    return 1;
  }
  const int answer = AskToClear();
  if (answer == platform::kAnswerYes) model::TakeOutNonFixedPlacements();
  return answer;
}

}  // namespace setup
