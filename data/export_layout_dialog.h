#pragma once
// The dialog ExportaTodoDatos that edits the layout of the general export,
// its data items, and the launcher of "Exportación general...".
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/export_layout.h"
#include "platform/types.h"

namespace data {

// One entry of the data list: the datum kind and field code, the default
// length, the text shown and the default field name.
struct ExportDataItem {
  int datumKind = 0;
  int code = 0;
  int length = 0;
  std::string text;
  std::string defaultName;
};
std::vector<ExportDataItem> ExportDataItems(int dialogKind);
// The item of a datum, kNoDatum for none.
int ExportDataItemIndex(const std::vector<ExportDataItem>& items, int datumKind, int code);
// The texts of a field's line: name, type, length, decimals (numbers), the
// datum's item text cut to 14 characters, start, count (with a datum), then
// the left and right texts, or the two operations of a number.
constexpr int kLayoutLineColumns = 9;
std::array<std::string, kLayoutLineColumns> ExportLayoutLineTexts(const ExportFieldSpec& f,
                                                                 const std::vector<ExportDataItem>& items);
// Operation k (0 or 1) of a number field as its operator and operand; empty
// without one.
std::string ExportOperationText(const ExportFieldSpec& f, int k);

// Runs the dialog on the layout (its dialogKind set): the field count on
// "Aceptar", -1 on "Cancelar".
int RunExportLayoutDialog(platform::WindowHandle owner, ExportLayout& layout);
// The layout the open dialog edits (the general export's when none is open).
ExportLayout& OpenExportLayout();

// "Exportación general..." (1179): the layout dialog for the data window's
// kind, then the file, written by the file layer.
void ExportAllData(platform::WindowHandle owner);
// The general export of the placed classes: the layout dialog of the
// timetable's fields, then prepareUnits makes the units list the units to
// export (false: nothing is written), then the save dialog.
void ExportPlacedClasses(platform::WindowHandle owner, const std::function<bool()>& prepareUnits);

}  // namespace data
