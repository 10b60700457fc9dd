/*
 * Gives the entries of split units new subjects, copied from the old one and told apart by a final
 * character. A byte map by unit number says which selected units take part; SplitRenamer walks the
 * selection, finds the split partner of each entry, creates the new subjects at the first match
 * and rewrites the entries in place. Subject numbers from the count at the start upwards are the
 * run's own, and the searches and filters rely on that border. RenameSplits is the interactive
 * route: selection check, dialog, data file choice, undo snapshot, then the renaming.
 */
#include "units/dialogs/split_subjects.h"

#include <algorithm>
#include <cstring>

#include "files/files.h"
#include "model/lists/related_unit_counts.h"
#include "model/lists/unit_chain_members.h"
#include "model/records/element_append.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "units/dialogs/split_characters_dialog.h"

namespace units {
namespace {

constexpr int kNoGroup = model::kEndWord;
constexpr int kEntrySubjectBits = 0xFFF;
constexpr int kLastAbbreviationPlace = model::kAbbreviationLength - 1;
constexpr int kLastNamePlace = model::kNameLength - 1;
constexpr std::uint8_t kSplitUnit = 1;
// Added to kSplitUnit, which gives 3, once a by-subgroup walk has renamed an entry of the unit.
// SubgroupWalk compares the whole byte, so 1 and 3 select different units.
constexpr std::uint8_t kSplitHandled = 2;
constexpr std::uint8_t kHandledSplitUnit = kSplitUnit | kSplitHandled;
constexpr int kStrNoSplitsSelected = 17621;   // "No hay seleccionados desdobles"
constexpr int kStrSplitUnitNumber = 17622;    // "Unidad número: "
constexpr int kStrCannotRenameAsGroups = 17623;
constexpr int kUndoRenameSplits = 196;        // "Cambiar asignaturas desdobles"
constexpr int kSplitsTimetableKind = 6;
constexpr int kSplitsSaveAsMode = 3;

struct SplitEntry {
  // Points at the live words of the unit, while the fields below are a snapshot;
  // SplitRenamer::Source compares the two to notice an entry renamed since it was read.
  model::Words at;
  int subject;
  int teacher;
  int group;  // its first ordinary group, kNoGroup when none
};

bool IsSplitCandidate(int unit) {
  return model::IsValidUnit(unit) && model::IsUnitInvalid(unit) == 0 && model::GetUnitRelationKind(unit, 0) != 0;
}

std::vector<SplitEntry> SplitEntriesOf(int unit) {
  std::vector<SplitEntry> entries;
  if (!model::IsValidUnit(unit)) return entries;
  const model::Words base = model::EntriesOfUnitOrBlock(unit, 6);
  model::ForEachEntry(base, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    // The callback receives const words; adding the offset to base gives the writable pointer that
    // SetSubject needs.
    entries.push_back({base + (e - base), u.subject, u.teacher, model::FindFirstOrdinaryGroup(e)});
    return true;
  });
  return entries;
}

bool SameSplitSubject(int a, int b) { return model::SubjectsDiffer(a, b) == 0; }

// The split partners of the members of the unit's chain, with the member
// that holds each link.
struct SplitLink {
  int member;
  int partner;
};
// Links come in chain order, then in relation order, and the partner searches take the first that
// fits, so this order decides which partner is found. The low 15 bits of a relation word are the
// other unit's number.
std::vector<SplitLink> ChainSplitLinks(int unit) {
  std::vector<SplitLink> links;
  for (int member : model::ChainMembers(unit)) {
    for (int word : model::RelationWords(member)) {
      if ((word & model::kSplitRelation) != 0) links.push_back({member, word & 0x7FFF});
    }
  }
  return links;
}

bool HasTaughtEntry(int unit, int subject, int group) {
  const std::vector<SplitEntry> entries = SplitEntriesOf(unit);
  return std::any_of(entries.begin(), entries.end(), [&](const SplitEntry& e) {
    // An entry with teacher 0 does not make its unit a partner.
    return e.teacher != 0 && e.group == group && SameSplitSubject(e.subject, subject);
  });
}

// The units of the chains tied to the unit's chain by plain relations that
// have split partners themselves.
std::vector<int> IncompatibleSplitUnits(int unit) {
  // Each plain relation is widened to the whole chain of the related unit. A unit reached by
  // several relations is listed once, so the callers do not handle it twice in one pass.
  std::vector<int> units;
  for (int member : model::ChainMembers(unit)) {
    for (int word : model::RelationWords(member)) {
      if ((word & model::kSplitRelation) != 0) continue;
      for (int other : model::ChainMembers(word & 0x7FFF)) {
        if (IsSplitCandidate(other) && std::find(units.begin(), units.end(), other) == units.end()) units.push_back(other);
      }
    }
  }
  return units;
}

class SplitRenamer {
 public:
  // The subject count before anything is created is the first new number: with 40 subjects, 0 to
  // 39 are old and 40 onwards belong to this run. done_ has one byte for each old subject and
  // takes its size from firstNew_, so firstNew_ must stay declared before it.
  SplitRenamer(std::vector<std::uint8_t>& splitMap, const SplitCharacters& chars)
      : map_(splitMap), chars_(chars), firstNew_(model::ElementCountOfKind(model::kSubjects)),
        done_(static_cast<std::size_t>(firstNew_), 0) {}

