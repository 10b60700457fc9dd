/*
 * Converts label records to and from an image of fixed 40-byte slots, where a slot's position is
 * its index. Put and Take handle one field each and share the rule that a zero ends the text
 * inside the field. The `levels` flag chooses both the number of slots and the field layout, so it
 * must be the same for writing and reading.
 */
#include "files/label_files.h"

#include <algorithm>

namespace files {
namespace {

constexpr std::size_t kAbbreviationField = 6;  // 5 characters and the zero
constexpr std::size_t kLabelNameOffset = 6;
constexpr std::size_t kLevelNameField = 33;    // bytes 6-38
constexpr std::size_t kTypeNameField = 33;     // bytes 0-32

// Copies at most field - 1 characters, 5 for a field of 6, and writes no zero itself: the
// terminator is there because the caller's buffer starts zeroed.
void Put(std::uint8_t* at, const std::string& text, std::size_t field) {
  std::copy_n(text.begin(), std::min(text.size(), field - 1), at);
}

// The text before the zero within the field; false without one.
bool Take(std::span<const std::uint8_t> field, std::string& text) {
  const auto end = std::find(field.begin(), field.end(), 0);
  if (end == field.end()) return false;
  text.assign(field.begin(), end);
  return true;
}

}  // namespace

std::vector<std::uint8_t> LabelFileBytes(const LabelRecords& records, bool levels) {
  const int slots = levels ? kLevelSlots : kTypeSlots;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(slots) * kLabelRecordSize, 0);
  // Slots without a record stay all zero and read back as empty texts; records beyond the last
  // slot are dropped.
  for (int s = 0; s < slots && s < static_cast<int>(records.size()); ++s) {
    std::uint8_t* record = out.data() + static_cast<std::size_t>(s) * kLabelRecordSize;
    const auto& [first, second] = records[static_cast<std::size_t>(s)];
    if (levels) {
      Put(record, first, kAbbreviationField);
      Put(record + kLabelNameOffset, second, kLevelNameField);
    } else {
      Put(record, first, kTypeNameField);
    }
  }
  return out;
}

bool ReadLabelFile(std::span<const std::uint8_t> bytes, bool levels, LabelRecords& records) {
  const int slots = levels ? kLevelSlots : kTypeSlots;
  if (bytes.size() != static_cast<std::size_t>(slots) * kLabelRecordSize) return false;
  LabelRecords read;
  for (int s = 0; s < slots; ++s) {
    const auto record = bytes.subspan(static_cast<std::size_t>(s) * kLabelRecordSize, kLabelRecordSize);
    std::string first;
    std::string second;
    const bool ok = levels ? Take(record.first(kAbbreviationField), first) &&
                                 Take(record.subspan(kLabelNameOffset, kLevelNameField), second)
                           : Take(record.first(kTypeNameField), first);
    if (!ok) return false;
    read.emplace_back(std::move(first), std::move(second));
  }
  // Handed over only after every slot has passed, so a failure leaves the caller's records as they
  // were.
  records = std::move(read);
  return true;
}

}  // namespace files
