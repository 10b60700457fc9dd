#pragma once
// What the readers of the timetables exported by Séneca and ITACA share:
// the match of a value against the codes of the elements, the question on a
// code that is not found, and each session of the file appended as a unit.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace interchange {

// The header word of a session whose day or period is not found.
constexpr int kUnplacedSession = 254;

// Séneca's rule: a code field of `width` characters matches a value of k
// characters when its first k characters are the value and, below the
// width, its character k is a blank; an empty value matches a code that
// begins with a blank.
bool SenecaCodeMatches(const std::uint8_t* code, int width, std::string_view value);
// ITACA's rule: the code begins with the value (of at least one character).
bool CodeBeginsWith(const std::uint8_t* code, int width, std::string_view value);

// The first element of the kind, from index `first` on, whose 16-character
// code `matches` accepts; -1 when none does.
int FindElementByCode(int kind, int first, const std::function<bool(const std::uint8_t* code)>& matches);

// "No se encuentra <kind> <value>" and "¿Continuar?": true for Yes.
bool AskContinueMissingCode(int kind, std::string_view value);

// The session as the new last unit: its header word (day x 256 + period, or
// kUnplacedSession), one entry of room, subject, teacher and groups; then
// the unit selection is rebuilt. False after "Error en el archivo" when
// either fails.
bool AppendSessionUnit(int header, int room, int subject, int teacher, std::span<const int> groups);

// The sessions passed over because they name no subject, told once at the
// end of a reading (nothing when there were none).
void ReportSessionsWithoutSubject(int count);

}  // namespace interchange
