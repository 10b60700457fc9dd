#include "files/run_parameter_fields.h"

#include <algorithm>
#include <array>

namespace files {
namespace {

using W = FieldWidth;
constexpr std::int32_t kMost = 999999;

constexpr std::array<RunField, 24> kPlaceChange{{
    {800, 0, W::kInt32, 0, kMost, 14000},     {801, 4, W::kInt32, -1, kMost, 14004},
    {802, 8, W::kInt32, -1, kMost, 14005},    {803, 12, W::kInt32, -1, kMost, 14006},
    {804, 16, W::kInt32, -1, kMost, 14007},   {805, 20, W::kInt32, 0, kMost, 14002},
    {806, 24, W::kInt32, 0, kMost, 14001},    {807, 28, W::kInt32, -1, kMost, 14003},
    {808, 32, W::kInt32, -1, kMost, 14064},   {809, 36, W::kInt32, 0, kMost, 14010},
    {810, 40, W::kInt32, 0, kMost, 14012},    {824, 44, W::kInt32, 0, kMost, 14016},
    {823, 48, W::kInt32, 0, kMost, 14015},    {813, 52, W::kInt32, 0, kMost, 14017},
    {827, 56, W::kInt16, 0, 9999, 14018},     {828, 58, W::kInt16, 0, 9999, 14019},
    {829, 60, W::kInt16, 0, 32767, 14025},    {849, 62, W::kInt16, 0, 32767, 14022},
    {822, 65, W::kByte, 0, 255, 14017},       {820, 75, W::kByte, 0, 255, 14008},
    {821, 76, W::kByte, 0, 99, 14020},        {825, 79, W::kByte, 0, 255, 14016},
    {811, 88, W::kInt16, -252, 252, 14032},   {812, 90, W::kByte, 0, 252, 14032},
}};

constexpr std::array<RunField, 9> kRefillGap{{
    {800, 0, W::kInt32, 0, kMost, 14055},   {801, 4, W::kInt32, -1, kMost, 14058},
    {802, 8, W::kInt32, -1, kMost, 14059},  {803, 12, W::kInt32, -1, kMost, 14060},
    {804, 16, W::kInt32, -1, kMost, 14061}, {805, 20, W::kInt32, 0, kMost, 14002},
    {806, 24, W::kInt32, 0, kMost, 14056},  {807, 28, W::kInt32, -1, kMost, 14057},
    {810, 40, W::kInt32, 0, kMost, 14048},
}};

constexpr std::array<RunField, 8> kPreference{{
    {800, 0, W::kInt32, 0, kMost, 14055},   {801, 4, W::kInt32, -1, kMost, 14058},
    {802, 8, W::kInt32, -1, kMost, 14059},  {803, 12, W::kInt32, -1, kMost, 14060},
    {804, 16, W::kInt32, -1, kMost, 14061}, {805, 20, W::kInt32, 0, kMost, 14002},
    {806, 24, W::kInt32, 0, kMost, 14056},  {807, 28, W::kInt32, -1, kMost, 14057},
}};

constexpr std::array<RunField, 2> kIndefinite{{
    {800, 212, W::kInt32, 0, kMost, 14047},
    {807, 132, W::kInt32, 0, kMost, 14048},
}};

constexpr std::array<RunField, 2> kGapLimit{{
    {811, 0, W::kInt16, -252, 252, 14032},
    {812, 2, W::kByte, 0, 252, 14032},
}};

// The bytes of the set that hold a check box: 0 or 1.
constexpr std::array<int, 10> kSetFlagBytes{64, 66, 67, 68, 69, 70, 71, 72, 73, 77};

int Width(FieldWidth w) { return w == W::kInt32 ? 4 : w == W::kInt16 ? 2 : 1; }

}  // namespace

std::span<std::uint8_t, kRunAreaSize> RunArea(int areaOffset) {
  return std::span<std::uint8_t, kRunAreaSize>(RunParameterBlock().data() + areaOffset, kRunAreaSize);
}

std::span<const RunField> PlaceChangeFields() { return kPlaceChange; }
std::span<const RunField> RefillGapFields() { return kRefillGap; }
std::span<const RunField> PreferenceFields() { return kPreference; }
std::span<const RunField> IndefiniteGapFields() { return kIndefinite; }
std::span<const RunField> GapLimitFields() { return kGapLimit; }

const RunField* FieldOfControl(std::span<const RunField> fields, int control) {
  const auto it = std::find_if(fields.begin(), fields.end(), [control](const RunField& f) { return f.control == control; });
  return it != fields.end() ? &*it : nullptr;
}

std::int32_t ReadRunField(std::span<const std::uint8_t> bytes, const RunField& field) {
  const int width = Width(field.width);
  if (field.offset < 0 || field.offset + width > static_cast<int>(bytes.size())) return 0;
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | bytes[static_cast<std::size_t>(field.offset + i)];
  switch (field.width) {
    case W::kInt32: return static_cast<std::int32_t>(v);
    case W::kInt16: return field.Signed() ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
    case W::kByte: return static_cast<std::int32_t>(v);
  }
  return 0;
}

void WriteRunField(std::span<std::uint8_t> bytes, const RunField& field, std::int64_t value) {
  const int width = Width(field.width);
  if (field.offset < 0 || field.offset + width > static_cast<int>(bytes.size())) return;
  const auto v = static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, field.minimum, field.maximum));
  for (int i = 0; i < width; ++i) bytes[static_cast<std::size_t>(field.offset + i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void ClampRunParameterSet(std::span<std::uint8_t, kRunParameterSetBytes> set) {
  for (const RunField& f : kPlaceChange) WriteRunField(set, f, ReadRunField(set, f));
  for (int offset : kSetFlagBytes) set[static_cast<std::size_t>(offset)] = set[static_cast<std::size_t>(offset)] != 0 ? 1 : 0;
  std::uint8_t& flags = set[kGapLimitRecordInSet + kGapLimitFlagsOffset];
  if ((flags & kGapLimitUnselectedBit) != 0) flags = static_cast<std::uint8_t>(flags & ~kGapLimitPossibleBit);
}

int GapLimitNumber(std::span<const std::uint8_t, kGapLimitRecordSize> record) { return ReadRunField(record, kGapLimit[0]); }
int GapLimitMaximum(std::span<const std::uint8_t, kGapLimitRecordSize> record) { return ReadRunField(record, kGapLimit[1]); }
int GapLimitFlags(std::span<const std::uint8_t, kGapLimitRecordSize> record) { return record[kGapLimitFlagsOffset]; }

std::span<std::uint8_t, kGapLimitRecordSize> SetGapLimitRecord(std::span<std::uint8_t, kRunParameterSetBytes> set) {
  return set.subspan<kGapLimitRecordInSet, kGapLimitRecordSize>();
}

std::span<std::uint8_t, kGapLimitRecordSize> AreaGapLimitRecord(std::span<std::uint8_t, kRunAreaSize> area) {
  return area.subspan<kGapLimitRecordInArea, kGapLimitRecordSize>();
}

}  // namespace files
