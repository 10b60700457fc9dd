#pragma once
// The import of element lists into the elements of the data window's kind.
#include <cstdint>
#include <span>

#include "files/element_list_source.h"
#include "platform/types.h"

namespace data {

using files::ImportRecord;
using files::ImportSource;
using files::kImportAbbreviations;
using files::kImportNames;
using files::kImportWithCodes;
using files::kImportWithFormats;

// The import of the data window's command (1184 to 1187) from a file the
// open dialog chose, or from the clipboard: the dialog ElijaImportar, then
// the elements. Returns 1 when something was imported.
int ImportElementTexts(platform::WindowHandle owner, std::span<const std::uint8_t> source, bool dbase, int mode);

}  // namespace data
