// Reading what the user typed into a field and storing it into a record.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>

#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "editors/field_packers.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace editors {
namespace {

// Brings typed text into the form a record holds and stores it. The store functions return true
// only for a change: text, formats and the packed numbers are compared with the record first, and
// MarkModified runs just before the write. Other number fields leave comparing and writing to
// ConditionValueByLetter. The checks on formats and repetition work on what is already stored, so
// they belong after the store; they show an error and change nothing.
constexpr int kStrLongerRunThanRepetition = 357;

constexpr int kStrFormat2Total = 4307;  // "Formato 2 tiene un total de horas distintas que Formato"
constexpr int kStrFormat3Total = 4308;
constexpr int kDayFormatDigits = 7;
constexpr int kMaxDifficult = 7;
constexpr int kMaxPeriodsField = 48;

struct TextField {
  int offset;
  int length;
};

// Any code but 2 and 3 falls to the code field, so pass only codes of text fields.
TextField TextFieldOf(int code) {
  switch (code) {
    case 2: return {model::kAbbreviationOffset, model::kAbbreviationLength};
    case 3: return {model::kNameOffset, model::kNameLength};
    default: return {model::kCodeOffset, model::kCodeLength};
  }
}

// Also cuts: the result has exactly the given length. "12" at length 7 becomes "1200000".
std::string FilledWithZeros(std::string text, std::size_t length) {
  text.resize(length, '0');
  return text;
}

int DayDigitsTotal(const std::uint8_t* fourBytes) {
  char text[16] = {};
  return model::FormatDayCountsText(fourBytes, text);
}

}  // namespace

void MarkModified() { model::Model().modifiedFlags |= model::kDataEditFlags; }

// Reads up to the first character that is not a digit: "12a" gives 12, while empty text and "-5"
// give 0.
int ReadTypedNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Capping at each digit keeps the product within a long however many digits are typed.
    value = std::min(value * 10 + (text[i] - '0'), 1000000L);
  }
  return negative ? 0 : static_cast<int>(value);
}

// A negative maximum makes StoreNumberField refuse the code.
int NumberFieldMaximum(int code) {
  switch (code) {
    case 26: return kMaxDifficult;
    case 30:
    case 42:
    case 47: return kMaxPeriodsField;
    case 140: return kMaxHours;
    default: return model::ConditionMaximum(code);
  }
}

int NumberFieldValue(model::Record record, int code) {
  switch (code) {
    case 26: return model::SubjectDifficulty(record);
    case 30:
    // The low six bits are the number; the upper two are no part of it.
    case 42: return *model::MaxRepetitionByte(record) & 0x3F;
    case 47: return *model::GroupDistanceByte(record) & 0x3F;
    default: return model::ConditionValueByLetter(record, code, -1);
  }
}

bool StoreNumberField(model::Record record, int code, int value) {
  const int maximum = NumberFieldMaximum(code);
  if (maximum < 0) return false;
  // Out-of-range input is pulled to the nearest bound, not refused: 60 typed in field 30 stores
  // 48.
  value = std::clamp(value, 0, maximum);
  if (code != 26 && code != 30 && code != 42 && code != 47) return model::ConditionValueByLetter(record, code, value) == 1;
  if (NumberFieldValue(record, code) == value) return false;
  MarkModified();
  if (code == 26) {
    model::SetSubjectDifficulty(record, value);
  } else {
    model::SetLowSixBits(code == 47 ? model::GroupDistanceByte(record) : model::MaxRepetitionByte(record), value);
  }
  return true;
}

std::string PaddedFieldText(int code, std::string_view typed) {
  const std::size_t length = static_cast<std::size_t>(TextFieldOf(code).length);
  // Converted before padding because the length counts Windows-1252 bytes; an accented letter in
  // UTF-8 would take up two of them.
  std::string text = platform::Cp1252FromUtf8(typed);
  text.resize(length, ' ');
  return text;
}

bool StoreTextField(model::Record record, int code, std::string_view padded) {
  const TextField f = TextFieldOf(code);
  // Reads the full field length from padded, so it must come from PaddedFieldText or be at least
  // as long.
  if (std::memcmp(record + f.offset, padded.data(), static_cast<std::size_t>(f.length)) == 0) return false;
  MarkModified();
  model::SetTextField(record, f.offset, f.length, padded.data());
  return true;
}

bool TextFieldBlank(model::ConstRecord record, int code) {
  const TextField f = TextFieldOf(code);
  // Only spaces count as blank; a zero byte does not.
  return std::all_of(record + f.offset, record + f.offset + f.length, [](std::uint8_t c) { return c == ' '; });
}

bool StoreSubjectFormatText(model::Record record, std::string_view typed) {
  std::string text = platform::UpperCase1252(platform::Cp1252FromUtf8(typed));
  // Empty text, blanks or zeros alone would leave a subject without any hours, so they become "1".
  // The unsigned cast keeps accented bytes from counting as below '0'.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= '0'; })) text = "1";
  text = FilledWithZeros(text.substr(0, kFormatDigits), kFormatDigits);
  char current[40] = {};
  model::FormatSubjectFormatText(record, current);
  if (text == std::string(current, kFormatDigits)) return false;
  MarkModified();
  PackHexMaskText(record, text);
  return true;
}

bool StoreDayFormatText(model::Record record, int code, std::string_view typed) {
  std::uint8_t* field = code == 9 ? model::SubjectFormat2(record) : model::SubjectFormat3(record);
  // Unlike the main format, empty text is accepted here and becomes seven zeros.
  const std::string text = FilledWithZeros(platform::UpperCase1252(platform::Cp1252FromUtf8(typed)).substr(0, kDayFormatDigits), kDayFormatDigits);
  char current[16] = {};
  model::FormatDayCountsText(field, current);
  if (text == std::string(current, kDayFormatDigits)) return false;
  MarkModified();
  PackDayHexDigits(field, text);
  return true;
}

void CheckExtraFormats(int subject) {
  const model::Record record = model::SubjectRecord(subject);
  const int total = model::SumSubjectFormat(subject);
  const int totals[2] = {DayDigitsTotal(model::SubjectFormat2(record)), DayDigitsTotal(model::SubjectFormat3(record))};
  for (int k = 0; k < 2; ++k) {
    // An extra format that totals 0 is not compared. Both may fail, and then two errors follow
    // each other.
    if (totals[k] != 0 && totals[k] != total) services::ShowErrorById(k == 0 ? kStrFormat2Total : kStrFormat3Total);
  }
}

void CheckSubjectMaxRepetition(int subject) {
  if (subject < 0 || subject >= model::ElementCountOfKind(model::kSubjects)) return;
  const int maximum = model::SubjectMaxRepetition(model::SubjectRecord(subject));
  // A maximum of 0 sets no limit. With a maximum of 2, a format holding a run of 3 brings the
  // error.
  if (maximum == 0) return;
  std::uint8_t runs[model::kFormatLessons] = {};
  model::ReadSubjectFormat(subject, runs);
  if (*std::max_element(std::begin(runs), std::end(runs)) > maximum) services::ShowErrorById(kStrLongerRunThanRepetition);
}

void RecheckMultipleGroup(int group) {
  // Cleared first so that flags of an earlier check do not linger.
  Editors().consistencyFlags = 0;
  model::CheckMultipleGroup(group, &Editors().consistencyFlags);
}

}  // namespace editors
