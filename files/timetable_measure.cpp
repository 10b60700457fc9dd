/*
 * Finds where each variable section of a file image starts and ends, without copying its data.
 * MeasureDataFileSections chooses the walk by kind, and a SectionMeasure carries the results from
 * step to step. For a timetable, the framing walk leaves the offset after marker 4 in `end`, and
 * the block and unit walk starts there. The order of the sections matters: the numbers of blocks
 * and units found in the lists decide how many second records and relations are walked later.
 * After a fault the measure may hold the sections found before it.
 */
#include "files/timetable_measure.h"

#include <cassert>

#include "files/timetable_layout.h"
#include "services/byte_fields.h"
#include "model/records/element_kind.h"
#include "model/records/name_list.h"
#include "model/lists/unit_entry.h"
#include "model/lists/unit_relations.h"

namespace files {

// A refused skip leaves the position where it was. The cast loses nothing, since the check has
// already bounded n by the bytes remaining.
bool ByteCursor::Skip(std::uint64_t n) {
  if (!Has(n)) return false;
  pos_ += static_cast<std::size_t>(n);
  return true;
}

bool ByteCursor::Byte(std::uint8_t& value) const {
  if (!Has(1)) return false;
  value = bytes_[pos_];
  return true;
}

bool ByteCursor::Word(std::uint16_t& value) const { return Word(value, 0); }

bool ByteCursor::Word(std::uint16_t& value, std::uint64_t ahead) const {
  // Testing `ahead` by itself first keeps `ahead + 2` from wrapping round to a small number that
  // would pass the check.
  if (ahead > Remaining() || !Has(ahead + 2)) return false;
  value = services::ReadU16(bytes_.data() + pos_ + ahead);
  return true;
}

namespace {

// The maxima start at -1, so element number 0 is recorded as well.
void Widen(int& maximum, int value) {
  if (value > maximum) maximum = value;
}

// One entry list record after its head word: entries up to the end word.
bool WalkEntries(ByteCursor& cur, ElementNumberMaxima& maxima) {
  for (;;) {
    std::uint16_t room = 0;
    if (!cur.Word(room)) return false;
    // An end word where the next entry would begin closes the record. It is tested before the
    // fixed part is required, because the last record may have fewer bytes than that after it.
    if (room == model::kEndWord) return cur.Skip(2);
    constexpr int kFixedBytes = model::kWordBytes * model::kEntryFixedWords;
    if (!cur.Has(kFixedBytes)) return false;
    const model::ConstWords entry = cur.Here(kFixedBytes);
    Widen(maxima.room, model::EntryRoom(entry));
    Widen(maxima.subject, model::EntrySubject(entry));
    Widen(maxima.teacher, model::EntryTeacher(entry));
    cur.Skip(kFixedBytes);
    // The groups of an entry have an end word of their own. Groups 3 and 7 are stored as 3, 7, end
    // word; a second end word straight after that closes the whole record.
    for (;;) {
      std::uint16_t group = 0;
      if (!cur.Word(group)) return false;
      cur.Skip(2);
      if (group == model::kEndWord) break;
      Widen(maxima.group, group);
    }
  }
}

// `end` is exclusive, and an empty section has start equal to end. The order is asserted because
// the unsigned difference would wrap.
void MarkSection(SectionMeasure& m, int slot, std::size_t start, std::size_t end) {
  assert(start <= end);
  m.starts[slot] = start;
  m.lengths[slot] = end - start;
}

int MeasureModelSections(ConstBytes image, std::size_t start, SectionMeasure& m, bool full) {
  int fault = 0;
  std::size_t length = 0;
  std::size_t pos = MeasureEntryListSection(image, start, length, m.blockCount, m.maxima, fault);
  if (pos == 0) return fault;
  MarkSection(m, model::kBlockTable, start, pos);

  const std::size_t lists = TeacherClassListsLength(image.subspan(pos), m.maxima);
  // Zero can only mean a fault here: even 510 empty lists take 1,020 bytes for their end words.
  if (lists == 0) return kMsgDataError;
  MarkSection(m, model::kTeacherClassListTable, pos, pos + lists);

  const std::size_t unitsStart = pos + lists;
  pos = MeasureEntryListSection(image, unitsStart, length, m.unitCount, m.maxima, fault);
  if (pos == 0) return fault;
  MarkSection(m, model::kUnitTable, unitsStart, pos);

  // With no units the length is rightly 0, so a fault is told apart by the empty optional and not
  // by zero.
  const auto relations = CountedRecordsLength(image.subspan(pos), m.unitCount, model::kUnitRelationFixedWords);
  if (!relations) return kMsgDataError;
  MarkSection(m, model::kUnitRelationTable, pos, pos + *relations);
  pos += *relations;
  // The short walk stops here; the full walk moves `end` on after the distribution notes.
  m.end = pos;
  if (!full) return 0;

  const auto seconds = CountedRecordsLength(image.subspan(pos), m.blockCount, model::kSecondRecordFixedWords);
  if (!seconds) return kMsgDataError;
  MarkSection(m, model::kBlockSecondTable, pos, pos + *seconds);
  pos += *seconds;

  const std::size_t pairs = PairListLength(image.subspan(pos));
  if (pairs == 0) return kMsgDataError;
  MarkSection(m, model::kDistributionPairTable, pos, pos + pairs);
  pos += pairs;
  const std::size_t notes = NoteSectionLength(image.subspan(pos), kDistributionNoteEnd);
  if (notes == 0) return kMsgDataError;
  MarkSection(m, model::kDistributionNoteTable, pos, pos + notes);
  m.end = pos + notes;
  return 0;
}

// Reads without a bounds check, so the caller must have made sure that the whole ModelHeader lies
// in the image. It starts at offset 2 in element and data files and at 12734 in a timetable.
std::int64_t StoredImageCount(ConstBytes image, std::size_t header, int index) {
  return services::ReadI32(image.data() + header + model::kElementCountsOffset + 4 * index);
}

// The stored count of a kind, checked: not negative, within ElementMaxima
// (159 for groups and teachers, 164 for the others), the extra group
// records not beyond the groups. `withExtra` adds those records to groups.
int CheckedCount(ConstBytes image, std::size_t header, int kind, bool withExtra, std::int64_t& records) {
  // `records` is written only once the kind's own count has passed. With 20 groups, 20 extra
  // records are accepted and 21 refused.
  const std::int64_t count = StoredImageCount(image, header, kind);
  if (count < 0) return kMsgDataError;
  if (count > model::kElementMaxima[kind]) {
    return kind == model::kGroups || kind == model::kTeachers ? kMsgTooManyElements : kMsgDataError;
  }
  records = count;
  if (kind == model::kGroups) {
    const std::int64_t extra = StoredImageCount(image, header, model::kCountExtraGroups);
    if (extra < 0 || extra > count) return kMsgDataError;
    if (withExtra) records += extra;
  }
  return 0;
}

// The marker byte of the kind under the cursor, then the kind's records.
int MeasureMarkedRecords(ConstBytes image, std::size_t header, ByteCursor& cur, int kind, SectionMeasure& m) {
  std::uint8_t marker = 0;
  // The marker's value is the kind number itself, so sections in the wrong order are caught here.
  // The marker is stepped over before the start is taken and is not part of the section.
  if (!cur.Byte(marker) || marker != kind) return kMsgDataError;
  std::int64_t records = 0;
  if (const int fault = CheckedCount(image, header, kind, true, records); fault != 0) return fault;
  cur.Skip(1);
  const std::size_t start = cur.Pos();
  if (!cur.Skip(static_cast<std::uint64_t>(records) * model::RecordSize(kind))) return kMsgDataError;
  MarkSection(m, kind, start, cur.Pos());
  return 0;
}

// Code records up to the kind's marker, then the marker and the records.
int MeasureKind(ConstBytes image, ByteCursor& cur, int kind, SectionMeasure& m) {
  int codes = 0;
  for (;;) {
    std::uint8_t b = 0;
    if (!cur.Byte(b)) return kMsgDataError;
    // A byte equal to the kind ends the code records wherever a record could begin. It is only
    // looked at, because MeasureMarkedRecords checks and skips it.
    if (b == kind) break;
    if (++codes > kMaxCodeRecords) return kMsgDataError;
    if (!cur.Skip(kCodeRecordSize)) return kMsgDataError;
  }
  m.codeCounts[kind] = codes;
  return MeasureMarkedRecords(image, kModelHeaderOffset, cur, kind, m);
}

// `count` counted strings from the cursor, marked as the NameList.
bool MeasureCountedStrings(ByteCursor& cur, int count, SectionMeasure& m) {
  const std::size_t start = cur.Pos();
  for (int i = 0; i < count; ++i) {
    std::uint8_t n = 0;
    // The length byte is counted too: an empty string takes 1 byte, the longest 256.
    if (!cur.Byte(n) || !cur.Skip(1ull + n)) return false;
  }
  m.nameListStart = start;
  m.nameListLength = cur.Pos() - start;
  return true;
}

// Element file of kind k: the ModelHeader, the kind's 84 labels, marker k
// and the kind's records.
int MeasureElementFile(ConstBytes image, int kind, SectionMeasure& m) {
  ByteCursor cur(image, kHeaderBlocksOffset);
  if (!cur.Skip(kModelHeaderSize) || !MeasureCountedStrings(cur, model::kLabelsPerKind, m)) return kMsgDataError;
  if (const int fault = MeasureMarkedRecords(image, kHeaderBlocksOffset, cur, kind, m); fault != 0) return fault;
  m.end = cur.Pos();
  return 0;
}

// Data file: the ModelHeader, 50-byte short records of the four kinds,
// marker 4, the list sections and the generating block map.
int MeasureDataFile(ConstBytes image, SectionMeasure& m) {
  ByteCursor cur(image, kHeaderBlocksOffset);
  if (!cur.Skip(kModelHeaderSize)) return kMsgDataError;
  // The short records are only stepped over and get no section in the measure. Extra group records
  // are left out of the sum: counts of 10, 20, 5 and 15 make 50 records, or 2,500 bytes.
  std::uint64_t shortRecords = 0;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    std::int64_t records = 0;
    if (const int fault = CheckedCount(image, kHeaderBlocksOffset, kind, false, records); fault != 0) return fault;
    shortRecords += static_cast<std::uint64_t>(records);
  }
  std::uint8_t marker = 0;
  if (!cur.Skip(shortRecords * kShortRecordSize) || !cur.Byte(marker) || marker != kEntriesMarker) {
    return kMsgDataError;
  }
  if (const int fault = MeasureBlockAndUnitSections(image, cur.Pos() + 1, m); fault != 0) return fault;
  ByteCursor map(image, m.end);
  // The map's size follows the units found in the list, not a stored count: 3 units need 4 words,
  // 8 bytes.
  if (!map.Skip(2ull * (static_cast<std::uint64_t>(m.unitCount) + 1))) return kMsgDataError;
  m.end = map.Pos();
  return 0;
}

}  // namespace

