#pragma once
// Places in the parameter block that several files read.
namespace model {

constexpr int kCounterCodesOffset = 8778;
constexpr int kCellBandOffset = 8810;    // a byte per cell
constexpr int kCodeBytes = 12;           // a period's code
// The non-simultaneous row of a period: the sets that may not be used at the
// same time run from the first entry to the end.
constexpr int kNonSimultaneousFirst = 16;
constexpr int kNonSimultaneousEnd = 40;

}  // namespace model
