#pragma once
// The exports of element data that the data window starts: the field
// export ("Exportar campos de datos") and the general export with its
// layout ("Exportación general..."), and the import of element lists. The
// writers are plain functions over the model, plugged into the file layer's
// data kinds; their dialogs live beside them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace data {

constexpr int kFieldExportFirstKind = 29;  // + format: DBF, SDF, DEL
constexpr int kFieldExportFormats = 3;

// Settings that last for the whole run and that the export and import
// dialogs share.
struct ExportRunSettings {
  bool oem = false;  // "Caracteres OEM": text in code page 850
  // The field export: the kind, the format and one flag per position of the
  // kind's field list.
  int fieldKind = 0;
  int fieldFormat = 0;
  std::vector<bool> chosenFields;
};
ExportRunSettings& ExportSettings();

// Appends the text's bytes to the bytes of an export file.
inline void Append(std::vector<std::uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// The elements an export writes: those of the data window's kind, in
// display order, that are selected or current.
std::vector<int> ExportedElements();

// Writes the field export of `elements` of the settings' kind in the format
// (0 DBF, 1 SDF, 2 DEL); the chosen fields in field-list order.
void WriteFieldExport(std::vector<std::uint8_t>& out, int format, const std::vector<int>& elements);
// The name of the field at a position of the kind's field list in a DBF
// table: the kind's prefix and five characters, blanks left out.
std::string FieldExportName(int kind, int position);

// "Formato DBF...", "Formato SDF...", "Formato DEL..." (1181 to 1183).
void ExportElementFields(platform::WindowHandle owner, int format);

// "Importar abreviatura...", "Importar nombre...", "Importar
// abr-nom-fto-cód...", "Importar abr-nom-cód..." (1184 to 1187): from the
// clipboard or from a file; the window opens again after an import.
void ImportCommand(int id);

// Plugs the writers and the importer into the file layer, and the general
// export into the timetable exports (interchange/general_export_link.h).
void RegisterElementExports();
void RegisterElementImporter();

}  // namespace data
