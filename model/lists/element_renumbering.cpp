/*
 * Rewrites element numbers in place inside byte tables, following maps from old to new numbers for
 * each element kind. The functions that take a span walk one table layout each, up to its end word
 * or the end of the span, and so work on whatever bytes they are handed. The Model functions
 * choose the table and, for substitutions, cut it to the counts in the header.
 * RenumberModelReferences runs them over the model; a second run would map the new numbers again.
 * RenumberDistributionLevels stands apart and moves department or subject levels.
 */
#include "model/lists/element_renumbering.h"

#include <algorithm>

#include "model/lists/distribution_table.h"
#include "model/lists/note_walk.h"
#include "model/records/model_header.h"
#include "model/records/element_kind.h"
#include "model/records/list_words.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kNoteSubjectLimit = 4096;

void SetWord(MutableBytes b, std::size_t pos, int value) { services::WriteU16(&b[pos], value); }
bool HasWord(MutableBytes b, std::size_t pos) { return pos + kWord <= b.size(); }

// Replaces the bits of `mask` in the word at pos by the element's new number.
void MapBits(MutableBytes b, std::size_t pos, int mask, int kind, const ElementRenumbering& maps) {
  const int word = ListWordAt(b, pos);
  // The new number is masked too, so it cannot spill into the neighbouring bits: 0x0605 under the
  // nine teacher bits, with 5 mapped to 9, becomes 0x0609.
  SetWord(b, pos, (word & ~mask) | (maps.Map(kind, word & mask) & mask));
}

}  // namespace

bool ElementRenumbering::Changes(int kind) const {
  const auto& map = to[kind];
  for (int i = 0; i < static_cast<int>(map.size()); ++i) {
    // A negative entry keeps the number, as in Map, so a map of only such entries and identities
    // counts as no change.
    if (map[i] >= 0 && map[i] != i) return true;
  }
  return false;
}

void RenumberEntrySection(MutableBytes section, const ElementRenumbering& maps) {
  std::size_t pos = 0;
  // Records, entries and groups are nested lists, each closed by an end word. An end word where a
  // head word is due closes the section.
  while (HasWord(section, pos) && ListWordAt(section, pos) != kEnd) {
    pos += kWord;  // head word
    while (HasWord(section, pos) && ListWordAt(section, pos) != kEnd) {
      // An entry cut off by the end of the span stops the walk before a part of it is changed.
      if (pos + 3 * kWord > section.size()) return;
      const int room = ListWordAt(section, pos);
      // Only the low byte is the room: 0x1203 with room 3 mapped to 7 becomes 0x1207.
      SetWord(section, pos, (room & 0xFF00) | (maps.Map(model::kRooms, room & 0xFF) & 0xFF));
      MapBits(section, pos + kWord, kSubjectBits, model::kSubjects, maps);
      MapBits(section, pos + 2 * kWord, kElementBits, model::kTeachers, maps);
      pos += 3 * kWord;
      for (; HasWord(section, pos) && ListWordAt(section, pos) != kEnd; pos += kWord) {
        SetWord(section, pos, maps.Map(model::kGroups, ListWordAt(section, pos)));
      }
      pos += kWord;  // end of the group list
    }
    pos += kWord;  // end of the record
  }
}

void RenumberClassListSubjects(MutableBytes lists, const ElementRenumbering& maps) {
  std::size_t pos = 0;
  for (int list = 0; list < model::kTeacherClassListCount && HasWord(lists, pos); ++list) {
    for (; pos + 2 * kWord <= lists.size() && ListWordAt(lists, pos) != kEnd; pos += 2 * kWord) {
      SetWord(lists, pos, maps.Map(model::kSubjects, ListWordAt(lists, pos)));
    }
    pos += kWord;
  }
}

void RenumberDistributionPairs(MutableBytes pairs, const ElementRenumbering& maps) {
  for (std::size_t pos = 0; pos + 2 * kWord <= pairs.size() && ListWordAt(pairs, pos) != kEnd; pos += 2 * kWord) {
    // The department bits stay, and so do the places of the pairs; when teachers or subjects move,
    // the table order has to be restored by a sort. Teacher 0 means none, so the map must leave 0
    // as it is.
    MapBits(pairs, pos, kElementBits, model::kTeachers, maps);
    SetWord(pairs, pos + kWord, maps.Map(model::kSubjects, ListWordAt(pairs, pos + kWord)));
  }
}

