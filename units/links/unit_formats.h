#pragma once
// The format of a class (its chains, mutually incompatible, one session
// each): which of its subject's formats (its main format, or one of its two
// alternative formats) the class follows, and the class chained again to
// another of them, as the format tests of the runs ask.
#include <cstdint>
#include <span>
#include <vector>

namespace units {

// Per unit (index 0 unused): 0 the main format, 1 or 2 an alternative
// format, 254 not applicable, 255 not examined yet.
constexpr std::uint8_t kMainFormat = 0;
constexpr std::uint8_t kFormatExcluded = 254;
constexpr std::uint8_t kFormatUnknown = 255;
using FormatChoices = std::vector<std::uint8_t>;

// Sorts the first `length` bytes longest first, writes a 0 after the last
// non-zero one (the buffer holds a byte beyond `length` for it) and gives
// the number of non-zero bytes.
int SortSessionsDescending(std::span<std::uint8_t> buffer, int length);

// The format the unit's class follows, also stored as the unit's choice.
// kFormatExcluded for a unit that is not valid; for a class with a fixed
// unit, a "last" mark, a split link, a unit whose entries differ from the
// unit's or whose choice is already made; for a subject without an
// alternative format, or a format whose periods differ from the class's;
// and for a class that follows none of the formats.
int IdentifyClassFormat(int unit, FormatChoices& choices);

// The sessions of choice 0, 1 or 2 of the subject, longest first (empty for
// a format the subject does not have).
std::vector<int> SubjectFormatSessions(int subject, int choice);

// Chains the unit's class (the unit and the units in its chain or
// incompatible with it, all with its entries) again into the sessions
// given, longest first: the units in number order cut into chains of those
// lengths, the first units of the chains made incompatible, all of them out
// of place. 0, with the class unchanged, when the class holds a unit with
// other entries or a "last" mark, 252 units or more, or not as many units as
// its sessions' periods, or when a session is longer than a day, the
// sessions outnumber the days or their periods differ from the class's; 0
// also when a join or link failed, the class left as it went. Else 1.
int RechainClassToFormat(int unit, std::span<const int> sessions);

// Every unit whose target is a format other than its current choice gets
// its class chained to that format, unless the class already follows it or
// the format's periods differ from the class's; the data are marked changed.
// 0 when a class could not be chained again (the later units are left), 1
// when every unit was seen.
int ApplyUnitFormatsForRun(const FormatChoices& targets, const FormatChoices& current);
// A step of the format tests (which move one class at a time): the current
// choices applied over those applied last. When a class could not be chained
// again the current choices go back to the applied ones, since the units
// keep their old formats, and the step fails; else the applied choices
// become the current ones.
bool ApplyFormatChoiceStep(FormatChoices& current, FormatChoices& applied);

}  // namespace units
