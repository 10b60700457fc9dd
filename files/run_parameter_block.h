#pragma once
// The run parameter block of the open timetable (288 bytes of its header
// blocks): the 92-byte run parameter set of Poner/Cambiar first, the
// settings of the gap removers, the number of timetables to make in a row
// and the score codes that name their result files. Every field is read and
// written through the accessors below, by name; all values little-endian.
#include <cstdint>
#include <span>

#include "files/timetable_state.h"

namespace files {

constexpr int kRunParameterBlockSize = kRunOptionsSize;
constexpr int kRunParameterSetBytes = 92;
constexpr int kResultScoreCodeCount = 12;

// The 32-bit fields of the run parameter set.
enum class RunInt : int {
  MoveTimetableSeconds = 0,      // "Mover horario seg.:"
  ImplicatedUnitsTries = 4,      // "Unidades implicadas:" (-1 unlimited)
  RelatedGroupsTries = 8,        // "Grupos afines:"
  RelatedUnitsTries = 12,        // "Unidades afines:"
  DayHourUnitsTries = 16,        // "Unidades día-hora:"
  RefillRounds = 20,             // "Número de veces:"
  RefillMoveSeconds = 24,        // "Mover reponer seg.:"
  PossibleCellUnitsTries = 28,   // "Unid. casillas posibles:"
  LastUnitsTries = 32,           // no control on the dialog
  GapLoweringMoveSeconds = 36,   // "Segundos mover horario bajar huecos:"
  RetryCount = 40,               // "Número veces volver a intentarlo:"
  LowerGapsSeconds = 44,         // "Bajar huecos:"
  MoveSeconds = 48,              // "Mover:"
  RestartUnits = 52,             // "Reiniciar:"
};

// The 16-bit fields.
enum class RunShort : int {
  RestartIncrease = 56,       // "Aumentar, si no bajan:"
  RestartAfter = 58,          // "Comenzar después de:"
  WriteThreshold = 60,        // "Menos o igual unidades de:"
  LastClassesThreshold = 62,  // "Cargar valores anteriores de últimas clases..."
  MaxGapsSigned = 88,         // "Número con signo:"
};

// The byte fields.
enum class RunByte : int {
  StopOnDifficult = 64,             // "Detenerse"; 255 marks an empty stored set
  DifficultLimit = 65,              // "unidades, si difíciles es mayor de:"
  WriteBest = 66,                   // "hor_minp.tod"
  ThenRemoveGaps = 67,              // "Indefinido"
  ThenRemoveGapsWithRefill = 68,    // "con reponer"
  WriteMinimumFiles = 69,           // "Grabar hor_min?.tod"
  PlaceComplementarySimple = 70,    // "Poner complementarias simples con grupo"
  RemoveOnlyForDifficult = 71,      // "Quitar sólo a unidades difíciles"
  UnfixAtGroupEnd = 72,             // "Desfijar unidades con f al terminar grupo"
  ClearNonFixed = 73,               // "Borrar horas NO fijas"
  GapRaiseSteps = 75,               // "Huecos:"
  MinElements = 76,                 // "Mirar sólo unidades con más elementos de:"
  RefillWithRemoval = 77,           // "Quitar ejecutando Reponer"
  GapLimitMode = 78,                // bit 0 "Totales", bit 1 "Todos", bit 2 "Reconstruir"
  LowerGapsEvery = 79,              // "segundos cada:" ... "unidades puestas"
  NotConsidered = 80,               // the bits below
  MaxGapsNumber = 90,               // "Máximo número:"
  MaxGapsFlags = 91,
};

// Bits of NotConsidered.
constexpr int kIgnoreFirstToPlace = 0x01;  // "tipo 16 (primeros a poner)"
constexpr int kIgnoreDifficult = 0x02;     // "difíciles"
constexpr int kIgnoreGroupOrder = 0x04;    // "orden grupos"
constexpr int kRemoveImplicated = 0x08;    // "Quitar implicadas"
constexpr int kRemoveUnitsPlacedAtStart = 0x10;  // "Permitir quitar unidades puestas al empezar"

// The whole block of the open timetable, and its run parameter set.
inline std::span<std::uint8_t, kRunParameterBlockSize> RunParameterBlock() {
  return TimetableFile().header.runOptions;
}
inline std::span<std::uint8_t, kRunParameterSetBytes> RunParameterSet() {
  return RunParameterBlock().first<kRunParameterSetBytes>();
}

// A field of a 92-byte set (the open timetable's, or a copy).
std::int32_t GetRunInt(std::span<const std::uint8_t, kRunParameterSetBytes> set, RunInt field);
int GetRunShort(std::span<const std::uint8_t, kRunParameterSetBytes> set, RunShort field);
int GetRunByte(std::span<const std::uint8_t, kRunParameterSetBytes> set, RunByte field);
void SetRunInt(std::span<std::uint8_t, kRunParameterSetBytes> set, RunInt field, std::int32_t value);
void SetRunShort(std::span<std::uint8_t, kRunParameterSetBytes> set, RunShort field, int value);
void SetRunByte(std::span<std::uint8_t, kRunParameterSetBytes> set, RunByte field, int value);

// The same fields of the open timetable's set.
inline std::int32_t RunInt32(RunInt field) { return GetRunInt(RunParameterSet(), field); }
inline int RunInt16(RunShort field) { return GetRunShort(RunParameterSet(), field); }
inline int RunInt8(RunByte field) { return GetRunByte(RunParameterSet(), field); }

// The timetables to make one after another (0: one) and the score codes
// that name their result files (a 0 ends the list).
std::uint32_t TimetablesToMake();
void SetTimetablesToMake(std::uint32_t count);
std::span<std::uint8_t, kResultScoreCodeCount> ResultScoreCodes();

}  // namespace files
