/*
 * Picks out of an entry list the entries that concern a chosen set of elements. EntryWordsFrom
 * copies the entries of a table into plain words; EntriesRelated tests such words, and
 * PruneEntryRuns returns a reduced copy in the same form, so the table itself is not changed. The
 * choice comes as one byte per element number, with one bit per kind.
 */
#include "model/lists/entry_pruning.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/lists/entry_walk.h"
#include "model/records/element_kind.h"

namespace model {
namespace {

// Keeps the fixed words whole, since they are written back later; the masks are applied only when
// testing.
struct PrunedEntry {
  int room = 0, subject = 0, teacher = 0;
  std::vector<int> groups;
};

std::vector<PrunedEntry> ParseEntryWords(std::span<const int> words) {
  std::vector<PrunedEntry> entries;
  std::size_t at = 0;
  while (at + kEntryFixedWords <= words.size() && words[at] != kEndWord) {
    PrunedEntry e{words[at], words[at + 1], words[at + 2], {}};
    at += kEntryFixedWords;
    while (at < words.size() && words[at] != kEndWord) e.groups.push_back(words[at++]);
    ++at;
    entries.push_back(std::move(e));
  }
  return entries;
}

bool ChosenDirectly(const PrunedEntry& e, std::span<const std::uint8_t> marks) {
  return ElementChosen(marks, kSubjects, e.subject & 0xFFF) || ElementChosen(marks, kRooms, e.room & 0xFF) ||
         ElementChosen(marks, kTeachers, e.teacher & 0x1FF);
}

bool AnyGroupChosen(const std::vector<int>& groups, std::span<const std::uint8_t> marks) {
  return std::any_of(groups.begin(), groups.end(), [&](int g) { return ElementChosen(marks, kGroups, g); });
}

}  // namespace

bool ElementChosen(std::span<const std::uint8_t> marks, int kind, int element) {
  if (element < 0 || static_cast<std::size_t>(element) >= marks.size() || (kind == kGroups && element >= kFirstHourMark)) {
    return false;
  }
  return (marks[static_cast<std::size_t>(element)] & (1 << kind)) != 0;
}

// Each entry keeps the end word of its group list, but the end word that closes the whole list is
// not copied.
std::vector<int> EntryWordsFrom(ConstWords firstEntry) {
  std::vector<int> words;
  const std::uint8_t* end = ListTableEnd(firstEntry);
  ConstWords at = firstEntry;
  while (BoundedWord(at, end) != kEndWord && CanRead(at, end, kEntryFixedWords)) {
    for (ConstWords next = SkipEntry(at, end); at < next; at += kWordBytes) words.push_back(BoundedWord(at, end));
  }
  return words;
}

bool EntriesRelated(std::span<const int> entries, std::span<const std::uint8_t> marks) {
  const std::vector<PrunedEntry> parsed = ParseEntryWords(entries);
  return std::any_of(parsed.begin(), parsed.end(),
                     [&](const PrunedEntry& e) { return ChosenDirectly(e, marks) || AnyGroupChosen(e.groups, marks); });
}

std::vector<int> PruneEntryRuns(std::span<const int> entries, std::span<const std::uint8_t> marks) {
  const std::vector<PrunedEntry> parsed = ParseEntryWords(entries);
  std::vector<PrunedEntry> kept;
  for (std::size_t first = 0; first < parsed.size();) {
    std::size_t last = first;
    while (last + 1 < parsed.size() && parsed[last].groups.empty()) ++last;
    // A run is a row of entries without groups plus the entry whose list they share, so this one
    // list decides for the whole run.
    const bool groupChosen = AnyGroupChosen(parsed[last].groups, marks);
    bool direct = false;
    bool keptInRun = false;
    // Suppose A and B have no groups, C has group 12, and only A is chosen, by its teacher. A is
    // kept, B and C are dropped, and A ends up with group 12.
    for (std::size_t k = first; k <= last; ++k) {
      const bool own = ChosenDirectly(parsed[k], marks);
      direct = direct || own;
      if (groupChosen || own) {
        kept.push_back(parsed[k]);
        keptInRun = true;
      } else if (keptInRun) {
        // The entry goes with the end of the list before it: the entry kept
        // before it takes over its group list.
        kept.back().groups = parsed[k].groups;
      }
    }
    // With no entry chosen directly, the run was kept for its groups, so the list is cut to the
    // chosen ones: 12, 13, 14 with 13 chosen leaves 13. At least one remains, so the last entry
    // cannot slip into the next run. A direct choice keeps the full list.
    if (keptInRun && !direct) {
      std::vector<int>& groups = kept.back().groups;
      groups.erase(std::remove_if(groups.begin(), groups.end(), [&](int g) { return !ElementChosen(marks, kGroups, g); }), groups.end());
    }
    first = last + 1;
  }
  std::vector<int> words;
  for (const PrunedEntry& e : kept) {
    words.insert(words.end(), {e.room, e.subject, e.teacher});
    words.insert(words.end(), e.groups.begin(), e.groups.end());
    words.push_back(kEndWord);
  }
  return words;
}

}  // namespace model
