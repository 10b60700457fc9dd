#pragma once
// The width of the units list, kept as the longest record among the listed
// units, follows a unit that grew.

namespace model {

// When the unit's entry list and relation record take more bytes than the
// longest of the list, that length becomes the list's width (capped as a
// rebuild caps it); true then.
bool WidenUnitListExtent(int unit);

}  // namespace model
