/*
 * Splits a packed list of 16-bit words into records, each with a head word, its entries and an end
 * word. ListRecords drives a bounded reader through the list and lends groups to entries without
 * any once a record is complete. The results point into the caller's bytes, which must outlive
 * them.
 */
#include "reports/listed_records.h"

#include "model/model.h"
#include "services/byte_fields.h"

namespace reports {
namespace {

// A bounded word reader over the list.
struct ListReader {
  ListBytes bytes;
  std::size_t pos = 0;
  // At the end of the bytes it fails without moving or touching `value`.
  bool Word(int& value) {
    if (pos + 2 > bytes.size()) return false;
    value = services::ReadU16(bytes.data() + pos);
    pos += 2;
    return true;
  }
};

enum class EntryRead { kEntry, kRecordEnd, kCut };

// One entry from its room word, or the record's end word.
EntryRead ReadListedEntry(ListReader& reader, ListedEntry& entry) {
  constexpr std::size_t kFixedBytes = 2 * model::kEntryFixedWords;
  int room = 0;
  if (!reader.Word(room)) return EntryRead::kCut;
  if (room == model::kEndWord) return EntryRead::kRecordEnd;
  // The room word has been read already but belongs to the fixed part, so the entry starts two
  // bytes back.
  const std::size_t start = reader.pos - 2;
  if (start + kFixedBytes > reader.bytes.size()) return EntryRead::kCut;
  entry.words = reader.bytes.data() + start;
  reader.pos = start + kFixedBytes;
  for (;;) {
    int group = 0;
    if (!reader.Word(group)) return EntryRead::kCut;
    if (group == model::kEndWord) break;
    entry.groups.push_back(group);
  }
  // Keeps the entry's own groups as raw bytes, which stay empty even when it later borrows a list.
  entry.ownGroups = reader.bytes.subspan(start + kFixedBytes, 2 * entry.groups.size());
  return EntryRead::kEntry;
}

// Entries without groups of their own take those of the next entry that
// has some.
void ShareFollowingGroups(std::vector<ListedEntry>& entries) {
  const std::vector<int>* following = nullptr;
  // Walks backwards so the next list is already known: {}, {4, 7}, {} becomes {4, 7}, {4, 7}, {},
  // as nothing follows the last.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->groups.empty()) {
      following = &it->groups;
    } else if (following != nullptr) {
      it->groups = *following;
    }
  }
}

}  // namespace

std::vector<ListedRecord> ListRecords(ListBytes list) {
  std::vector<ListedRecord> records;
  ListReader reader{list};
  for (;;) {
    const std::size_t start = reader.pos;
    ListedRecord record;
    if (!reader.Word(record.head) || record.head == model::kEndWord) return records;
    for (;;) {
      ListedEntry entry;
      const EntryRead read = ReadListedEntry(reader, entry);
      // A record cut off by the end of the bytes is dropped whole; those before it are returned.
      if (read == EntryRead::kCut) return records;
      if (read == EntryRead::kRecordEnd) break;
      record.entries.push_back(std::move(entry));
    }
    ShareFollowingGroups(record.entries);
    // Covers the record from its head word through its end word.
    record.words = list.subspan(start, reader.pos - start);
    records.push_back(std::move(record));
  }
}

int ListedWord(const ListedEntry& entry, int i) { return model::WordAt(entry.words, i); }
int ListedRoom(const ListedEntry& entry) { return model::EntryRoom(entry.words); }
int ListedSubject(const ListedEntry& entry) { return model::EntrySubject(entry.words); }
int ListedTeacher(const ListedEntry& entry) { return model::EntryTeacher(entry.words); }

}  // namespace reports