  int Run(bool bySubgroup) {
    if (bySubgroup) {
      BySubgroup();
    } else {
      BySubject();
    }
    return created_ ? 1 : 0;
  }

 private:
  // Unit 0, the partner search's answer for none, and numbers beyond the map count as unmarked, so
  // a search result can be passed in directly.
  bool Marked(int unit) const { return unit >= 1 && unit < static_cast<int>(map_.size()) && map_[static_cast<std::size_t>(unit)] != 0; }
  // A source entry: still of its subject (not replaced in this walk).
  bool Source(const SplitEntry& e, int chosen) const {
    // The test against firstNew_ has to come before the look into done_, which has no byte for the
    // new subjects.
    return model::EntrySubject(e.at) == e.subject && e.subject < firstNew_ && done_[static_cast<std::size_t>(e.subject)] == 0 && e.group != kNoGroup &&
           (chosen < 0 || SameSplitSubject(e.subject, chosen));
  }
  bool OfChosen(const SplitEntry& e) const { return e.subject < firstNew_ && SameSplitSubject(e.subject, chosen_); }

  // The two new subjects (one when the characters are equal); false when
  // the command ends.
  bool CreatePair() {
    const int count = chars_.first == chars_.second ? 1 : 2;
    // Room for the whole pair is checked before the first record is made: with one place left, B
    // and C are refused, but B and B still fit.
    if (model::ElementCountOfKind(model::kSubjects) + count > model::kElementMaxima[model::kSubjects]) {
      services::ShowErrorById(model::kTooManyElementsMessage);
      return false;
    }
    for (int k = 0; k < count; ++k) {
      const int n = model::AppendElementRecord(model::kSubjects);
      if (n < 0) return false;
      const model::Record record = model::SubjectRecord(n);
      // The copy also brings the source's posterior and order slot, so both are set again after
      // it. The character goes in last because it is placed after the copied texts.
      std::memcpy(record, model::SubjectRecord(chosen_), static_cast<std::size_t>(model::RecordSize(model::kSubjects)));
      model::SetSubjectPosterior(record, 0);
      model::SetOrderSlot(model::kSubjects, record, n);
      model::BlockInvalidCells(model::kSubjects, n);
      PutSplitCharacter(record, k == 0 ? chars_.first : chars_.second);
      pair_[k] = n;
    }
    // With equal characters both halves point to the same subject, and the replacing code needs no
    // special case.
    if (count == 1) pair_[1] = pair_[0];
    created_ = true;
    model::MarkDataModified();
    return true;
  }

  static void SetSubject(const SplitEntry& e, int subject) {
    // The subject fills the low 12 bits of word 1 and the upper 4 bits must survive: 0x3005 with
    // subject 0x02A becomes 0x302A.
    model::SetWordAt(e.at, 1, (model::WordAt(e.at, 1) & ~kEntrySubjectBits) | subject);
  }

  // Every entry of the chosen subject for the group in the unit gets the
  // subject; true when one did.
  bool ReplaceInUnit(int unit, int group, int subject) {
    bool replaced = false;
    for (const SplitEntry& e : SplitEntriesOf(unit)) {
      // A renamed entry holds a subject from firstNew_ onwards and no longer passes OfChosen, so
      // the first replacement stands when two sides reach the same unit.
      if (e.group != group || !OfChosen(e)) continue;
      SetSubject(e, subject);
      replaced = true;
    }
    if (replaced) model::MarkUnitChanged(unit);
    return replaced;
  }

  // By subject: the side's chain and the split units incompatible with it.
  void ReplaceSide(int unit, int group, int subject) {
    for (int member : model::ChainMembers(unit)) ReplaceInUnit(member, group, subject);
    for (int other : IncompatibleSplitUnits(unit)) ReplaceInUnit(other, group, subject);
  }

