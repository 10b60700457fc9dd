/*
 * Keeps which conditions are chosen for the report of each kind of element, and cuts the column
 * headers out of resource strings. The choices share one bit array in which the kinds follow one
 * another, so a kind and column become an index by adding the lengths of the earlier lists. They
 * live in memory only.
 */
#include "reports/unmet_preference_columns.h"

#include <array>
#include <cstdint>

#include "model/model.h"
#include "platform/text1252.h"
#include "reports/report_columns.h"
#include "services/bit_array.h"
#include "services/message_boxes.h"
#include "ui/menu_label_text.h"

namespace reports {
namespace {

constexpr int kKinds = 4;
constexpr int kFirstHeaderString = 651;     // + kind
constexpr int kTeacherHeadersString = 655;  // the teachers' headers go on here
constexpr int kValueHeadersString = 632;    // the teachers' values, going on in 646
constexpr int kMoreValueHeadersString = 646;
constexpr std::size_t kHeaderBytes = 5;

int ConditionCount() {
  int count = 0;
  for (int kind = 0; kind < kKinds; ++kind) count += static_cast<int>(ReportColumnCodeList(kind).size());
  return count;
}

std::vector<std::uint8_t>& ChosenBits() {
  // Sized once, at first use, and rounded up to whole bytes: 50 conditions take 57 / 8 = 7.
  static std::vector<std::uint8_t> bits(static_cast<std::size_t>(ConditionCount() + 7) / 8, 0);
  return bits;
}

bool IsColumn(int kind, int column) {
  return column >= 0 && column < static_cast<int>(ReportColumnCodeList(kind).size());
}

}  // namespace

// With lists of 10 and 12 columns, kind 2 starts at index 22.
int FirstConditionIndex(int kind) {
  int index = 0;
  for (int k = 0; k < (kind & 3); ++k) index += static_cast<int>(ReportColumnCodeList(k).size());
  return index;
}

int ConditionIndex(int kind, int column) { return FirstConditionIndex(kind) + column; }

bool IsConditionChosen(int kind, int column) {
  return IsColumn(kind, column) && services::TestBit(ConditionIndex(kind, column), ChosenBits().data());
}

void SetConditionChosen(int kind, int column, bool chosen) {
  // An index past the end of one kind's list would land on a bit of the next kind.
  if (!IsColumn(kind, column)) return;
  if (chosen) services::SetBit(ConditionIndex(kind, column), ChosenBits().data());
  else services::ClearBit(ConditionIndex(kind, column), ChosenBits().data());
}

void ClearChosenConditions() { ChosenBits().assign(ChosenBits().size(), 0); }

std::vector<std::string> ReportColumnHeaders(int kind) {
  std::string text;
  if (kind == kTeacherValuesKind) {
    text = platform::Cp1252FromUtf8(services::LoadResString(kValueHeadersString) + services::LoadResString(kMoreValueHeadersString));
  } else {
    kind &= 3;
    // In code page 1252 a character is one byte, so headers can be cut at fixed places.
    text = platform::Cp1252FromUtf8(services::LoadResString(kFirstHeaderString + kind));
    if (kind == model::kTeachers) text += platform::Cp1252FromUtf8(services::LoadResString(kTeacherHeadersString));
  }
  if (kind >= model::kTeachers) ui::FillDoubleBandDigits(text, 0);
  std::vector<std::string> headers;
  const std::size_t pieces = GridColumnCodeList(kind).size() + 1;
  // Pads or trims the text to one piece more than there are columns: 3 columns give 4 pieces, 20
  // bytes.
  text.resize(pieces * kHeaderBytes, ' ');
  for (std::size_t i = 0; i < pieces; ++i) headers.push_back(platform::Utf8From1252(text.substr(i * kHeaderBytes, kHeaderBytes)));
  return headers;
}

}  // namespace reports
