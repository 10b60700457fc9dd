#pragma once
// The records of a block or unit list held in bytes (the open timetable's
// table or a section of another file): a head word, entries of three words
// and a group list ended by 0xFFFF, the record's end word; the list ends with
// one more 0xFFFF. Every read is bounded by the bytes: a list cut short
// yields the records and entries read whole.
#include <cstdint>
#include <span>
#include <vector>

namespace reports {

using ListBytes = std::span<const std::uint8_t>;

struct ListedEntry {
  const std::uint8_t* words = nullptr;  // its room, subject and teacher words
  ListBytes ownGroups;                   // its own group words, without the end word
  // The groups of the class: the entry's own or, when it has none, those of
  // the next entry of the record that has groups.
  std::vector<int> groups;
};

struct ListedRecord {
  int head = 0;
  ListBytes words;  // from the head word to the record's end word, both included
  std::vector<ListedEntry> entries;
};

// The records from the start of `list` up to its end word; record n of the
// list (1-based) at index n - 1.
std::vector<ListedRecord> ListRecords(ListBytes list);

// Word i (0 room, 1 subject, 2 teacher) of an entry, flags included; and
// the three without their flag bits.
int ListedWord(const ListedEntry& entry, int i);
int ListedRoom(const ListedEntry& entry);
int ListedSubject(const ListedEntry& entry);
int ListedTeacher(const ListedEntry& entry);

}  // namespace reports
