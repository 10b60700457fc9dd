/*
 * Holds the constant tables that tie field codes to list positions, caption ids and record bytes,
 * and the lookups over them. The kind, masked to 0..3, picks the list, its editable count and its
 * caption base, so those three tables must keep the same order of kinds. The limit families have
 * parallel tables of offsets and codes, indexed by family and member.
 */
#include "model/fields/field_codes.h"

#include <array>
#include <cassert>

#include "services/byte_fields.h"

namespace model {
namespace {

constexpr std::uint8_t kSubjectFields[] = {2,  3,  20, 9,  19, 4,  5,  6,  7,  22, 21, 23, 24, 26,
                                           30, 31, 33, 35, 59, 49, 1,  27, 28, 29, 11, 38, 10};
constexpr std::uint8_t kGroupFields[] = {2, 3, 40, 4, 5, 6, 7, 41, 42, 43, 44, 47, 48, 39, 1, 11, 38, 10};
constexpr std::uint8_t kRoomFields[] = {2, 3, 4, 5, 6, 62, 1, 11, 38, 10};
constexpr std::uint8_t kTeacherFields[] = {2,  3,  76, 4,  5,  6,  120, 77, 81, 114, 102,
                                           140, 1, 11, 12, 13, 38, 10,  37, 14, 15};

constexpr std::array<std::span<const std::uint8_t>, 4> kFieldLists = {
    std::span<const std::uint8_t>(kSubjectFields), std::span<const std::uint8_t>(kGroupFields),
    std::span<const std::uint8_t>(kRoomFields), std::span<const std::uint8_t>(kTeacherFields)};
// Each count reaches up to and including code 1 in its list; for rooms that is 7 of 10 entries,
// leaving 11, 38 and 10. A field inserted before that point must raise the count.
constexpr std::array<int, 4> kEditableCounts = {21, 15, 7, 13};
constexpr std::array<int, 4> kCaptionBases = {12750, 12790, 12840, 12880};

// FormatConditionQuadText keeps the same offsets in a table of its own, so both must change
// together.
constexpr std::array<std::array<std::uint8_t, 4>, 3> kFamilyOffsets = {{
    {197, 175, 191, 194},  // "X"
    {169, 170, 198, 199},  // "i"
    {171, 172, 200, 201},  // "k"
}};
constexpr std::array<std::array<std::uint8_t, 4>, 3> kFamilyCodes = {{
    {88, 104, 110, 111},
    {105, 106, 116, 117},
    {107, 108, 118, 119},
}};

int FamilyIndex(char family) { return family == 'X' ? 0 : family == 'i' ? 1 : 2; }

}  // namespace

std::span<const std::uint8_t> ElementFieldList(int kind) { return kFieldLists[kind & 3]; }

int EditableFieldCount(int kind) { return kEditableCounts[kind & 3]; }

int FieldCodeIndex(int code, int kind) {
  const std::span<const std::uint8_t> list = ElementFieldList(kind);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == code) return static_cast<int>(i);
  }
  return -1;
}

int IndexInByteList(int code, int kind) {
  const int position = FieldCodeIndex(code, kind);
  // For a code that rooms lack this gives 10, one past the last position, which FieldCaptionId
  // does not accept.
  return position >= 0 ? position : static_cast<int>(ElementFieldList(kind).size());
}

int FieldCaptionId(int kind, int position) {
  assert(position >= 0 && position < static_cast<int>(ElementFieldList(kind).size()));
  // Room code 62 stands at position 5, so its caption is 12840 + 5 = 12845; reordering a list
  // therefore reassigns its captions.
  return kCaptionBases[kind & 3] + position;
}

int LimitFamilyByteOffset(char family, int n) {
  if (n < 0 || n > 3) return 0;
  return kFamilyOffsets[FamilyIndex(family)][n];
}

int LimitFamilyCode(char family, int n) {
  assert(n >= 0 && n <= 3);
  return kFamilyCodes[FamilyIndex(family)][n];
}

std::uint8_t* SetLowSixBits(std::uint8_t* byte, int value) {
  services::WriteBits(byte, 0, 6, value);
  return byte;
}

std::uint8_t* SetLowFiveBits(std::uint8_t* byte, int value) {
  services::WriteBits(byte, 0, 5, value);
  return byte;
}

std::uint8_t* SetHighThreeBits(std::uint8_t* byte, int value) {
  services::WriteBits(byte, 5, 3, value);
  return byte;
}

}  // namespace model
