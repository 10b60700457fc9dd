/*
 * Decides whether two units count as equal under a set of option bits, and lets the user choose
 * those bits in a dialog of check boxes. UnitsEqualUnder compares the units as a whole first, then
 * pairs their entries by position and hands each pair to EntriesEqualUnder; the first difference
 * ends the test.
 */
#include "units/dialogs/unit_comparison.h"

#include "model/model.h"
#include "ui/check_box_options.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFirstOptionBox = 700;
constexpr int kComparisonOptionBoxes = 8;
constexpr int kHelpTopicComparison = 31076;
constexpr int kHeaderFlagMarks = 0x6000;  // marks 1 and 2
// These masks cover the bits above the numbers, so flags and numbers are compared apart: subject
// words 0x1005 and 0x0005 are equal under kCompareSubjects but differ under kCompareFlags.
constexpr int kRoomFlags = 0xFF00;
constexpr int kSubjectFlags = 0xF000;
constexpr int kComparedTeacherFlags = 0xFE00;

bool EntriesEqualUnder(const EntryWords& a, const EntryWords& b, int options) {
  if ((options & kCompareFlags) && ((a.room & kRoomFlags) != (b.room & kRoomFlags) ||
                                    (a.subject & kSubjectFlags) != (b.subject & kSubjectFlags) ||
                                    (a.teacher & kComparedTeacherFlags) != (b.teacher & kComparedTeacherFlags))) {
    return false;
  }
  if ((options & kCompareSubjects) && (a.subject & 0xFFF) != (b.subject & 0xFFF)) return false;
  if ((options & kCompareRooms) && (a.room & 0xFF) != (b.room & 0xFF)) return false;
  if ((options & kCompareTeachers) && (a.teacher & 0x1FF) != (b.teacher & 0x1FF)) return false;
  if (a.groups.size() != b.groups.size()) return false;
  // Without the groups option, lists of equal length pass whatever they hold.
  return !(options & kCompareGroups) || a.groups == b.groups;
}

}  // namespace

int AskComparisonOptions(WindowHandle owner) {
  return ui::AskCheckBoxOptions(owner, {"PideCosasCompararUni", kCompareOptionsPreference, kFirstOptionBox, kComparisonOptionBoxes,
                                        kHelpTopicComparison});
}

bool UnitsEqualUnder(int a, const UnitWords& first, int b, const UnitWords& second, int options) {
  // Chains, relations and fix codes are looked up in the model by unit number, the rest in the
  // words passed in, so each number and its words must belong together.
  if ((options & kCompareChainLength) && model::CountChainUnits(a) != model::CountChainUnits(b)) return false;
  if ((options & kCompareRelationCount) && model::CountUnitRelations(a) != model::CountUnitRelations(b)) return false;
  if ((options & kCompareFlags) && (model::GetUnitFixCode(a) != model::GetUnitFixCode(b) ||
                                    (first.header & kHeaderFlagMarks) != (second.header & kHeaderFlagMarks))) {
    return false;
  }
  if ((options & kComparePlacement) && model::PlacementOfHeader(first.header) != model::PlacementOfHeader(second.header)) {
    return false;
  }
  // Has to precede the loop, which indexes both lists with one counter.
  if (first.entries.size() != second.entries.size()) return false;
  for (std::size_t e = 0; e < first.entries.size(); ++e) {
    if (!EntriesEqualUnder(first.entries[e], second.entries[e], options)) return false;
  }
  return true;
}

}  // namespace units
