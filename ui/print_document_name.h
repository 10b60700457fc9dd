#pragma once
// The name a print job carries to the spooler (shown in its queue and used
// as the file name when printing to a file): at most 31 characters, built
// from a string, an element, a day, a period or a department. Names that
// would be longer lose characters of the element or department part, so
// their appended pieces ("-i12", "-Lunes") always stay whole.
#include <string>

namespace ui {

constexpr int kDocNameMaxLength = 31;

// The current document name (code page 1252 bytes).
const std::string& PrintDocumentName();

// Loads string `id` when it is positive; 0 or less keeps the previous name.
void SetDocNameFromString(int id);
// "ABREV-name" (abbreviation, "-", the first 15 characters of the name),
// blanks trimmed, characters a file name cannot hold turned to "_", then
// "-i" and the element number.
void SetDocNameElement(int kind, int element);
// SetDocNameElement, then "-" and the day's print label.
void SetDocNameElementDay(int kind, int element, int day);
// For the group listings: the print label "Hora" and n + 1, or, by day, the
// print label of day n.
void SetDocNamePeriodOrDay(int n, bool byDay);
// The department's label, cleaned as an element name; returns its length.
int SetDocNameDepartment(int department);

}  // namespace ui