  // One walk over the rows of the selection whose units the filter takes:
  // each source entry with a marked split partner, of the chosen subject
  // once one is chosen (the pair is created with the first), goes to the
  // replacement. False when the command ends.
  template <typename Takes, typename Replace>
  bool WalkSplitPairs(Takes takes, Replace replace) {
    const model::SelectionList& list = model::UnitSelectionList();
    for (int row = 0; row < list.count; ++row) {
      const int u = model::SelectedItemAt(row);
      if (!Marked(u) || !takes(u)) continue;
      for (const SplitEntry& e : SplitEntriesOf(u)) {
        if (!Source(e, chosen_)) continue;
        const int p = FindSplitPartnerForEntry(u, e.subject, e.group, firstNew_, chars_.singleSubject);
        // Both units have to be in the map; an entry whose partner was not selected is passed over
        // here.
        if (!Marked(p)) continue;
        if (chosen_ < 0) {
          chosen_ = e.subject;
          // Creating the pair only after a marked partner is found means that a walk without
          // matches leaves no unused subjects behind.
          if (!CreatePair()) return false;
        }
        if (!replace(u, p, e.group)) return false;
      }
    }
    return true;
  }

  void BySubject() {
    for (;;) {
      chosen_ = -1;
      const bool goOn = WalkSplitPairs([](int) { return true; }, [this](int u, int p, int group) {
        // If the walk meets unit 7 and its partner is 12, the side of 7 gets the first character's
        // subject and the side of 12 the second's.
        ReplaceSide(u, group, pair_[0]);
        ReplaceSide(p, group, pair_[1]);
        return true;
      });
      if (!goOn || chosen_ < 0) return;
      // Keeps later rounds from choosing this subject again and creating another pair, so there
      // can be no more rounds than old subjects. The loop ends when a walk chooses nothing.
      done_[static_cast<std::size_t>(chosen_)] = 1;
    }
  }

  // Replaces from the entry on in the unit and marks it handled.
  void ReplaceEntrySubjectFrom(int unit, std::size_t from, int group, int subject) {
    const std::vector<SplitEntry> entries = SplitEntriesOf(unit);
    for (std::size_t k = from; k < entries.size(); ++k) {
      if (entries[k].group == group && OfChosen(entries[k])) SetSubject(entries[k], subject);
    }
    model::MarkUnitChanged(unit);
    // Chain members and incompatible units outside the selection are renamed too, but they get no
    // mark, as a 0 byte must stay 0 for Marked.
    if (Marked(unit)) map_[static_cast<std::size_t>(unit)] |= kSplitHandled;
  }