void RenumberDistributionNotes(MutableBytes notes, const ElementRenumbering& maps) {
  ForEachNoteRecord(notes, model::kDistributionNoteEnd, 4, [&](MutableBytes note) {
    MapBits(note, 1, kElementBits, model::kTeachers, maps);
    // Words from 4096 up name a level; RenumberDistributionLevels handles those.
    if (ListWordAt(note, 3) < kNoteSubjectLimit) SetWord(note, 3, maps.Map(model::kSubjects, ListWordAt(note, 3)));
  });
}

void RenumberDistributionLevels(bool teacherLevels, const std::function<int(int)>& newSlot) {
  constexpr int kLevelShift = 9;
  constexpr int kLevels = 63;
  // Department 63 means none and has no slot to move to; the larger values of older owner words
  // stay too.
  const auto mapLevel = [&](int level) { return level < kLevels ? newSlot(level) : level; };
  if (teacherLevels) {
    for (const int offset : {kChosenDepartmentsOffset, kTeacherlessDepartmentsOffset}) {
      const std::uint64_t old = DepartmentSet(offset);
      // Keeps bit 63 and builds the rest from the old set, so that two levels can swap: bits 2 and
      // 63 with newSlot(2) = 5 give bits 5 and 63. newSlot is asked for each level 0..62, used or
      // not, and must answer below 63 to leave bit 63 alone.
      std::uint64_t moved = old >> kLevels << kLevels;
      for (int level = 0; level < kLevels; ++level) moved |= (old >> level & 1) << newSlot(level);
      SetDepartmentSet(offset, moved);
    }
    MutableBytes pairs = ModelTableBytes(model::kDistributionPairTable);
    for (std::size_t pos = 0; pos + 2 * kWord <= pairs.size() && ListWordAt(pairs, pos) != kEnd; pos += 2 * kWord) {
      const int word = ListWordAt(pairs, pos);
      // With newSlot(2) = 5 the word 0x0405 becomes 0x0A05.
      SetWord(pairs, pos, (word & kElementBits) | (mapLevel(word >> kLevelShift) << kLevelShift));
    }
  }
  ForEachNoteRecord(ModelTableBytes(model::kDistributionNoteTable), model::kDistributionNoteEnd, 4, [&](MutableBytes note) {
    const int teacher = ListWordAt(note, 1);
    if (teacherLevels && (teacher & kElementBits) == 0) {
      SetWord(note, 1, (teacher & kElementBits) | (mapLevel(teacher >> kLevelShift) << kLevelShift));
    }
    const int subject = ListWordAt(note, 3);
    if (!teacherLevels && subject >= kNoteSubjectLimit && subject - kNoteSubjectLimit < kLevels) {
      SetWord(note, 3, kNoteSubjectLimit + mapLevel(subject - kNoteSubjectLimit));
    }
  });
}

void RenumberTimetableNotes(MutableBytes notes, const ElementRenumbering& maps) {
  ForEachNoteRecord(notes, model::kTimetableNoteEnd, 5, [&](MutableBytes note) {
    // The mask limits the kind to 0..3, the range of the four maps.
    SetWord(note, 2, maps.Map(note[1] & 3, ListWordAt(note, 2)));
  });
}

void RenumberSubstitutionRecords(MutableBytes records, int periods, const ElementRenumbering& maps) {
  if (periods <= 0) return;
  const std::size_t size = static_cast<std::size_t>(model::SubstitutionRecordSize(periods));
  // Records have a fixed size and no end word, so the span should hold used records only.
  for (std::size_t pos = 0; pos + size <= records.size(); pos += size) {
    const MutableBytes record = records.subspan(pos, size);
    // From this flag value on, the word names an absent group and the other words stay. Below it,
    // word 2 and the words up to the last substitute are mapped as teachers.
    if ((ListWordAt(record, 2 * kWord) >> 9) >= kGroupAbsenceFlags) {
      MapBits(record, 2 * kWord, kElementBits, model::kGroups, maps);
      continue;
    }
    for (int w = 2; w < kFirstSubstituteWord + periods; ++w) MapBits(record, kWord * w, kElementBits, model::kTeachers, maps);
  }
}

void RenumberSubstitutionWords(MutableBytes words, const ElementRenumbering& maps) {
  for (std::size_t pos = 0; pos + 2 * kWord <= words.size(); pos += 2 * kWord) {
    MapBits(words, pos, kSubjectBits, model::kSubjects, maps);
  }
}

MutableBytes ModelTableBytes(int slot) {
  // A negative capacity would turn into a huge size. The span must be fetched again after a
  // GrowTable that moves the table.
  return {model::TableData(slot), static_cast<std::size_t>(std::max(model::TableCapacity(slot), 0))};
}

