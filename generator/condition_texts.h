#pragma once
// The texts of the conditions of the ViolatedConditionMask: the line the
// editor lists for a broken condition with the elements recorded for it, the
// short name and the five-character code, each in code page 1252.
#include <string>

namespace generator {

// Before placing a unit whose broken conditions are to be listed: the global
// words of the mask to 0, every count to 0 and every code to empty.
void ResetConditionListing();
// The listing line of bit n (bits with a long text, 0..70): the text with the
// count of the bit among the blanks after "Excedidas" and the first five
// characters of each recorded element's abbreviation after it. Bits 0, 31
// and 56 are their text alone. Empty for a bit without a long text.
std::string ConditionListingLine(int bit);
// The short name (bits 0..70 and 81..95) and the five-character code of bit n;
// empty (blanks for the code) where the bit has none.
std::string ConditionShortName(int bit);
std::string ConditionCode(int bit);

}  // namespace generator
