#pragma once
// Split units ("desdobles"): units of one class split between two groups of
// teachers or rooms, whose days must keep the split's option: one day, two
// consecutive days, any days without a whole class between them.
namespace model {

// The bits of ParameterBlock word 157 that let a one-day split or day
// relation stand on two consecutive days.
constexpr int kDayWideningBits = 0x500;

// CheckSplitUnit: 0 when the placed unit keeps its split option with every
// placed split partner, else the smaller unit number of the first pair that
// breaks it. With a widening option a one-day split may take two days.
int CheckSplitUnit(int unit, int options = 0);
// IsAnySplitUnitViolated: over the unit and the units related to it (both
// kinds of relation, its own chain left out), the CheckSplitUnit answer of
// the first split unit (UnitRunFlags bit 5) that breaks its option; 0 when
// none.
int IsAnySplitUnitViolated(int unit, int options = 0);

}  // namespace model
