// The rows of the fixed-field dialogs: one teacher condition each, named by
// its abbreviation (strings 4409 and 4410 read as one text) and its long name.
#include <array>
#include <string>

#include "data/fixed_fields.h"
#include "model/model.h"
#include "model/records/teacher_conditions.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "ui/menu_label_text.h"

namespace data {
namespace {

constexpr int kFirstAbbreviations = 4409;
constexpr int kSecondAbbreviations = 4410;
constexpr std::size_t kAbbreviationLength = 5;
constexpr std::size_t kFirstStringRows = 32;
constexpr int kFirstDoubleBandCode = 136;
constexpr int kLastDoubleBandCode = 138;

constexpr std::array<int, kFixedFieldRows> kCodes = {
    77, 78, 109, 79, 81,  114, 113, 102, 75, 73, 130, 131, 132, 133, 134, 135, 136, 137, 138, 70, 88,
    104, 110, 111, 105, 106, 116, 117, 107, 108, 118, 119, 112, 71, 72, 63, 64, 65, 69, 140, 82, 83,
    84, 85,  86, 87,  80,  89,  90,  91,  103, 115, 100, 92, 93, 94, 95, 101, 96, 97, 98, 99, 67};

// Names of the rows whose code the teacher condition table does not name.
struct ExtraName {
  int code;
  int nameId;
};
constexpr ExtraName kExtraNames[] = {
    {77, 5017},  {73, 5042},  {75, 5026},  {70, 5059},  {130, 5043}, {131, 5044}, {132, 5045}, {133, 5046},
    {134, 5047}, {135, 5048}, {136, 5049}, {137, 5050}, {138, 5051}, {71, 5053},  {72, 5054},  {63, 5052},
    {64, 5060},  {65, 5060},  {69, 5069}};

// The abbreviations in code page 1252, five characters a row.
const std::string& Abbreviations() {
  static const std::string text = [] {
    std::string first = platform::Cp1252FromUtf8(services::LoadResString(kFirstAbbreviations));
    first.resize(kFirstStringRows * kAbbreviationLength, ' ');
    std::string all = first + platform::Cp1252FromUtf8(services::LoadResString(kSecondAbbreviations));
    all.resize(kFixedFieldRows * kAbbreviationLength, ' ');
    return all;
  }();
  return text;
}

int NameId(int code) {
  for (const ExtraName& extra : kExtraNames) {
    if (extra.code == code) return extra.nameId;
  }
  return model::ConditionLongNameId(code);
}

// The digit of the partner band takes the place of the X of a double band.
std::string WithBandDigit(std::string text, int code) {
  if (code >= kFirstDoubleBandCode && code <= kLastDoubleBandCode) ui::FillDoubleBandDigits(text, code - kFirstDoubleBandCode);
  return text;
}

}  // namespace

int FixedFieldCode(int row) { return row >= 0 && row < kFixedFieldRows ? kCodes[static_cast<std::size_t>(row)] : -1; }

std::string FixedFieldRowText(int row) {
  const int code = FixedFieldCode(row);
  if (code < 0) return {};
  const std::string abbreviation =
      platform::Utf8From1252(Abbreviations().substr(static_cast<std::size_t>(row) * kAbbreviationLength, kAbbreviationLength));
  const int nameId = NameId(code);
  const std::string name = nameId != 0 ? services::LoadResString(nameId) : std::string();
  if (name.empty()) return WithBandDigit(abbreviation, code);
  return WithBandDigit(abbreviation, code) + ":" + WithBandDigit(name, code);
}

}  // namespace data
