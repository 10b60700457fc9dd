#pragma once
// The plain text imports of element data: period times and the elements of
// each kind (variant 0), or the codes of the elements (variant 1).
#include <string>
#include <vector>

#include "files/file_primitives.h"

namespace files {

constexpr int kKindImportElements = 78;
constexpr int kKindImportCodes = 79;

// Reads the text of an open import file: 1 when it was read to its end, 0
// after a message (the elements added before it stay). A text that gives no
// line the variant reads (empty, or blank lines only) is refused with
// "Error en el archivo".
int ImportElementText(const std::vector<std::uint8_t>& text, int variant);

// Copies the abbreviation into the name of each element of [first, end)
// whose name is blank; returns end.
int FillBlankNamesFromAbbreviation(int kind, int first, int end);

// Registers the importers of kinds 78 and 79.
void RegisterElementTextImporters();

}  // namespace files
