/*
 * Runs the element data check once, limited to a chosen code, and hands its numbers back through
 * optional pointers.
 */
#include "setup/unit_preference_analysis.h"

#include <cstdint>

#include "generator/element_data_check.h"

namespace setup {

int AnalyseElementUnitPreferences(int kind, int element, int* counts, int* values, int mode, int code) {
  int options = 0;
  if (mode == kAnalyseGroupSessions) options = generator::kCheckGroupSessions;
  if (mode == kAnalyseTeacherDayMinimum) options = generator::kCheckTeacherDayMinimum;
  // The filter is a list ended by 0, so the code has to fit in one byte.
  const std::uint8_t onlyCode[2] = {static_cast<std::uint8_t>(code), 0};
  const generator::ElementDataCheck check =
      generator::CheckElementData(kind, element, options, code != 0 ? onlyCode : nullptr);
  if (counts != nullptr) *counts = check.counts;
  if (values != nullptr) *values = check.values;
  return check.code;
}

}  // namespace setup
