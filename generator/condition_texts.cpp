/*
 * Builds the texts by which conditions are shown: a listing line with the count and elements, a
 * short name and a five-character code. The wording comes from string resources numbered by
 * condition bit, while counts and elements come from the lists in the working timetable.
 * ResetConditionListing empties those lists and the global condition words, so it belongs before a
 * new collection, not between collecting and listing.
 */
#include "generator/condition_texts.h"

#include <algorithm>
#include <cassert>

#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace generator {
namespace {

constexpr int kShortNames = 5000;
constexpr int kLongTexts = 5100;
constexpr int kCodeTables = 4997;  // three strings of 32 codes
constexpr int kCodesPerTable = 32;
constexpr int kCodeLength = 5;
constexpr int kLastLongText = 70;
constexpr int kLongTextLimit = 70;
constexpr int kCountColumn = 10;
constexpr int kAbbreviationLength = 5;
constexpr int kDoubleBandWord = 118;  // 118..120: high byte the partner band
constexpr int kFirstDoubleBandBit = 49;

// Code page 1252 has one byte per character, so the columns and cuts below can count bytes.
std::string Text(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

// Bits 49..51 name their partner band by the letter X, at `at`.
void PutPartnerBand(int bit, std::string& text, std::size_t at) {
  // Bit 50 reads parameter word 119; a high byte of 3 writes the digit 3 over the X. Other bits,
  // or a position past the end, leave the text alone.
  if (bit < kFirstDoubleBandBit || bit > kFirstDoubleBandBit + 2 || at >= text.size()) return;
  const int word = model::ParameterWord(2 * (kDoubleBandWord + bit - kFirstDoubleBandBit));
  text[at] = static_cast<char>('0' + (word >> 8 & 0xFF));
}

// Bits 71 to 80 have no short name.
bool HasText(int bit) { return (bit >= 0 && bit <= kLastLongText) || (bit >= 81 && bit < model::kConditionBits); }

}  // namespace

void ResetConditionListing() {
  model::BaseTables& b = model::Working().base;
  b.violatedConditionWords = {};
  std::fill(b.conditionElementCounts.begin(), b.conditionElementCounts.end(), 0);
  // Unused slots hold the marker for no element, since 0 would be a valid code.
  std::fill(b.conditionElementCodes.begin(), b.conditionElementCodes.end(), model::kNoConditionElement);
}

std::string ConditionListingLine(int bit) {
  assert(bit >= 0 && bit < model::kConditionBits);
  if (bit > kLastLongText) return {};
  std::string line = Text(kLongTexts + bit).substr(0, kLongTextLimit);
  std::size_t m = line.size();
  // These three conditions show their text alone, without count or elements.
  if (bit == 0 || bit == 31 || bit == 56) return line;
  if (m > 1) PutPartnerBand(bit, line, m - 2);
  const model::BaseTables& b = model::Working().base;
  const int count = b.conditionElementCounts.empty() ? 0 : b.conditionElementCounts[bit];
  const std::string digits = std::to_string(count) + ' ';
  // The count overwrites the text from column 10, and shorter lines are padded first. A count of 3
  // fills columns 10 and 11, and the elements follow from column 12 or from the end of the text,
  // whichever is later.
  line.resize(std::max(line.size(), kCountColumn + digits.size()), ' ');
  line.replace(kCountColumn, digits.size(), digits);
  m = std::max(m, kCountColumn + digits.size());
  for (int slot = 0; slot < count && slot < model::kConditionElementSlots; ++slot) {
    const int code = b.conditionElementCodes[bit * model::kConditionElementSlots + slot];
    const int kind = code >> 12;
    const int element = code & 0xFFF;
    // Five characters and a blank; an element out of range keeps its place as six blanks.
    std::string abbreviation(kAbbreviationLength + 1, ' ');
    if (kind <= model::kTeachers && element < model::ElementCountOfKind(kind)) {
      const std::uint8_t* text = model::Abbreviation(model::ElementRecordAt(kind, element));
      for (int i = 0; i < kAbbreviationLength && text[i] != 0; ++i) abbreviation[i] = static_cast<char>(text[i]);
    }
    line.resize(m);
    line += abbreviation;
    m += abbreviation.size();
  }
  line.resize(m);
  return line;
}

std::string ConditionShortName(int bit) {
  if (!HasText(bit)) return {};
  std::string name = Text(kShortNames + bit);
  if (!name.empty()) PutPartnerBand(bit, name, name.size() - 1);
  return name;
}

std::string ConditionCode(int bit) {
  assert(bit >= 0 && bit < model::kConditionBits);
  std::string table = Text(kCodeTables + bit / kCodesPerTable);
  // Padding a short table to its full 160 characters keeps the cut in range. Bit 50 takes the
  // second table, slot 18, from character 90.
  table.resize(kCodesPerTable * kCodeLength, ' ');
  std::string code = table.substr(static_cast<std::size_t>(bit % kCodesPerTable) * kCodeLength, kCodeLength);
  PutPartnerBand(bit, code, kCodeLength - 1);
  return code;
}

}  // namespace generator
