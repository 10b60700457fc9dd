/*
 * Turns the stored lists of a unit or block into plain values and back, so that an edit changes
 * vectors and the model's data is replaced only once the new list is complete. Reading walks the
 * words up to the end words, ListWordsOf lays them out again, and the two write functions put that
 * list in place of the old one. Both first have the model's offsets rebuilt, because the old
 * length is the distance between two neighbouring offsets. The functions taking a list kind pick
 * the block or the unit variant of the same steps. DifferentiateEntries and ReplaceEntryElement
 * change only the values passed to them.
 */
#include "units/links/unit_words.h"

#include <cstdint>

#include "model/lists/block_append.h"
#include "model/lists/unit_editing.h"
#include "model/records/list_words.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "services/message_boxes.h"

namespace units {
namespace {

// A number outside the table gives 0, so before the table is filled a length taken as the
// difference of two offsets comes out as 0 as well.
int UnitStreamOffset(const std::vector<std::int32_t>& offsets, int number) {
  return number >= 0 && static_cast<std::size_t>(number) < offsets.size() ? offsets[static_cast<std::size_t>(number)] : 0;
}

constexpr int kStrBlockRecordTooLong = 178;

// The entry loop ends when the word in an entry's first place is the end word. An entry takes its
// three words, its groups and one end word, so one with two groups takes six words and one without
// groups four.
UnitWords ReadEntryListWords(model::ConstWords at) {
  UnitWords out;
  out.header = model::WordAt(at, 0);
  for (model::ConstWords entry = at + model::kWordBytes; model::WordAt(entry, 0) != model::kEndWord;
       entry = model::NextEntry(entry)) {
    EntryWords e{model::WordAt(entry, 0), model::WordAt(entry, 1), model::WordAt(entry, 2), {}};
    for (model::ConstWords g = model::EntryGroups(entry); model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
      e.groups.push_back(model::WordAt(g, 0));
    }
    out.entries.push_back(std::move(e));
  }
  return out;
}

}  // namespace

UnitWords ReadUnitWords(int unit) { return model::IsValidUnit(unit) ? ReadEntryListWords(model::UnitEntryListAt(unit)) : UnitWords{}; }

UnitWords ReadBlockWords(int block) { return model::IsValidBlock(block) ? ReadEntryListWords(model::BlockRecordAt(block)) : UnitWords{}; }

// The length is the distance to the next block's offset. The offsets are read as they stand, which
// is why WriteBlockWords calls BuildBlockOffsets before it comes here.
int BlockRecordBytes(int block) {
  const model::ListOffsetTables& t = model::OffsetTables();
  return UnitStreamOffset(t.blockRecords, block + 1) - UnitStreamOffset(t.blockRecords, block);
}

bool WriteBlockWords(int block, const UnitWords& words) {
  if (!model::IsValidBlock(block) || model::BuildBlockOffsets() == nullptr) return false;
  const std::vector<int> list = ListWordsOf(words);
  // The length is checked before the splice, so a record that is too long leaves the stored one
  // untouched.
  if (static_cast<int>(list.size()) * model::kWordBytes > model::kMaxBlockBytes) {
    services::ShowErrorById(kStrBlockRecordTooLong);
    return false;
  }
  // The splice takes the old length in words, while the offsets count bytes, hence the division.
  return model::SpliceBlockWords(model::BlockRecordAt(block), BlockRecordBytes(block) / model::kWordBytes, list);
}

// Header 1 and one entry with room 3, subject 7, teacher 2 and groups 4 and 5 give 1, 3, 7, 2, 4,
// 5, end, end. Without entries the list is just the header and one end word.
std::vector<int> ListWordsOf(const UnitWords& unit) {
  std::vector<int> words{unit.header};
  for (const EntryWords& e : unit.entries) {
    words.insert(words.end(), {e.room, e.subject, e.teacher});
    words.insert(words.end(), e.groups.begin(), e.groups.end());
    words.push_back(model::kEndWord);
  }
  words.push_back(model::kEndWord);
  return words;
}

bool WriteUnitWords(int unit, const UnitWords& words) {
  if (!model::IsValidUnit(unit) || model::RebuildUnitIndex() == nullptr) return false;
  const std::vector<int> list = ListWordsOf(words);
  const model::ListOffsetTables& t = model::OffsetTables();
  const int start = UnitStreamOffset(t.unitEntries, unit);
  const int oldBytes = UnitStreamOffset(t.unitEntries, unit + 1) - start;
  const int newBytes = static_cast<int>(list.size()) * model::kWordBytes;
  // What follows the old list moves by the difference in length: a list growing from 8 to 10 words
  // pushes it two words on, a shorter one pulls it back. Nothing has been written yet if this
  // fails.
  if (model::ShiftUnitStream(model::kUnitTable, start + oldBytes, newBytes - oldBytes, unit) == 0) return false;
  // The address is taken after the shift, so it holds even if the shift moved the table's storage.
  std::uint8_t* at = model::TableData(model::kUnitTable) + start;
  for (std::size_t i = 0; i < list.size(); ++i) model::SetWordAt(at, static_cast<int>(i), list[i]);
  model::MarkUnitChanged(unit);
  return true;
}

int UnitRecordBytes(int unit) {
  const model::ListOffsetTables& t = model::OffsetTables();
  return UnitStreamOffset(t.unitEntries, unit + 1) - UnitStreamOffset(t.unitEntries, unit) +
         UnitStreamOffset(t.unitRelations, unit + 1) - UnitStreamOffset(t.unitRelations, unit);
}

}  // namespace units

