/*
 * Scans the units for subjects whose meeting flag disagrees with the groups they are taught to,
 * and tests a single unit for a subject that is not complementary. The scan keeps one offending
 * unit per subject, then turns that table into element marks and a list of units.
 */
#include "runs/complementary_subjects.h"

#include <algorithm>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace runs {
namespace {

constexpr int kMeetingFlag = 0x04;

bool IsRealGroup(int group) {
  return model::IsMultipleGroup(group) == 0 && model::IsFictitiousElement(model::kGroups, group) == 0;
}

}  // namespace

int FindComplementarySubjectMismatches(int mode, std::vector<int>& units) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  std::vector<int> firstUnit(static_cast<std::size_t>(subjects), 0);
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsValidUnit(u) == 0 || model::IsUnitInvalid(u) != 0) continue;
    // Per entry: whether it or a later entry holds a real group.
    std::vector<std::pair<int, bool>> entries;  // subject (or -1 when left out), its own real group
    model::ForEachUnitEntry(u, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      bool real = false;
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { real = real || IsRealGroup(g); });
      const bool counted = e.teacher > 0 && model::IsFictitiousElement(model::kTeachers, e.teacher) == 0;
      entries.emplace_back(counted ? e.subject : -1, real);
    });
    bool realLater = false;
    // Walking backwards lets realLater cover the entry itself and those after it. With entry A
    // without a real group followed by B with one, both count as having one; in the order B, A,
    // the entry A does not.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      realLater = realLater || it->second;
      const int s = it->first;
      // Zero means not found yet, as units start at 1; the first hit is kept, so the lowest unit
      // number wins.
      if (s < 0 || s >= subjects || firstUnit[s] != 0) continue;
      const bool meeting = (model::SubjectFlags(model::SubjectRecord(s)) & kMeetingFlag) != 0;
      if ((mode == 0 && meeting && realLater) || (mode == 1 && !meeting && !realLater)) firstUnit[s] = u;
    }
  }
  std::uint8_t* marks = model::ElementMarkArray();
  units.clear();
  for (int s = 0; s < subjects; ++s) {
    marks[s] = firstUnit[s] != 0 ? 1 : 0;
    // A unit can be listed more than once, when it is the first one for several subjects.
    if (firstUnit[s] != 0) units.push_back(firstUnit[s]);
  }
  return static_cast<int>(units.size());
}

bool HasNonComplementarySubject(int unit) {
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    found = found || (e.subject >= 0 && e.subject < model::ElementCountOfKind(model::kSubjects) &&
                      !model::SubjectComplementary(model::SubjectRecord(e.subject)));
  });
  return found;
}

}  // namespace runs