std::size_t MeasureEntryListSection(ConstBytes image, std::size_t start, std::size_t& length,
                                    std::int64_t& count, ElementNumberMaxima& maxima, int& fault) {
  // The fault is set in advance so that each early return reports it, and cleared once the closing
  // end word is found. `length` and `count` are written only on success, but `maxima` may already
  // have been widened by a walk that fails.
  fault = kMsgDataError;
  ByteCursor cur(image, start);
  std::int64_t records = 0;
  for (;;) {
    std::uint16_t head = 0;
    if (!cur.Word(head)) return 0;
    cur.Skip(2);
    // An end word in place of a head word closes the section. An empty section is this word alone,
    // so a successful walk returns at least start + 2 and 0 stays free for faults.
    if (head == model::kEndWord) break;
    if (++records > kMaxEntryRecords) return 0;
    if (!WalkEntries(cur, maxima)) return 0;
  }
  fault = 0;
  length = cur.Pos() - start;
  count = records;
  return cur.Pos();
}

int MeasureBlockAndUnitSections(ConstBytes image, std::size_t start, SectionMeasure& measure) {
  return MeasureModelSections(image, start, measure, true);
}

int MeasureBlockAndUnitSectionsShort(ConstBytes image, std::size_t start, SectionMeasure& measure) {
  return MeasureModelSections(image, start, measure, false);
}

