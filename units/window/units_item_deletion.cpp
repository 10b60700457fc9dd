// "Elemento..." (Supr) and "Elemento en seg-inc..." (Shift+Supr): the link
// or the element under the cursor deleted, the element also from the
// linked units of the list.
#include <string>

#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/unit_item_removal.h"
#include "units/links/unit_words.h"
#include "units/links/unit_links.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Carries out the two delete commands on whatever the list cursor stands on. DeleteCursorItem
// reads that item once, leaves if its unit is invalid, and sends it by kind to the chain, relation
// or element deletion. The relation and element helpers share one order: question, undo snapshot,
// change, changed flag, refresh. The snapshot has to come before the change, or undo would keep
// the state already altered. The variant for linked units acts on elements only, not on links.
constexpr int kCmdDeleteInLinked = 1403;
constexpr int kStrDeleteIncompatibility = 155;
constexpr int kStrDeleteSplit = 156;
constexpr int kStrDeleteEntry = 32;          // "¿Borrar asig-prof-aula?"
constexpr int kStrDeleteGroup = 33;          // "¿Borrar grupo?"
constexpr int kStrDeleteEntryWithGroups = 34;
constexpr int kStrAlsoLinked = 4219;         // "Se incluirán seguidas e incompatibles."
constexpr int kUndoDeleteIncompatibleLink = 143;
constexpr int kUndoDeleteSplitLink = 144;
constexpr int kUndoDeleteElement = 106;
constexpr int kUndoDeleteInLinked = 145;

// The second button is the default, so a hasty Enter does not delete. For linked units the extra
// sentence goes on its own line under the question.
bool DeletionAsked(int question, bool linked) {
  const int style = services::kStyleQuestion | services::kStyleSecondDefault;
  const int answer = linked ? services::AskYesNoByIdWithText(question, style, "\n" + services::LoadResString(kStrAlsoLinked))
                            : services::AskYesNoById(question, style);
  return answer == platform::kAnswerYes;
}

void DeleteRelationAtCursor(const CursorItem& item) {
  const bool split = item.kind == model::kItemSplit;
  // A value of 0 names no partner unit, so it ends here before a question appears.
  if (item.value == 0 || !DeletionAsked(split ? kStrDeleteSplit : kStrDeleteIncompatibility, false)) return;
  model::TakeUndoSnapshot(split ? kUndoDeleteSplitLink : kUndoDeleteIncompatibleLink, item.unit);
  UnlinkUnitPair(item.unit, item.value);
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintUnitsPane();
}

// Only a group is taken out alone: a subject, teacher or room under the cursor removes its whole
// entry.
void DeleteElementAtCursor(const CursorItem& item, bool linked) {
  if (!ItemsShownInPlace()) return;
  const bool isGroup = item.kind == model::kItemGroup;
  UnitWords words = ReadUnitWords(item.unit);
  const ItemPlace place = PlaceOfItem(item.unit, item.address, isGroup);
  // A unit keeps at least one entry: with a single one, only its groups can be deleted.
  if (place.entry < 0 || (!isGroup && words.entries.size() < 2)) return;
  const bool firstWithGroups = place.entry == 0 && !words.entries.front().groups.empty();
  const int question = isGroup ? kStrDeleteGroup : firstWithGroups ? kStrDeleteEntryWithGroups : kStrDeleteEntry;
  if (!DeletionAsked(question, linked)) return;
  model::TakeUndoSnapshot(linked ? kUndoDeleteInLinked : kUndoDeleteElement, item.unit);
  // Copied before the removal, because place indexes the words as they are now. With groups 4, 7,
  // 9 and index 1 the record is for 7; after the erase the same index would give 9.
  const ItemRecord record = RecordOfPlace(words, place);
  if (isGroup) {
    std::vector<int>& groups = words.entries[static_cast<std::size_t>(place.entry)].groups;
    groups.erase(groups.begin() + place.group);
  } else {
    RemoveEntryAt(words, place.entry);
  }
  // A failed write stops here, so the linked units stay as they were.
  if (!WriteUnitWords(item.unit, words)) return;
  if (linked) DeleteFromLinkedUnits(item.unit, isGroup ? kItemIsGroup : kItemIsEntry, record, true);
  model::Model().modifiedFlags |= kUnitsChanged;
  ReapplyUnitSelection();
}

}  // namespace

void DeleteCursorItem(int id) {
  const CursorItem item = ItemAtCursor();
  if (model::CheckUnitInvalid(item.unit) != 0) return;
  const bool linked = id == kCmdDeleteInLinked;
  switch (item.kind) {
    case model::kItemChainLink:
      if (!linked && item.value != 0) DetachFromChain(id);
      break;
    case model::kItemIncompatible:
    case model::kItemSplit:
      if (!linked) DeleteRelationAtCursor(item);
      break;
    case model::kItemSubject:
    case model::kItemGroup:
    case model::kItemRoom:
    case model::kItemTeacher: DeleteElementAtCursor(item, linked); break;
    default: break;
  }
}

}  // namespace units
