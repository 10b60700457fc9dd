/*
 * Builds a new block as a plain vector of words, one chosen element at a time, and turns it into a
 * stored record at the end. Adding and removing change the words and the state together, while the
 * rows of the list are read back from the words. Word 0 only keeps a place until StorePendingBlock
 * writes the header there and closes the record with two end words. With teachers the state
 * decides which kind of element is accepted next; without them it is not consulted.
 */
#include "blocks/pending_block.h"

#include <cstdint>

#include "blocks/block_deletion.h"
#include "model/lists/block_days_needed.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "services/message_boxes.h"

namespace blocks {
namespace {

constexpr int kStrBlockTooLong = 178;  // "Bloque demasiado largo"
constexpr int kMaxBlockBytes = 8000;
constexpr int kClosingBytes = 4;       // the last entry's 0xFFFF and the record's
constexpr int kUndoAddBlock = 14;      // "Añadir"
constexpr int kDataModified = 0x3FB;
constexpr int kFixedTeacherMark = 0x2000;  // subject word bit 13, "p"
constexpr int kErrorBoxMode = 0;  // told, not asked: the block is stored already

// The index of the first word of the last entry (its room word).
std::size_t LastEntryStart(const std::vector<int>& words) {
  // With no end word yet, the only entry starts at 1, just past the header's place; {0, 0, 5,
  // 0xFFFF, 0, 7} gives 4. An empty vector also gives 1, so the callers test for empty first.
  std::size_t start = 1;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == model::kEndWord) start = i + 1;
  }
  return start;
}

// The words a chosen element adds: a subject its room, subject (and teacher)
// words after the header's place or the 0xFFFF that closes the entry before.
int WordsAdded(bool withTeachers, int kind) {
  if (kind != model::kSubjects) return 1;
  return (withTeachers ? 2 : 3) + 1;
}

bool InTurn(const PendingBlock& block, bool withTeachers, int kind) {
  if (kind != model::kSubjects && block.words.empty()) return false;
  if (!withTeachers) return kind != model::kTeachers;
  switch (kind) {
    case model::kSubjects: return block.state != kExpectTeacher;
    case model::kTeachers: return block.state == kExpectTeacher;
    case model::kGroups: return block.state == kExpectGroupsOrNext;
    default: return false;
  }
}

}  // namespace

PendingBlock& CurrentPendingBlock() {
  static PendingBlock block;
  return block;
}

void ResetPendingBlock(PendingBlock& block, int insertAt) {
  block.header = model::DayCount();
  block.words.clear();
  block.insertAt = insertAt;
  block.state = kExpectSubject;
}

int PendingLength(const PendingBlock& block) { return model::kWordBytes * static_cast<int>(block.words.size()); }

std::vector<PendingRow> PendingRows(const PendingBlock& block, bool withTeachers) {
  std::vector<PendingRow> rows;
  const std::vector<int>& w = block.words;
  std::size_t start = 1;
  while (start + 1 < w.size()) {
    std::size_t end = start;
    while (end < w.size() && w[end] != model::kEndWord) ++end;
    // The low 12 bits are the subject. The mark in bit 13 must not reach the row, so 0x2005 is
    // listed as subject 5.
    rows.push_back({model::kSubjects, w[start + 1] & 0xFFF});
    const std::size_t teacher = start + 2;
    if (withTeachers && teacher < end) rows.push_back({model::kTeachers, w[teacher] & 0x1FF});
    for (std::size_t g = teacher + 1; g < end; ++g) rows.push_back({model::kGroups, w[g]});
    start = end + 1;
  }
  return rows;
}

int PendingStateFromWords(const PendingBlock& block) {
  if (block.words.empty()) return kExpectSubject;
  return block.words.size() - LastEntryStart(block.words) == 2 ? kExpectTeacher : kExpectGroupsOrNext;
}

bool AddToPendingBlock(PendingBlock& block, bool withTeachers, int kind, int element) {
  if (!InTurn(block, withTeachers, kind)) return false;
  const int added = model::kWordBytes * WordsAdded(withTeachers, kind);
  // Checked with the closing words counted in, so StorePendingBlock can append them without
  // passing the limit. Without teachers a subject adds 4 words, 8 bytes: it still fits at 7,988
  // bytes and is refused above that.
  if (PendingLength(block) + added + kClosingBytes > kMaxBlockBytes) {
    services::ShowErrorById(kStrBlockTooLong);
    return false;
  }
  std::vector<int>& w = block.words;
  switch (kind) {
    case model::kSubjects:
      w.push_back(w.empty() ? 0 : model::kEndWord);
      w.insert(w.end(), {0, element});
      if (!withTeachers) w.push_back(0);
      block.state = kExpectTeacher;
      break;
    case model::kTeachers:
      // The last word is still the subject of this entry, since a teacher is taken only right
      // after one. Its mark is set for a nonzero teacher and cleared for element 0.
      w.back() = element == 0 ? w.back() & ~kFixedTeacherMark : w.back() | kFixedTeacherMark;
      w.push_back(element);
      block.state = kExpectGroupsOrNext;
      break;
    default:
      w.push_back(element);
      block.state = kExpectGroupsOrNext;
      break;
  }
  return true;
}

void RemoveLastFromPendingBlock(PendingBlock& block, bool withTeachers) {
  std::vector<int>& w = block.words;
  if (w.empty()) return;
  const std::size_t entryWords = w.size() - LastEntryStart(w);
  const std::size_t subjectOnly = withTeachers ? 2 : 3;
  if (entryWords <= subjectOnly) {
    // The extra word is the end word before the entry, or the header's place for the first one, so
    // removing the only entry leaves the vector empty.
    w.resize(w.size() - entryWords - 1);
    block.state = w.empty() ? kExpectSubject : kExpectGroupsOrNext;
  } else {
    w.pop_back();
    block.state = withTeachers && entryWords == 3 ? kExpectTeacher : kExpectGroupsOrNext;
  }
}

bool PendingBlockComplete(const PendingBlock& block, bool withTeachers) {
  return !block.words.empty() && (!withTeachers || block.state != kExpectTeacher);
}

bool StorePendingBlock(const PendingBlock& block, bool withTeachers) {
  if (!PendingBlockComplete(block, withTeachers)) return false;
  std::vector<int> record = block.words;
  record[0] = block.header;
  record.insert(record.end(), {model::kEndWord, model::kEndWord});
  // The snapshot must come before the insertion to hold the blocks without the new one.
  model::TakeUndoSnapshot(kUndoAddBlock, block.insertAt);
  if (!InsertBlock(block.insertAt, record)) return false;
  model::Model().modifiedFlags |= kDataModified;
  std::vector<std::uint8_t> bytes(record.size() * model::kWordBytes);
  for (std::size_t i = 0; i < record.size(); ++i) model::SetWordAt(bytes.data(), static_cast<int>(i), record[i]);
  // Runs after the block is stored, so its outcome does not change the answer.
  model::CheckRecordDaysNeeded(bytes.data(), block.insertAt, kErrorBoxMode);
  return true;
}

}  // namespace blocks
