#pragma once
// Cell tests of the position searches over an element's half day (the
// morning or the afternoon of a day): a class of a subject at the first or
// last class of the half, and runs of consecutive classes of a subject or of
// complementary subjects.

namespace views {

// The first and last period of the half day that holds the period.
struct HalfDay {
  int first = 0;
  int last = 0;
};
HalfDay HalfDayOf(int period);

// 1 when the element's unit at the cell has a class of the subject that
// belongs to the element and the cell is the first or the last occupied
// cell of its half day; 0 for subjects and multiple groups.
int IsSubjectClassAtHalfDayEnd(int subject, int kind, int element, int day, int period);
// 1 when the unit has a class of the subject that belongs to the element.
int UnitHasSubjectForElement(int subject, int unit, int kind, int element);
// 1 when from the start period the element's classes of complementary
// subjects run on, without a real gap, to the minimum of the
// consecutive-classes setting.
int HasComplementaryRunFrom(int kind, int element, int day, int start);
// The same for the classes of the subject, with the whole setting byte as
// the minimum.
int HasSubjectRunFrom(int subject, int kind, int element, int day, int start);

// The consecutive-classes setting: bits 0-5 the minimum run, bit 7
// complementary subjects instead of the current one.
constexpr int kPrefConsecutiveClasses = 100;
constexpr int kComplementaryRuns = 0x80;

}  // namespace views
