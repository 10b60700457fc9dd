// "Imprimir" of the field editor by selection: every element of the kind on
// one line with its number, its abbreviation (and name when the list shows
// names) and the value of the field.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/field_cells.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/print_service.h"

namespace editors {
namespace {

constexpr int kReportKind = 19;
constexpr int kLinesPerPage = 20;
constexpr int kNamesWidth = 50;
constexpr int kCodesWidth = 20;
constexpr int kTeacherDayConditions = 16;
constexpr int kTitleFieldOfDayConditions = 82;
constexpr std::size_t kTitleLength = 31;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string ValueText(int kind, int element, int code) {
  const int width = code == 1 ? model::CellsPerWeek() : model::FieldTextWidth(code);
  std::vector<char> buffer(static_cast<std::size_t>(std::max(width, 56)) + 1, ' ');
  if (model::FormatFieldValueText(kind, element, code, buffer.data(), width, 2) == model::kNoFieldText) return {};
  std::string text(buffer.begin(), std::find(buffer.begin(), buffer.begin() + width, '\0'));
  for (char& c : text) c = static_cast<char>(c & 0x7F);  // the marks of the compact texts
  return text;
}

}  // namespace

std::vector<std::string> FieldValueLines(int kind, int code, bool names) {
  std::vector<std::string> lines;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    const char* record = reinterpret_cast<const char*>(model::ElementRecordAt(kind, element));
    std::string line = Padded(std::to_string(position + 1), 5);
    line += names ? Padded(std::string(record, model::kAbbreviationLength), 6) +
                        Padded(std::string(record + model::kNameOffset, model::kNameLength), 36)
                  : Padded(std::string(record, model::kAbbreviationLength), 12);
    line += ValueText(kind, element, code);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

void PrintFieldValues(platform::WindowHandle owner, int kind, int code, bool names) {
  const int titleCode = code == kTeacherDayConditions ? kTitleFieldOfDayConditions : code;
  const int position = std::max(model::FieldCodeIndex(titleCode, kind), 0);
  if (services::RunPrintTitleDialog(owner, model::FieldCaptionId(kind, position), 0) == 0) return;
  const int width = model::FieldTextWidth(code) + (names ? kNamesWidth : kCodesWidth);
  if (!services::SetUpPrinterFor(owner, kReportKind, width, kLinesPerPage)) return;
  std::string& title = services::PrintEngine().title;
  if (title.size() > kTitleLength) title.resize(kTitleLength);
  if (services::StartPrintJob(owner, title)) {
    for (const std::string& line : FieldValueLines(kind, code, names)) {
      if (services::PrintListingLine(platform::Utf8From1252(line), 0) != 0) break;
    }
    services::EndPrintPage(1);
    services::EndPrintJob(owner);
  }
  services::ReleasePrinter();
}

}  // namespace editors
