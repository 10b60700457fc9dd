/*
 * Works out which teachers are linked to a group by tutorship, or which groups to a teacher, and
 * stores the kind of link in a table indexed by partner. CollectTutorshipPartners clears the table
 * and runs a series of passes for the opposite kind, all marking through one PartnerMarking. Since
 * a slot keeps its first link, the order of the passes is the order of precedence: tutor, then
 * class, then co-tutor.
 */
#include "print/tutorship_partners.h"

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace print {
namespace {

struct PartnerMarking {
  int partnerKind;
  TutorshipPartners& partners;
  int marked = 0;

  void Mark(int partner, std::uint8_t link) {
    // Out-of-range partners are dropped here, so callers may pass a lookup's result unchecked; the
    // slot limit also protects the fixed array when a kind has more elements.
    if (partner < 0 || partner >= kPartnerSlots || partner >= model::ElementCountOfKind(partnerKind)) return;
    std::uint8_t& slot = partners[static_cast<std::size_t>(partner)];
    // A slot already taken is not counted again, so `marked` is the number of distinct partners.
    if (slot != kPartnerNone || !model::PassesLevel63Filter(partnerKind, partner)) return;
    slot = link;
    ++marked;
  }
};

void MarkTutors(int group, PartnerMarking& m) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // The walk starts at -1, resumes after the last teacher found and ends on a negative or
  // out-of-range result.
  for (int t = model::NextTutorOfGroup(group, -1); t >= 0 && t < teachers; t = model::NextTutorOfGroup(group, t)) {
    m.Mark(t, kPartnerTutor);
  }
}

void MarkCoTutors(int group, PartnerMarking& m) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int t = model::NextCoTutorOfGroup(group, -1); t >= 0 && t < teachers; t = model::NextCoTutorOfGroup(group, t)) {
    m.Mark(t, kPartnerCoTutor);
  }
}

void MarkCoTutoredGroups(int teacher, PartnerMarking& m) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  // The result is the group plus one, with 0 for no more: 4 means group 3, and the search resumes
  // from 3.
  for (int next = model::NextCoTutorGroupOf(-1, teacher); next > 0 && next - 1 < groups;
       next = model::NextCoTutorGroupOf(next - 1, teacher)) {
    m.Mark(next - 1, kPartnerCoTutor);
  }
}

// The classes of tutorship subjects with a teacher: the teacher of those
// given to the group, or the groups of the teacher's.
void MarkTutorshipClasses(int kind, int element, PartnerMarking& m) {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit)) continue;
    model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
      // Entries without a teacher give no link, and the subject is checked against the count
      // before its record is read.
      if (u.teacher == 0 || u.subject >= model::ElementCountOfKind(model::kSubjects) ||
          !model::SubjectTutorClassFlag(model::SubjectRecord(u.subject))) {
        return;
      }
      model::ForEachGroupOfEntry(e, [&](model::ConstWords, int group) {
        if (kind == model::kGroups && group == element) m.Mark(u.teacher, kPartnerTutorshipClass);
        if (kind == model::kTeachers && u.teacher == element) m.Mark(group, kPartnerTutorshipClass);
      });
    });
  }
}

}  // namespace

int CollectTutorshipPartners(int kind, int element, TutorshipPartners& partners) {
  partners.fill(kPartnerNone);
  if (kind != model::kGroups && kind != model::kTeachers) return 0;
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return 0;
  PartnerMarking m{kind == model::kGroups ? model::kTeachers : model::kGroups, partners};
  if (kind == model::kGroups) {
    MarkTutors(element, m);
  } else {
    // A teacher has at most one tutored group here, so no walk is needed.
    m.Mark(model::TeacherTutorGroup(model::TeacherRecord(element)), kPartnerTutor);
  }
  MarkTutorshipClasses(kind, element, m);
  if (kind == model::kGroups) {
    MarkCoTutors(element, m);
  } else {
    MarkCoTutoredGroups(element, m);
  }
  return m.marked;
}

}  // namespace print
