/*
 * Splits runs whose groups differ in level or course, one record at a time. The entries are
 * unpacked into vectors, separated there and flattened to words again, so the stored record stays
 * untouched until the new size has been checked and the words are spliced in.
 */
#include "model/lists/group_separation.h"

#include <algorithm>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/offset_tables.h"
#include "model/lists/unit_editing.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/selection/unit_marks.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kUnitsList = 6;
constexpr int kStrUnitTooLongToSeparate = 189;   // "Unidad demasiado larga"
constexpr int kStrBlockTooLongToSeparate = 178;  // "Bloque demasiado largo"

// An entry unpacked: its group list is held without the closing kEndWord, which EntryListWords
// puts back.
struct SeparatedEntry {
  int words[kEntryFixedWords] = {};
  std::vector<int> groups;
};

std::vector<SeparatedEntry> ReadSeparatedEntries(ConstWords entry) {
  std::vector<SeparatedEntry> entries;
  for (; WordAt(entry, 0) != kEndWord; entry = NextEntry(entry)) {
    SeparatedEntry e;
    for (int i = 0; i < kEntryFixedWords; ++i) e.words[i] = WordAt(entry, i);
    for (ConstWords g = EntryGroups(entry); WordAt(g, 0) != kEndWord; g += kWordBytes) e.groups.push_back(WordAt(g, 0));
    entries.push_back(std::move(e));
  }
  return entries;
}

// Group numbers out of range share the key -1, so they are kept and end up together. Any mode
// other than kSeparateByLevel compares courses.
int GroupKey(int group, int mode) {
  if (group < 0 || group >= ElementCountOfKind(kGroups)) return -1;
  return mode == kSeparateByLevel ? ElementLevel(kGroups, group) : GroupCourse(ElementRecordAt(kGroups, group));
}

// The entries with every run of mixed groups taken apart; changed tells
// whether any run was.
std::vector<SeparatedEntry> SeparateRuns(const std::vector<SeparatedEntry>& entries, int mode, bool& changed) {
  std::vector<SeparatedEntry> out;
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // runStart stays put, so this entry is copied along with the next one that has groups.
    if (entries[i].groups.empty()) continue;
    std::vector<int> keys;
    for (int g : entries[i].groups) {
      // Keys stand in order of first appearance, which sets the order of the new runs.
      if (std::find(keys.begin(), keys.end(), GroupKey(g, mode)) == keys.end()) keys.push_back(GroupKey(g, mode));
    }
    changed = changed || keys.size() > 1;
    for (int key : keys) {
      // Only the last entry of a run has groups, so only that copy is filtered. Entries A and B,
      // with B listing 3, 5, 8 under keys 1, 2, 1, become A, B(3, 8), A, B(5). A run with one key
      // comes out as it was.
      out.insert(out.end(), entries.begin() + static_cast<std::ptrdiff_t>(runStart), entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      std::vector<int>& groups = out.back().groups;
      groups.erase(std::remove_if(groups.begin(), groups.end(), [key, mode](int g) { return GroupKey(g, mode) != key; }), groups.end());
    }
    runStart = i + 1;
  }
  // Entries after the last group list belong to no run and would be lost without this copy.
  out.insert(out.end(), entries.begin() + static_cast<std::ptrdiff_t>(runStart), entries.end());
  return out;
}

// The end word that closes the whole list is left out, for old and new entries alike, so the
// splice replaces only the entries before it.
std::vector<int> EntryListWords(const std::vector<SeparatedEntry>& entries) {
  std::vector<int> words;
  for (const SeparatedEntry& e : entries) {
    words.insert(words.end(), std::begin(e.words), std::end(e.words));
    words.insert(words.end(), e.groups.begin(), e.groups.end());
    words.push_back(kEndWord);
  }
  return words;
}

int ListRecordBytes(int listKind, int number) {
  const ListOffsetTables& t = OffsetTables();
  if (listKind == kUnitsList) {
    // A unit's size is the sum of its parts in two tables, each measured up to the offset of
    // number + 1.
    return OffsetOf(t.unitEntries, number + 1) - OffsetOf(t.unitEntries, number) + OffsetOf(t.unitRelations, number + 1) -
           OffsetOf(t.unitRelations, number);
  }
  return OffsetOf(t.blockRecords, number + 1) - OffsetOf(t.blockRecords, number);
}

bool SeparateRecord(int listKind, int number, int mode) {
  const bool units = listKind == kUnitsList;
  if (units ? !IsValidUnit(number) : !IsValidBlock(number)) return false;
  // Fetched anew for each record, so no pointer is kept across a splice.
  const ConstWords first = EntriesOfUnitOrBlock(number, listKind);
  const std::vector<SeparatedEntry> entries = ReadSeparatedEntries(first);
  bool changed = false;
  const std::vector<int> words = EntryListWords(SeparateRuns(entries, mode, changed));
  if (!changed) return false;
  const int oldWords = static_cast<int>(EntryListWords(entries).size());
  // Only the growth is added to the present size: going from 20 to 32 words adds 12 * kWordBytes.
  if (ListRecordBytes(listKind, number) + kWordBytes * (static_cast<int>(words.size()) - oldWords) > kMaxUnitRecordBytes) {
    services::ShowErrorById(units ? kStrUnitTooLongToSeparate : kStrBlockTooLongToSeparate);
    return false;
  }
  const bool spliced = units ? SpliceUnitListWords(first, oldWords, words) : SpliceBlockWords(first, oldWords, words);
  if (spliced && units) MarkUnitChanged(number);
  return spliced;
}

}  // namespace

int SeparateBlockGroups(int listKind, int mode, std::span<const int> records) {
  int changed = 0;
  // A refused record does not stop the others, and one listed twice counts once, since its runs
  // are no longer mixed the second time.
  for (int number : records) changed += SeparateRecord(listKind, number, mode) ? 1 : 0;
  return changed;
}

}  // namespace model
