#pragma once
// The comma-separated imports of classes (data kind 94), blocks (110) and
// units (126): the file read into an import table, the dialog that chooses
// its lines and how their numbers read, and the chosen lines added to the
// teachers' class lists or as new last blocks or units; and the classes of
// the department distribution chosen the same way.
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

// Runs the choice dialog over the table (ElijaImportarCl for classes,
// ElijaImportarBlUn for blocks and units); 1 when lines were added, -1
// when cancelled.
int RunRecordImportDialog(platform::WindowHandle owner, const files::ImportTable& table);
// The classes of the department distribution: the teachers and subjects
// chosen, their pairs offered in ElijaImportarClRep and the chosen ones
// added to the teachers' class lists. 1 when classes were added, else 0.
int ImportClassesFromDistribution(platform::WindowHandle owner);

// Registers the readers of the block and unit text files as the importers
// of their data kinds (the file dialog of the blocks and units windows'
// "Importar..." hands them the chosen file).
void RegisterCommaSeparatedImporters();

}  // namespace ui
