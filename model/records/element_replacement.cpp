#include "model/records/element_replacement.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/lists/element_renumbering.h"
#include "model/records/element_deletion.h"
#include "model/records/element_kind.h"
#include "model/records/element_links.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/list_words.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"
#include "services/memory.h"

namespace model {
namespace {

constexpr int kTeacherBits = 0x1FF;
constexpr int kLevelShift = 9;
constexpr int kLevelBits = 0x3F;
constexpr int kOrderWordEnd = 58;
constexpr int kLevelByte = 144;
constexpr std::uint8_t kNoRingByte = 0xFF;

// The byte range of each teacher's class list, its end word left out.
struct ListSpan {
  std::size_t start = 0;
  std::size_t end = 0;
};

std::vector<ListSpan> ClassListSpans(const MutableBytes& table) {
  std::vector<ListSpan> spans;
  std::size_t pos = 0;
  for (int t = 0; t < kTeacherClassListCount && pos + kWord <= table.size(); ++t) {
    ListSpan span{pos, pos};
    while (span.end + kWord <= table.size() && ListWordAt(table, span.end) != kEnd) span.end += 2 * kWord;
    span.end = std::min(span.end, table.size());
    spans.push_back(span);
    pos = span.end + kWord;
  }
  return spans;
}

// A's pairs go, through a buffer of their length, to the front of B's list;
// the table keeps its length.
void MoveTeacherPairs(int a, int b) {
  const MutableBytes table = ModelTableBytes(kTeacherClassListTable);
  const std::vector<ListSpan> spans = ClassListSpans(table);
  if (a >= static_cast<int>(spans.size()) || b >= static_cast<int>(spans.size())) return;
  const ListSpan from = spans[static_cast<std::size_t>(a)];
  const std::size_t length = from.end - from.start;
  if (length == 0) return;
  services::ByteBlock pairs;
  if (!services::AllocOrGrow(pairs, length, 0)) return;
  std::memcpy(pairs.data(), &table[from.start], length);
  std::uint8_t* base = table.data();
  const std::size_t to = spans[static_cast<std::size_t>(b)].start;
  if (to > from.start) {
    // Close the gap A leaves, then open one in front of B's pairs.
    std::memmove(base + from.start, base + from.end, to - from.end);
    std::memcpy(base + to - length, pairs.data(), length);
  } else {
    std::memmove(base + to + length, base + to, from.start - to);
    std::memcpy(base + to, pairs.data(), length);
  }
}

// The distribution pairs: a teacher (bits 0-8 of the first word) comes with
// B's level in bits 9-15; a subject in bits 0-11 of the second word.
void ReplaceInDistributionPairs(int kind, int a, int b) {
  const MutableBytes pairs = ModelTableBytes(kDistributionPairTable);
  const int level = kind == kTeachers ? GetTeacherLevel(b) & kLevelBits : 0;
  for (std::size_t pos = 0; pos + 2 * kWord <= pairs.size() && ListWordAt(pairs, pos) != kEnd; pos += 2 * kWord) {
    if (kind == kTeachers && (ListWordAt(pairs, pos) & kTeacherBits) == a) {
      services::WriteU16(&pairs[pos], b | (level << kLevelShift));
    } else if (kind == kSubjects && (ListWordAt(pairs, pos + kWord) & kSubjectBits) == a) {
      services::WriteU16(&pairs[pos + kWord], (ListWordAt(pairs, pos + kWord) & ~kSubjectBits) | b);
    }
  }
}

// The bytes that tell two equal elements apart: the order word, bits 6-7
// of the level byte and the marks.
void ClearOwnBytes(int kind, std::vector<std::uint8_t>& record) {
  std::fill_n(record.begin() + kOrderWordOffset, kOrderWordEnd - kOrderWordOffset, 0);
  record[kLevelByte] &= kLevelBits;
  if (RecordSize(kind) > kMarkByteOffset) record[kMarkByteOffset] = 0;
}

}  // namespace

void ReplaceElementReferences(int kind, int a, int b) {
  kind &= 3;
  MarkDataModified();
  ElementRenumbering maps;
  std::vector<int>& map = maps.to[kind];
  map.assign(static_cast<std::size_t>(a) + 1, -1);
  map[static_cast<std::size_t>(a)] = b;
  RenumberEntrySection(ModelTableBytes(kBlockTable), maps);
  RenumberEntrySection(ModelTableBytes(kUnitTable), maps);
  if (kind == kSubjects) RenumberClassListSubjects(ModelTableBytes(kTeacherClassListTable), maps);
  if (kind == kTeachers) MoveTeacherPairs(a, b);
  if (kind == kGroups || kind == kTeachers) RenumberModelSubstitutionRecords(maps);
  RenumberTimetableNotes(ModelTableBytes(kTimetableNoteTable), maps);
  if (kind == kSubjects || kind == kTeachers) {
    ReplaceInDistributionPairs(kind, a, b);
    RenumberDistributionNotes(ModelTableBytes(kDistributionNoteTable), maps);
  }
  if (DeletionHooks().closeElementDialogOfKind) DeletionHooks().closeElementDialogOfKind(kind);
}

bool ElementsInterchangeable(int kind, int a, int b) {
  const int size = RecordSize(kind);
  std::vector<std::uint8_t> first(ElementRecordAt(kind, a), ElementRecordAt(kind, a) + size);
  std::vector<std::uint8_t> second(ElementRecordAt(kind, b), ElementRecordAt(kind, b) + size);
  for (auto* r : {&first, &second}) ClearOwnBytes(kind, *r);
  if (kind == kGroups) {
    // A group in no complementary ring points to itself.
    if (first[kGroupComplementaryOffset] == a) first[kGroupComplementaryOffset] = kNoRingByte;
    if (second[kGroupComplementaryOffset] == b) second[kGroupComplementaryOffset] = kNoRingByte;
  }
  return first == second;
}

}  // namespace model
