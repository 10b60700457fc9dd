/*
 * Checks a class of units in stages, then asks for a new format and hands the units over to be
 * regrouped. The checks shown here only read the units, so a refusal or a cancelled dialog comes
 * before any regrouping. The unit list gathered during the checks is the one that is regrouped,
 * which is why it is collected in number order and in full before the dialog opens.
 */
#include "units/links/format_change.h"

#include <string>
#include <vector>

#include "model/model.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "units/dialogs/format_change_dialog.h"
#include "units/links/class_formats.h"

namespace units {
namespace {

constexpr int kStrNotPlainClass = 274;
constexpr int kStrSplitUnit = 263;
constexpr int kStrLinkedUnitsDiffer = 275;
constexpr int kStrLastMarkInClass = 277;
constexpr int kStrTooManyUnits = 167;
constexpr int kMostClassUnits = 252;

bool HasLastMark(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 1) & model::kLastMark) != 0; }

// The units of the unit's class in number order; 0 when they could be
// taken, else the result of the refusal shown.
int TakeClassUnits(int unit, std::vector<int>& taken) {
  // The unit itself is tested only for the last mark, since its entries are the standard the
  // others are compared with. The result tells the caller where the obstacle lies:
  // kFormatNotChanged for the unit, kFormatRefusedForLinked for a linked one. After a refusal
  // `taken` is only partly filled and must not be used.
  for (int j = 1; j <= model::UnitCount(); ++j) {
    if (j == unit) {
      if (HasLastMark(unit)) {
        services::ShowErrorById(kStrLastMarkInClass);
        return kFormatNotChanged;
      }
    } else if (model::AreUnitsLinked(unit, j) != 0) {
      if (model::UnitEntriesDiffer(unit, j) != 0) {
        services::ShowErrorById(kStrLinkedUnitsDiffer);
        return kFormatRefusedForLinked;
      }
      if (HasLastMark(j)) {
        services::ShowErrorById(kStrLastMarkInClass);
        return kFormatRefusedForLinked;
      }
    } else {
      continue;
    }
    taken.push_back(j);
    if (static_cast<int>(taken.size()) == kMostClassUnits) {
      services::ShowErrorById(kStrTooManyUnits);
      return kFormatNotChanged;
    }
  }
  return 0;
}

}  // namespace

int ChangeUnitFormat(int unit) {
  if (!model::IsValidUnit(unit)) return kFormatNotChanged;
  std::vector<int> leaders;
  // Only the verdict on the class matters here; the leaders collected are not used further.
  if (CollectLinkedUnits(unit, leaders) == kClassNotWellFormed) {
    services::ShowErrorById(kStrNotPlainClass);
    return kFormatNotChanged;
  }
  if (model::GetUnitRelationKind(unit, 0) != 0) {
    services::ShowErrorById(kStrSplitUnit);
    return kFormatNotChanged;
  }
  const ClassFormat format = UnitFormatString(unit);
  std::vector<int> taken;
  if (const int refused = TakeClassUnits(unit, taken); refused != 0) return refused;
  // Ends without a message and with the same result as a cancelled dialog: four units against a
  // format of three sessions give 0.
  if (static_cast<int>(taken.size()) != format.sessions) return 0;
  std::string typed;
  if (AskNewClassFormat(services::ShellState().workWindow, format.text, format.sessions, typed) != 1) return 0;
  // A typed format that could not be applied also gives 0, so the caller cannot tell it from a
  // cancelled dialog.
  return ApplyTypedFormat(taken, typed) ? 1 : 0;
}

}  // namespace units
