/*
 * Keeps changes of teacher so that they can be undone, and drops them when their byte offsets stop
 * being reliable. Reading or adding first compares the block list's present layout with the one
 * saved at the last addition; a difference empties the history. Looking up one record goes through
 * the same comparison, then matches the class found at the offset against the record's block and
 * subject.
 */
#include "blocks/assignment_history.h"

#include "blocks/class_assignment.h"
#include "model/model.h"

namespace blocks {
namespace {

// Where each block starts in the block list, then where the last one ends.
std::vector<int> AssignBlocksLayout() {
  std::vector<int> layout;
  const model::ConstWords base = model::TableData(model::kBlockTable);
  if (base == nullptr) return layout;
  const int count = model::BlockCount();
  layout.reserve(static_cast<std::size_t>(count) + 1);
  for (int b = 1; b <= count; ++b) layout.push_back(static_cast<int>(model::BlockRecordAt(b) - base));
  if (count >= 1) {
    // The last block has no successor to show its size, so its entries are walked to the end word.
    model::ConstWords e = model::BlockRecordAt(count) + model::kWordBytes;
    while (model::WordAt(e, 0) != model::kEndWord) e = model::NextEntry(e);
    layout.push_back(static_cast<int>(e - base));
  }
  return layout;
}

}  // namespace

const std::deque<AssignmentRecord>& AssignmentHistory::Records() {
  if (!records_.empty() && layout_ != AssignBlocksLayout()) Clear();
  return records_;
}

void AssignmentHistory::Add(const AssignmentRecord& record) {
  // Stale records must go first: the layout saved below would make their old offsets pass as
  // current.
  Records();
  if (records_.size() >= kMostRecords) records_.pop_back();
  records_.push_front(record);
  layout_ = AssignBlocksLayout();
}

void AssignmentHistory::Clear() {
  records_.clear();
  layout_.clear();
}

const AssignmentRecord* AssignmentHistory::Usable(std::size_t index) {
  if (index >= Records().size()) return nullptr;
  const AssignmentRecord& r = records_[index];
  BlockClass c;
  if (!ClassAt(r.offset, c) || c.block != r.block || c.subject != r.subject) return nullptr;
  return &r;
}

AssignmentHistory& BlocksAssignmentHistory() {
  static AssignmentHistory history;
  return history;
}

}  // namespace blocks
