#pragma once
// A class seen as a whole: the chains of its units (mutually incompatible,
// one per day), its format (the sizes of those chains), and the class
// regrouped into the chains of a typed format.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace units {

constexpr int kMostFormatCharacters = 7;
constexpr int kClassNotWellFormed = 0x20;

struct ClassFormat {
  std::string text;        // one character per chain: '1'-'9', 'A' = 10 ... 'Z' = 35, 'a' = 36 ...
  std::vector<int> sizes;  // the same, as numbers
  int sessions = 0;        // the units of the chains listed
};

// The unit's chain first, then the chains incompatible with its members in
// the order their relation words stand, at most seven.
ClassFormat UnitFormatString(int unit);
// The leading unit of each chain of the unit's class, the unit first.
// kClassNotWellFormed (with the units collected so far) when a chain holds
// a split link, two chains are not incompatible, or the class has more
// chains than the week has days; else 0.
int CollectLinkedUnits(int unit, std::vector<int>& leaders);
// The chains of the unit's class (at most 8), 0 when it is not well formed.
int CountLinkedUnits(int unit);
// Removes from the later members of the unit's chain every link that an
// earlier member already holds to the same unit or chain, with the same kind.
void RemoveRedundantChainLinks(int unit);
// The incompatible relation words over the unit's chain.
int CountChainPlainLinks(int unit);
// The format character of a chain of `size` units: '0'-'9', then 'A' = 10
// to 'Z' = 35, 'a' = 36 on.
char FormatCharacter(int size);
// The value of a typed format character: '1'-'9', then 'A' (or 'a') = 10.
int FormatCharacterValue(char c);
// Regroups the units of a class (all with the same entries), taken in
// number order, into chains of the typed sizes in the typed order, mutually
// incompatible and out of place, after one undo snapshot. False, with
// nothing changed, when the sizes do not add up to the units.
bool ApplyTypedFormat(std::span<const int> classUnits, std::string_view format);

}  // namespace units
