/*
 * Stores the second level and second post as a label index plus 1 in one byte, so a zeroed record
 * reads back as -1, none. The two suffix writers go through these getters and then through
 * WriteLabelSuffix, which fills text[2..4] of the caller's buffer.
 */
#include "model/records/element_fields.h"

#include <cstdint>
#include <cstring>

#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/name_list.h"

namespace model {
namespace {

constexpr int kTeacherSecondPostOffset = 217;
constexpr int kSuffixLabelCharacters = 2;
constexpr int kLabelMask = 0x3F;  // a second level or post names one of 64 labels

int SecondLevelOffset(int kind) { return (kind & 3) == kTeachers ? kTeacherSecondLevelOffset : kSecondLevelOffset; }

// "-" and the label's first two characters at text[2..4].
void WriteLabelSuffix(const std::uint8_t* label, char* text) {
  text[2] = '-';
  CopyCountedString(label, text + 3, kSuffixLabelCharacters);
}

}  // namespace

int ElementLevel(int kind, int element) { return Level(ElementRecordAt(kind, element)); }

int ElementSubLevel(int kind, int element) { return ElementRecordAt(kind, element)[SecondLevelOffset(kind)] - 1; }

void SetElementSubLevel(int kind, int element, int index) {
  ElementRecordAt(kind, element)[SecondLevelOffset(kind)] = static_cast<std::uint8_t>(index + 1);
}

int TeacherSecondPost(int teacher) { return TeacherRecord(teacher)[kTeacherSecondPostOffset] - 1; }

void SetTeacherSecondPost(int teacher, int index) {
  TeacherRecord(teacher)[kTeacherSecondPostOffset] = static_cast<std::uint8_t>(index + 1);
}

int SubLevelSuffix(int kind, int element, char* text) {
  const int subLevel = ElementSubLevel(kind, element);
  if (subLevel < 0) return -1;
  // The mask keeps the lookup within 64 labels: a stored 71 is index 70 and shows label 6.
  WriteLabelSuffix(LabelAt(kind & 3, subLevel & kLabelMask), text);
  return 0;
}

void TeacherSecondPostSuffix(int teacher, char* text) {
  if (teacher == 0) {
    // Teacher 0 blanks text[0..1] too, which the other path leaves to the caller.
    std::memset(text, ' ', 5);
    return;
  }
  const int post = TeacherSecondPost(teacher);
  // Without a post the old contents of text stay, so a caller that reuses a buffer has to blank it
  // beforehand.
  if (post >= 0) WriteLabelSuffix(LabelAt(4, kPostLabelSlot + (post & kLabelMask)), text);
}

}  // namespace model
