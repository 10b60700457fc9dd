// Steps of the chain from version 12 to version 16: the fixed part grows to
// its current sizes, the names become counted strings and the substitution
// words become (subject, level) pairs.
#include <algorithm>
#include <string>

#include "files/file_primitives.h"
#include "files/timetable_layout.h"
#include "files/timetable_state.h"
#include "files/upgrade/upgrade_steps.h"
#include "services/bit_array.h"
#include "services/byte_fields.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "platform/text1252.h"
#include "files/timetable_image.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace files::upgrade {
namespace {

constexpr std::size_t kNamesPerKind12 = 1152;  // 64 fields of 16 bytes, 16 of 8
constexpr std::size_t kFixedNames12 = 4 * kNamesPerKind12;
constexpr int kStrFictitious = 4237;
constexpr std::size_t kOldSettingsTexts = 20979;  // 20 fields of 50 bytes
constexpr int kOldSettingsTextCount = 20;
constexpr int kOldSettingsTextSize = 50;
constexpr int kSubjectNone = 0x3FC;
constexpr int kSubjectNonePair = 0xFFC;

// The substitution section of versions 14 and 15 after the unit relation
// section: written with its words as (subject, level) pairs. Absent when
// fewer than 144 bytes remain or its periods do not match the file's.
// Returns the offset after the section (`from` when absent), or 0 when the
// section does not fit.
std::size_t PutSubstitutionPairs(Bytes& out, const Bytes& image, std::size_t from, int periods, int subjects,
                                 bool maybePairs) {
  if (image.size() - from < model::kSubstitutionHeaderSize) return from;
  const std::uint8_t* head = image.data() + from;
  if (services::ReadI32(head + model::kSubstitutionPeriodsOffset) != periods) return from;
  const std::int64_t records = services::ReadI32(head + model::kSubstitutionRecordCountOffset);
  const std::int64_t words = services::ReadI32(head + model::kSubstitutionWordCountOffset);
  if (records < 0 || words < 0) return 0;
  const std::int64_t recordBytes = records * model::SubstitutionRecordSize(periods);
  const std::int64_t end = CheckRange(from + model::kSubstitutionHeaderSize, recordBytes + 2 * words, image.size());
  if (end < 0) return 0;
  const std::size_t wordsAt = from + model::kSubstitutionHeaderSize + static_cast<std::size_t>(recordBytes);
  // A file may already hold pairs, which is judged from the words: their number is even, each
  // first word is a known subject or none with its top four bits clear, and each second word is at
  // most 63. A single mismatch makes the whole section old words. As a first word, 0x1405 fails
  // because bit 12 is set.
  bool pairs = maybePairs && words % 2 == 0;
  for (std::int64_t i = 0; pairs && i < words; i += 2) {
    const int first = Word(image.data() + wordsAt, static_cast<int>(2 * i));
    const int second = Word(image.data() + wordsAt, static_cast<int>(2 * i + 2));
    const int subject = first & 0xFFF;
    pairs = (subject <= subjects || subject == kSubjectNonePair) && (first & 0xF000) == 0 && second <= 63;
  }
  if (pairs) {
    PutRange(out, image, from, static_cast<std::size_t>(end));
    return static_cast<std::size_t>(end);
  }
  const std::size_t headAt = out.size();
  PutRange(out, image, from, wordsAt);
  services::WriteI32(out.data() + headAt + model::kSubstitutionWordCountOffset, static_cast<std::int32_t>(2 * words));
  for (std::int64_t i = 0; i < words; ++i) {
    const int x = Word(image.data() + wordsAt, static_cast<int>(2 * i));
    // The low ten bits are the subject and the top six the level: 0x1405 is subject 5, level 5 and
    // gives the bytes 5, 0, 5, 0.
    const int subject = (x & 0x3FF) == kSubjectNone ? kSubjectNonePair : x & 0x3FF;
    const std::array<std::uint8_t, 4> pair = {static_cast<std::uint8_t>(subject & 0xFF),
                                              static_cast<std::uint8_t>(subject >> 8),
                                              static_cast<std::uint8_t>(x >> 10), 0};
    PutBytes(out, pair);
  }
  return static_cast<std::size_t>(end);
}

// One counted string of a fixed name field without its trailing blanks.
void PutTrimmedField(Bytes& out, const std::uint8_t* field, std::size_t size) {
  while (size > 0 && field[size - 1] == ' ') --size;
  // The length must fit its one byte; the callers' fields have 8, 16 or 50. A field of blanks
  // alone gives length 0 and no text.
  out.push_back(static_cast<std::uint8_t>(size));
  out.insert(out.end(), field, field + size);
}

// The 20 texts of the version 13 settings file kept in the program folder;
// empty strings when the file is absent. False when it opened but a read
// failed (after "Error al leer el archivo").
bool PutOldSettingsTexts(Bytes& out) {
  FileHandle file = platform::OpenFile(ProgramFolder() + "mensajed.inw", platform::OpenMode::OpenExisting,
                                       platform::FileAccess::Read);
  if (file == kNoFile) {
    PutZeros(out, kOldSettingsTextCount);
    return true;
  }
  bool read = true;
  for (int i = 0; read && i < kOldSettingsTextCount; ++i) {
    std::array<std::uint8_t, kOldSettingsTextSize> field{};
    // Field i starts at 20979 + 50 * i, the third at 21079. A short read counts as failure and
    // ends the loop, and the file is still closed below.
    read = ReadFileAt(file, static_cast<std::int64_t>(kOldSettingsTexts + kOldSettingsTextSize * i), field) ==
           kOldSettingsTextSize;
    if (read) PutTrimmedField(out, field.data(), field.size());
  }
  CloseFileChecked(file);
  return read;
}

// A run options block of 120 bytes and the last 12 bytes of the version 15
// parameter block give the 288-byte block of version 16.
std::array<std::uint8_t, 288> WidenedRunOptions(const std::uint8_t* s, const std::uint8_t* t) {
  std::array<std::uint8_t, 288> b{};
  const auto copy = [&b](int to, const std::uint8_t* from, int n) { std::copy(from, from + n, b.begin() + to); };
  const auto move32 = [&b](int to, int from) { std::copy(b.begin() + from, b.begin() + from + 4, b.begin() + to); };
  copy(0, s, 48);
  copy(64, s + 96, 22);
  copy(92, s + 48, 48);
  copy(152, s + 48, 48);
  // These moves depend on their order, since several targets are also sources. Bytes 44 to 47 are
  // saved at 212 before 124 to 127 replace them, and the values at 28 and 120 are saved at 52 and
  // 132 before each is set to 5.
  move32(212, 44);
  move32(44, 124);
  move32(48, 128);
  move32(52, 28);
  services::WriteI32(b.data() + 28, 5);
  move32(132, 120);
  services::WriteI32(b.data() + 120, 5);
  SetWord(b.data(), 56, 10);
  SetWord(b.data(), 58, 5);
  move32(196, 136);
  b[260] = b[74];
  b[140] = s[118];
  b[141] = s[119];
  b[142] = b[83];
  b[200] = b[85];
  for (const auto& [to, from] : {std::pair{88, 0}, std::pair{148, 8}, std::pair{268, 4}}) {
    copy(to, t + from, 4);
    const std::uint8_t fourth = b[to + 3];
    // Bits 0 and 1 of the fourth byte move to bits 3 and 4, bit 2 stays and the rest are dropped:
    // 7 becomes 24 + 4 = 28.
    b[to + 3] = static_cast<std::uint8_t>(((fourth & 3) << 3) | (fourth & 4));
  }
  return b;
}

// The bits of w at the positions `from`, placed at the positions `to`.
int MovedBits(int w, std::initializer_list<std::pair<int, int>> moves) {
  int result = 0;
  for (const auto& [from, to] : moves) {
    if (w & (1 << from)) result |= 1 << to;
  }
  return result;
}

// Rearranges the parameter block in place, before it is copied out. Several words are both a
// source and a later target, so an old value is moved away before its place is cleared or
// refilled; reordering the statements can lose settings.
void ChangeVersion15Parameters(std::uint8_t* p) {
  SetWord(p, 270, Word(p, 62));
  SetWord(p, 62, p[62] != 0 ? 1 : 0);
  // The test for 2 must come before bit 0x0400 is set, after which the word could not equal 2; a 2
  // ends as 0x0403.
  if (SignedWord(p, 94) == 2) SetWord(p, 94, 3);
  SetWord(p, 94, Word(p, 94) | 0x0400);
  for (int i = 0; i < 16; ++i) {
    if (p[8778 + i] == 'C') p[8778 + i] = '1';
    else if (p[8778 + i] == 'D') p[8778 + i] = '2';
  }
  // Words 246 to 252 go to their new places first, because the lines below clear them and reuse
  // 246, 248 and 250 for the contents of 256, 258 and 254.
  for (const auto& [to, from] : {std::pair{292, 246}, std::pair{294, 248}, std::pair{300, 250}, std::pair{302, 252}}) {
    SetWord(p, to, Word(p, from));
  }
  for (int from : {246, 248, 250, 252}) SetWord(p, from, 0);
  const int w = Word(p, 254);
  // Word 254 is split over two words bit by bit. For 250 the matching bits of its low and high
  // byte become neighbours, so 0x0101 gives 3 there and 0 at 308. Bits 12 and 13 have no target
  // and are dropped.
  SetWord(p, 308, MovedBits(w, {{2, 0}, {10, 1}, {3, 2}, {11, 3}, {4, 8}, {5, 10}}));
  SetWord(p, 250, MovedBits(w, {{0, 0}, {8, 1}, {1, 2}, {9, 3}, {6, 4}, {14, 5}, {7, 6}, {15, 7}}));
  SetWord(p, 254, 0);
  SetWord(p, 246, Word(p, 256));
  SetWord(p, 248, Word(p, 258));
  SetWord(p, 256, 0);
  SetWord(p, 258, 0);
  SetWord(p, 32, 3);
  if (SignedWord(p, 100) == 10) SetWord(p, 100, 1);
}

// The NameList of version 15: the first 64 strings of each kind get two
// blanks after their third character when longer than three.
void PutWidenedNames(Bytes& out, const Bytes& image, const OldMeasure& m) {
  // The 356 strings are 84 for each of the four kinds, then 20 texts. The loop needs no range
  // check, as MeasureOldLayout has already walked the same strings.
  std::size_t pos = m.namesStart;
  for (int i = 0; i < 356; ++i) {
    const std::uint8_t n = image[pos];
    const std::uint8_t* text = image.data() + pos + 1;
    if (i < 4 * 84 && i % 84 < 64 && n > 3) {
      out.push_back(static_cast<std::uint8_t>(n + 2));
      out.insert(out.end(), text, text + 3);
      PutFill(out, 2, ' ');
      out.insert(out.end(), text + 3, text + n);
    } else {
      PutRange(out, image, pos, pos + 1 + n);
    }
    pos += 1 + n;
  }
}

// Widens the low field from three bits to four and shifts the rest up by one. The highest low
// value, 7, becomes the new highest, 15: 0x0F gives 16 + 15 = 0x1F, while 0x0A gives 0x12. The
// mask drops the bit pushed out of the 16-bit word.
int Version15TeacherWord(int v) {
  const int low = (v & 7) == 7 ? 15 : v & 7;
  return (((v & ~7) << 1) | low) & 0xFFFF;
}

// Whether element j of a kind had its flag bit in the 128 flag bytes of
// version 13.
bool OldElementFlag(const std::uint8_t* flags, int kind, int j, int groupCount) {
  // The flag bytes hold 256 bits for groups, 256 for rooms from byte 32 and 512 for teachers from
  // byte 64. Extra group records lie past groupCount and so have no flag.
  int base = 0;
  int limit = 0;
  switch (kind) {
    case model::kGroups: base = 0; limit = std::min(groupCount, 256); break;
    case model::kRooms: base = 32; limit = 256; break;
    case model::kTeachers: base = 64; limit = 512; break;
    default: return false;
  }
  return j < limit && services::TestBit(j, flags + base);
}

// Bit 6 of a version 13 record's byte 144 from the ModelHeader bytes at 632.
bool OldHeaderMark(const std::uint8_t* header, int kind, int j) {
  // One header byte carries marks of several kinds: bits 0 to 3 for four subjects, 4 for a group,
  // 5 for a room, 6 and 7 for two teachers. Subject 9 is bit 1 of byte 2, teacher 9 bit 7 of byte
  // 4.
  int byte = 0;
  int bit = 0;
  switch (kind) {
    case model::kSubjects: byte = j / 4; bit = j % 4; break;
    case model::kGroups: byte = j; bit = 4; break;
    case model::kRooms: byte = j; bit = 5; break;
    default: byte = j / 2; bit = 6 + j % 2; break;
  }
  const int at = model::kFormatTestOffset + byte;
  return at < model::kModelHeaderSize && (header[at] & (1 << bit)) != 0;
}

}  // namespace

