#pragma once
// Joining two equal periods: parallel periods with the same times, declared
// totally incompatible and with class on the same days, become one.

namespace model {

// The highest period p (1 or more) that can be merged into period p - 1;
// 0 when none.
int FindJoinablePeriod();
// Merges period p into p - 1: p - 1 takes p's types, the units placed at p
// move to p - 1, and every element's mark at p - 1 becomes the weaker of
// the two (blank < "?" < "!" < "N"). Period p itself stays for the caller
// to delete.
void MergePeriodIntoPrevious(int p);

}  // namespace model
