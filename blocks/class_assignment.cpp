/*
 * Walks the block table to turn its entries into class records, tests teachers in them and packs a
 * request to show an element's blocks into one word. Both lookups share one walk, and the byte
 * offset it reports is the key by which ClassWords reaches the entry again. An offset is therefore
 * good only until entries are inserted or removed.
 */
#include "blocks/class_assignment.h"

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/model.h"
#include "model/records/table_registry.h"

namespace blocks {
namespace {

constexpr int kAssignTeacherBits = 0x1FF;

// Collects group words up to the end word, bounded by the table end; the result is empty when no
// groups apply.
std::vector<int> AssignGroupsOf(model::ConstWords entry) {
  std::vector<int> groups;
  const std::uint8_t* end = model::ListTableEnd(entry);
  for (model::ConstWords g = model::FirstEntryWithGroups(const_cast<model::Words>(entry)); model::BoundedWord(g, end) != model::kEndWord;
       g += model::kWordBytes) {
    groups.push_back(model::WordAt(g, 0));
  }
  return groups;
}

BlockClass AssignClassOf(int block, model::ConstWords entry, int offset) {
  return {offset, block, model::EntrySubject(entry), model::EntryTeacher(entry), AssignGroupsOf(entry)};
}

// Visits entries in block order until the visitor returns false, which ends the whole walk, not
// just the current block.
template <typename Visit>
void WalkAssignClasses(Visit visit) {
  const model::ConstWords base = model::TableData(model::kBlockTable);
  for (int b = 1; b <= model::BlockCount(); ++b) {
    const model::ConstWords header = model::BlockRecordAt(b);
    if (header == nullptr) continue;
    for (model::ConstWords e = header + model::kWordBytes; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
      if (!visit(b, e, static_cast<int>(e - base))) return;
    }
  }
}

}  // namespace

std::vector<BlockClass> ClassesOfBlocks() {
  std::vector<BlockClass> classes;
  WalkAssignClasses([&](int b, model::ConstWords e, int offset) {
    classes.push_back(AssignClassOf(b, e, offset));
    return true;
  });
  return classes;
}

bool ClassAt(int offset, BlockClass& out) {
  bool found = false;
  WalkAssignClasses([&](int b, model::ConstWords e, int at) {
    // Offsets rise along the walk, so passing the wanted one ends the search: looking for 20 among
    // 2, 14 and 30 stops at 30.
    if (at != offset) return at < offset;
    out = AssignClassOf(b, e, at);
    found = true;
    return false;
  });
  return found;
}

model::Words ClassWords(int offset) { return model::TableData(model::kBlockTable) + offset; }

// The test reads the stored block, so the teacher is written in first and the whole word restored
// afterwards; the bits above the teacher number stay as they are throughout.
bool TeacherFitsClass(model::Words entry, int block, int teacher) {
  const int kept = model::WordAt(entry, 2);
  model::SetWordAt(entry, 2, (kept & ~kAssignTeacherBits) | (teacher & kAssignTeacherBits));
  const bool fits = model::TestBlockRecord(model::kTeachers, teacher, block) == 0;
  model::SetWordAt(entry, 2, kept);
  return fits;
}

// Kind plus 1 takes the low 4 bits, the element the next 12 and the block the top 16: kind 2,
// element 5, block 7 give 0x00070053. Larger elements or blocks lose their high bits.
std::uint32_t MakeGoToBlocksRequest(int kind, int element, int block) {
  return static_cast<std::uint32_t>(kind + 1) | (static_cast<std::uint32_t>(element & 0xFFF) << 4) |
         (static_cast<std::uint32_t>(block & 0xFFFF) << 16);
}

GoToBlocks ReadGoToBlocksRequest(std::uint32_t request) {
  // Zero is free to mean no request, because kind 0 is already stored as 1.
  if (request == 0) return {};
  return {static_cast<int>(request & 0xF) - 1, static_cast<int>((request >> 4) & 0xFFF), static_cast<int>(request >> 16)};
}

}  // namespace blocks
