/*
 * Keeps the labels as one packed run of length-prefixed strings, so a label has no fixed place:
 * finding one means walking the list from the front. A string is reached by its number, group * 84
 * + slot, and the text functions copy it into a buffer supplied by the caller. Storing a label of
 * another length shifts the strings behind it. The list belongs to the model; while it is empty,
 * labels read as empty and SetLabel refuses changes.
 */
#include "model/records/name_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/records/string_ids.h"
#include "services/memory.h"
#include "services/message_boxes.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "platform/text1252.h"

namespace model {
namespace {

constexpr int kOutOfRangeString = 356;  // group 4, slot 20
constexpr int kNameListStartBytes = 1024;
constexpr int kNameListGrowthUnits = 10;
constexpr int kAbandonChangesString = 6;    // "¿Abandonar los cambios?"
constexpr int kAbandonLabelsStyle = services::kStyleExclamation | services::kStyleSecondDefault;  // No by default
constexpr int kFictitiousLabelString = 4237;  // "FIC  FICTICIOS"
constexpr int kFirstToPlaceLabelString = 4317;  // "Primeros a poner"
constexpr int kNoDepartmentListString = 4903;
constexpr int kNoDepartmentLongString = 4895;
constexpr int kFictitiousSlot = 62;
constexpr int kFirstToPlaceSlot = 79;
constexpr int kLabelCodeLength = 5;

const std::uint8_t kEmptyLabel[1] = {0};

// The buffer needs s.size() + 1 bytes, since a terminating zero follows the text.
int CopyOut(const std::string& s, char* text) {
  std::memcpy(text, s.data(), s.size());
  text[s.size()] = 0;
  return static_cast<int>(s.size());
}

// "CODE :name" from a label cut to maxLength characters.
int CodeColonName(const std::uint8_t* label, int maxLength, char* text) {
  // "FIC  FICTICIOS" (14 characters) becomes "FIC  :FICTICIOS" (15). Short codes are padded with
  // blanks, so an empty label gives five blanks and the colon, length 6. The buffer must hold
  // maxLength + 2 bytes.
  const int length = std::min<int>(label[0], maxLength);
  std::memset(text, ' ', kLabelCodeLength);
  std::memcpy(text, label + 1, std::min(length, kLabelCodeLength));
  text[kLabelCodeLength] = ':';
  int at = kLabelCodeLength + 1;
  for (int i = kLabelCodeLength; i < length; ++i) text[at++] = static_cast<char>(label[1 + i]);
  text[at] = 0;
  return at;
}

}  // namespace

int CountedStringOffset(std::span<const std::uint8_t> list, int n) {
  // 419 itself is accepted: it gives the offset just behind the last string, which NameListLength
  // uses as the total.
  if (n > kNameListStrings) n = kOutOfRangeString;
  std::size_t offset = 0;
  for (int i = 0; i < n; ++i) {
    if (offset >= list.size()) return static_cast<int>(list.size());
    // Steps over the length byte and the text. In the bytes 2 'A' 'B' 0 1 'C', string 1 starts at
    // 3 and string 2 at 4.
    offset += list[offset] + 1u;
  }
  return static_cast<int>(std::min(offset, list.size()));
}

int NameListLength() { return CountedStringOffset(Model().nameList, kNameListStrings); }

// The address points into the list, so it goes stale once SetLabel shifts or grows the list. The
// empty label returned for a missing string is a shared constant and must not be written through.
std::uint8_t* LabelAt(int group, int slot) {
  auto& list = Model().nameList;
  const int offset = CountedStringOffset(list, group * kLabelsPerKind + slot);
  // A damaged list that ends early reads as an empty label.
  if (offset < 0 || static_cast<std::size_t>(offset) >= list.size() ||
      offset + 1 + list[offset] > static_cast<int>(list.size())) {
    return const_cast<std::uint8_t*>(kEmptyLabel);
  }
  return list.data() + offset;
}

// The result is the full label length even when the text was cut to the width. No terminating zero
// is written, and a width of 0 or less leaves the field alone.
int CopyCountedString(const std::uint8_t* label, char* field, int width) {
  if (width > 0) {
    std::memset(field, ' ', width);
    std::memcpy(field, label + 1, std::min<int>(width, label[0]));
  }
  return label[0];
}

int AllocateNameList() {
  return services::AllocOrGrow(Model().nameList, kNameListStartBytes, 0) ? 1 : 0;
}

int ResetNameList() {
  // The defaults are built in a local string, so the model's list is written only once there is
  // room for all of them.
  std::string image;
  for (int group = 0; group < kElementKindsWithLabels; ++group) {
    for (int slot = 0; slot < kLabelsPerKind; ++slot) {
      std::string label;
      if (slot == kFictitiousSlot) label = StringOf(kFictitiousLabelString);
      if (slot == kFirstToPlaceSlot) label = StringOf(kFirstToPlaceLabelString);
      // The length has to fit in the single byte in front of the text.
      label.resize(std::min<std::size_t>(label.size(), 255));
      image.push_back(static_cast<char>(label.size()));
      image += label;
    }
  }
  // A zero byte is a complete empty string, so this brings the count to 4 * 84 + 83 = 419.
  image.append(kGroup4Labels, '\0');
  auto& list = Model().nameList;
  if (!services::AllocOrGrow(list, image.size(), kNameListGrowthUnits)) return 0;
  std::memcpy(list.data(), image.data(), image.size());
  return 1;
}

// With changeFlag 1 the first real change marks the data modified without asking. With 2 the user
// is asked first, and Yes leaves label and flag as they were. Otherwise the flag drops to 0, so
// later calls store without question or mark, as they do for a null flag.
int SetLabel(int n, std::string_view text, int* changeFlag) {
  auto& list = Model().nameList;
  const int total = NameListLength();
  const int offset = CountedStringOffset(list, n);
  if (offset >= total) return 0;
  const int oldLength = list[offset];
  const int newLength = static_cast<int>(std::min<std::size_t>(text.size(), 255));
  const bool differs = oldLength != newLength || std::memcmp(list.data() + offset + 1, text.data(), newLength) != 0;
  if (changeFlag != nullptr && (*changeFlag == 1 || *changeFlag == 2) && differs) {
    if (*changeFlag == 2 && services::AskYesNoById(kAbandonChangesString, kAbandonLabelsStyle) == platform::kAnswerYes) return 0;
    *changeFlag = 0;
    MarkDataModified();
  }
  if (newLength != oldLength) {
    // Growing may move the storage, so the code keeps offsets and takes data() afresh afterwards.
    if (newLength > oldLength &&
        !services::AllocOrGrow(list, static_cast<std::size_t>(total + newLength - oldLength), kNameListGrowthUnits)) {
      return 0;
    }
    // With total 10, offset 4 and old length 2 the tail is 3 bytes; for a new length of 5 it moves
    // from 7 to 10. This must precede the copy below, which would overwrite the next string.
    const int tail = total - offset - oldLength - 1;
    std::memmove(list.data() + offset + 1 + newLength, list.data() + offset + 1 + oldLength, tail);
  }
  list[offset] = static_cast<std::uint8_t>(newLength);
  std::memcpy(list.data() + offset + 1, text.data(), newLength);
  return 1;
}

int LevelLabelText(int kind, int level, char* text) {
  text[0] = 0;
  if (level > kNoLevelValue || level < 0) return 0;
  return CodeColonName(LabelAt(kind, level), 37, text);
}

int Group4LabelText(int n, char* text) { return CodeColonName(LabelAt(4, n + kPostLabelSlot), 50, text); }

int TypeLabelText(int kind, int type, char* text) {
  const std::uint8_t* label = LabelAt(kind, kTypeLabelSlot + type);
  // The letter comes from the model header, 16 to a kind. With at most 32 label characters the
  // buffer needs 36 bytes.
  text[0] = static_cast<char>(Model().header[kTypeLettersOffset + 16 * (kind & 3) + (type & 15)]);
  text[1] = ':';
  text[2] = ' ';
  const int length = std::min<int>(label[0], 32);
  std::memcpy(text + 3, label + 1, length);
  text[3 + length] = 0;
  return 3 + length;
}

int DepartmentText(int level, char* text) {
  // Slot 62 still has a label of its own. A negative level passes on to LevelLabelText and gives
  // an empty text.
  if (level > kFictitiousSlot) return CopyOut(StringOf(kNoDepartmentListString), text);
  return LevelLabelText(3, level, text);
}

int FormatNumberedLevelLabel(int kind, int n, char* text) {
  // n = 8 gives " 9) " and n = 9 gives "10) ".
  text[0] = n + 1 >= 10 ? static_cast<char>('0' + (n + 1) / 10 % 10) : ' ';
  text[1] = static_cast<char>('0' + (n + 1) % 10);
  text[2] = ')';
  text[3] = ' ';
  return kind == 3 ? DepartmentText(n, text + 4) : LevelLabelText(kind, n, text + 4);
}

int GetDepartmentLabel(int level, char* text) {
  if (level < 0 || level > kFictitiousSlot) return CopyOut(StringOf(kNoDepartmentLongString), text);
  // Adds back the four characters of the number, so the result is the length of the whole text.
  return 4 + FormatNumberedLevelLabel(3, level, text);
}

}  // namespace model
