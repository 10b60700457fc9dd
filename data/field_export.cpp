// The field export: the texts the data window shows for the chosen fields
// of the selected elements, one record per element, as a dBASE table, as
// fixed-width text or as quoted text.
#include <algorithm>
#include <string>

#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_exports.h"
#include "data/text_blanks.h"
#include "files/dbase_table.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrFieldNames = 860;  // + kind: five characters per field of the kind's data fields
// Three characters for each kind, in kind order: kind 2 starts at character 6 and gives "AU_".
constexpr char kKindPrefixes[] = "AS_GR_AU_PR_HO_";
constexpr int kPrefixLength = 3;
constexpr int kNameLength = 5;
constexpr const char* kLineEnd = "\r\n";

// Returns the value blank-padded to exactly `width` characters before any OEM conversion. Zero
// bytes left by the formatter become blanks, since the table and the fixed-width text rely on
// constant columns.
std::string ElementFieldText(int kind, int element, int code, int width) {
  std::string buffer(static_cast<std::size_t>(width) + 1, ' ');
  model::FormatFieldValueText(kind, element, code, buffer.data(), width, 0);
  buffer.resize(static_cast<std::size_t>(width));
  std::replace(buffer.begin(), buffer.end(), '\0', ' ');
  if (ExportSettings().oem) buffer = platform::Cp850From1252(buffer);
  return buffer;
}

}  // namespace

// The one set of choices that the dialog fills in and WriteFieldExport reads later.
ExportRunSettings& ExportSettings() {
  static ExportRunSettings settings;
  return settings;
}

// Follows the kind's display order, not the element numbers. The current element is included even
// when it is not selected.
std::vector<int> ExportedElements() {
  std::vector<int> elements;
  const int kind = DataWindow().kind;
  for (int p = 0; p < model::ElementCountOfKind(kind); ++p) {
    const int e = model::ElementAtOrderPosition(kind, p);
    if (IsElementSelected(e) || e == DataWindow().currentElement) elements.push_back(e);
  }
  return elements;
}

// Kind 2 at position 3 gives "AU_" plus characters 15 to 19 of the names string. Eight characters
// at most fit a dBASE field name; a string too short leaves the prefix alone.
std::string FieldExportName(int kind, int position) {
  const std::string names = services::LoadResString(kStrFieldNames + kind);
  std::string name(kKindPrefixes + kPrefixLength * kind, kPrefixLength);
  const std::size_t at = static_cast<std::size_t>(position) * kNameLength;
  if (at < names.size()) name += WithoutTrailingBlanks(names.substr(at, kNameLength));
  return name;
}

// Format 0 is the dBASE table, 2 the quoted text, and anything else the fixed-width text. `codes`
// and `fields` grow together, so one index serves both.
void WriteFieldExport(std::vector<std::uint8_t>& out, int format, const std::vector<int>& elements) {
  const ExportRunSettings& settings = ExportSettings();
  const int kind = settings.fieldKind;
  const auto list = model::ElementFieldList(kind);
  std::vector<int> codes;
  std::vector<files::DbfField> fields;
  for (std::size_t p = 0; p < settings.chosenFields.size() && p < list.size(); ++p) {
    if (!settings.chosenFields[p]) continue;
    codes.push_back(list[p]);
    fields.push_back({FieldExportName(kind, static_cast<int>(p)), 'C', model::FieldTextWidth(list[p]), 0});
  }
  // Taken before the header is added, so the finishing step can find the table even when `out`
  // already held bytes.
  const std::size_t start = out.size();
  if (format == 0) files::AppendDbfHeader(out, fields);
  std::uint32_t records = 0;
  for (int element : elements) {
    std::string record;
    for (std::size_t f = 0; f < codes.size(); ++f) {
      const std::string text = ElementFieldText(kind, element, codes[f], fields[f].length);
      if (format == 2) {
        // The first value opens a quote; later ones close the previous value and open their own,
        // giving "a","b" once the last quote is added below.
        record += (f == 0 ? "\"" : "\",\"") + WithoutTrailingBlanks(text);
      } else {
        record += text;
      }
    }
    // A dBASE record begins with its deletion flag, and a blank means the record is live.
    if (format == 0) record.insert(record.begin(), ' ');
    if (format == 2) record += "\"";
    if (format != 0) record += kLineEnd;
    Append(out, record);
    ++records;
  }
  if (format == 0) files::FinishDbfTable(out, start, records);
}

}  // namespace data
