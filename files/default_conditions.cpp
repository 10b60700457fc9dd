/*
 * Fills the ParameterBlock entry by entry from the settings file's bounds table; a failed read
 * stops the loop, and entries already set keep their defaults.
 */
#include "files/default_conditions.h"

#include "files/settings_file.h"
#include "model/records/parameter_block.h"

namespace files {

bool SetDefaultConditions(int first) {
  for (int n = first; n < kParameterBoundsCount; ++n) {
    ParameterBounds bounds;
    if (!ReadParameterBounds(n, bounds)) return false;
    model::SetParameterWord(2 * n, bounds.defaultValue);
  }
  return true;
}

bool StartDefaultConditions() {
  model::ClearNonSimultaneousSets();
  return SetDefaultConditions(0);
}

}  // namespace files
