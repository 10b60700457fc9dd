/*
 * Turns a unit's placement word into short text; the label is looked up by the period counted from
 * 0, and 1 is added only for the numbers shown.
 */
#include "units/links/unit_placement_text.h"

#include "model/model.h"

namespace units {

std::string FormatUnitPlacementText(int unit) {
  const int placement = model::GetUnitPlacementWord(unit);
  if (!model::IsPlacedHeader(placement)) return "0 0 ";
  const int period = model::PeriodOfPlacement(placement);
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  return std::to_string(model::DayOfPlacement(placement) + 1) + " " + std::to_string(period + 1) + "(" + label + ") ";
}

}  // namespace units
