// The last steps of the chain: versions 16, 17 and 18, whose fixed part
// already has the current offsets, up to the current layout.
#include "files/timetable_layout.h"
#include "files/upgrade/upgrade_steps.h"
#include "services/byte_fields.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"

namespace files::upgrade {
namespace {

// All three version steps reach the parameters and the header through these offsets, so they hold
// only while those layouts match the current one up to the header.
constexpr std::size_t kParameters = kParameterBlockOffset;
constexpr std::size_t kHeader = kModelHeaderOffset;
constexpr int kAddedNameStrings = 63;  // 356 counted strings become 419

// Opens a gap at 2: 1 stays, 2 becomes 3, 3 becomes 4. The signed read leaves negative values
// alone.
void IncreaseAboveOne(std::uint8_t* pb, int offset) {
  const int value = SignedWord(pb, offset);
  if (value > 1) SetWord(pb, offset, value + 1);
}

// A teacher's old 16-bit field of 3-bit day halves spread over 32 bits.
std::uint32_t SpreadTeacherHalves(std::uint32_t h, bool afternoons) {
  if (afternoons) {
    // Bits 0 to 9 stay, and the three-bit groups above are copied upwards without overlap, leaving
    // bit 31 clear. For example 0x2000 lands in bits 16, 19, 25 and 28, giving 0x12090000.
    return (h & 0x3FF) | ((h & 0x380) << 3) | ((h & 0x1C00) << 3) | ((h & 0x1C00) << 12) | ((h & 0xE000) << 3) |
           ((h & 0xE000) << 6) | ((h & 0xE000) << 12) | ((h & 0xE000) << 15);
  }
  // Without afternoons, the groups at bits 10, 22, 25 and 28 are set in full instead of copied, so
  // an old value of 0 gives 0x7FC01C00.
  return (h & 0x3FF) | 0x1C00 | ((h & 0x1C00) << 3) | 0x01C00000 | ((h & 0xE000) << 3) | ((h & 0xE000) << 6) |
         0x0E000000 | 0x70000000;
}

// The sort keys of each kind: bit 7 of a key becomes the kind's flag bit in
// byte 664 + k; 0x7F becomes 0xFF and, for teachers, 0x48 becomes 0x82.
void MoveSortKeyFlags(std::uint8_t* header) {
  for (int kind = 0; kind < 4; ++kind) {
    std::uint8_t& flags = header[model::kSortDescendingOffset + kind];
    flags = 0;
    for (int i = 0; i < 8; ++i) {
      std::uint8_t& key = header[model::kSortKeysOffset + 8 * kind + i];
      if (key & 0x80) {
        flags = static_cast<std::uint8_t>(flags | (1 << i));
        key &= 0x7F;
      }
      // This follows the masking so that a teacher key of 0xC8 gets both its flag and 0x82. The
      // new codes have bit 7 set themselves, so a second pass would misread them as flagged.
      if (key == 0x7F) key = 0xFF;
      else if (kind == model::kTeachers && key == 0x48) key = 0x82;
    }
  }
}

void ChangeVersion16Parameters(std::uint8_t* pb) {
  SetWord(pb, 110, Word(pb, 110) | (Word(pb, 110) << 4));
  // Word 114 is folded in here before the next line overwrites it: 1 in word 112 and 2 in word 114
  // give 0x221.
  SetWord(pb, 112, Word(pb, 112) | (Word(pb, 114) << 4) | (Word(pb, 114) << 8));
  SetWord(pb, 114, SignedWord(pb, 4) > SignedWord(pb, 2) ? 0 : Word(pb, 112));
  const int v = Word(pb, 58);
  const int t = (v & 0x10) ? 0x60 : 0;
  // Bit 2 is doubled into bit 3, bit 3 goes to bits 4 and 7, and bit 4 to bits 5, 6, 8 and 9; 0x1C
  // becomes 0x3FC. Higher old bits are dropped.
  SetWord(pb, 58, (v & 7) | ((v & 4) << 1) | ((v & 8) << 1) | ((v & 8) << 4) | t | (t << 3));
  // The four words change places in a cycle, so all are read before the first is written.
  const int w282 = Word(pb, 282), w284 = Word(pb, 284), w286 = Word(pb, 286), w288 = Word(pb, 288);
  SetWord(pb, 282, w284);
  SetWord(pb, 284, w288);
  SetWord(pb, 288, w286);
  SetWord(pb, 286, w282);
  int mask = 0;
  // Bits 6 to 9 come from the words just moved, so the mask has to be built after the exchange.
  // Only the low byte of each word is tested.
  for (int i = 0; i <= 10; ++i) {
    if (pb[270 + 2 * i] != 0) mask |= 1 << i;
  }
  SetWord(pb, 62, mask);
}

// The version 17 image measured by layout, from its first kind on: the
// subject code records, marker and records with their values renumbered,
// then every later byte.
void PutRenumberedSubjects(Bytes& out, const Bytes& image, const OldMeasure& m, const OldLayout& layout) {
  const std::size_t size = static_cast<std::size_t>(layout.recordSizes[model::kSubjects]);
  const std::size_t start = m.recordsStart[model::kSubjects];
  PutRange(out, image, m.kindStart[model::kSubjects], image.size());
  // The copy ends with the image's last byte, so counting back from the end of out finds the first
  // subject record whatever was written before it. Appending to out could invalidate this pointer.
  std::uint8_t* records = out.data() + out.size() - (image.size() - start);
  for (std::int64_t i = 0; i < m.records[model::kSubjects]; ++i) {
    std::uint8_t& value = records[static_cast<std::size_t>(i) * size + 157];
    value = RenumberedSubjectValue(value);
  }
}

}  // namespace

// The high nibble is kept; in the low one 0 stays, 1 to 6 go up by one, and 7 upwards by two with
// a ceiling of 14. So 0x37 becomes 0x39 and 0x3F becomes 0x3E. Applying it twice shifts values
// again.
std::uint8_t RenumberedSubjectValue(std::uint8_t b) {
  int v = b & 0x0F;
  if (v >= 1 && v <= 6) v += 1;
  else if (v >= 7) v = std::min(v + 2, 14);
  return static_cast<std::uint8_t>((b & 0xF0) | v);
}

int UpgradeVersion18(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(18);
  OldMeasure m;
  // A measuring fault returns before this step edits the image or appends to out. Later edits are
  // made in the image itself, each before its range is copied.
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  image[kVersionOffset] = 19;
  PutRange(out, image, 0, kParameters);
  std::uint8_t* pb = image.data() + kParameters;
  if (SignedWord(pb, 64) == 2) SetWord(pb, 64, 3);
  IncreaseAboveOne(pb, 118);
  IncreaseAboveOne(pb, 90);
  // The nonzero state of word 48 survives as a bit of word 58, so it must be tested before the
  // word is cleared.
  if (Word(pb, 48) != 0) SetWord(pb, 58, Word(pb, 58) | 0x0800);
  SetWord(pb, 48, 0);
  PutRange(out, image, kParameters, kHeader);
  PutRange(out, image, kHeader, m.kindStart[0]);
  PutKinds(out, image, m, layout, model::kRecordSizes, [](int kind, int index, std::span<std::uint8_t> r) {
    if (kind == model::kGroups) {
      r[177] = static_cast<std::uint8_t>(index & 0xFF);
      // These bytes are the little-endian float 1.0.
      constexpr std::uint8_t kOne[] = {0x00, 0x00, 0x80, 0x3F};
      std::copy(std::begin(kOne), std::end(kOne), r.begin() + 180);
    } else if (kind == model::kTeachers && (r[167] & 0x80) != 0) {
      r[195] |= 1;
    }
  });
  PutRange(out, image, m.entriesStart - 1, image.size());
  return 0;
}

int UpgradeVersion17(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(17);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  image[kVersionOffset] = 18;
  std::uint8_t* pb = image.data() + kParameters;
  if (SignedWord(pb, 66) == 3) SetWord(pb, 66, 4);
  if (pb[95] == 4) pb[95] = 2;
  std::uint8_t* header = image.data() + kHeader;
  for (int i = 0; i < 64; ++i) header[model::kTypeLettersOffset + i] = static_cast<std::uint8_t>('a' + i % 16);
  services::WriteI32(header + 380, 0x43FFF);
  // Keeps bits 0, 6 and 7 of each mark.
  for (int i = 0; i < 256; ++i) header[model::kCellChoiceMarksOffset + i] &= 0xC1;
  PutRange(out, image, 0, m.kindStart[0]);
  PutKinds(out, image, m, layout, layout.recordSizes, [](int kind, int, std::span<std::uint8_t> r) {
    if (kind == model::kSubjects) r[162] = 0x40;
    if (kind == model::kTeachers) r[211] = 7;
  });
  PutRange(out, image, m.entriesStart - 1, m.sections.end);
  // One zero word per block goes in behind the measured sections, then 0xFFFF and a zero byte;
  // with no blocks only those three bytes are added.
  for (std::int64_t block = 0; block < m.sections.blockCount; ++block) PutZeros(out, 2);
  PutBytes(out, std::array<std::uint8_t, 3>{0xFF, 0xFF, 0x00});
  PutRange(out, image, m.sections.end, image.size());
  return 0;
}

int UpgradeVersion16(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(16);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  image[kVersionOffset] = 17;
  std::uint8_t* pb = image.data() + kParameters;
  ChangeVersion16Parameters(pb);
  MoveSortKeyFlags(image.data() + kHeader);
  const bool afternoons = SignedWord(pb, 4) <= SignedWord(pb, 2);
  PutRange(out, image, 0, m.kindStart[0]);
  // A zero byte is a counted string of length 0, so this adds 63 empty names directly before the
  // first kind.
  PutZeros(out, kAddedNameStrings);
  PutKinds(out, image, m, layout, layout.recordSizes, [afternoons](int kind, int, std::span<std::uint8_t> r) {
    if (kind == model::kSubjects) r[157] = RenumberedSubjectValue(r[157]);
    if (kind == model::kTeachers) {
      // The old field is read before it is cleared, then written in its wider form at 212.
      const std::uint32_t h = static_cast<std::uint32_t>(Word(r.data(), 160));
      SetWord(r.data(), 160, 0);
      services::WriteI32(r.data() + 212, static_cast<std::int32_t>(SpreadTeacherHalves(h, afternoons)));
    }
  });
  PutRange(out, image, m.entriesStart - 1, image.size());
  return 0;
}

// Only the record sizes change, to those UpgradeVersion16 measures; the version byte is left as it
// is.
int WidenEarlyVersion16Teachers(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfIntermediate(IntermediateLayout::EarlyVersion16);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  PutRange(out, image, 0, m.kindStart[0]);
  PutKinds(out, image, m, layout, LayoutOfVersion(16).recordSizes, [](int, int, std::span<std::uint8_t>) {});
  PutRange(out, image, m.entriesStart - 1, image.size());
  return 0;
}

// Makes up two changes that UpgradeVersion16 also makes: the added empty names and the subject
// renumbering.
int RepairEarlyVersion17(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfIntermediate(IntermediateLayout::EarlyVersion17);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  PutRange(out, image, 0, m.kindStart[0]);
  PutZeros(out, kAddedNameStrings);
  PutRenumberedSubjects(out, image, m, layout);
  return 0;
}

// The version byte does not change, so the output carries no sign of this step. It must run once
// only, since a second run would take 1 to 2 and then to 3.
int RenumberVersion17Subjects(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(17);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  PutRange(out, image, 0, m.kindStart[0]);
  PutRenumberedSubjects(out, image, m, layout);
  return 0;
}

}  // namespace files::upgrade
