// Return on the units list: the item under the cursor edited, or a two-unit
// operation started on the cursor unit or completed on it (incompatible,
// consecutive and split links made, incompatible and split links removed),
// and the pending operation cancelled.
#include "units/window/units_cursor_edits.h"

#include "model/lists/unit_chain_edits.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/class_formats.h"
#include "units/links/class_links.h"
#include "units/links/shared_elements.h"
#include "units/links/split_days.h"
#include "units/units.h"
#include "units/window/units_commands.h"

namespace units {
namespace {

// The order of these values matters: CompletePending takes everything up to kModeSplit as a link
// to add and the rest as a link to remove. kModeJoin never gets that far, because EditCursorItem
// handles it first.
constexpr int kModeIncompatible = 0;
constexpr int kModeConsecutive = 1;
constexpr int kModeSplit = 2;
constexpr int kModeRemoveIncompatible = 3;
constexpr int kModeRemoveSplit = 4;
constexpr int kModeJoin = 5;

constexpr int kCmdAddIncompatible = 1482;
constexpr int kCmdAddConsecutive = 1483;
constexpr int kCmdAddSplit = 1581;
constexpr int kCmdRemoveIncompatible = 1583;
constexpr int kCmdMoveOrCopyDatum = 1437;

constexpr int kStrUnitFixedJ = 14070;
constexpr int kStrTooManyConsecutive = 185;
constexpr int kStrSameChain = 188;
constexpr int kStrAlreadyIncompatible = 190;
constexpr int kStrAlreadySplit = 205;
constexpr int kStrNoIncompatible = 345;
constexpr int kStrNotSplit = 346;
constexpr int kStrNotIncompatible = 353;
constexpr int kStrNotSplitPair = 354;
constexpr int kStrPendingTooManyRelations = 4444;
constexpr int kStrCopyIncompatibilities = 4338;
constexpr int kStrLinkAllIncompatible = 4236;

constexpr int kUndoConsecutive = 154;
constexpr int kUndoSplit = 155;
constexpr int kUndoIncompatible = 156;
constexpr int kUndoRemoveIncompatible = 143;
constexpr int kUndoRemoveSplit = 144;
constexpr int kUndoReplaceDatum = 5;
constexpr int kUndoEditLinked = 157;
constexpr int kCmdReplaceDatum = 1308;
constexpr int kCmdEditLinked = 1423;

constexpr int kMostRelationWords = 255;
constexpr int kOwnChainLeftOut = 1;  // EnumerateUnitRelations: the related chains counted, plus 1
constexpr int kUnitFixCodeJ = 3;

// A non-zero pendingUnit is what marks an operation as waiting for its second unit; the mode says
// which operation. Callers make their checks first, since this one overwrites whatever was
// pending.
void StartPending(int unit, int mode) {
  UnitsWindowState& w = UnitsWindow();
  w.pendingUnit = unit;
  w.pendingMode = mode;
  PaintUnitsInfoArea();
  UpdateUnitsMenuState();
}

// Clears both fields together, so callers that still need the pending unit must copy it
// beforehand. The list is repainted too, as the finished operation may have changed its links.
void EndPending() {
  UnitsWindowState& w = UnitsWindow();
  w.pendingUnit = 0;
  w.pendingMode = kNoPendingMode;
  PaintUnitsInfoArea();
  RepaintUnitsPane();
  UpdateUnitsMenuState();
}

// The split-days value of whichever unit is split already, the cursor unit
// first; 0 when neither is.
int SplitDaysOfEither(int cursor, int pending) {
  if (model::GetUnitRelationKind(cursor, 0) != 0) return UnitSplitDays(cursor);
  return model::GetUnitRelationKind(pending, 0) != 0 ? UnitSplitDays(pending) : 0;
}

// Makes the link first and asks the follow-up questions only if LinkUnitPair returned 1. A split
// pair is asked for its days and perhaps for copied incompatibilities; an incompatible pair may
// have its whole clusters cross-linked.
void LinkIncompatibleOrSplit(int pending, int cursor, int mode) {
  // Read before the pair is linked, while the relation kinds still tell which unit was split
  // beforehand.
  const int splitDays = mode == kModeSplit ? SplitDaysOfEither(cursor, pending) : 0;
  model::TakeUndoSnapshot(mode == kModeSplit ? kUndoSplit : kUndoIncompatible, cursor);
  // Also taken before linking, so that it speaks of the links each unit already had and not of the
  // new one.
  const bool bothClassesLinked = CountLinkedUnits(pending) > 0 && CountLinkedUnits(cursor) > 0;
  if (LinkUnitPair(pending, cursor, mode == kModeSplit ? kSplitLink : kIncompatibleLink) != 1) return;
  if (mode == kModeSplit) {
    AskSplitDays(cursor, splitDays);
    if ((CountChainPlainLinks(pending) > 0 || CountChainPlainLinks(cursor) > 0) &&
        AnsweredYes(services::AskYesNoById(kStrCopyIncompatibilities, services::kStyleQuestion))) {
      CopyIncompatibilities(pending, cursor);
    }
    return;
  }
  if (!bothClassesLinked) return;
  // The same function runs twice: this call only counts, the later one links. With 5 days, a count
  // of 3, 4 or 5 brings the question, while 2 or 6 leaves just the pair linked.
  const int classes = CrossLinkIncompatibleClusters(pending, cursor, kCountClusterUnits);
  if (classes > 2 && classes <= model::DayCount() && AnsweredYes(services::AskYesNoById(kStrLinkAllIncompatible, services::kStyleQuestion))) {
    CrossLinkIncompatibleClusters(pending, cursor, kLinkClusterUnits);
  }
}

// Only the cursor unit is confirmed here; StartConsecutive has already asked about the pending
// one. The snapshot follows the answer, so a No takes none.
void LinkConsecutive(int pending, int cursor) {
  if (!ConfirmJUnit(cursor)) return;
  model::TakeUndoSnapshot(kUndoConsecutive, cursor);
  JoinChainsAsConsecutive(pending, cursor);
}

// The existing relations are tested in turn and the first one found gives the error message. Only
// an unrelated pair reaches the question about shared elements, and anything but Yes there links
// nothing.
void AddLinkToPending(int pending, int cursor, int mode) {
  if (model::AreUnitsInSameChain(pending, cursor) != 0) {
    services::ShowErrorById(kStrSameChain);
  } else if (model::AreUnitsRelatedThroughChains(pending, cursor) != 0) {
    services::ShowErrorById(kStrAlreadyIncompatible);
  } else if (model::GetUnitRelationKind(pending, cursor) != 0) {
    services::ShowErrorById(kStrAlreadySplit);
  } else if (ConfirmUnitsShareElements(kShareListUnits, pending, cursor) == platform::kAnswerYes) {
    if (mode == kModeConsecutive) {
      LinkConsecutive(pending, cursor);
    } else {
      LinkIncompatibleOrSplit(pending, cursor, mode);
    }
  }
}

void RemoveLink(int pending, int cursor, int mode) {
  // Copies are passed because the search takes pointers and can put another pair in them. The
  // unlinking must therefore use a and b, not the units the user chose.
  int a = pending;
  int b = cursor;
  const bool found = mode == kModeRemoveIncompatible ? model::FindRelatedUnitPair(&a, &b) != 0 : model::FindSplitUnitPair(&a, &b) != 0;
  if (!found) {
    services::ShowErrorById(mode == kModeRemoveIncompatible ? kStrNotIncompatible : kStrNotSplitPair);
    return;
  }
  model::TakeUndoSnapshot(mode == kModeRemoveIncompatible ? kUndoRemoveIncompatible : kUndoRemoveSplit, cursor);
  UnlinkUnitPair(a, b);
}

// The second unit of the pending operation chosen.
void CompletePending(int cursor) {
  const UnitsWindowState& w = UnitsWindow();
  const int pending = w.pendingUnit;
  const int mode = w.pendingMode;
  // Return on the starting unit does nothing and leaves the operation waiting for a different one.
  if (cursor == pending) return;
  if (mode <= kModeSplit) {
    AddLinkToPending(pending, cursor, mode);
  } else {
    RemoveLink(pending, cursor, mode);
  }
  // Reached after a refusal or a No as well, so a failed attempt has to be started again from the
  // first unit.
  EndPending();
}

void StartConsecutive(int unit) {
  // With 6 periods per day a chain of 5 units may still start a link, but one of 6 is refused.
  if (model::CountChainUnits(unit) >= model::PeriodsPerDay()) {
    services::ShowErrorById(kStrTooManyConsecutive);
  } else if (ConfirmJUnit(unit)) {
    StartPending(unit, kModeConsecutive);
  }
}

// Serves both incompatible and split links. A unit with 254 relations may start one, a unit with
// 255 may not; only this first unit is counted.
void StartRelation(int unit, int mode) {
  if (model::CountUnitRelations(unit) >= kMostRelationWords) {
    services::ShowErrorById(kStrPendingTooManyRelations);
  } else {
    StartPending(unit, mode);
  }
}

// The item kind the command edits: the link commands name theirs.
int EditedKind(int id, int itemKind) {
  // A link command thus works from whatever item the cursor is on, as its own kind replaces the
  // item's.
  switch (id) {
    case kCmdAddIncompatible: return model::kItemIncompatible;
    case kCmdAddConsecutive: return model::kItemChainLink;
    case kCmdAddSplit: return model::kItemSplit;
    default: return itemKind;
  }
}

void EditWithoutPending(const CursorItem& item, int kind, int id) {
  switch (kind) {
    case model::kItemHeader: EditCursorPlacement(item.unit); break;
    case model::kItemChainLink: StartConsecutive(item.unit); break;
    case model::kItemIncompatible: StartRelation(item.unit, kModeIncompatible); break;
    case model::kItemSplit: StartRelation(item.unit, kModeSplit); break;
    case model::kItemSubject:
    case model::kItemGroup:
    case model::kItemRoom:
    case model::kItemTeacher:
      // Just these two commands get their snapshot here, before the element changes; for other ids
      // none is taken at this point.
      if (id == kCmdReplaceDatum || id == kCmdEditLinked) model::TakeUndoSnapshot(id == kCmdReplaceDatum ? kUndoReplaceDatum : kUndoEditLinked, item.unit);
      if (kind == model::kItemRoom) {
        EditCursorRoom(item, id);
      } else {
        EditCursorElement(item, id);
      }
      break;
    default: break;
  }
}

// A range test: a new kind numbered between subject and teacher would be accepted as well.
bool IsEditedElementKind(int kind) { return kind >= model::kItemSubject && kind <= model::kItemTeacher; }

}  // namespace

bool ConfirmJUnit(int unit) {
  // The question appears only for fix code 3; units with another code pass without one.
  return model::GetUnitFixCode(unit) != kUnitFixCodeJ || AnsweredYes(services::AskContinueById(kStrUnitFixedJ, '\n'));
}

// Return either advances a pending operation or starts an edit. Moves and joins are taken out
// first, since CompletePending would treat their modes as links.
void EditCursorItem(int id) {
  const CursorItem item = ItemAtCursor();
  // The command without errors goes on only for groups, rooms and teachers.
  if (id == kCmdEditWithoutErrors && (!IsEditedElementKind(item.kind) || item.kind == model::kItemSubject)) return;
  if (model::CheckUnitInvalid(item.unit) != 0) return;
  const bool pending = UnitsWindow().pendingUnit != 0;
  if (pending && UnitsWindow().pendingMode == kPendingMove) {
    MoveOrCopyElement(kCmdMoveOrCopyDatum);
    return;
  }
  if (pending && UnitsWindow().pendingMode == kModeJoin) {
    // Saved before EndPending sets pendingUnit to 0, because the join still needs it.
    const int joinedInto = UnitsWindow().pendingUnit;
    if (joinedInto == item.unit) return;
    EndPending();
    JoinPendingInto(joinedInto, item.unit);
    // The cursor now stands on the joined unit, which may have lost every cell.
    model::WarnIfUnitImpossible(CursorUnit());
    return;
  }
  if (pending) {
    CompletePending(item.unit);
  } else {
    EditWithoutPending(item, EditedKind(id, item.kind), id);
    RepaintCursorRow();
  }
  model::WarnIfUnitImpossible(item.unit);
}

// The J question comes last in the test, so it is asked only when the join could really start.
void StartJoinPending(int) {
  const int unit = ValidCursorUnit();
  if (UnitsWindow().pendingUnit != 0 || unit == 0 || !ConfirmJUnit(unit)) return;
  StartPending(unit, kModeJoin);
}

// Any id other than kCmdRemoveIncompatible means removing a split link. The unit must have a link
// of that sort before a second unit is awaited.
void StartUnlinkPending(int id) {
  const int unit = CursorUnit();
  if (UnitsWindow().pendingUnit != 0 || unit == 0) return;
  if (id == kCmdRemoveIncompatible) {
    // The result is one more than the related chains, so 1 means none and 2 means one.
    if (model::EnumerateUnitRelations(unit, -1, kOwnChainLeftOut) > 1) {
      StartPending(unit, kModeRemoveIncompatible);
    } else {
      services::ShowErrorById(kStrNoIncompatible);
    }
  } else if (model::GetUnitRelationKind(unit, 0) != 0) {
    StartPending(unit, kModeRemoveSplit);
  } else {
    services::ShowErrorById(kStrNotSplit);
  }
}

}  // namespace units