int MeasureTimetableFraming(ConstBytes image, SectionMeasure& m) {
  ByteCursor cur(image, 0);
  // The whole fixed part must be present, since the course count below is read straight from the
  // image.
  if (!cur.Has(kCourseRecordsOffset)) return kMsgDataError;
  const std::int64_t courses = services::ReadI32(image.data() + kModelHeaderOffset + model::kCourseCountOffset);
  if (courses < 0) return kMsgDataError;
  // The course count has no upper limit of its own here; the skip refuses it when the records
  // would pass the end of the image.
  if (!cur.Skip(kCourseRecordsOffset + static_cast<std::uint64_t>(courses) * kCourseRecordSize) ||
      !MeasureCountedStrings(cur, model::kNameListStrings, m)) {
    return kMsgDataError;
  }
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    if (const int fault = MeasureKind(image, cur, kind, m); fault != 0) return fault;
  }
  std::uint8_t marker = 0;
  if (!cur.Byte(marker) || marker != kEntriesMarker) return kMsgDataError;
  m.end = cur.Pos() + 1;
  return 0;
}

int MeasureTimetableSections(ConstBytes image, SectionMeasure& m) {
  const int fault = MeasureTimetableFraming(image, m);
  return fault != 0 ? fault : MeasureBlockAndUnitSections(image, m.end, m);
}

