#include "views/move_format_change.h"

#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/units.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr int kStrRemoveLastCondition = 4503;  // "¿Quitar condición de última seguida?"
constexpr int kLastMark = 0x8000;
constexpr int kLinkMask = 0x7FFF;

}  // namespace

int LastUnitOfChain(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  int member = unit;
  for (int i = 0; i <= model::kMaxChainUnits; ++i) {
    const int link = model::GetUnitChainLink(member);
    if ((link & kLastMark) != 0) return member;
    member = link & kLinkMask;
    if (member == unit || !model::IsValidUnit(member)) return 0;
  }
  return 0;
}

int ConfirmLastConsecutiveRemoval(int unit) {
  if (!FormatChangeFlag() || !model::IsValidUnit(unit)) return 1;
  const int last = LastUnitOfChain(unit);
  if (last == 0) return 1;
  if (last != unit && (model::GetUnitChainLink(unit) & kLinkMask) != last) return 1;
  const int answer = services::AskYesNoById(kStrRemoveLastCondition, services::kStyleExclamation | services::kStyleSecondDefault);
  if (answer != platform::kAnswerYes) return 0;
  units::ClearChainLastMarks(unit);
  return 1;
}

}  // namespace views
