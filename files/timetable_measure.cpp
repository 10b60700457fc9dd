#include "files/timetable_measure.h"

#include "files/timetable_layout.h"
#include "model/bytes.h"
#include "model/element_kind.h"

namespace files {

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
  if (ahead > Remaining() || !Has(ahead + 2)) return false;
  value = model::ReadU16(bytes_.data() + pos_ + ahead);
  return true;
}

namespace {

void Widen(int& maximum, int value) {
  if (value > maximum) maximum = value;
}

// One entry list record after its head word: entries up to the end word.
bool WalkEntries(ByteCursor& cur, ElementNumberMaxima& maxima) {
  for (;;) {
    std::uint16_t room = 0;
    if (!cur.Word(room)) return false;
    if (room == kEndWord) return cur.Skip(2);
    std::uint16_t subject = 0;
    std::uint16_t teacher = 0;
    if (!cur.Word(subject, 2) || !cur.Word(teacher, 4)) return false;
    Widen(maxima.room, room & 0xFF);
    Widen(maxima.subject, subject & 0x0FFF);
    Widen(maxima.teacher, teacher & 0x01FF);
    cur.Skip(6);
    for (;;) {
      std::uint16_t group = 0;
      if (!cur.Word(group)) return false;
      cur.Skip(2);
      if (group == kEndWord) break;
      Widen(maxima.group, group);
    }
  }
}

void MarkSection(SectionMeasure& m, int slot, std::size_t start, std::size_t end) {
  m.starts[slot] = start;
  m.lengths[slot] = end - start;
}

int MeasureModelSections(ConstBytes image, std::size_t start, SectionMeasure& m, bool full) {
  int fault = 0;
  std::size_t length = 0;
  std::size_t pos = MeasureEntryListSection(image, start, length, m.blockCount, m.maxima, fault);
  if (pos == 0) return fault;
  MarkSection(m, kSlotBlocks, start, pos);

  const std::size_t lists = TeacherClassListsLength(image.subspan(pos), m.maxima);
  if (lists == 0) return kMsgDataError;
  MarkSection(m, kSlotTeacherClassLists, pos, pos + lists);

  const std::size_t unitsStart = pos + lists;
  pos = MeasureEntryListSection(image, unitsStart, length, m.unitCount, m.maxima, fault);
  if (pos == 0) return fault;
  MarkSection(m, kSlotUnits, unitsStart, pos);

  const auto relations = CountedRecordsLength(image.subspan(pos), m.unitCount, 2);
  if (!relations) return kMsgDataError;
  MarkSection(m, kSlotUnitRelations, pos, pos + *relations);
  pos += *relations;
  m.end = pos;
  if (!full) return 0;

  const auto seconds = CountedRecordsLength(image.subspan(pos), m.blockCount, 1);
  if (!seconds) return kMsgDataError;
  MarkSection(m, kSlotBlockSecondRecords, pos, pos + *seconds);
  pos += *seconds;

  const std::size_t pairs = PairListLength(image.subspan(pos));
  if (pairs == 0) return kMsgDataError;
  MarkSection(m, kSlotDistributionPairs, pos, pos + pairs);
  pos += pairs;
  const std::size_t notes = NoteSectionLength(image.subspan(pos), kDistributionNoteEnd);
  if (notes == 0) return kMsgDataError;
  MarkSection(m, kSlotDistributionNotes, pos, pos + notes);
  m.end = pos + notes;
  return 0;
}

std::int64_t StoredCount(ConstBytes image, int index) {
  return model::ReadI32(image.data() + kModelHeaderOffset + kMhElementCounts + 4 * index);
}

// Code records, marker and element records of one kind.
int MeasureKind(ConstBytes image, ByteCursor& cur, int kind, SectionMeasure& m) {
  int codes = 0;
  for (;;) {
    std::uint8_t b = 0;
    if (!cur.Byte(b)) return kMsgDataError;
    if (b == kind) break;
    if (++codes > kMaxCodeRecords) return kMsgDataError;
    if (!cur.Skip(kCodeRecordSize)) return kMsgDataError;
  }
  m.codeCounts[kind] = codes;
  const std::int64_t count = StoredCount(image, kind);
  if (count < 0) return kMsgDataError;
  if (count > model::kElementMaxima[kind]) {
    return kind == model::kGroups || kind == model::kTeachers ? kMsgTooManyElements : kMsgDataError;
  }
  std::int64_t records = count;
  if (kind == model::kGroups) {
    const std::int64_t extra = StoredCount(image, kCountExtraGroups);
    if (extra < 0 || extra > count) return kMsgDataError;
    records += extra;
  }
  cur.Skip(1);
  const std::size_t start = cur.Pos();
  if (!cur.Skip(static_cast<std::uint64_t>(records) * model::RecordSize(kind))) return kMsgDataError;
  MarkSection(m, kind, start, cur.Pos());
  return 0;
}

}  // namespace

