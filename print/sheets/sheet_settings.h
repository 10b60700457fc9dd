#pragma once
// The option record of the printed sheets (144 bytes of the settings file,
// one per element kind for the attendance sheets and one for the evaluation
// sheets): ten widths, the titles of the three columns and the option bits.
#include <array>
#include <cstdint>
#include <string>

namespace print {

constexpr int kSheetWidthValues = 10;
// The widths, by index: 0-3 the element kinds, then these.
constexpr int kSheetClassColumn = 4;
constexpr int kSheetExtraWidth = 5;
constexpr int kSheetExtraHeight = 6;
constexpr int kSheetSecondColumn = 7;
constexpr int kSheetThirdColumn = 8;
constexpr int kSheetMinimumHeight = 9;
constexpr int kSheetColumnTitles = 3;
constexpr int kSheetTitleBytes = 32;  // zero-terminated, at most 31 characters
// Option bits.
constexpr std::uint8_t kSheetRoomPerEntry = 0x01;       // "Varios profesores aula"
constexpr std::uint8_t kSheetPreviousTeacher = 0x02;    // "Sin Profesor, tomar anterior"
constexpr std::uint8_t kSheetMultipleGroups = 0x04;     // "Imprimir grupos múltiples"
constexpr std::uint8_t kSheetOnlyWithClasses = 0x08;    // "Imprimir sólo los que tengan clase"
constexpr std::uint8_t kSheetOneTimetable = 0x10;       // "Imprimir en un solo horario" (subjects)

struct SheetSettings {
  std::array<int, kSheetWidthValues> widths{};
  std::array<std::string, kSheetColumnTitles> titles;  // code page 1252
  std::uint8_t options = 0;
  std::array<std::uint8_t, 7> reserved{};  // kept as read
};

// The highest value of a width (0 is the lowest): 10 for the extra width
// and height, 60 for the others.
int SheetWidthLimit(int index);
// The value brought within the bounds of width `index`.
int ClampSheetWidth(int index, int value);
// The record of the attendance sheets of the kind, read from the settings
// file; false after the read's message (the settings stay as given).
bool ReadAttendanceSheetSettings(int kind, SheetSettings& settings);
// Writes the record back; false after the write's message.
bool WriteAttendanceSheetSettings(int kind, const SheetSettings& settings);
// The same for the record of the evaluation sheets, whose option byte is 1
// when the subgroups go with their group.
bool ReadEvaluationSheetSettings(SheetSettings& settings);
bool WriteEvaluationSheetSettings(const SheetSettings& settings);

}  // namespace print
