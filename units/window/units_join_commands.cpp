// Joining two units chosen one after the other, and cutting the cursor
// unit before the entry under the cursor.
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "units/links/unit_joins.h"
#include "units/links/unit_splits.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// The entry (from 0) whose subject word is at the address; -1 when none.
int EntryOfSubjectWord(int unit, const std::uint8_t* address) {
  int index = 0;
  for (model::ConstWords entry = model::UnitEntryListAt(unit) + model::kWordBytes; model::WordAt(entry, 0) != model::kEndWord;
       entry = model::NextEntry(entry), ++index) {
    if (entry + model::kWordBytes == address) return index;
  }
  return -1;
}

}  // namespace

void JoinPendingInto(int pending, int cursor) {
  if (!model::CheckUnitGrowth(pending, UnitRecordBytes(cursor))) return;
  int target = pending;
  if (JoinUnits(target, cursor, true) != 1) return;
  if (ReapplyUnitSelection() == 0) return;
  const int row = model::FindInSelectionListLinear(target);
  if (row >= 0) PutCursorOnListRow(row);
  RepaintUnitsPane();
}

void SplitCursorUnit(int) {
  const CursorItem item = ItemAtCursor();
  if (item.kind != model::kItemSubject || model::CheckUnitInvalid(item.unit) != 0) return;
  const int entry = EntryOfSubjectWord(item.unit, item.address);
  if (entry >= 1 && AskSplitUnit(item.unit, entry) == 1) ReapplyUnitSelection();
}

}  // namespace units