// Measures the image, changes its parameter block in place and then appends the version 16 file
// front to back, so the order of the Put calls is the new layout. Before the area they must add up
// to 12734 bytes, the areaOffset of version 16: 1310 + 288 + 640 + 160 + 8794 + 16 + 256 + 1168 +
// 102. The last 12 parameter bytes are not copied, as they have gone into the run options.
int UpgradeVersion15(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(15);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  constexpr std::size_t kRunOptions = 1310, kListLayout = 1430, kParameters = 2070, kParametersSize = 9974;
  constexpr std::size_t kTail = kParameters + kParametersSize - 12;
  const std::uint8_t* header = image.data() + layout.areaOffset;
  std::uint8_t* p = image.data() + kParameters;
  const int periods = SignedWord(p, model::kPeriodsOffset);
  out.push_back(16);
  out.push_back(kTimetableKind);
  PutRange(out, image, 2, kRunOptions);
  PutBytes(out, WidenedRunOptions(image.data() + kRunOptions, image.data() + kTail));
  PutRange(out, image, kListLayout, kListLayout + 640);
  PutZeros(out, 160);
  ChangeVersion15Parameters(p);
  PutRange(out, image, kParameters, kParameters + 8794);
  std::array<std::uint8_t, 16> letters{};
  letters[0] = '3';
  letters[8] = '4';
  PutBytes(out, letters);
  for (int i = 0; i < 256; ++i) {
    // Bits 2 and 3 move down to 0 and 1, bits 4 and 5 stay: 0x1C gives 0x13.
    const std::uint8_t b = header[model::kCellChoiceMarksOffset + i];
    out.push_back(static_cast<std::uint8_t>(((b & 0x0C) >> 2) | (b & 0x30)));
  }
  PutRange(out, image, kParameters + 8794, kTail);
  PutRange(out, image, kTail + 12, m.namesStart);
  PutWidenedNames(out, image, m);
  PutKinds(out, image, m, layout, LayoutOfVersion(16).recordSizes, [](int kind, int, std::span<std::uint8_t> r) {
    if (kind == model::kSubjects) {
      const std::uint8_t b = r[165];
      // Bit 2 lands in both bit 0 and bit 4, bit 3 in bit 5 and bit 5 in bit 3: 0x24 gives 0x10 +
      // 0x09 = 0x19.
      r[165] = static_cast<std::uint8_t>((b & 3) | ((b & 0x0C) << 2) | ((b & 0x24) >> 2));
      r[157] = 6;
    } else if (kind == model::kTeachers) {
      SetWord(r.data(), 160, Version15TeacherWord(Word(r.data(), 160)));
      // The low five bits of byte 149 move to a byte of their own at 197, where 31 turns into 48;
      // the upper three stay behind.
      const int v = r[149] & 0x1F;
      r[149] &= 0xE0;
      r[197] = static_cast<std::uint8_t>(v == 31 ? 48 : v);
      r[198] = r[199] = r[205] = 252;
      r[145] &= 0xFE;
      r[206] = 48;
    }
  });
  PutRange(out, image, m.entriesStart - 1, m.sections.end);
  PutZeros(out, GeneratingBlockMapBytes(m.sections.unitCount));
  const std::size_t rest = PutSubstitutionPairs(out, image, m.sections.end, periods,
                                                AreaCount(image, m, model::kCountSubjects), true);
  // When the section is absent, rest equals sections.end and the closing copy takes everything
  // that is left.
  if (rest == 0) return kMsgDataError;
  PutRange(out, image, rest, image.size());
  return 0;
}

