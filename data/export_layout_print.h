#pragma once
// The print of the general export's layout: a line per field with its name,
// type, length, decimals, datum, start, count and side texts or operations.
#include <vector>

#include "data/export_layout.h"
#include "data/export_layout_dialog.h"
#include "platform/types.h"

namespace data {

// "Imprimir" of the layout dialog: the title dialog, the printer set up until
// a line holds 87 characters, then the pages, each under its heading.
void PrintExportLayout(platform::WindowHandle owner, const ExportLayout& layout, const std::vector<ExportDataItem>& items);

}  // namespace data
