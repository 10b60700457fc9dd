#pragma once
// The format of a subject's units: which of the subject's formats (its main
// format, or one of its two permitted formats) the chains of the units
// follow, and the units chained again to another of them. The units of one
// class are the units with the same entries; a format is the list of its
// sessions' lengths, each session one chain on its own day.
#include <cstdint>
#include <vector>

namespace units {

// Per unit (index 0 unused): 0 the main format, 1 or 2 a permitted format,
// 254 the unit is excluded, 255 not examined yet.
constexpr std::uint8_t kMainFormat = 0;
constexpr std::uint8_t kFormatExcluded = 254;
constexpr std::uint8_t kFormatUnknown = 255;
using FormatChoices = std::vector<std::uint8_t>;

// The format the unit's class follows; kFormatExcluded for a unit that is
// not valid, has more than one entry, is fixed, shares a chain with other
// entries, or whose subject has no permitted format, or whose chains follow
// none of the formats. The other units of the class still at kFormatUnknown
// get the same choice.
int GetUnitFormatChoice(int unit, FormatChoices& choices);

// The sessions of choice 0, 1 or 2 of the subject, longest first (empty for
// a format the subject does not have).
std::vector<int> SubjectFormatSessions(int subject, int choice);

// Every unit whose new choice is a format and differs from its old one
// gets its class chained to that format, when the class's chains follow
// another pattern and the class has as many units as the format has
// periods: one chain per session, the chains on different days unless the
// class had several chains free to share a day. The data are marked changed.
void ApplyUnitFormatsForRun(const FormatChoices& newChoices, const FormatChoices& oldChoices);

}  // namespace units
