// Steps of the chain from version 7 to version 12, and the default model
// areas of the oldest layouts.
#include <algorithm>

#include "files/timetable_layout.h"
#include "files/timetable_state.h"
#include "files/upgrade/upgrade_steps.h"
#include "files/upgrade/version_areas.h"
#include "model/lists/unit_entry.h"
#include "model/lists/unit_relations.h"
#include "services/byte_fields.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "services/print_fonts.h"

namespace files::upgrade {
namespace {

// 32 * 16 + 16 * 8 is 640 bytes for a kind, and four kinds make 2560.
constexpr std::size_t kFixedNames7 = 2560;  // per kind 32 fields of 16 bytes, 16 of 8
constexpr std::size_t kPrintOptions = kPrintOptionsOffset;
constexpr std::size_t kParameters8 = 782;   // versions 8 to 10

// The administration codes state of the open timetable with its codes
// switched off.
void PutInactiveAdminCodes(Bytes& out) {
  // The array is a copy, so switching the codes off leaves the open timetable unchanged.
  std::array<std::uint8_t, kAdminCodesSize> codes = TimetableFile().adminCodes;
  SetWord(codes.data(), kAcCodesActive, 0);
  PutBytes(out, codes);
}

// Walks the unit section and the unit relation section together: bits 10
// and 11 of each relation record's first word move to bits 13 and 14 of the
// unit's head word (a head of 0xFFFE becoming 0x00FE first).
void MoveUnitRelationBits(Bytes& image, const OldMeasure& m) {
  std::size_t unit = m.sections.starts[model::kUnitTable];
  std::size_t relation = m.sections.starts[model::kUnitRelationTable];
  for (std::int64_t i = 0; i < m.sections.unitCount; ++i) {
    std::uint8_t* head = image.data() + unit;
    std::uint8_t* r = image.data() + relation;
    const int word = Word(r, 0);
    // The low byte counts the variable words after the fixed ones, so the record's length in bytes
    // is twice their sum. Both cursors must advance by one unit per pass, or bits would land on
    // the wrong head.
    relation += 2 * static_cast<std::size_t>((word & 0xFF) + model::kUnitRelationFixedWords);
    SetWord(r, 0, word & ~0x0C00);
    int headWord = Word(head, 0);
    // 0xFFFE already has bits 13 and 14 set, which would hide the moved bits. Reduced first, a
    // head with relation bits 0x0C00 becomes 0x60FE.
    if (headWord == 0xFFFE) headWord = 0x00FE;
    SetWord(head, 0, headWord | ((word & 0x0C00) << 3));
    unit += 2;
    // The measure walked these entries: each ends with its group list.
    while (Word(image.data() + unit, 0) != model::kEndWord) {
      unit += 2 * model::kEntryFixedWords;
      while (Word(image.data() + unit, 0) != model::kEndWord) unit += 2;
      // Steps over the end word of the group list; the one after the loop closes the unit's
      // entries. There is no bounds check here, so the walk relies on the measure having
      // succeeded.
      unit += 2;
    }
    unit += 2;
  }
}

void NormaliseSelections(std::uint8_t* area) {
  for (int offset : {212, 264, 316}) NormaliseOldSelectionState(area + offset);
}

}  // namespace

int UpgradeVersion11(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(11);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  constexpr std::size_t kParameters = 1342;
  std::uint8_t* p = image.data() + kParameters;
  for (int i = 0; i < 48; ++i) {
    // Only the two low bits of each of the 48 bytes survive. One byte with bit 0 is enough to set
    // word 210, and one with bit 1 sets word 212; neither word is cleared if no byte has the bit.
    p[8474 + i] &= 3;
    if (p[8474 + i] & 1) SetWord(p, 210, 1);
    if (p[8474 + i] & 2) SetWord(p, 212, 1);
  }
  SetWord(p, 236, 512);
  SetWord(p, 238, 1024);
  SetWord(p, 240, 1536);
  std::uint8_t* header = image.data() + layout.areaOffset;
  std::fill_n(header + model::kHandOrderOffset, 4, 0x80);
  std::fill_n(header + model::kSortKeysOffset, 32, 0x7F);
  image[kVersionOffset] = 12;
  PutRange(out, image, 0, kParameters);
  // The zeros go in ahead of the parameters, so these move 120 bytes further on in out while p
  // still uses the old offsets.
  PutZeros(out, 120);
  // The fixed names end where the first kind begins, so their start is found by counting back.
  const std::size_t names = m.kindStart[0] - kFixedNames7;
  PutRange(out, image, kParameters, names);
  for (int kind = 0; kind < 4; ++kind) {
    const std::size_t fields = names + 640 * static_cast<std::size_t>(kind);
    PutRange(out, image, fields, fields + 512);
    // Doubles the 16-byte fields from 32 to 64 with blank ones, placed before the 8-byte fields.
    // Each kind grows from 640 to 1152 bytes.
    PutFill(out, 512, ' ');
    PutRange(out, image, fields + 512, fields + 640);
  }
  PutKinds(out, image, m, layout, LayoutOfVersion(12).recordSizes, [](int kind, int index, std::span<std::uint8_t> r) {
    // Of rooms and teachers, only the first record gets its low six bits set.
    if ((kind == model::kRooms || kind == model::kTeachers) && index == 0) r[144] |= 0x3F;
    if (kind == model::kTeachers) {
      r[179] = 0x70;
      for (int offset = 180; offset < 200; ++offset) {
        r[offset] = model::kDefaultTeacherConditions[offset - model::kTeacherConditionsOffset];
      }
    }
  });
  PutRange(out, image, m.entriesStart - 1, image.size());
  return 0;
}

int UpgradeVersion10(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(10);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  constexpr std::uint8_t kPrintValues[] = {35, 5, 5, 35, 3, 0, 10, 11};
  for (int i = 0; i < 8; ++i) {
    // Byte 5 keeps the file's own value; the 0 in the table just holds its place.
    if (i != 5) image[kPrintOptions + 352 + i] = kPrintValues[i];
  }
  image[kVersionOffset] = 11;
  PutRange(out, image, 0, kParameters8);
  const auto& fonts = services::PrintFontBlock();
  out.insert(out.end(), fonts.begin(), fonts.begin() + kPrintFontFileSize);
  for (int i = 0; i < 32; ++i) PutBytes(out, std::array<std::uint8_t, 2>{10, 0});

  std::uint8_t* p = image.data() + kParameters8;
  // Both words are cleared further down but are still needed for the group and teacher records, so
  // they are saved first.
  const int s = Word(p, 36);
  const int u = Word(p, 48);
  SetWord(p, 36, 0);
  SetWord(p, 6, 0);
  SetWord(p, 124, Word(p, 124) | 4);
  SetWord(p, 126, Word(p, 126) | 4);
  std::array<std::uint8_t, 48> table{};
  // Words 32 and 34 hold a range counted from 1 with both ends included: 3 and 5 mark entries 2, 3
  // and 4. A start beyond the end marks none.
  for (int i = 0; i < 48; ++i) table[i] = SignedWord(p, 32) <= i + 1 && i < SignedWord(p, 34) ? 1 : 0;
  std::array<std::uint8_t, 64> g{};
  // Bytes 68 and 18 move into the inserted block, so they are taken before their words are zeroed.
  g[50] = p[68];
  g[62] = p[18];
  for (int w : {18, 32, 34, 68, 48}) SetWord(p, w, 0);
  PutRange(out, image, kParameters8, kParameters8 + 192);
  PutBytes(out, g);
  PutRange(out, image, kParameters8 + 192, kParameters8 + 8410);
  // With the 64 bytes inserted above, the table lands at 8410 + 64 = 8474 in the parameters, where
  // UpgradeVersion11 reads it. The letters and blanks then bring the block to 9114 bytes.
  PutBytes(out, table);
  std::array<std::uint8_t, 16> letters{};
  letters[0] = 'C';
  letters[8] = 'D';
  PutBytes(out, letters);
  PutFill(out, 576, ' ');

  std::uint8_t* area = image.data() + layout.areaOffset;
  NormaliseSelections(area);
  std::fill_n(area + 72, 4, 6);
  PutZeros(out, 4);
  PutRange(out, image, layout.areaOffset, layout.areaOffset + 1176);
  // The codes sit between the first 1176 bytes of the area and its remainder, the same place
  // CompleteEarlyVersion11 uses.
  PutInactiveAdminCodes(out);
  PutRange(out, image, layout.areaOffset + 1176, m.kindStart[0]);

  for (int kind = 0; kind < 4; ++kind) {
    for (std::int64_t i = 0; i < m.records[kind]; ++i) {
      // Record sizes stay the same in this step, so records are edited inside the image and copied
      // in one piece at the end.
      std::uint8_t* r = image.data() + m.recordsStart[kind] + static_cast<std::size_t>(i) * layout.recordSizes[kind];
      if (kind == model::kSubjects) {
        if (r[145] & 0x04) r[145] |= 0x80;
        if (r[145] & 0x40) r[156] = 3;
        SetWord(r, 166, 0xFFFF);
      } else if (kind == model::kGroups) {
        SetWord(r, 166, 0xFFFF);
        // The old general value in word 36 goes only to groups whose byte 148 is 0 or 1, and not
        // at all when it was 0.
        if (s != 0 && r[148] <= 1) r[164] = static_cast<std::uint8_t>(s & 0xFF);
      } else if (kind == model::kTeachers) {
        r[168] = 48;
        r[169] = r[170] = 252;
        if (r[145] & 1) r[173] = static_cast<std::uint8_t>(u & 0xFF);
      }
    }
  }
  // This has to come before the copy below, which carries the changed units and relations into
  // out.
  MoveUnitRelationBits(image, m);
  PutRange(out, image, m.kindStart[0], image.size());
  return 0;
}

int UpgradeVersion9(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(9);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  std::uint8_t* p = image.data() + kParameters8;
  for (int w : {6, 24, 38, 46, 52, 102, 176}) SetWord(p, w, 0);
  for (int w : {28, 54, 56}) SetWord(p, w, 1);
  SetWord(p, 40, 4);
  SetWord(p, 94, 2);
  // One setting becomes eight equal bytes. Values above 4 count as 0, and the word is cleared only
  // after its low byte has been spread.
  if (SignedWord(p, 82) > 4) SetWord(p, 82, 0);
  std::fill_n(p + 864, 8, p[82]);
  p[872] = p[873] = 0;
  SetWord(p, 82, 0);
  // Each pair is a word and its upper limit; smaller values, negative ones included, pass
  // unchanged.
  for (const auto& [w, limit] : {std::pair{48, 48}, std::pair{104, 35}, std::pair{106, 7}, std::pair{98, 30}}) {
    if (SignedWord(p, w) > limit) SetWord(p, w, limit);
  }
  for (int b : {27, 59, 91, 123}) image[kPrintOptions + b] = 0;
  image[kVersionOffset] = 10;
  PutRange(out, image, 0, layout.areaOffset + 920);
  // 920 + 256 gives the 1176 bytes that UpgradeVersion10 copies ahead of the administration codes.
  PutZeros(out, 256);
  PutRange(out, image, layout.areaOffset + 920, m.kindStart[0]);
  PutKinds(out, image, m, layout, LayoutOfVersion(10).recordSizes, [](int kind, int, std::span<std::uint8_t> r) {
    if (kind == model::kTeachers) r[166] = 48;
  });
  PutRange(out, image, m.entriesStart - 1, image.size());
  return 0;
}

int UpgradeVersion8(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(8);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  std::uint8_t* options = image.data() + kPrintOptions;
  // Bit 7 of the first byte becomes a value of 1 in a byte of its own. If the bit is clear,
  // neither byte is touched.
  for (const auto& [flag, value] : {std::pair{71, 88}, std::pair{103, 120}}) {
    if (options[flag] & 0x80) {
      options[flag] &= 0x7F;
      options[value] = 1;
    }
  }
  std::uint8_t* p = image.data() + kParameters8;
  for (int w : {76, 78, 80, 82}) {
    // Makes room for a new 2: 1 stays, 2 becomes 3.
    if (SignedWord(p, w) >= 2) SetWord(p, w, SignedWord(p, w) + 1);
  }
  SetWord(p, 124, 3);
  SetWord(p, 126, 3);
  for (std::int64_t i = 0; i < m.records[model::kTeachers]; ++i) {
    // The literal 168 is the record stride and must match the teacher record size in the version 8
    // layout.
    std::uint8_t& b = image[m.recordsStart[model::kTeachers] + static_cast<std::size_t>(i) * 168 + 165];
    if (b == 0) b = 252;
  }
  image[kVersionOffset] = 9;
  PutRange(out, image, 0, layout.areaOffset);
  // Adds 1344 bytes, extending the parameters from 7066 to the 8410 that UpgradeVersion10 expects.
  PutZeros(out, 8410 - 7066);
  PutRange(out, image, layout.areaOffset, image.size());
  return 0;
}

int UpgradeVersion7(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(7);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  // The two bytes written here replace the first 302 bytes of the old file, so this step appends
  // the new version instead of patching it into the image.
  out.push_back(8);
  out.push_back(kTimetableKind);
  PutRange(out, image, 302, 302 + kScreenFontSize + kPrintOptionsSize);
  PutBytes(out, TimetableFile().header.periodFills);
  PutRange(out, image, 746, layout.areaOffset);
  // The area starts from defaults because the old one lacks bytes 580 to 627. Old bytes from 580
  // on move up by 48, and the gap keeps its default values.
  std::array<std::uint8_t, kVersion8AreaSize> area = DefaultVersion8ModelArea();
  const std::uint8_t* old = image.data() + layout.areaOffset;
  std::copy_n(old, 580, area.begin());
  constexpr std::uint8_t kTrial[16] = {0xF9, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
  // Must follow the first copy, as it overwrites 16 of the old bytes just placed.
  std::copy(std::begin(kTrial), std::end(kTrial), area.begin() + 368);
  std::copy_n(old + 580, kVersion7AreaSize - 580, area.begin() + 628);
  PutBytes(out, area);

  const int groups = AreaCount(image, m, model::kCountGroups);
  for (int kind = 0; kind < 4; ++kind) {
    for (std::int64_t i = 0; i < m.records[kind]; ++i) {
      std::uint8_t* r = image.data() + m.recordsStart[kind] + static_cast<std::size_t>(i) * layout.recordSizes[kind];
      // Group records past the stored count are left alone, even though the loop visits them.
      if (kind == model::kGroups && i < groups && r[151] == 0) r[151] = 252;
      if (kind == model::kRooms && i == 0) r[145] &= 0xFE;
      if (kind != model::kTeachers) continue;
      if (i == 0) {
        r[147] |= 0xE0;
        // Keeps the top two bits and sets the low six to 0x30; the next line keeps the top three
        // and sets the low five.
        r[157] = static_cast<std::uint8_t>((r[157] & 0xC0) | 0x30);
        r[149] = static_cast<std::uint8_t>((r[149] & 0xE0) | 0x1F);
      }
      r[159] = 252;
      r[160] = 255;
      r[161] = 127;
    }
  }
  PutRange(out, image, layout.areaOffset + kVersion7AreaSize, image.size());
  return 0;
}

// Inserts what UpgradeVersion10 writes in the same places: 576 blanks, four zero bytes and the
// inactive codes. The version byte remains 11.
int CompleteEarlyVersion11(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfIntermediate(IntermediateLayout::EarlyVersion11);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  constexpr std::size_t kMissingParameters = 9114 - 8538;
  constexpr std::size_t kArea = 1176;
  PutRange(out, image, 0, layout.areaOffset);
  PutFill(out, kMissingParameters, ' ');
  PutZeros(out, 4);  // no courses
  PutRange(out, image, layout.areaOffset, layout.areaOffset + kArea);
  PutInactiveAdminCodes(out);
  PutRange(out, image, layout.areaOffset + kArea, image.size());
  return 0;
}

int WidenVersion11PeriodTable(Bytes& image, Bytes& out) {
  // The table starts 8538 bytes into the parameters at 1342.
  constexpr std::size_t kTable = 9880;
  constexpr std::size_t kEntries = 48;
  constexpr std::size_t kNarrowEntry = 6;
  const std::size_t after = kTable + kEntries * kNarrowEntry;
  // This step does not measure the layout, so it checks for itself that the table fits in the
  // image and that version and kind are right, before anything is written.
  if (image.size() < after || image[kVersionOffset] != 11 || image[kKindOffset] != kTimetableKind) {
    return kMsgDataError;
  }
  PutRange(out, image, 0, kTable);
  for (std::size_t entry = 0; entry < kEntries; ++entry) {
    const std::size_t from = kTable + entry * kNarrowEntry;
    PutRange(out, image, from, from + kNarrowEntry);
    // Each entry grows from 6 to 12 bytes, its old bytes first and blanks behind, so the table
    // grows from 288 to 576 bytes.
    PutFill(out, kNarrowEntry, ' ');
  }
  PutRange(out, image, after, image.size());
  return 0;
}

}  // namespace files::upgrade
