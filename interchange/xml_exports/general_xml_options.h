#pragma once
// The choices of "Exportación general xml...", kept for the run of the
// program (all clear at start): which fields of each kind go out, which
// kinds get their timetables, the fields as attributes or as elements and
// whether the elements without classes are included.
#include <array>
#include <cstdint>
#include <string>

namespace interchange {

// Bytes 0-3 the element kinds, 4 the time slots, 5 the general bits.
constexpr int kTimeSlotOptions = 4;
constexpr int kGeneralOptions = 5;
using XmlExportOptions = std::array<std::uint8_t, 6>;
XmlExportOptions& XmlOptions();

// Bits of the kinds' bytes.
constexpr int kXmlNumberField = 0x01;  // number, abbreviation and name (always)
constexpr int kXmlLevelField = 0x02;
constexpr int kXmlCodeField = 0x04;
constexpr int kXmlCourseField = 0x08;  // subjects and groups; teachers: main tutorship
constexpr int kXmlTutorField = 0x10;   // groups: main tutor
constexpr int kXmlTimetables = 0x20;
// Bits of the time slots' byte.
constexpr int kXmlSlotCode = 0x02;
constexpr int kXmlSlotDay = 0x04;
constexpr int kXmlSlotPeriod = 0x08;
constexpr int kXmlSlotStart = 0x10;
constexpr int kXmlSlotEnd = 0x20;
// Bits of the general byte.
constexpr int kXmlAsAttributes = 0x01;
constexpr int kXmlWithoutClasses = 0x02;

// The stored values behind the optional fields (code page 1252, as stored):
// the first five characters of the label of the element's level, the short
// name of the course of a subject or a group (empty without a course), and
// the 12-character code of a period.
std::string XmlLevelCode(int kind, int element);
std::string XmlCourseShortName(int kind, int element);
std::string XmlPeriodCode(int period);
// The start (or end) minute of a cell: the day's own when not 0, else the
// period's general one; 0 when both are 0.
int XmlSlotMinutes(int day, int period, bool end);

// "Exportación a .xml: Elija campos y elementos a exportar" over the main
// window: 1 when accepted (the options stored), -1 when cancelled.
int RunPideTipoExpXml();

}  // namespace interchange
