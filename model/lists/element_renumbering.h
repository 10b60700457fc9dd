#pragma once
// Renumbering the element references of block and unit lists, teacher class
// lists, distribution pairs and notes, substitution records and word pairs
// and timetable notes, whether they lie in the model's tables or in the
// image of another file. A map entry that is negative, or an element beyond
// the map, leaves the number as it is.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace model {

struct ElementRenumbering {
  std::array<std::vector<int>, 4> to;  // per kind: old number -> new number
  int Map(int kind, int element) const {
    const auto& map = to[kind];
    return element >= 0 && element < static_cast<int>(map.size()) && map[element] >= 0 ? map[element] : element;
  }
  bool Changes(int kind) const;
};

using MutableBytes = std::span<std::uint8_t>;

// A block or unit section: records of a head word, entries and an end word,
// then one more end word. The room (low byte of word 0), the subject (bits
// 0-11 of word 1), the teacher (bits 0-8 of word 2) and every group word.
void RenumberEntrySection(MutableBytes section, const ElementRenumbering& maps);
// The subject word of every (subject, block) pair of the teacher class lists.
void RenumberClassListSubjects(MutableBytes lists, const ElementRenumbering& maps);
// (teacher, subject) pairs ended by an end word: bits 0-8 of the first word.
void RenumberDistributionPairs(MutableBytes pairs, const ElementRenumbering& maps);
// Distribution notes: the teacher (bits 0-8 of the word at 1) and the
// subject (the word at 3, when below 4,096).
void RenumberDistributionNotes(MutableBytes notes, const ElementRenumbering& maps);
// The levels the department distribution names, moved to the levels'
// new slots (`newSlot` of an old level below 63): with teacher levels the
// two department sets of the model header, the department in bits 9-15 of
// each pair's first word, and of the teacher word of each note that names
// no teacher; with subject levels the level
// references 4,096 + level of the notes' subject words.
void RenumberDistributionLevels(bool teacherLevels, const std::function<int(int)>& newSlot);
// Timetable notes: the element word at 2 through the map of the kind in
// bits 0-1 of byte 1.
void RenumberTimetableNotes(MutableBytes notes, const ElementRenumbering& maps);
// Substitution records of `periods` periods: the absent group of a group
// absence, or the absent teacher and every substitute.
void RenumberSubstitutionRecords(MutableBytes records, int periods, const ElementRenumbering& maps);

// Substitution word pairs: the subject in bits 0-11 of the first word.
void RenumberSubstitutionWords(MutableBytes words, const ElementRenumbering& maps);

// A table of the model as a whole, its allocated size.
MutableBytes ModelTableBytes(int slot);
// The model's teacher class lists: their subjects, and when teachers move,
// the lists follow their teachers to the new numbers.
void RenumberModelClassLists(const ElementRenumbering& maps);
// The model's substitution records and word pairs, as many as its
// substitution header counts.
void RenumberModelSubstitutionRecords(const ElementRenumbering& maps);
void RenumberModelSubstitutionWords(const ElementRenumbering& maps);

// Renumbers every reference of the model.
void RenumberModelReferences(const ElementRenumbering& maps);

}  // namespace model
