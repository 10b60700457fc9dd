/*
 * Prints one line for each group with its tutor, or for each teacher with the group he tutors,
 * following the elements' own order.
 */
#include "model/model.h"
#include "print/print.h"
#include "services/print_service.h"
#include "tutorships/tutorships.h"

namespace tutorships {
namespace {

constexpr int kStrGroupTutorships = 6326;
constexpr int kStrTeacherTutorships = 6327;
constexpr int kGroupsVariant = 1;
constexpr const char* kNoTutor = "No";

}  // namespace

void PrintTutorshipsCommand(platform::WindowHandle owner, int, int variant) {
  const int kind = variant == kGroupsVariant ? model::kGroups : model::kTeachers;
  const int other = kind == model::kGroups ? model::kTeachers : model::kGroups;
  print::PrintLineReport(owner, kind == model::kGroups ? kStrGroupTutorships : kStrTeacherTutorships, [=] {
    for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
      const int element = model::ElementAtOrderPosition(kind, position);
      const int link = model::TutorLinkOf(element, kind);
      // Teacher 0 does not count as a tutor, while group 0 is a valid link. A group linked to
      // teacher 0 therefore prints "No", as does a link outside the range of the other kind.
      const bool linked = link >= 0 && link < model::ElementCountOfKind(other) && !(other == model::kTeachers && link == 0);
      std::string line = print::PrintedAbbreviation(kind, element) + "  " + print::PrintedName(kind, element) + ": ";
      line += linked ? print::PrintedAbbreviation(other, link) + "  " + print::PrintedName(other, link) : kNoTutor;
      // A nonzero result ends the listing at once and makes the callback return false.
      if (services::PrintListingLine(line, 0) != 0) return false;
    }
    return true;
  });
}

}  // namespace tutorships
