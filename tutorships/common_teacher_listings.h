#pragma once
// The listings of the common teachers window: the common teachers of every
// pair of listed groups, of every triple, and of the groups of every union
// with the subgroups of the groups printed.
#include "platform/types.h"

namespace tutorships {

enum CommonTeacherListingKind { kTwoGroupsListing, kThreeGroupsListing, kUnionsListing };

// What the listings print: the pairs (or triples) whose common-teacher
// records are at most the maximum, every other group after each group or
// (scope 6) only the groups after it in the column order.
constexpr int kFollowingGroupsOnly = 6;
struct ListingSettings {
  int maximum = 0;
  int scope = 0;
};

// The command: for the pairs and triples the maximum (0 to 98) and the
// scope asked, the title, the printer set-up and the job.
void PrintCommonTeacherListing(platform::WindowHandle owner, CommonTeacherListingKind kind);
// The job of a listing on the printer set up.
void PrintCommonTeacherListingJob(platform::WindowHandle owner, CommonTeacherListingKind kind, const ListingSettings& settings);

}  // namespace tutorships