int UpgradeVersion14(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(14);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  constexpr std::size_t kParameters = 1430;
  std::uint8_t* p = image.data() + kParameters;
  const int periods = SignedWord(p, model::kPeriodsOffset);
  SetWord(p, 42, 0);
  out.push_back(15);
  out.push_back(kTimetableKind);
  PutRange(out, image, 2, kParameters);
  PutZeros(out, 640);
  PutRange(out, image, kParameters, kParameters + 9418);
  // Eight rows of eight numbers turn into one byte per number, with a bit for each row that lists
  // it: 17 in row 2 sets bit 2 (value 4) of map[17]. 255 marks an unused place. The old table's 64
  // bytes are left out by going on at 9482.
  std::array<std::uint8_t, 256> map{};
  for (int row = 0; row < 8; ++row) {
    for (int i = 0; i < 8; ++i) {
      const std::uint8_t e = p[9418 + 8 * row + i];
      if (e != 255) map[e] = static_cast<std::uint8_t>(map[e] | (1 << row));
    }
  }
  PutBytes(out, map);
  PutRange(out, image, kParameters + 9482, kParameters + 9770);
  PutZeros(out, 12 + kReservedBlockSize);
  PutRange(out, image, layout.areaOffset, m.kindStart[0]);
  const int groups = AreaCount(image, m, model::kCountGroups);
  PutKinds(out, image, m, layout, layout.recordSizes, [groups](int kind, int index, std::span<std::uint8_t> r) {
    if (kind == model::kGroups && index < groups && r[148] == 1) r[148] = 0;
  });
  PutRange(out, image, m.entriesStart - 1, m.sections.end);
  const std::size_t rest = PutSubstitutionPairs(out, image, m.sections.end, periods, 0, false);
  if (rest == 0) return kMsgDataError;
  out.push_back(0);
  PutRange(out, image, rest, image.size());
  return 0;
}