namespace {

// The class lists in the teachers' new order: list t of the result is the
// list of the teacher whose new number is t; the lists of numbers no old
// teacher takes are empty.
void ReorderClassLists(const ElementRenumbering& maps) {
  const MutableBytes table = ModelTableBytes(model::kTeacherClassListTable);
  std::vector<std::vector<std::uint8_t>> lists(model::kTeacherClassListCount);
  std::vector<std::vector<std::uint8_t>> reordered(model::kTeacherClassListCount);
  std::size_t pos = 0;
  for (int t = 0; t < model::kTeacherClassListCount && HasWord(table, pos); ++t) {
    const std::size_t start = pos;
    while (pos + 2 * kWord <= table.size() && ListWordAt(table, pos) != kEnd) pos += 2 * kWord;
    lists[t].assign(table.begin() + static_cast<std::ptrdiff_t>(start), table.begin() + static_cast<std::ptrdiff_t>(pos));
    pos += kWord;
  }
  for (int t = 0; t < model::kTeacherClassListCount; ++t) {
    const int target = maps.Map(model::kTeachers, t);
    // Empty lists are skipped so that they do not wipe a filled target: with 1 mapped to 3 and 3
    // unmapped, the empty list 3 has the same target. Two filled lists must not share one, since
    // the later replaces the earlier.
    if (target >= 0 && target < model::kTeacherClassListCount && !lists[t].empty()) reordered[target] = std::move(lists[t]);
  }
  std::vector<std::uint8_t> out;
  // Empty lists get their end word too, since a teacher's list is found by counting end words.
  for (const auto& list : reordered) {
    out.insert(out.end(), list.begin(), list.end());
    out.push_back(0xFF);
    out.push_back(0xFF);
  }
  std::uint8_t* data = model::GrowTable(model::kTeacherClassListTable, static_cast<int>(out.size()), 0);
  if (data == nullptr) return;
  // Clears the whole table first, so that no bytes of the old lists remain behind the new ones.
  std::fill_n(data, model::TableCapacity(model::kTeacherClassListTable), 0);
  std::copy(out.begin(), out.end(), data);
}

}  // namespace

void RenumberModelClassLists(const ElementRenumbering& maps) {
  // Subjects come first; the reordering then carries the rewritten words along.
  RenumberClassListSubjects(ModelTableBytes(model::kTeacherClassListTable), maps);
  if (maps.Changes(model::kTeachers)) ReorderClassLists(maps);
}

void RenumberModelSubstitutionRecords(const ElementRenumbering& maps) {
  const auto& header = model::Model().substitutionHeader;
  const int records = services::ReadI32(header.data() + model::kSubstitutionRecordCountOffset);
  const int periods = services::ReadI32(header.data() + model::kSubstitutionPeriodsOffset);
  if (records <= 0 || periods <= 0) return;
  const MutableBytes table = ModelTableBytes(model::kSubstitutionRecordTable);
  // The header's count is cut to the table's size, so that too large a count does not lead past
  // its bytes.
  const std::size_t used = std::min(table.size(), static_cast<std::size_t>(records) *
                                                      static_cast<std::size_t>(model::SubstitutionRecordSize(periods)));
  RenumberSubstitutionRecords(table.first(used), periods, maps);
}

void RenumberModelSubstitutionWords(const ElementRenumbering& maps) {
  const int words = services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionWordCountOffset);
  if (words <= 0) return;
  const MutableBytes table = ModelTableBytes(model::kSubstitutionWordTable);
  // The header counts words, not pairs: 6 words are 12 bytes, or 3 pairs.
  RenumberSubstitutionWords(table.first(std::min(table.size(), 2 * static_cast<std::size_t>(words))), maps);
}

void RenumberModelReferences(const ElementRenumbering& maps) {
  RenumberEntrySection(ModelTableBytes(model::kBlockTable), maps);
  RenumberEntrySection(ModelTableBytes(model::kUnitTable), maps);
  RenumberModelClassLists(maps);
  RenumberDistributionPairs(ModelTableBytes(model::kDistributionPairTable), maps);
  RenumberDistributionNotes(ModelTableBytes(model::kDistributionNoteTable), maps);
  RenumberTimetableNotes(ModelTableBytes(model::kTimetableNoteTable), maps);
  RenumberModelSubstitutionRecords(maps);
  RenumberModelSubstitutionWords(maps);
}

}  // namespace model