  // The split units incompatible with the unit take half `half` where their
  // own half allows it; false when the user ends the command.
  bool ReplaceIncompatible(int unit, int group, int half) {
    for (int other : IncompatibleSplitUnits(unit)) {
      const std::vector<SplitEntry> entries = SplitEntriesOf(other);
      for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].group != group || !OfChosen(entries[k])) continue;
        // A unit without a half yet (-1) takes the wanted one unasked. A different half raises the
        // question: yes leaves this unit as it is and goes on with the next, no ends the command,
        // and nothing already renamed is rolled back here.
        const int own = SubgroupIndexOfUnit(other, group, chars_, firstNew_);
        if (own >= 0 && own != half && !AskToGoOn(other)) return false;
        if (own < 0 || own == half) ReplaceEntrySubjectFrom(other, k, group, pair_[half]);
        // The first matching entry is enough, since ReplaceEntrySubjectFrom renames the later ones
        // of the same group itself.
        break;
      }
    }
    return true;
  }

  static bool AskToGoOn(int unit) {
    const std::string text = services::LoadResString(kStrSplitUnitNumber) + std::to_string(unit);
    // The second button is the default, so a plain Enter declines and ends the command.
    return services::AskYesNoWithLines(kStrCannotRenameAsGroups, services::kStyleQuestion | services::kStyleSecondDefault, 0, text) ==
           platform::kAnswerYes;
  }

  // The halves of one split pair; false when the user ended the command.
  bool ReplaceByHalves(int u, int p) {
    int half = 0;
    for (int c : model::ChainMembers(u)) {
      const std::vector<SplitEntry> entries = SplitEntriesOf(c);
      for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].group == kNoGroup || !OfChosen(entries[k])) continue;
        // A chain member with no half yet falls to half 0. The half of u itself is kept for the
        // partner's chain below.
        const int i = std::max(SubgroupIndexOfUnit(c, entries[k].group, chars_, firstNew_), 0);
        if (c == u) half = i;
        ReplaceEntrySubjectFrom(c, k, entries[k].group, pair_[i]);
        // Only u, not its other chain members, passes its half on to incompatible units; the
        // second loop does the same for p.
        if (c == u && !ReplaceIncompatible(u, entries[k].group, i)) return false;
      }
    }
    for (int d : model::ChainMembers(p)) {
      const std::vector<SplitEntry> entries = SplitEntriesOf(d);
      for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].group == kNoGroup || !OfChosen(entries[k])) continue;
        const int own = SubgroupIndexOfUnit(d, entries[k].group, chars_, firstNew_);
        // A partner with no half takes the one opposite to u's, so 0 gives 1. One that already has
        // u's half raises the question, and yes skips the entry. With equal characters
        // SubgroupIndexOfUnit returns -1 throughout, so the question does not come up.
        const int j = own < 0 ? 1 - half : own;
        if (j == half) {
          if (!AskToGoOn(d)) return false;
          continue;
        }
        ReplaceEntrySubjectFrom(d, k, entries[k].group, pair_[j]);
        if (d == p && !ReplaceIncompatible(p, entries[k].group, j)) return false;
      }
    }
    return true;
  }

  // One walk over the units whose byte equals the marker; false when the
  // command ends.
  bool SubgroupWalk(std::uint8_t marker) {
    // WalkSplitPairs tests Marked before this filter, which keeps the index within the map. The
    // byte is read at each row, so a unit handled earlier in the same walk no longer matches
    // kSplitUnit.
    return WalkSplitPairs([this, marker](int u) { return map_[static_cast<std::size_t>(u)] == marker; },
                          [this](int u, int p, int) { return ReplaceByHalves(u, p); });
  }

  // The units just handled are searched first for their other subjects, so
  // that the halves of one family are done before the next is begun.
  void BySubgroup() {
    std::uint8_t marker = kSplitUnit;
    chosen_ = -1;
    for (;;) {
      // Say the first walk, over bytes of 1, renames subject 3. The next looks in the units now at
      // 3 for another subject; if it finds 8, a walk over bytes of 1 follows for 8 as well, and
      // then 8 is done. When the handled units offer nothing more, the search returns to the
      // untouched ones, and an empty walk there ends the run.
      if (!SubgroupWalk(marker)) return;
      if (chosen_ < 0) {
        if (marker != kHandledSplitUnit) return;
        marker = kSplitUnit;
        continue;
      }
      if (marker == kHandledSplitUnit) {
        // chosen_ stays set, so the next walk carries the same subject and the same pair to the
        // units not yet handled; clearing it would create a second pair.
        marker = kSplitUnit;
        continue;
      }
      marker = kHandledSplitUnit;
      done_[static_cast<std::size_t>(chosen_)] = 1;
      chosen_ = -1;
    }
  }

  std::vector<std::uint8_t>& map_;
  SplitCharacters chars_;
  int firstNew_;
  std::vector<std::uint8_t> done_;
  int chosen_ = -1;
  int pair_[2] = {0, 0};
  bool created_ = false;
};

std::vector<std::uint8_t> SelectionSplitMap() {
  // Units are numbered from 1, hence one byte more than the count; byte 0 stays unused.
  std::vector<std::uint8_t> map(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  const model::SelectionList& list = model::UnitSelectionList();
  for (int row = 0; row < list.count; ++row) {
    const int unit = model::SelectedItemAt(row);
    // IsSplitCandidate also rejects invalid unit numbers, so it must come before the map is
    // indexed.
    if (IsSplitCandidate(unit)) map[static_cast<std::size_t>(unit)] = kSplitUnit;
  }
  return map;
}

int RenameSplits(bool bySubgroup) {
  std::vector<std::uint8_t> map = SelectionSplitMap();
  // An unsuitable selection and a cancelled dialog both return 0 before the file choice and the
  // snapshot, with no data changed.
  if (std::none_of(map.begin(), map.end(), [](std::uint8_t b) { return b != 0; })) {
    services::ShowErrorById(kStrNoSplitsSelected);
    return 0;
  }
  const platform::WindowHandle owner = services::ShellState().workWindow;
  SplitCharacters chars;
  if (!AskSplitCharacters(owner, bySubgroup, chars)) return 0;
  files::ChooseDataFile(owner, kSplitsTimetableKind, kSplitsSaveAsMode);
  model::ParkUnitSelectionState();
  // The snapshot has to come before the renaming, which writes subjects and entries in place.
  model::TakeUndoSnapshot(kUndoRenameSplits, 0);
  return RenameSplitSubjects(map, chars, bySubgroup);
}

}  // namespace