int UpgradeVersion13(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(13);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  constexpr std::size_t kPrintFonts = 782, kRunOptions = 1342, kParameters = 1462, kParametersSize = 9114;
  out.push_back(14);
  out.push_back(kTimetableKind);
  PutRange(out, image, 2, kPrintFonts + 496);
  for (int i = 0; i < 32; ++i) out.push_back(image[kPrintFonts + 496 + 2 * i]);
  std::uint8_t* run = image.data() + kRunOptions;
  const std::uint8_t t = run[97];
  // Byte 97 is read into t first because it takes over byte 52, whose place then gets a 32-bit 20
  // or 0.
  run[97] = run[52];
  services::WriteI32(run + 52, t != 0 ? 20 : 0);
  PutRange(out, image, kRunOptions, kParameters);

  std::uint8_t* p = image.data() + kParameters;
  SetWord(p, 170, 252);
  SetWord(p, 210, Word(p, 214));
  SetWord(p, 212, Word(p, 216));
  SetWord(p, 214, 0);
  SetWord(p, 216, 0);
  std::array<std::uint8_t, 256> piece{};
  for (int i = 0; i < 3; ++i) {
    SetWord(piece.data(), 2 * i, Word(p, 218 + 2 * i));
    SetWord(p, 218 + 2 * i, 0);
  }
  const int periods = std::clamp(SignedWord(p, model::kPeriodsOffset), 0, model::kMaxPeriods);
  std::array<std::uint8_t, 48> periodBits{};
  for (int i = 0; i < periods; ++i) {
    periodBits[i] = p[8474 + i] & 3;
    p[8474 + i] &= 0xFC;
  }
  // The inserted pieces bring the parameter block from 9114 to 9770 bytes: 256 + 48 + 64 + 256 +
  // 16 + 16 = 656 more.
  PutRange(out, image, kParameters, kParameters + 256);
  PutBytes(out, piece);
  PutRange(out, image, kParameters + 256, kParameters + kParametersSize);
  PutBytes(out, periodBits);
  PutFill(out, 64, 0xFF);
  PutZeros(out, 256);
  PutFill(out, 16, 7);
  PutZeros(out, 16);

  const std::uint8_t* header = image.data() + layout.areaOffset;
  const std::uint8_t* flags = header + model::kModelHeaderSize;
  // The fixed names end where the first kind starts, so their start is counted back 4 * 1152 =
  // 4608 bytes from there.
  const std::size_t names = m.kindStart[0] - kFixedNames12;
  PutRange(out, image, layout.areaOffset, layout.areaOffset + model::kModelHeaderSize);
  PutRange(out, image, layout.areaOffset + model::kModelHeaderSize + 128, names);
  for (int kind = 0; kind < 4; ++kind) {
    const std::uint8_t* fields = image.data() + names + kind * kNamesPerKind12;
    for (int f = 0; f < 64; ++f) PutTrimmedField(out, fields + 16 * f, 16);
    for (int f = 0; f < 16; ++f) PutTrimmedField(out, fields + 1024 + 8 * f, 8);
    // Four empty strings bring each kind from 80 to 84; four kinds and the 20 settings texts make
    // the 356 of version 14.
    PutZeros(out, 4);
  }
  if (!PutOldSettingsTexts(out)) return kMsgReadError;
  const int groups = AreaCount(image, m, model::kCountGroups);
  const bool roomMark = (header[886] & 0x10) != 0;
  PutKinds(out, image, m, layout, LayoutOfVersion(14).recordSizes,
           [&](int kind, int j, std::span<std::uint8_t> r) {
             if (kind == model::kTeachers) {
               // Byte 168 must be saved at 175 before the lines below overwrite it.
               r[175] = r[168];
               r[191] = r[194] = '0';
             }
             const std::uint8_t old144 = r[144];
             // Bits 7 and 6 of byte 144 move to bits 1 and 2 of byte 168, which frees them for the
             // flag and header marks set below: 0xC5 leaves 5 here and gives 6 there.
             r[168] = static_cast<std::uint8_t>(((old144 >> 7) & 1) << 1 | ((old144 >> 6) & 1) << 2);
             r[144] = old144 & 0x3F;
             if (OldElementFlag(flags, kind, j, groups)) r[144] |= 0x80;
             if (kind == model::kRooms && j == 0 && roomMark) r[148] |= 0x80;
             if (OldHeaderMark(header, kind, j)) r[144] |= 0x40;
           });
  PutRange(out, image, m.entriesStart - 1, image.size());
  return 0;
}

