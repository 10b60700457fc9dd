#pragma once
// The tutorship partners of a group (its teachers) or of a teacher (its
// groups) that the tutorship outputs list, each with how it is linked.
#include <array>
#include <cstdint>

namespace print {

constexpr int kPartnerSlots = 512;
constexpr std::uint8_t kPartnerNone = 0;
constexpr std::uint8_t kPartnerTutor = 1;          // tutor of the group, or the teacher's tutored group
constexpr std::uint8_t kPartnerTutorshipClass = 2; // through a class of a tutorship subject
constexpr std::uint8_t kPartnerCoTutor = 3;        // co-tutor, or co-tutored group
using TutorshipPartners = std::array<std::uint8_t, kPartnerSlots>;

// For a group (kind 1) its teachers, for a teacher (kind 3) its groups, each
// marked once with the first link found (tutorship, tutorship-subject
// class, co-tutorship) and only when it passes the level-63 filter. Returns
// the number marked.
int CollectTutorshipPartners(int kind, int element, TutorshipPartners& partners);

}  // namespace print