namespace units {

namespace {

// Whether an entry without groups takes the group of its run: with
// kOptionNotMultiple no multiple group, and no fictitious one either unless
// kOptionFictitious.
bool TakesGroup(int group, int options) {
  if ((options & kOptionNotMultiple) == 0) return true;
  if (model::IsMultipleGroup(group) != 0) return false;
  return (options & kOptionFictitious) != 0 || model::IsFictitiousElement(model::kGroups, group) == 0;
}

}  // namespace

// An entry without groups looks ahead to the next one that has some, so {}, {}, {3, 4} becomes {3,
// 4} three times, while empty entries at the end stay empty. The search stops at that entry even
// when the options refuse all its groups. Going forward means that the source has not been altered
// yet, so the options filter its original groups.
bool DifferentiateEntries(UnitWords& words, int options) {
  bool changed = false;
  for (std::size_t i = 0; i < words.entries.size(); ++i) {
    if (!words.entries[i].groups.empty()) continue;
    for (std::size_t j = i + 1; j < words.entries.size(); ++j) {
      if (words.entries[j].groups.empty()) continue;
      for (int g : words.entries[j].groups) {
        if (TakesGroup(g, options)) words.entries[i].groups.push_back(g);
      }
      changed = changed || !words.entries[i].groups.empty();
      break;
    }
  }
  return changed;
}

int RecordCountOf(int listKind) { return listKind == kRecordsOfBlocks ? model::BlockCount() : model::UnitCount(); }

bool RecordCountsOf(int listKind, int number) {
  return listKind == kRecordsOfBlocks ? model::IsValidBlock(number) != 0
                                      : model::IsValidUnit(number) != 0 && model::IsUnitInvalid(number) == 0;
}

UnitWords ReadRecordWords(int listKind, int number) {
  return listKind == kRecordsOfBlocks ? ReadBlockWords(number) : ReadUnitWords(number);
}

// Null for a unit marked invalid, whose words ReadRecordWords still returns.
const std::uint8_t* RecordListAt(int listKind, int number) {
  if (!RecordCountsOf(listKind, number)) return nullptr;
  return listKind == kRecordsOfBlocks ? model::BlockRecordAt(number) : model::UnitEntryListAt(number);
}

int AppendRecordOf(int listKind, const std::vector<EntryWords>& entries) {
  if (entries.empty()) return 0;
  const bool block = listKind == kRecordsOfBlocks;
  // The subject's flag bits are masked off first, since the session count is asked for the bare
  // subject number.
  const int header = block ? model::CountFormatSessions(entries.front().subject & model::kSubjectBits) : model::kNotPlaced;
  const std::vector<int> words = ListWordsOf({header, entries});
  // AppendBlockRecord only tells whether it worked, so the new block's number is the count
  // afterwards; the result of AppendUnit is used as the number directly.
  const int added = block ? (model::AppendBlockRecord(words) != 0 ? model::BlockCount() : 0) : model::AppendUnit(words);
  if (added != 0) model::MarkDataModified();
  return added;
}

// Only the number's bits are compared and replaced, so the flags above them survive: subject word
// 0x3005 with 5 replaced by 9 becomes 0x3009. The new number must fit its field, or it would alter
// the flags.
bool ReplaceEntryElement(EntryWords& e, int kind, int from, int to) {
  bool had = false;
  switch (kind) {
    case model::kSubjects:
      had = (e.subject & 0xFFF) == from;
      if (had) e.subject = (e.subject & ~0xFFF) | to;
      break;
    case model::kRooms:
      had = (e.room & 0xFF) == from;
      if (had) e.room = (e.room & ~0xFF) | to;
      break;
    case model::kTeachers:
      had = (e.teacher & 0x1FF) == from;
      if (had) e.teacher = (e.teacher & ~0x1FF) | to;
      break;
    // Other kinds are handled as groups, compared as whole words. A group already listed is not
    // merged: {2, 5} with 5 replaced by 2 becomes {2, 2}.
    default:
      for (int& g : e.groups) {
        if (g != from) continue;
        g = to;
        had = true;
      }
      break;
  }
  return had;
}

}  // namespace units
