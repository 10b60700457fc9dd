// The element mark array and the lists of the selection dialogs: filling a
// list from the chosen bits and writing them back, and the saved selection
// marks of the records.
#include <algorithm>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/message_boxes.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

// Valid mark numbers are 0 to 4.
constexpr int kMarkCount = 5;
constexpr int kDataModifiedBits = 6;  // bits 1-2 of the modified flags
// Any other table value is taken to mean units.
constexpr int kBlocksTable = 4;

// Marks as chosen the elements of the kind that one entry names: its
// subject, room or teacher, or every group of its group list.
void MarkEntryElements(model::ConstWords entry, const model::UnpackedUnitEntry& u, int kind, std::uint8_t* marks) {
  const int count = model::ElementCountOfKind(kind);
  const auto mark = [&](int element) {
    // An entry may hold a number that names no element of the kind; it is ignored rather than
    // written outside the kind's part of the array.
    if (element >= 0 && element < count) marks[element] |= kMarkChosen;
  };
  switch (kind) {
    case model::kSubjects: mark(u.subject); break;
    case model::kRooms: mark(u.room); break;
    case model::kTeachers: mark(u.teacher); break;
    default: model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { mark(g); }); break;
  }
}

}  // namespace

// The chosen bits must already be in the mark array. Returns the last chosen row, so rows 3 and 7
// give 7; 0 means either that row 0 is the last one chosen or that none is.
int FillElementChoiceList(platform::WindowHandle dialog, int listControlId, int listId, int kind) {
  platform::SetItemText(dialog, listControlId + 2, services::LoadResString(kStrKindPlural + kind));
  const platform::WindowHandle list = platform::DialogItem(dialog, listControlId);
  platform::ListReset(list);
  platform::SetListItemHeight(list, ListRowHeight(listId));
  const int count = FillElementList(list, kind, listId);
  int last = 0;
  for (int position = 0; position < count; ++position) {
    if ((ElementMark(model::ElementAtOrderPosition(kind, position)) & kMarkChosen) == 0) continue;
    platform::SetListSelected(list, position, true);
    last = position;
  }
  return last;
}

// The way back from FillElementChoiceList: each row sets or clears the chosen bit of its element
// and leaves the other bits of the byte alone. Returns the number of selected rows, an extra row
// included.
int MarkSelectedFromListBox(platform::WindowHandle list, int kind) {
  const int count = model::ElementCountOfKind(kind);
  std::uint8_t* marks = model::ElementMarkArray();
  int selected = 0;
  for (int row = 0; row < platform::ListCount(list); ++row) {
    // A row after the elements uses the byte just past them: with 12 elements, row 12 marks byte
    // 12.
    const int element = row < count ? model::ElementAtOrderPosition(kind, row) : count;
    if (element < 0 || element >= model::kElementMarkArraySize) continue;
    if (platform::ListSelected(list, row)) {
      marks[element] |= kMarkChosen;
      ++selected;
    } else {
      marks[element] &= static_cast<std::uint8_t>(~kMarkChosen);
    }
  }
  return selected;
}

// Copies the chosen bits into saved mark n of the kind's records, clearing it where an element is
// not chosen. A mark number out of range is ignored.
void StoreListSelectionMark(int n, int kind) {
  if (n < 0 || n >= kMarkCount) return;
  bool changed = false;
  for (int element = 0; element < model::ElementCountOfKind(kind); ++element) {
    const bool chosen = (ElementMark(element) & kMarkChosen) != 0;
    // Only differing records are written, so storing the same selection again does not mark the
    // data as modified.
    if ((model::TestElementMarkBit(n, element, kind) != 0) == chosen) continue;
    model::SetElementMarkBit(n, element, kind, chosen ? 1 : 0);
    changed = true;
  }
  if (changed) model::Model().modifiedFlags |= kDataModifiedBits;
}

// Replaces saved mark markBit of the kind with the elements used by the selected blocks or units.
// It works in the shared mark array, so marks held there for another purpose are lost.
void MarkElementsOfSelection(int table, int kind, int markBit) {
  if (kind < model::kSubjects || kind > model::kTeachers) return;
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill_n(marks, std::min(model::ElementCountOfKind(kind), model::kElementMarkArraySize), std::uint8_t{0});
  const model::SelectionList& list = table == kBlocksTable ? model::BlockSelectionList() : model::UnitSelectionList();
  // The count is limited to the capacity of the list, so a larger value cannot read past its end.
  const int items = std::min(list.count, static_cast<int>(list.items.size()));
  for (int i = 0; i < items; ++i) {
    const int number = list.items[static_cast<std::size_t>(i)];
    const bool exists = (table == kBlocksTable ? model::IsValidBlock(number) : model::IsValidUnit(number)) != 0;
    // The selection can name a block or unit that does not exist; it adds nothing.
    if (!exists) continue;
    model::ForEachEntry(model::EntriesOfUnitOrBlock(number, table), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
      MarkEntryElements(entry, u, kind, marks);
      // Continues the walk, so every entry of the unit or block contributes its elements.
      return true;
    });
  }
  // Elements that no entry named have a zero byte, so their saved mark is cleared in the same
  // step.
  StoreListSelectionMark(markBit, kind);
}

}  // namespace ui
