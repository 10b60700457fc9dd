#pragma once
// Split units whose two halves teach one subject get a subject each: copies
// of it whose abbreviation and name end in a character of their own ("MAT B"
// and "MAT C"), by subject (the first side of every split pair takes the
// first character) or by subgroup (each unit keeps its half across its
// subjects).
#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"

namespace units {

// The characters chosen in AbrevNombreDesdobles: the first and second
// character and whether splits of a single subject count too.
struct SplitCharacters {
  char first = 'B';
  char second = 'C';
  bool singleSubject = false;
};

// The index of the last non-blank character at or below `last`, 0 when all
// are blank.
int LastNonBlankIndex(const std::uint8_t* text, int last);
// The abbreviation (5 characters) and the name (35) of a subject record
// take the character two places after their last non-blank one (at most
// their last place).
void PutSplitCharacter(model::Record record, char c);

// The split partner of the unit for its entry of the subject and group: a
// split partner of a member of its chain with a taught entry of the same
// subject for the group; without singleSubject only when that member also
// teaches the group another subject that is new (from firstNew on) or has
// such a partner itself. 0 when none.
int FindSplitPartnerForEntry(int unit, int subject, int group, int firstNew, bool singleSubject);
// A split partner of the unit's chain with a taught entry of the subject for
// the group, or 0.
int FindSplitCounterpart(int unit, int subject, int group);
// -1 when the characters are equal or the unit has no entry of a new subject
// for the group; else 0 when that subject's abbreviation ends in the second
// character and 1 otherwise.
int SubgroupIndexOfUnit(int unit, int group, const SplitCharacters& chars, int firstNew);
// Over all valid split units: the entries whose split partner (single
// subjects counted) is found; both units of each pair are marked in the map.
int CountSplitEntryPairs(std::vector<std::uint8_t>& splitMap);

// The two commands on the split units of the current selection; they ask
// the characters themselves. 1 when a subject was created, else 0.
int RenameSplitsBySubject();
int RenameSplitsBySubgroup();

// The walks of the two commands once the characters are known (the undo
// snapshot taken): the split map marks the units (1) to work on.
int RenameSplitSubjects(std::vector<std::uint8_t>& splitMap, const SplitCharacters& chars, bool bySubgroup);

}  // namespace units
