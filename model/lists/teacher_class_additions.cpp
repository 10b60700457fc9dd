/*
 * Edits the stored class lists of the teachers in two ways. Adding and filtering copy the whole
 * table into one vector per teacher, change the copy and write it back in one go, so a failed
 * allocation leaves the stored lists as they were. Renumbering instead rewrites block words in
 * place, since no list changes length.
 */
#include "model/lists/teacher_class_additions.h"

#include <algorithm>
#include <cstdint>

#include "model/lists/block_lessons.h"
#include "model/lists/teacher_class_lists.h"
#include "model/lists/unit_entry.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

constexpr int kPairWords = 2;

// The lists as (subject, block) words, teacher by teacher.
std::vector<std::vector<int>> ReadClassLists() {
  std::vector<std::vector<int>> lists(static_cast<std::size_t>(kTeacherClassListCount));
  for (int t = 0; t < kTeacherClassListCount; ++t) {
    for (ConstWords p = GetTeacherClassList(t); WordAt(p, 0) != kEndWord; p += kPairWords * kWordBytes) {
      lists[static_cast<std::size_t>(t)].insert(lists[static_cast<std::size_t>(t)].end(), {WordAt(p, 0), WordAt(p, 1)});
    }
  }
  return lists;
}

bool WriteClassLists(const std::vector<std::vector<int>>& lists) {
  std::vector<int> words;
  for (const std::vector<int>& list : lists) {
    // A teacher is found only by counting terminators, so an empty list still writes its end word;
    // without it the later lists would shift to the wrong teacher.
    words.insert(words.end(), list.begin(), list.end());
    words.push_back(kEndWord);
  }
  const int bytes = static_cast<int>(words.size()) * kWordBytes;
  std::uint8_t* data = GrowTable(kTeacherClassListTable, bytes, 0);
  if (data == nullptr) return false;
  // The capacity can exceed the bytes just requested, and shorter lists would otherwise leave old
  // pairs behind the last terminator.
  std::fill_n(data, TableCapacity(kTeacherClassListTable), 0);
  for (std::size_t i = 0; i < words.size(); ++i) SetWordAt(data, static_cast<int>(i), words[i]);
  // While a command holds the derived tables their offsets follow the lists.
  if (ClassTeachers().listData != nullptr) ComputeTeacherClassListOffsets();
  return true;
}

void FilterClassLists(std::vector<std::vector<int>>& lists,
                      const std::function<bool(int teacher, int subject, int blockWord)>& keep) {
  for (std::size_t t = 0; t < lists.size(); ++t) {
    std::vector<int> kept;
    const std::vector<int>& list = lists[t];
    for (std::size_t i = 0; i + 1 < list.size(); i += kPairWords) {
      if (keep(static_cast<int>(t), list[i], list[i + 1])) kept.insert(kept.end(), {list[i], list[i + 1]});
    }
    lists[t] = std::move(kept);
  }
}

}  // namespace

bool AddTeacherClasses(const std::vector<std::pair<int, int>>& pairs, bool dropUnassigned) {
  std::vector<std::vector<int>> lists = ReadClassLists();
  // Only the number bits are tested, so a word with flag bits but block number 0 is dropped too.
  if (dropUnassigned) FilterClassLists(lists, [](int, int, int block) { return (block & kBlockNumberBits) != 0; });
  const int teachers = std::min(ElementCountOfKind(kTeachers), kTeacherClassListCount);
  for (const auto& [teacher, subject] : pairs) {
    if (teacher < 0 || teacher >= teachers || subject < 0 || subject >= ElementCountOfKind(kSubjects)) continue;
    // Duplicates are not merged: the same pair given twice adds two classes. They go at the list's
    // end, whatever its subject order.
    lists[static_cast<std::size_t>(teacher)].insert(lists[static_cast<std::size_t>(teacher)].end(), {subject, 0});
  }
  return WriteClassLists(lists);
}

bool KeepTeacherClasses(const std::function<bool(int teacher, int subject, int blockWord)>& keep) {
  std::vector<std::vector<int>> lists = ReadClassLists();
  FilterClassLists(lists, keep);
  return WriteClassLists(lists);
}

void RenumberTeacherClassBlocks(int block, int direction) {
  std::uint8_t* data = TableData(kTeacherClassListTable);
  const int size = TableCapacity(kTeacherClassListTable);
  int pos = 0;
  for (int t = 0; t < kTeacherClassListCount && pos + kWordBytes <= size; ++t) {
    for (; pos + kPairWords * kWordBytes <= size && WordAt(data + pos, 0) != kEndWord; pos += kPairWords * kWordBytes) {
      const int word = WordAt(data + pos, 1);
      const int number = word & kBlockNumberBits;
      // For a block of 1 or more this also passes over classes of no block, whose number is 0.
      if (number < block) continue;
      // Deleting block 5 turns 5 into 0 and 6 into 5; inserting at 5 turns 5 into 6 and 6 into 7.
      // In both cases 4 stays.
      const int renumbered = direction >= 1 ? number + 1 : (number == block ? 0 : number - 1);
      // The bits outside the block number survive, even when the number becomes 0.
      SetWordAt(data + pos, 1, (word & ~kBlockNumberBits) | renumbered);
    }
    // Steps over the terminator to the next teacher's list.
    pos += kWordBytes;
  }
}

}  // namespace model