std::size_t MeasureEntryListSection(ConstBytes image, std::size_t start, std::size_t& length,
                                    std::int64_t& count, ElementNumberMaxima& maxima, int& fault) {
  fault = kMsgDataError;
  ByteCursor cur(image, start);
  std::int64_t records = 0;
  for (;;) {
    std::uint16_t head = 0;
    if (!cur.Word(head)) return 0;
    cur.Skip(2);
    if (head == kEndWord) break;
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

int MeasureTimetableSections(ConstBytes image, SectionMeasure& m) {
  ByteCursor cur(image, 0);
  if (!cur.Has(kCourseRecordsOffset)) return kMsgDataError;
  const std::int64_t courses = model::ReadI32(image.data() + kModelHeaderOffset + kMhCourseCount);
  if (courses < 0) return kMsgDataError;
  if (!cur.Skip(kCourseRecordsOffset + static_cast<std::uint64_t>(courses) * kCourseRecordSize)) {
    return kMsgDataError;
  }
  const std::size_t namesStart = cur.Pos();
  for (int i = 0; i < kNameListStrings; ++i) {
    std::uint8_t n = 0;
    if (!cur.Byte(n) || !cur.Skip(1ull + n)) return kMsgDataError;
  }
  MarkSection(m, kSlotNameList, namesStart, cur.Pos());
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    if (const int fault = MeasureKind(image, cur, kind, m); fault != 0) return fault;
  }
  std::uint8_t marker = 0;
  if (!cur.Byte(marker) || marker != kEntriesMarker) return kMsgDataError;
  return MeasureBlockAndUnitSections(image, cur.Pos() + 1, m);
}

std::size_t NoteSectionLength(ConstBytes bytes, std::uint8_t endByte) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::uint8_t length = bytes[pos];
    if (length <= endByte) return pos + 1;
    pos += length;
  }
  return 0;
}

std::size_t TeacherClassListsLength(ConstBytes bytes, ElementNumberMaxima& maxima) {
  ByteCursor cur(bytes, 0);
  for (int list = 0; list < kTeacherClassLists; ++list) {
    for (;;) {
      std::uint16_t subject = 0;
      if (!cur.Word(subject)) return 0;
      if (subject == kEndWord) {
        cur.Skip(2);
        break;
      }
      std::uint16_t block = 0;
      if (!cur.Word(block, 2)) return 0;
      Widen(maxima.subject, subject);
      Widen(maxima.classListBlock, block & 0x7FFF);
      cur.Skip(4);
    }
  }
  return cur.Pos();
}

std::optional<std::size_t> CountedRecordsLength(ConstBytes bytes, std::int64_t count, int extraWords) {
  ByteCursor cur(bytes, 0);
  for (std::int64_t i = 0; i < count; ++i) {
    std::uint16_t head = 0;
    if (!cur.Word(head)) return std::nullopt;
    if (!cur.Skip(2ull * ((head & 0xFF) + static_cast<std::uint64_t>(extraWords)))) return std::nullopt;
  }
  return cur.Pos();
}

std::size_t PairListLength(ConstBytes bytes) {
  ByteCursor cur(bytes, 0);
  for (;;) {
    std::uint16_t word = 0;
    if (!cur.Word(word)) return 0;
    if (word == kEndWord) return cur.Pos() + 2;
    if (!cur.Skip(4)) return 0;
  }
}

}  // namespace files
