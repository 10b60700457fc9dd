#pragma once
// The name of a condition by its code, as the unmet-preference search and
// the preference reports show it: "Interrogaciones" for 1, "Totales" for 16,
// "Dist. clases prof." for 79; the day-spread variants 240-248 name their
// number of days.
#include <string>

namespace ui {

constexpr int kConditionNameCodes = 141;  // codes 0-140 come from a table
constexpr int kFirstVariantCondition = 240;
constexpr int kLastVariantCondition = 248;

// Writes the condition's name (UTF-8) and returns its length in characters;
// 0 and an empty text for a code without a name. The names of the double
// bands have their "X" replaced by the digit of the paired band.
int LoadConditionAbbreviation(int code, std::string& text);
// The string id of the condition's name (codes 0-140); 0 when it has none.
int ConditionNameId(int code);
// Codes 240-248: code - 240 = 3q + r names "No escalonada", "No
// altern/seguida" or "No distanciada" (q) "de 2 días", the 2 made 3 or 4 by r.
int LoadConditionAbbreviationVariant(int code, std::string& text);

}  // namespace ui