int UpgradeVersion12(Bytes& image, Bytes& out) {
  const OldLayout& layout = LayoutOfVersion(12);
  OldMeasure m;
  if (const int fault = MeasureOldLayout(image, layout, m); fault != 0) return fault;
  constexpr std::size_t kParameters = 1462;
  std::uint8_t* p = image.data() + kParameters;
  for (int i = 0; i < 48 * 8; ++i) {
    if (p[256 + i] == 0) p[256 + i] = 255;
  }
  SetWord(p, 36, 3);
  for (int w : {160, 162, 164}) SetWord(p, w, 0);
  // Word 42 sets or clears a bit in the running program's preferences, not in the file being
  // written.
  std::uint8_t& resize = services::ShellState().preferences[services::pref::kResizeOptions];
  resize = static_cast<std::uint8_t>(Word(p, 42) != 0 ? resize | 0x20 : resize & ~0x20);

  image[kVersionOffset] = 13;
  PutRange(out, image, 0, layout.areaOffset + model::kModelHeaderSize);
  PutZeros(out, 128);
  const std::size_t names = m.kindStart[0] - kFixedNames12;
  PutRange(out, image, layout.areaOffset + model::kModelHeaderSize, names);
  const std::string label = platform::Cp1252FromUtf8(services::LoadResString(kStrFictitious));
  for (int kind = 0; kind < 4; ++kind) {
    // 992 = 62 * 16 is the field at index 62; it gets the label only when blank, and at most 12 of
    // its 16 letters are filled.
    std::uint8_t* field = image.data() + names + kind * kNamesPerKind12 + 992;
    if (std::all_of(field, field + 16, [](std::uint8_t c) { return c == ' '; })) {
      std::copy_n(label.begin(), std::min<std::size_t>(label.size(), 12), field);
    }
  }
  PutRange(out, image, names, m.kindStart[0]);
  PutKinds(out, image, m, layout, layout.recordSizes, [](int kind, int, std::span<std::uint8_t> r) {
    if (kind == model::kSubjects) {
      if (r[145] & 0x20) {
        r[145] &= ~0x20;
        r[156] |= 0x10;
      }
      if (r[156] == 5) r[156] = 6;
    } else if (kind == model::kRooms) {
      r[148] = r[149] = r[145] & 1;
    }
  });
  PutRange(out, image, m.entriesStart - 1, image.size());
  return 0;
}

// Inserts the missing bytes without measuring, so only the length up to the area and the two
// leading bytes are checked. The 12 parameter bytes and the 102 reserved ones lift the area from
// 12032 to 12146, where version 15 has it; the reserved ones come from a default TimetableFile.
int CompleteEarlyVersion15(Bytes& image, Bytes& out) {
  const std::size_t area = LayoutOfIntermediate(IntermediateLayout::EarlyVersion15).areaOffset;
  if (image.size() < area || image[kVersionOffset] != 15 || image[kKindOffset] != kTimetableKind) {
    return kMsgDataError;
  }
  constexpr std::size_t kMissingParameters = 12;
  PutRange(out, image, 0, area);
  PutZeros(out, kMissingParameters);
  PutBytes(out, TimetableFile().header.reserved);
  PutRange(out, image, area, image.size());
  return 0;
}

}  // namespace files::upgrade
