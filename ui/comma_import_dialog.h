#pragma once
// The comma-separated imports of blocks (data kind 110) and units (126):
// the file read into an import table, the dialog ElijaImportarBlUn that
// chooses its lines and how their numbers read, and the chosen lines added
// as new last blocks or units.
#include <string>

#include "files/comma_separated_import.h"
#include "platform/types.h"

namespace ui {

// "MensajeDaerrcan": the text with "&Aceptar" (0) and "Cancelar &mensaje" (1).
int ShowDataErrorMessage(platform::WindowHandle owner, const std::string& text);

// How the dialog reads the numbers: positions in the current order
// ("Actual") or numbers in order of entry ("Introducción"), counted from 0
// or from 1.
struct ImportNumbering {
  bool entryOrder = false;
  bool fromOne = false;
};
// The element a number names under the numbering, -1 when it is out of range.
int ImportedElement(int kind, int number, const ImportNumbering& numbering);

// Runs the choice dialog over the table; 1 when lines were added, -1 when
// cancelled.
int RunRecordImportDialog(platform::WindowHandle owner, const files::ImportTable& table);

// Registers the readers of the block and unit text files as the importers
// of their data kinds (the file dialog of the blocks and units windows'
// "Importar..." hands them the chosen file).
void RegisterCommaSeparatedImporters();

}  // namespace ui
