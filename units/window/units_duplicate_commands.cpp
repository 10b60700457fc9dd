// Copies of units made from the units window: "Duplicar unidad..." for the
// cursor unit and "Duplicar selección..." for every valid listed unit. The
// copies are not placed and carry no links.
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/duplicate_count_dialog.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrDuplicateSelection = 4861;
constexpr int kUndoDuplicateUnit = 110;
constexpr int kUndoDuplicateSelection = 2;
constexpr int kCopyListKind = 6;
constexpr int kCopyPlacementBits = 0x7FF;

// The unit's entry list as a copy takes it: out of place and, without
// teachers, every teacher 0 and no teacher fixed.
std::vector<int> CopyWords(int unit, bool withTeachers) {
  UnitWords words = ReadUnitWords(unit);
  words.header = (words.header & ~kCopyPlacementBits) | model::kNotPlaced;
  if (!withTeachers) {
    for (EntryWords& e : words.entries) {
      e.teacher &= ~0x1FF;
      e.subject &= ~model::kEntryTeacherFixed;
    }
  }
  return ListWordsOf(words);
}

int EntryListBytes(int unit) { return static_cast<int>(ListWordsOf(ReadUnitWords(unit)).size()) * model::kWordBytes; }

}  // namespace

void DuplicateCursorUnit(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0) return;
  const int copies = ui::AskDuplicateCount(UnitsWindow().window, (kCopyListKind << 16) | (EntryListBytes(unit) & 0xFFFF));
  if (copies == 0) return;
  const ui::DuplicateOptions options = ui::DuplicationOptions(kCopyListKind);
  const std::vector<int> words = CopyWords(unit, options.withTeachers);
  model::TakeUndoSnapshot(kUndoDuplicateUnit, unit);
  for (int i = 0; i < copies; ++i) {
    const int added = options.atEnd ? model::AppendUnit(words) : model::InsertUnit(words, unit + 1);
    if (added == 0) break;
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  ReapplyUnitSelection();
}

void DuplicateSelection(int) {
  if (services::AskYesNoById(kStrDuplicateSelection, services::kStyleExclamation | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return;
  }
  const std::vector<int> units = ValidSelectedUnits();
  model::TakeUndoSnapshot(kUndoDuplicateSelection, 0);
  for (int unit : units) {
    if (model::AppendUnit(CopyWords(unit, true)) == 0) break;
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  ReapplyUnitSelection();
}

}  // namespace units
