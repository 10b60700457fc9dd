#pragma once
// One initial condition as the trial's report window shows and changes it:
// its label, the names of its values and its current value. Conditions
// 0..255 are the words of the ParameterBlock; 256..279 the respect values
// of the staggering types (type + 256).
#include <string>
#include <vector>

namespace setup {

// The label of the condition (UTF-8).
std::string ConditionLabel(int condition);
// The names of the values the condition takes, in value order (UTF-8).
std::vector<std::string> ConditionValueNames(int condition);
// The value the window shows: the low bits of the word or type byte.
int ConditionValue(int condition);
// Stores the value into those low bits and marks the data modified.
void StoreConditionValue(int condition, int value);
// The name of the current value (cp1252); "?" when the value lies past the
// list of names (the value comes from a file).
std::string CurrentConditionValueName(int condition);

}  // namespace setup
