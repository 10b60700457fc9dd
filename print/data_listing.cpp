// The listing of chosen fields of chosen elements (the data window's
// "Imprimir campos..."): a column per field, as wide as the field's text or
// its 5-character name, one line per element.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/print.h"
#include "services/message_boxes.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kStrFirstExportNames = 865;
constexpr int kNameLength = 5;
constexpr int kRecordNumberCode = 10;
constexpr int kCompactBuffer = 56;

// The field code of a selector; 0 for the element's number.
int CodeOfSelector(int kind, int selector) {
  // Selectors count from 1 into the kind's field list, so selector 3 is the entry at index 2. Zero
  // and anything out of range fall back to the element's number.
  const auto fields = model::ElementFieldList(kind);
  if (selector <= 0 || selector > static_cast<int>(fields.size())) return 0;
  return fields[static_cast<std::size_t>(selector - 1)];
}

int ColumnWidth(int kind, int selector) {
  const int code = CodeOfSelector(kind, selector);
  // The element's number has no field code, so it borrows the width of the running-number field.
  return std::max(model::FieldTextWidth(code == 0 ? kRecordNumberCode : code), kNameLength);
}

// Also cuts: a text longer than the width loses its end, which keeps the columns aligned.
std::string Padded(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string Cell(int kind, const ListedElement& e, int selector, int runningNumber) {
  const int code = CodeOfSelector(kind, selector);
  // This number comes from the element's own position, while the running number counts the lines
  // of this listing, so the two differ when only some elements are chosen.
  if (code == 0) return std::to_string(e.position + 1);
  if (code == kRecordNumberCode) return std::to_string(runningNumber);
  const int width = model::FieldTextWidth(code);
  // The buffer holds at least 56 characters and one more, even for a narrower field; only the
  // first width characters are read back, up to a zero byte if there is one.
  std::vector<char> buffer(static_cast<std::size_t>(std::max(width, kCompactBuffer)) + 1, ' ');
  if (model::FormatFieldValueText(kind, e.element, code, buffer.data(), width, 0) == model::kNoFieldText) return {};
  return std::string(buffer.begin(), std::find(buffer.begin(), buffer.begin() + width, '\0'));
}

}  // namespace

std::vector<std::string> DataListingLines(int kind, const std::vector<int>& fields, const std::vector<ListedElement>& elements) {
  const std::string names = platform::Cp1252FromUtf8(services::LoadResString(kStrFirstExportNames + kind));
  std::string header;
  for (const int selector : fields) {
    // The names stand end to end in one string, 5 characters each, with the element number's name
    // first: selector 3 starts at character 15. A name beyond the string's end becomes blanks.
    const auto at = static_cast<std::size_t>(selector * kNameLength);
    header += Padded(at < names.size() ? names.substr(at, kNameLength) : std::string(), ColumnWidth(kind, selector)) + " ";
  }
  std::vector<std::string> lines{header};
  int running = 0;
  for (const ListedElement& e : elements) {
    ++running;
    std::string line;
    for (const int selector : fields) line += Padded(Cell(kind, e, selector, running), ColumnWidth(kind, selector)) + " ";
    lines.push_back(line);
  }
  // For a line of blanks alone the search returns npos, and adding 1 gives 0, so the whole line is
  // erased.
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

bool PrintDataListing(int kind, std::string_view heading, const std::vector<int>& fields,
                      const std::vector<ListedElement>& elements) {
  if (services::PrintListingLine(heading, 0) != 0) return false;
  // At least 1, since a step of 0 would never get past the first piece of a line.
  const auto width = static_cast<std::size_t>(std::max(services::PrintEngine().charsPerLine, 1));
  for (const std::string& line : DataListingLines(kind, fields, elements)) {
    // An empty line is still printed once. With 80 characters per line, a line of 170 prints as
    // 80, 80 and 10, and one of 160 as two pieces with no empty third.
    for (std::size_t at = 0; at == 0 || at < line.size(); at += width) {
      // The cut is made in code page 1252, where each character is one byte, so converting each
      // piece afterwards cannot split a character.
      if (services::PrintListingLine(platform::Utf8From1252(line.substr(at, width)), 0) != 0) return false;
    }
  }
  return true;
}

}  // namespace print
