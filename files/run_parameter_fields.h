#pragma once
// The numeric fields of the run parameter block as one table per parameter
// area: where each value lives, its width, the edit that shows it in the
// option dialogs, its range and its help line. Loading, storing, clamping,
// the spin steps and the help lines of the dialogs all read these tables, and
// a parameter set read from the settings file is clamped by them.
#include <cstdint>
#include <span>

#include "files/run_parameter_block.h"

namespace files {

// The three 60-byte areas of the block, after the 92-byte Poner/Cambiar set.
constexpr int kRefillGapAreaOffset = 92;     // "Quitar huecos con reponer"
constexpr int kPreferenceAreaOffset = 152;   // "Intentar reducir preferencias no respetadas"
constexpr int kIndefiniteAreaOffset = 212;   // "Quitar huecos/Indefinido"
constexpr int kRunAreaSize = 60;
// The teacher gap-limit record: at 88 of the set, at 56 of each area.
constexpr int kGapLimitRecordInSet = 88;
constexpr int kGapLimitRecordInArea = 56;
constexpr int kGapLimitRecordSize = 4;

// The bytes of "Quitar huecos/Indefinido" outside its numbers (within the
// block): "Entrar moviendo horario con ciclo 0" and the timetable taken when
// the gap removers switch.
constexpr int kEnterMovingByte = 260;
constexpr int kSwitchTimetableByte = 142;
// In the areas of the gap removers: the save choice (0 "No" .. 2 "Todos"),
// and of "Quitar huecos con reponer" the minima to lower ("Intentar bajar",
// bit 0 "Min. I" .. bit 2 "Min. III").
constexpr int kAreaSaveChoiceByte = 48;
constexpr int kRefillLowerBitsByte = 49;
// In the preference reduction area: the 32-bit "Intentar quitar" mask, one
// bit per box of the dialog.
constexpr int kPreferenceMaskOffset = 44;
// A 60-byte area of the open timetable's block.
std::span<std::uint8_t, kRunAreaSize> RunArea(int areaOffset);

enum class FieldWidth { kInt32, kInt16, kByte };

struct RunField {
  int control;   // the edit; its scroll bar is control + 100
  int offset;    // within the set or the area
  FieldWidth width;
  std::int32_t minimum;
  std::int32_t maximum;
  int help;      // the help line's string, 0 none
  bool Signed() const { return minimum < 0; }
};

// The numbers of the Poner/Cambiar set (offsets within the 92 bytes).
std::span<const RunField> PlaceChangeFields();
// The numbers of the "Quitar huecos con reponer" area, and of the
// preference reduction area (offsets within the 60 bytes).
std::span<const RunField> RefillGapFields();
std::span<const RunField> PreferenceFields();
// The two numbers of "Quitar huecos/Indefinido" (offsets within the block).
std::span<const RunField> IndefiniteGapFields();
// The two numbers of a teacher gap-limit record (offsets within its 4 bytes).
std::span<const RunField> GapLimitFields();
// The field of a table shown by an edit (nullptr when none).
const RunField* FieldOfControl(std::span<const RunField> fields, int control);

// A field's value, and its value stored clamped to its range.
std::int32_t ReadRunField(std::span<const std::uint8_t> bytes, const RunField& field);
void WriteRunField(std::span<std::uint8_t> bytes, const RunField& field, std::int64_t value);

// Every number of the set brought into its range (a set read from the
// settings file may hold anything).
void ClampRunParameterSet(std::span<std::uint8_t, kRunParameterSetBytes> set);

// The teacher gap-limit record: a signed number, a maximum and flag bits.
constexpr int kGapLimitIgnoreLoneBit = 0x04;    // "Ignorar unidades simples sin grupo a 0-0 no seleccionadas"
constexpr int kGapLimitUnselectedBit = 0x08;    // "Unidades no seleccionadas para poner, más o menos"
constexpr int kGapLimitPossibleBit = 0x10;      // "Limitar con máximos huecos posibles"
constexpr int kGapLimitFlagsOffset = 3;
int GapLimitNumber(std::span<const std::uint8_t, kGapLimitRecordSize> record);
int GapLimitMaximum(std::span<const std::uint8_t, kGapLimitRecordSize> record);
int GapLimitFlags(std::span<const std::uint8_t, kGapLimitRecordSize> record);
// The record of the set, or of an area.
std::span<std::uint8_t, kGapLimitRecordSize> SetGapLimitRecord(std::span<std::uint8_t, kRunParameterSetBytes> set);
std::span<std::uint8_t, kGapLimitRecordSize> AreaGapLimitRecord(std::span<std::uint8_t, kRunAreaSize> area);

}  // namespace files
