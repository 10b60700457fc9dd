#pragma once
// How often each group takes part in the classes of one block or unit: four
// counters over an entry list (the first UnitEntry after the header word,
// ended by 0xFFFF), and the rule by which a class reads its groups. Each
// counter clears the per-group byte counters first, never lets one pass 255,
// and returns the number of (class, group) pairs it counted, uncapped.
#include <cstdint>
#include <span>

#include "model/lists/entry_walk.h"
#include "model/lists/unit_entry.h"

namespace model {

// The groups of the class at `entry`: its run's group list (its own, or the
// next class's that has one); when every group of that list is fictitious,
// the reading goes on at the first later non-fictitious group to the end of
// that class's list. Calls visit(group) for each group word read.
template <typename Visit>
void ForEachGroupOfClass(ConstWords entry, Visit visit);

// Classes with a real teacher (not 0, not fictitious).
int CountGroupsOfUnit(ConstWords entries, std::span<std::uint8_t> counters);
// Classes with a real teacher and a real subject.
int CountGroupsOfRealClasses(ConstWords entries, std::span<std::uint8_t> counters);
// Classes with a real subject, whatever their teacher.
int CountGroupsOfRealSubjects(ConstWords entries, std::span<std::uint8_t> counters);
// Every class: each group of a run gets the number of classes of the run,
// once per run.
int CountClassesPerGroup(ConstWords entries, std::span<std::uint8_t> counters);

// The first group word met from the entry on, and the first whose group is
// not fictitious; both the list's last 0xFFFF when there is none.
struct ClassGroupStart {
  ConstWords first = nullptr;
  ConstWords included = nullptr;
};
ClassGroupStart FindClassGroupStart(ConstWords entry);

template <typename Visit>
void ForEachGroupOfClass(ConstWords entry, Visit visit) {
  const ClassGroupStart start = FindClassGroupStart(entry);
  const std::uint8_t* end = ListTableEnd(entry);
  ConstWords at = start.first;
  while (at != nullptr && CanRead(at, end, 1)) {
    const int word = WordAt(at, 0);
    if (word != kEndWord) {
      visit(word);
      at += kWordBytes;
    } else if (at < start.included) {
      at = start.included;
    } else {
      break;
    }
  }
}

}  // namespace model
