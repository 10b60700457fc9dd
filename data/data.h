#pragma once
// The data window: the subjects, groups, rooms or teachers of the school in a
// list beside the fields of the current element. The main window opens it
// with "Datos" > "Asignaturas...", "Grupos...", "Aulas...", "Profesores..."
// (commands 1101 to 1104).
#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace data {

constexpr int kFirstDataCommand = 1101;  // + element kind
constexpr const char* kDataWindowClass = "ProgHorDat";

// Registers the window classes of the data window; false when one fails.
bool RegisterDataWindowClasses();

// Opens the data window for the element kind (0 subjects .. 3 teachers);
// the caller has closed the previous work window.
void OpenDataWindow(int kind);
// The open data window, kNoWindow when none.
platform::WindowHandle DataWindowHandle();

// Makes an element of the window's kind current; negative: none.
void SetCurrentElement(int element);

// Other windows ask the data window to open on an element and a field:
// bits 0-1 the kind, 2-3 the mode (0 opens the field's editor), 8-15 the
// field code, 16-31 the element; -1 none.
void SetPendingFieldRequest(std::int32_t request);

// Field packers of the field editors: a 16-digit subject format into record
// bytes 148-155, per-day counts (one digit a day) into four bytes, one bit
// of a byte.
void PackHexMaskText(std::uint8_t* record, std::string_view text);
void PackDayHexDigits(std::uint8_t* destination, std::string_view text);
void SetBitOfByte(std::uint8_t* byte, int bit, int value);

// Whether a field does not apply now (its control is greyed).
bool IsFieldUnavailable(int kind, int code);

}  // namespace data
