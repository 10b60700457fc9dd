#pragma once
// The changes of teacher made by the assignment dialogs, most recent first,
// for putting a class's previous teacher back. A record names its class by
// byte offset in the block list, so the history only holds while the
// blocks keep their places: it empties itself as soon as the blocks change
// in number or size, and a record whose class no longer has the subject it
// had is never applied.
#include <cstddef>
#include <deque>
#include <vector>

namespace blocks {

struct AssignmentRecord {
  int block = 0;
  int previousTeacher = 0;  // 0: none
  int offset = 0;           // of the class in the block list
  int subject = 0;
};

class AssignmentHistory {
 public:
  static constexpr std::size_t kMostRecords = 1000;

  // The records, after emptying them when the blocks moved since the last
  // record was added.
  const std::deque<AssignmentRecord>& Records();
  // In front; the oldest goes once the history is full.
  void Add(const AssignmentRecord& record);
  void Clear();
  // The record, when its class is still the entry of its block with its
  // subject; null otherwise.
  const AssignmentRecord* Usable(std::size_t index);

 private:
  std::deque<AssignmentRecord> records_;
  std::vector<int> layout_;  // block starts and the end of the list when recorded
};

// The one history of the blocks window, emptied when the window opens.
AssignmentHistory& BlocksAssignmentHistory();

}  // namespace blocks
