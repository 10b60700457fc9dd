#pragma once
// The hour types (1-8, bits 0-7) an element, an entry and a period allow. An
// element's types map to hour types through the kind's 16 hour-type letters
// of the model header ('1' to '7'); an element whose types map to none
// allows all of 1-7, so no element or entry ever allows hour type 8.
#include "model/lists/unit_entry.h"

namespace model {

constexpr int kAllElementHourTypes = 127;

// The hour types the element allows: 127 for teachers, room 0 and an index
// out of range.
int ElementHourTypeMask(int kind, int element);
// The AND of the masks of the entry's room, subject and, when it is a real
// group (below the group count and not of the fictitious level), its group.
int EntryHourTypeMask(const UnpackedUnitEntry& entry);
// The hour types of a period (its type byte); 0 out of range.
int PeriodHourTypes(int period);

}  // namespace model
