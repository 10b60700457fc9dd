#pragma once
// Deleting an element: where it is used, taking its record out, and lowering
// every reference to the elements after it across the whole model.
#include <cstdint>
#include <functional>
#include <span>

namespace model {

// Check mode (apply 0): the places where element n of the kind is used, as
// the bits of model/lists/element_use.h (0 used nowhere); nothing changes.
// Apply mode (any other value), after element n's record was taken out and
// the count lowered: every reference to an element above n goes down by one;
// returns 0.
int RenumberElementReferences(int kind, int n, int apply);

// Deletes element n of the kind when the check mode finds it used nowhere:
// it leaves its rings and links, its record (a multiple group's extra record
// too) and its row of the totals buffer go, the count goes down, the kind's
// list cursor stays within the count, and the references are renumbered.
// Returns 1, or 0 when the element is used (nothing changed). The caller
// takes the undo snapshot and puts element n at display position n first.
int DeleteElement(int kind, int n);

// The element criteria of one 52-byte selection state after element n of
// the kind was deleted: a reference above n goes down, one to n becomes the
// element at the kind's list cursor, each within the new count.
void AdjustCriteriaAfterDelete(std::uint8_t* state, int kind, int n);

// The windows that keep element numbers of their own, told of a deletion.
// Registered by those windows; unregistered, nothing happens.
struct DeletionNotifications {
  // The modeless element dialog closes when it shows the kind.
  std::function<void(int kind)> closeElementDialogOfKind;
  // Room n was deleted: the room set of the room assignment window moves
  // the bits of the rooms after it down by one.
  std::function<void(int room)> roomDeleted;
  // A unit was deleted: an open modeless dialog that lists units or blocks
  // (its kind word has bit 3) is cancelled, since its numbers went stale.
  std::function<void()> closeUnitListDialog;
  // Unit n was inserted (delta > 0) or deleted (delta < 0): the unit last
  // shown in the timetable editor ("Última unidad Ver/Ed.") moves along.
  std::function<void(int unit, int delta)> renumberEditorLastUnit;
};
DeletionNotifications& DeletionHooks();

// The places the apply mode walks, in its order: their names and the kinds
// (bit k: kind k) whose deletion they follow.
struct ReferencePlace {
  const char* name;
  int kinds;
};
std::span<const ReferencePlace> ElementReferencePlaces();

}  // namespace model