int LastNonBlankIndex(const std::uint8_t* text, int last) {
  for (int k = last; k >= 0; --k) {
    if (text[k] != ' ' && text[k] != 0) return k;
  }
  // A field of blanks or zeros also gives 0, the same as a single character at the start.
  return 0;
}

void PutSplitCharacter(model::Record record, char c) {
  std::uint8_t* abbreviation = record + model::kAbbreviationOffset;
  // The character goes two places after the last one, leaving a padding byte between: text ending
  // at index 2 puts it at index 4. In a field too short for that it overwrites the last byte.
  abbreviation[std::min(LastNonBlankIndex(abbreviation, kLastAbbreviationPlace) + 2, kLastAbbreviationPlace)] = static_cast<std::uint8_t>(c);
  std::uint8_t* name = record + model::kNameOffset;
  name[std::min(LastNonBlankIndex(name, kLastNamePlace) + 2, kLastNamePlace)] = static_cast<std::uint8_t>(c);
}

int FindSplitCounterpart(int unit, int subject, int group) {
  for (const SplitLink& link : ChainSplitLinks(unit)) {
    if (HasTaughtEntry(link.partner, subject, group)) return link.partner;
  }
  // 0 can mean none because units start at 1.
  return 0;
}

int FindSplitPartnerForEntry(int unit, int subject, int group, int firstNew, bool singleSubject) {
  for (const SplitLink& link : ChainSplitLinks(unit)) {
    if (!HasTaughtEntry(link.partner, subject, group)) continue;
    if (singleSubject) return link.partner;
    const std::vector<SplitEntry> own = SplitEntriesOf(link.member);
    // Without singleSubject, the member holding the link needs a second split subject for the same
    // group. A subject already renamed counts as one, as its old number can no longer be looked
    // up: if a unit had 3 and 8 and 3 has become 40, with firstNew 40, the entry of 8 still
    // qualifies.
    const bool otherSubject = std::any_of(own.begin(), own.end(), [&](const SplitEntry& e) {
      return e.subject != subject && e.group == group && (e.subject >= firstNew || FindSplitCounterpart(link.member, e.subject, group) != 0);
    });
    if (otherSubject) return link.partner;
  }
  return 0;
}

int SubgroupIndexOfUnit(int unit, int group, const SplitCharacters& chars, int firstNew) {
  // -1 means undecided: equal characters cannot tell the halves apart, and a unit with no new
  // subject for the group has no half yet.
  if (chars.first == chars.second) return -1;
  for (const SplitEntry& e : SplitEntriesOf(unit)) {
    if (e.group != group || e.subject < firstNew) continue;
    const std::uint8_t* abbreviation = model::SubjectRecord(e.subject) + model::kAbbreviationOffset;
    return abbreviation[LastNonBlankIndex(abbreviation, kLastAbbreviationPlace)] == static_cast<std::uint8_t>(chars.second) ? 0 : 1;
  }
  return -1;
}

int CountSplitEntryPairs(std::vector<std::uint8_t>& splitMap) {
  splitMap.assign(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  const int firstNew = model::ElementCountOfKind(model::kSubjects);
  int pairs = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!IsSplitCandidate(unit)) continue;
    for (const SplitEntry& e : SplitEntriesOf(unit)) {
      if (e.group == kNoGroup) continue;
      // The final true accepts partners that share just this one subject, so the count does not
      // depend on the check box, and firstNew has no effect.
      const int partner = FindSplitPartnerForEntry(unit, e.subject, e.group, firstNew, true);
      if (partner == 0) continue;
      ++pairs;
      splitMap[static_cast<std::size_t>(unit)] = kSplitUnit;
      if (partner < static_cast<int>(splitMap.size())) splitMap[static_cast<std::size_t>(partner)] = kSplitUnit;
    }
  }
  return pairs;
}

int RenameSplitSubjects(std::vector<std::uint8_t>& splitMap, const SplitCharacters& chars, bool bySubgroup) {
  // The first by-subgroup walk takes only bytes equal to kSplitUnit, so the map must arrive with 1
  // for the chosen units. That mode adds the handled bit to the caller's own map.
  return SplitRenamer(splitMap, chars).Run(bySubgroup);
}

int RenameSplitsBySubject() { return RenameSplits(false); }
int RenameSplitsBySubgroup() { return RenameSplits(true); }

}  // namespace units
