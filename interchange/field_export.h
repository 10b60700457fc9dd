#pragma once
// The timetable field export: the placed classes as a flat table, one
// record per class and group, with the fields chosen in "Exportar a", as a
// dBASE III table, fixed-width text (SDF) or delimited text (DEL).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/lists/unit_class_records.h"
#include "interchange/export_dialogs.h"

namespace interchange {

// The data kinds of the file layer: 13 + format.
constexpr int kFieldExportFirstKind = 13;
constexpr int kFieldExportFormats = 3;

// The fields, in the order of the flags and of the records: their names
// (string 579, nine characters each) and widths.
constexpr int kTimetableFields = kCountedFieldFlags;
constexpr int kStrTimetableFieldNames = 579;
constexpr std::size_t kFieldNameChars = 9;
constexpr std::array<std::string_view, kTimetableFields> kTimetableFieldNames = {
    "DIA",       "HORA",      "ABRE_ASIG", "NIV_ASIG", "NOMB_ASIG", "NUM_ASIG", "COD_ASIG",
    "ABRE_PROF", "NIV_PROF",  "NOMB_PROF", "NUM_PROF", "COD_PROF",  "ABRE_AULA", "NIV_AULA",
    "NOMB_AULA", "NUM_AULA",  "COD_AULA",  "ABRE_GRUP", "NIV_GRUP", "NOMB_GRUP", "NUM_GRUP",
    "COD_GRUP",  "HORA_COM",  "HORA_FIN",  "NUM_HO_GR", "NUM_CL_GR"};
constexpr std::array<int, kTimetableFields> kTimetableFieldWidths = {1,  2,  5, 32, 35, 4,  16, 5,  32, 35, 4, 16, 5,
                                                                     32, 35, 4, 16, 5,  32, 35, 4, 16, 5,  5,  2, 2};

// What a field export writes: the flags of "Exportar a" and the shared
// "Varios profesores aula" byte.
struct FieldExportChoice {
  TimetableFieldFlagSet flags{};
  bool keepPreviousRoom = false;
};
// The choice as the dialogs left it.
FieldExportChoice CurrentFieldExportChoice();

// Appends `","` in the DEL format once a field has been written.
void WriteDelimitedSeparator(std::vector<std::uint8_t>& out, int format, bool fieldWritten);
// Appends the record of one class and group (a group of
// model::kNoRecordGroup: the record without group) in the format.
void WriteTimetableFieldRecord(std::vector<std::uint8_t>& out, const model::ClassRecord& record, int format, const FieldExportChoice& choice,
                               const model::GroupDayMasks& masks);
// Appends the whole file of the units: a dBASE table with its header, its
// records, the end byte and the record count, or the text lines.
void WriteTimetableFieldFile(std::vector<std::uint8_t>& out, int format, std::span<const int> units,
                             const FieldExportChoice& choice);

}  // namespace interchange
