/*
 * Converts an export layout between its forms: values from the dialog are packed into 64-byte
 * field records, the records are unpacked again by small readers, and a whole layout is turned
 * into the bytes of a layout file and back. The packing and the readers share fixed byte
 * positions, as do the writing and the reading of the file, so a change to one side needs the same
 * change to the other. The OEM setting is not part of the layout: it is taken from the shared
 * export settings on writing and put back there after a successful read.
 */
#include "data/export_layout.h"

#include <algorithm>
#include <cstring>

#include "data/data.h"
#include "data/element_exports.h"
#include "services/byte_fields.h"

namespace data {
namespace {

constexpr int kWrongLength = 160;
constexpr int kDataError = 164;
// The name's 11 bytes include the closing zero, so a packed name has at most 10 characters.
constexpr std::size_t kNameBytes = 11;
// Text fields use 22 bytes from here and 22 from kRightOffset, which ends exactly at byte 64.
// Numeric fields keep two 4-byte operands here, at 20 and 24.
constexpr std::size_t kLeftOffset = 20;
constexpr std::size_t kRightOffset = 42;
constexpr char kDefaultDays[] = "LMXJVSD";

// Layout file header offsets.
constexpr std::size_t kKindOffset = 0;
constexpr std::size_t kTypeOffset = 4;
constexpr std::size_t kOemOffset = 5;
constexpr std::size_t kCountOffset = 6;
constexpr std::size_t kUnplacedOffset = 8;
constexpr std::size_t kEqualOffset = 9;
constexpr std::size_t kCodeFlagsOffset = 10;
constexpr std::size_t kSeveralOffset = 11;
constexpr std::size_t kDaysOffset = 12;
constexpr std::size_t kPeriodsOffset = 19;
// 19 + 2 * 48 = 115: the two-character period labels must end where the first field record begins.
static_assert(kPeriodsOffset + 2 * kPeriodLabels == kLayoutFileHead);

std::string TextAt(const ExportFieldSpec& f, std::size_t offset, int length) {
  // The length byte can come from a file; the clamp keeps the copy inside the record.
  const int n = std::clamp(length, 0, kMaxSideText);
  return std::string(reinterpret_cast<const char*>(f.data() + offset), static_cast<std::size_t>(n));
}

// "+12" into the operator byte and the operand.
void PutOperation(ExportFieldSpec& f, int k, const std::string& text) {
  if (text.empty()) return;
  // For "/2" the operator byte gets '/' and the operand 2. An empty text has already returned,
  // leaving the operator 0.
  f[17 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(text[0]);
  services::WriteI32(f.data() + kLeftOffset + 4 * static_cast<std::size_t>(k), std::atoi(text.c_str() + 1));
}

}  // namespace

std::string SpecName(const ExportFieldSpec& f) {
  const auto end = std::find(f.begin(), f.begin() + kNameBytes, 0);
  return std::string(f.begin(), end);
}

// Bytes 17 and 18 are text lengths in a C field but operators in an N field, so the type must be
// known before calling these two.
std::string SpecLeftText(const ExportFieldSpec& f) { return TextAt(f, kLeftOffset, f[17]); }
std::string SpecRightText(const ExportFieldSpec& f) { return TextAt(f, kRightOffset, f[18]); }
std::int32_t SpecOperand(const ExportFieldSpec& f, int k) {
  return services::ReadI32(f.data() + kLeftOffset + 4 * static_cast<std::size_t>(k));
}

ExportFieldSpec MakeFieldSpec(const ExportFieldValues& v) {
  ExportFieldSpec f{};
  std::copy_n(v.name.begin(), std::min(v.name.size(), kNameBytes - 1), f.begin());
  f[11] = static_cast<std::uint8_t>(v.type);
  f[12] = static_cast<std::uint8_t>(v.length);
  f[13] = static_cast<std::uint8_t>(v.type == 'N' ? v.decimals : 0);
  f[14] = static_cast<std::uint8_t>(v.code);
  // Without a datum the start, count and datum kind stay 0 from the initial clearing.
  if (v.code != kNoDatum) {
    f[15] = static_cast<std::uint8_t>(v.start);
    f[16] = static_cast<std::uint8_t>(v.count);
    f[19] = static_cast<std::uint8_t>(v.datumKind);
  }
  if (v.type == 'N') {
    PutOperation(f, 0, v.left);
    PutOperation(f, 1, v.right);
    return f;
  }
  const std::string left = v.left.substr(0, kMaxSideText);
  const std::string right = v.right.substr(0, kMaxSideText);
  f[17] = static_cast<std::uint8_t>(left.size());
  f[18] = static_cast<std::uint8_t>(right.size());
  std::memcpy(f.data() + kLeftOffset, left.data(), left.size());
  std::memcpy(f.data() + kRightOffset, right.data(), right.size());
  return f;
}

ExportLayout& GeneralExportLayout() {
  // Set up once, on the first call, and shared by later callers; its days and labels then last for
  // the run.
  static ExportLayout layout = [] {
    ExportLayout l;
    ResetExportHours(l);
    return l;
  }();
  return layout;
}

void ResetExportHours(ExportLayout& layout) {
  std::copy_n(kDefaultDays, kDayCharacters, layout.days.begin());
  for (int p = 0; p < kPeriodLabels; ++p) {
    // Labels are exactly two characters: p 8 gives "9 " with a space, p 9 gives "10".
    const std::string label = p < 9 ? std::to_string(p + 1) + " " : std::to_string(p + 1);
    layout.periods[static_cast<std::size_t>(2 * p)] = label[0];
    layout.periods[static_cast<std::size_t>(2 * p + 1)] = label[1];
  }
}

int ExportRecordLength(const ExportLayout& layout) {
  int length = 0;
  for (const ExportFieldSpec& f : layout.fields) length += SpecLength(f);
  return length;
}

std::vector<std::uint8_t> ExportLayoutFileBytes(const ExportLayout& layout) {
  std::vector<std::uint8_t> out(kLayoutFileHead, 0);
  services::WriteI32(out.data() + kKindOffset, layout.dialogKind);
  out[kTypeOffset] = static_cast<std::uint8_t>(layout.type);
  out[kOemOffset] = ExportSettings().oem ? 1 : 0;
  services::WriteU16(out.data() + kCountOffset, static_cast<int>(layout.fields.size()));
  out[kUnplacedOffset] = layout.unplacedUnits ? 1 : 0;
  out[kEqualOffset] = static_cast<std::uint8_t>(layout.equalRecords);
  out[kCodeFlagsOffset] = static_cast<std::uint8_t>(layout.codeFlags);
  out[kSeveralOffset] = layout.severalTeachersRoom ? 1 : 0;
  std::copy(layout.days.begin(), layout.days.end(), out.begin() + kDaysOffset);
  std::copy(layout.periods.begin(), layout.periods.end(), out.begin() + kPeriodsOffset);
  for (const ExportFieldSpec& f : layout.fields) out.insert(out.end(), f.begin(), f.end());
  return out;
}

int ReadExportLayoutFile(std::span<const std::uint8_t> bytes, ExportLayout& layout) {
  // Checked before the header is read. 115 leaves 51 when divided by 64, and so must any file with
  // whole records, such as 179 bytes for one field.
  if (bytes.size() < kLayoutFileHead || bytes.size() % kExportFieldBytes != kLayoutFileHead % kExportFieldBytes) {
    return kWrongLength;
  }
  // Read as signed, so a count above 32767 turns negative and fails the range test.
  const int count = static_cast<std::int16_t>(services::ReadU16(bytes.data() + kCountOffset));
  const bool inRange = services::ReadI32(bytes.data() + kKindOffset) == layout.dialogKind && bytes[kTypeOffset] <= 3 &&
                       bytes[kOemOffset] <= 1 && bytes[kUnplacedOffset] <= 1 && bytes[kEqualOffset] <= 2 &&
                       bytes[kSeveralOffset] <= 1 && count >= 1 && count <= kLayoutFileMaxFields;
  if (!inRange || count > kMaxLayoutFields) return kDataError;
  // The count is known to be in range by now, and the length must match it exactly: 2 fields need
  // 243 bytes.
  if (bytes.size() != kLayoutFileHead + static_cast<std::size_t>(count) * kExportFieldBytes) return kWrongLength;
  // Starting from a copy keeps the dialog kind, and the caller's layout is replaced only once
  // everything has been read.
  ExportLayout read = layout;
  read.type = bytes[kTypeOffset];
  read.unplacedUnits = bytes[kUnplacedOffset] != 0;
  read.equalRecords = bytes[kEqualOffset];
  read.codeFlags = bytes[kCodeFlagsOffset];
  read.severalTeachersRoom = bytes[kSeveralOffset] != 0;
  std::copy_n(bytes.begin() + kDaysOffset, kDayCharacters, read.days.begin());
  std::copy_n(bytes.begin() + kPeriodsOffset, 2 * kPeriodLabels, read.periods.begin());
  read.fields.assign(static_cast<std::size_t>(count), ExportFieldSpec{});
  for (int i = 0; i < count; ++i) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(kLayoutFileHead + i * kExportFieldBytes), kExportFieldBytes,
                read.fields[static_cast<std::size_t>(i)].begin());
  }
  layout = std::move(read);
  ExportSettings().oem = bytes[kOemOffset] != 0;
  return 0;
}

}  // namespace data