int MeasureDataFileSections(ConstBytes image, int kind, SectionMeasure& m) {
  if (kind < 0 || kind > kTimetableKind || kind == kEnvironmentKind) return 0;
  if (kind == kTimetableKind) return MeasureTimetableSections(image, m);
  // This check covers the direct reads of the stored counts in both walks below.
  if (!ByteCursor(image, 0).Has(kHeaderBlocksOffset + kModelHeaderSize)) return kMsgDataError;
  return kind == kDataFileKind ? MeasureDataFile(image, m) : MeasureElementFile(image, kind, m);
}

std::size_t NoteSectionLength(ConstBytes bytes, std::uint8_t endByte) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::uint8_t length = bytes[pos];
    // A record's length byte counts itself, and values up to `endByte` end the section. With an
    // end byte of 2, the bytes 5, four of text, 0 give 6. Every step is at least 1, so the loop
    // ends; a length running past the bytes leaves it and gives 0.
    if (length <= endByte) return pos + 1;
    pos += length;
  }
  return 0;
}

std::size_t WalkTeacherClassLists(ConstBytes bytes,
                                  const std::function<void(int teacher, int subject, int block)>& pair) {
  ByteCursor cur(bytes, 0);
  for (int list = 0; list < model::kTeacherClassListCount; ++list) {
    for (;;) {
      std::uint16_t subject = 0;
      if (!cur.Word(subject)) return 0;
      if (subject == model::kEndWord) {
        cur.Skip(2);
        break;
      }
      std::uint16_t block = 0;
      if (!cur.Word(block, 2)) return 0;
      // Pairs are handed over as they are met, so a walk that ends in 0 may already have called
      // `pair` for earlier ones.
      pair(list, subject, block);
      cur.Skip(4);
    }
  }
  return cur.Pos();
}

std::size_t TeacherClassListsLength(ConstBytes bytes, ElementNumberMaxima& maxima) {
  return WalkTeacherClassLists(bytes, [&maxima](int, int subject, int block) {
    Widen(maxima.subject, subject);
    // The top bit is masked off before comparing: a stored 0x8005 counts as block 5.
    Widen(maxima.classListBlock, block & 0x7FFF);
  });
}

std::optional<std::size_t> CountedRecordsLength(ConstBytes bytes, std::int64_t count, int extraWords) {
  ByteCursor cur(bytes, 0);
  for (std::int64_t i = 0; i < count; ++i) {
    std::uint16_t head = 0;
    if (!cur.Word(head)) return std::nullopt;
    // The head word is still under the cursor, so `extraWords` has to include it. The high byte of
    // the head is ignored: 0x0103 with 2 extra words is 5 words, 10 bytes.
    if (!cur.Skip(2ull * ((head & 0xFF) + static_cast<std::uint64_t>(extraWords)))) return std::nullopt;
  }
  return cur.Pos();
}

std::size_t PairListLength(ConstBytes bytes) {
  ByteCursor cur(bytes, 0);
  for (;;) {
    std::uint16_t word = 0;
    if (!cur.Word(word)) return 0;
    // The end word is recognized only as the first word of a pair; 0xFFFF as a second word is
    // skipped as data. An empty list measures 2 bytes, one pair 6.
    if (word == model::kEndWord) return cur.Pos() + 2;
    if (!cur.Skip(4)) return 0;
  }
}

}  // namespace files
