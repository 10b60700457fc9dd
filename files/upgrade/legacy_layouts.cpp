// The five legacy layouts (".to3" to ".to7"), older than the versioned
// files: element records in lists ended by an end byte, and up to layout 5
// the blocks, teacher class lists and units in a byte form.
#include <algorithm>
#include <string>

#include "files/timetable_layout.h"
#include "files/timetable_state.h"
#include "files/upgrade/upgrade_steps.h"
#include "files/upgrade/version_areas.h"
#include "model/records/element_kind.h"
#include "services/byte_fields.h"
#include "platform/text1252.h"
#include "services/shell_state.h"

namespace files::upgrade {
namespace {

// The section loops test for the end byte before this limit, so exactly 10001 records pass and one
// more gives kMsgTooManyInList.
constexpr int kMaxLegacyListRecords = 10001;
constexpr int kLegacyNames = 2560;
constexpr std::uint8_t kByteEnd = 0xFF;
constexpr int kLegacyClassLists = 254;
// The longest block and unit records of the byte form that layout 5 held.
constexpr std::size_t kMaxLegacyBlockBytes = 2000;
// Both byte limits count the old form of a record, from its head through its end byte.
constexpr std::size_t kMaxLegacyUnitBytes = 4000;

// A bounded read position over a legacy image: a piece that is not there is
// a data error.
class LegacyCursor {
 public:
  LegacyCursor(const Bytes& image, std::size_t pos) : image_(image), pos_(pos) {}
  std::size_t Pos() const { return pos_; }
  // Compares n with the bytes left instead of adding it to pos_, so a large n cannot wrap around
  // and pass.
  bool Has(std::size_t n) const { return pos_ <= image_.size() && n <= image_.size() - pos_; }
  // On failure the position stays where it was. Take(0) on an image that is not empty gives a
  // non-null pointer, which UpgradeLegacy4 needs when there are no settings and PutWordClassLists
  // when a list is empty.
  const std::uint8_t* Take(std::size_t n) {
    if (!Has(n)) return nullptr;
    const std::uint8_t* at = image_.data() + pos_;
    pos_ += n;
    return at;
  }
  bool Byte(std::uint8_t& b) {
    const std::uint8_t* at = Take(1);
    if (at != nullptr) b = *at;
    return at != nullptr;
  }
  bool Peek(std::uint8_t& b) const {
    if (!Has(1)) return false;
    b = image_[pos_];
    return true;
  }

 private:
  // A reference, so the image must outlive the cursor and must not be resized: the pointers from
  // Take lead straight into it. The steps write to a separate buffer, which keeps those pointers
  // valid.
  const Bytes& image_;
  std::size_t pos_;
};

// Low byte first; bits above the sixteenth are dropped.
void PutWord(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

int Bit(int value, int bit) { return (value >> bit) & 1; }

// Reads the element list of one kind: records of oldSize up to the end
// byte, at most `limit` records, each converted by convert(old, index, new)
// into a record of newSize. The list's end byte is written as endOut.
template <typename Convert>
int ConvertList(LegacyCursor& cur, Bytes& out, std::size_t oldSize, std::size_t newSize, std::uint8_t endIn,
                int limit, Convert convert) {
  for (int index = 0;; ++index) {
    std::uint8_t first = 0;
    if (!cur.Peek(first)) return kMsgDataError;
    // The end byte is told apart by a record's first byte, so no record may begin with endIn.
    // Testing it before the limit lets a list of exactly `limit` records through.
    if (first == endIn) {
      cur.Take(1);
      return 0;
    }
    if (index >= limit) return kMsgTooManyInList;
    const std::uint8_t* old = cur.Take(oldSize);
    if (old == nullptr) return kMsgDataError;
    // Bytes that convert leaves alone stay zero; the record converters count on this for the
    // fields their old layout did not have.
    Bytes record(newSize, 0);
    convert(old, index, record.data());
    PutBytes(out, record);
  }
}

// The four element lists one after the other, each written with a zero end
// byte; convert(list, old, index, new) converts each record.
template <typename Convert>
int ConvertLists(LegacyCursor& cur, Bytes& out, const std::array<std::size_t, 4>& oldSizes,
                 const std::array<std::size_t, 4>& newSizes, std::uint8_t endIn, const std::array<int, 4>& limits,
                 Convert convert) {
  for (int list = 0; list < 4; ++list) {
    const int fault = ConvertList(cur, out, oldSizes[list], newSizes[list], endIn, limits[list],
                                  [&](const std::uint8_t* o, int i, std::uint8_t* n) { convert(list, o, i, n); });
    // A fault leaves the lists converted so far in `out`, so the caller must discard the buffer
    // when the result is not 0.
    if (fault != 0) return fault;
    out.push_back(0);
  }
  return 0;
}

// ---- Layout 3 to layout 4.

std::array<std::uint8_t, 1018> Layout4Parameters(const std::uint8_t* o) {
  std::array<std::uint8_t, 970> p{};
  std::copy_n(o, p.size(), p.begin());
  SetWord(p.data(), 44, 1);
  // Word 40 has to be saved to 50 before word 42 is moved into its place.
  SetWord(p.data(), 50, Word(p.data(), 40));
  SetWord(p.data(), 40, Word(p.data(), 42));
  SetWord(p.data(), 48, 1);
  SetWord(p.data(), 46, 1);
  // Moves the words at 70 to 98 up by six bytes, from the top down because the two ranges overlap.
  // Going upward, word 70 would land on 76 before 76 had been read. The three words freed at 70,
  // 72 and 74 are set below.
  for (int w = 98; w >= 70; w -= 2) SetWord(p.data(), w + 6, Word(p.data(), w));
  SetWord(p.data(), 70, 0);
  SetWord(p.data(), 72, 2);
  SetWord(p.data(), 74, 2);
  std::array<std::uint8_t, 1018> n{};
  std::copy_n(p.begin(), 216, n.begin());
  // Opens a gap of 48 bytes at 216, so the old bytes from 216 on start at 264 and end at 1018.
  // Layout5Parameters later reads this gap as the second and third columns of its 24-row table.
  std::fill_n(n.begin() + 216, 48, 7);
  std::copy(p.begin() + 216, p.end(), n.begin() + 264);
  return n;
}

void Layout3Record(int list, const std::uint8_t* o, int i, std::uint8_t* n) {
  std::copy_n(o, 5, n);
  std::copy(o + 6, o + 72, n + 6);
  n[5] = 0;
  switch (list) {
    case 0:
      SetWord(n, 74, i);
      // The index takes the low bits of the word at 74, and the flags go above it into byte 75.
      // With o[74] = 0xA3 and o[75] = 0, bits 5 and 7 become bits 4 and 6, so n[75] = 0x50, and
      // the low five bits give n[78] = 3. The list limit of 255 keeps the index out of byte 75.
      n[75] = static_cast<std::uint8_t>(n[75] | Bit(o[74], 5) << 4 | Bit(o[74], 7) << 6 | Bit(o[75], 7) << 7);
      n[5] = static_cast<std::uint8_t>(n[5] | Bit(o[74], 6) << 6);
      n[76] = o[72];
      n[77] = o[73];
      n[78] = o[74] & 0x1F;
      break;
    case 1:
      n[74] = static_cast<std::uint8_t>(i);
      n[5] = static_cast<std::uint8_t>(Bit(o[74], 7) << 7);
      n[75] = o[72];
      n[76] = o[73];
      break;
    case 2:
      // The first record of this list and of the next gets the 0x20 flag, as these old records
      // carry no such bit.
      n[5] = static_cast<std::uint8_t>((i == 0 ? 0x20 : 0) | Bit(o[72], 7) << 7);
      n[74] = static_cast<std::uint8_t>(i);
      n[75] = o[73];
      break;
    default:
      n[5] = static_cast<std::uint8_t>((i == 0 ? 0x20 : 0) | Bit(o[79], 7) << 7);
      n[74] = static_cast<std::uint8_t>(i);
      n[75] = o[72];
      n[76] = o[73];
      n[77] = static_cast<std::uint8_t>(24 | (o[74] & 0xE0));
      n[78] = o[75];
      // Byte 76 is split: its low three bits go to the top of n[79], its top three stay in place
      // in n[82]. With o[74] = 0x05 and o[76] = 0x62, n[79] = 0x45 and n[82] = 0x60. The 24 put in
      // the low bits of the neighbouring fields is the value that Low5 later replaces.
      n[79] = static_cast<std::uint8_t>((o[74] & 0x1F) | (o[76] << 5));
      n[80] = static_cast<std::uint8_t>(24 | (o[77] << 5));
      n[81] = static_cast<std::uint8_t>(24 | (o[78] << 5));
      n[82] = o[76] & 0xE0;
      n[83] = o[77] & 0xE0;
      n[84] = o[78] & 0xE0;
      n[85] = 0xE0;
      break;
  }
}

// Group bytes up to and including their end byte.
bool CopyGroupBytes(LegacyCursor& cur, Bytes& out) {
  for (;;) {
    std::uint8_t g = 0;
    if (!cur.Byte(g)) return false;
    out.push_back(g);
    if (g == kByteEnd) return true;
  }
}

// Records of a byte-form list section (blocks or units) up to the section's
// end byte: head(cur, out) copies each record's head, entry(e, out) each
// entry of entrySize bytes; group bytes and end bytes are copied.
template <typename Head, typename Entry>
int ConvertByteSection(LegacyCursor& cur, Bytes& out, std::size_t entrySize, Head head, Entry entry) {
  for (int records = 0;; ++records) {
    std::uint8_t first = 0;
    if (!cur.Peek(first)) return kMsgDataError;
    // An end byte where a record would start closes the section; the same byte where an entry
    // would start closes the record. The converted heads and entries therefore must not begin with
    // 0xFF either.
    if (first == kByteEnd) break;
    if (records >= kMaxLegacyListRecords) return kMsgTooManyInList;
    if (!head(cur, out)) return kMsgDataError;
    for (;;) {
      if (!cur.Peek(first)) return kMsgDataError;
      if (first == kByteEnd) break;
      const std::uint8_t* e = cur.Take(entrySize);
      if (e == nullptr) return kMsgDataError;
      entry(e, out);
      if (!CopyGroupBytes(cur, out)) return kMsgDataError;
    }
    // Take cannot fail here, because Peek has just seen this byte; the same holds for the
    // section's end byte below.
    out.push_back(*cur.Take(1));
  }
  out.push_back(*cur.Take(1));
  return 0;
}

// ---- Layout 4 to layout 5.

std::array<std::uint8_t, 1138> Layout5Parameters(const std::uint8_t* o) {
  std::array<std::uint8_t, 1138> n{};
  // Target offset first, then source offset. Bytes of the new block that no copy or SetWord
  // reaches stay zero.
  const auto copy = [&](int to, int from, int count) { std::copy_n(o + from, count, n.begin() + to); };
  copy(0, 0, 38);
  copy(38, 40, 12);
  copy(64, 64, 24);
  SetWord(n.data(), 92, Word(o, 106));
  SetWord(n.data(), 96, Word(o, 88));
  // The values are read as signed and brought into range, so a negative word at 92 becomes 1 and
  // not a large number.
  SetWord(n.data(), 98, std::min(SignedWord(o, 90), 100));
  SetWord(n.data(), 100, std::clamp(SignedWord(o, 92), 1, 255));
  SetWord(n.data(), 102, 1);
  copy(104, 94, 12);
  copy(128, 128, 42);
  for (int i = 0; i < 24; ++i) {
    // Turns three columns of 24 bytes into 24 rows of 8, with 7 in the five new places of a row.
    // For i = 2 and j = 1, the byte at 218 goes to 209. The table grows from 72 to 192 bytes,
    // which is why the copies below move their parts up by 120.
    for (int j = 0; j < 8; ++j) n[192 + 8 * i + j] = j < 3 ? o[192 + 24 * j + i] : 7;
  }
  copy(384, 264, 96);
  copy(480, 360, 48);
  copy(528, 408, 10);
  copy(538, 418, 576);
  copy(1114, 994, 24);
  return n;
}

void Layout4Record(int list, const std::uint8_t* o, std::size_t oldSize, std::uint8_t* n) {
  std::copy_n(o, oldSize, n);
  switch (list) {
    case 0: {
      n[5] = o[5] & 0x3F;
      const int h = o[5] >> 6;
      // The top two bits of byte 5 hold a number from 0 to 3, which becomes a single set bit: 0xC5
      // gives h = 3, so n[79] = 4 and n[5] = 5. With h = 0 the byte copied from o[79] stays.
      if (h > 0) n[79] = static_cast<std::uint8_t>(1 << (h - 1));
      break;
    }
    case 1:
      n[77] = 24;
      n[78] = 1;
      // Tests the old byte, since n[75] is cleared in the next step.
      if (o[75] != 0xFE) n[5] |= 0x40;
      n[75] = 0;
      break;
    // Puts 24 into the low five bits beside the three flag bits, so 0xE0 from Layout3Record
    // becomes 0xF8.
    case 3: n[85] |= 0x18; break;
    default: break;
  }
}

// ---- Layout 5 to layout 6.

constexpr std::array<std::array<int, 6>, 2> kSortCodes = {{{0, 1, 4, 2, 5, 3}, {0, 1, 3, 2, 4, 127}}};

std::array<std::uint8_t, 1450> Layout6Parameters(const std::uint8_t* o) {
  std::array<std::uint8_t, 1450> n{};
  std::copy_n(o, 192, n.begin());
  // These words do not keep their old values: the copy of the first 192 bytes has just brought
  // them over, so the resets must follow it.
  for (int w : {16, 18, 48}) SetWord(n.data(), w, 0);
  SetWord(n.data(), 40, 1);
  SetWord(n.data(), 118, 3);
  // Widens the tables from 24 rows to 32. The old rows keep their index while the start of each
  // following table moves, and the new rows get fixed fillers.
  for (int i = 0; i < 32; ++i) {
    for (int j = 0; j < 8; ++j) n[192 + 8 * i + j] = i < 24 ? o[192 + 8 * i + j] : 7;
    if (i < 24) {
      SetWord(n.data(), 448 + 2 * i, Word(o, 384 + 2 * i));
      SetWord(n.data(), 512 + 2 * i, Word(o, 432 + 2 * i));
      n[576 + i] = o[480 + i];
      n[608 + i] = o[504 + i];
    } else {
      // Continues with the letters 'P' to 'W', codes 80 to 87, for rows 24 to 31.
      n[576 + i] = n[608 + i] = static_cast<std::uint8_t>(i + 56);
    }
    // A row is 12 words; 0xFFFF fills the words of the added rows.
    for (int w = 0; w < 12; ++w) SetWord(n.data(), 650 + 24 * i + 2 * w, i < 24 ? Word(o, 538 + 24 * i + 2 * w) : 0xFFFF);
    n[1418 + i] = i < 24 ? o[1114 + i] : 0;
  }
  std::copy_n(o + 528, 10, n.begin() + 640);
  return n;
}

// Seven 3-bit fields placed in seven 4-bit fields.
std::uint32_t WidenDayFields(std::uint32_t v) {
  std::uint32_t result = 0;
  // Takes 21 bits and drops the rest. The value 0x2B holds the fields 3 and 5 and becomes 0x53.
  for (int d = 0; d < 7; ++d) result |= ((v >> (3 * d)) & 7) << (4 * d);
  return result;
}

// Replaces 24 in a five-bit field and keeps other values. A caller whose target byte holds nothing
// else passes 32; one that shares the byte with three flag bits passes 31, because 32 would spill
// into the lowest of them.
std::uint8_t Low5(std::uint8_t x, int twentyFourBecomes) {
  const int v = x & 0x1F;
  return static_cast<std::uint8_t>(v == 24 ? twentyFourBecomes : v);
}

// Keeps the top three bits beside the converted field: 0x58 holds 24 and 0x40, and becomes 0x5F.
std::uint8_t ViewField(std::uint8_t x) { return static_cast<std::uint8_t>(Low5(x, 31) | (x & 0xE0)); }

void Layout5Record(int list, const std::uint8_t* o, std::uint8_t* n, bool oem) {
  // Blanks go in first, because the text copied next covers only 29 of the 56 bytes. Old byte 5
  // lies inside the text area but holds flags, so the text is joined around it and the flags are
  // unpacked below.
  std::fill_n(n, 56, ' ');
  std::copy_n(o, 5, n);
  std::copy_n(o + 6, 24, n + 5);
  if (oem) {
    const std::string text = platform::Cp1252From850(std::string_view(reinterpret_cast<const char*>(n), 40));
    // Clipped to 40 bytes so that a converted text of another length cannot run into the fields
    // behind it.
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 40), n);
  }
  // Seven groups of 6 bytes are spread to a stride of 8; the last two bytes of each stay zero.
  for (int d = 0; d < 7; ++d) std::copy_n(o + 30 + 6 * d, 6, n + 58 + 8 * d);
  SetWord(n, 114, Word(o, 72));
  switch (list) {
    case 0:
      // The low nine bits of the word are the number, the upper bits of byte 75 are flags, which
      // the next step sorts into a byte of their own. The 0x50 from the example in Layout3Record,
      // bits 6 and 4, becomes 1 | 4 = 5.
      SetWord(n, 56, Word(o, 74) & 0x1FF);
      n[116] = o[5] & 0x1F;
      n[117] = static_cast<std::uint8_t>(Bit(o[75], 6) | Bit(o[75], 4) << 2 | Bit(o[75], 7) << 3 |
                                         Bit(o[75], 5) << 4 | Bit(o[5], 7) << 5);
      n[118] = o[79];
      services::WriteI32(n + 120, static_cast<std::int32_t>(WidenDayFields(static_cast<std::uint32_t>(services::ReadI32(o + 76)))));
      break;
    case 1:
      SetWord(n, 56, o[74]);
      n[116] = o[5] & 0x1F;
      n[117] = static_cast<std::uint8_t>(Bit(o[5], 7) | Bit(o[5], 6) << 1);
      n[118] = o[76];
      // This byte stands alone, so it can hold 32; Layout6Record then turns that 32 into 48.
      n[119] = Low5(o[77], 32);
      n[120] = o[78];
      break;
    case 2:
      SetWord(n, 56, o[74]);
      n[116] = o[5] & 0x3F;
      n[117] = static_cast<std::uint8_t>(Bit(o[5], 7));
      n[118] = o[75];
      break;
    default:
      SetWord(n, 56, o[74]);
      n[116] = o[5] & 0x3F;
      n[117] = static_cast<std::uint8_t>(Bit(o[5], 7) | (o[85] & 0xE0));
      n[118] = o[75];
      n[119] = o[76];
      n[120] = o[77] & 0xE0;
      n[121] = ViewField(o[78]);
      n[122] = o[79] & 0xE0;
      n[123] = ViewField(o[80]);
      n[124] = ViewField(o[81]);
      // Joins two old bytes: the low five bits of 85 and the top three of 82. The top three bits
      // of 85 have gone to n[117].
      n[125] = static_cast<std::uint8_t>(Low5(o[85], 31) | (o[82] & 0xE0));
      n[126] = o[83] & 0xE0;
      n[127] = o[84] & 0xE0;
      // The low five bits of bytes 77 and 79 get bytes of their own here, as n[120] and n[122]
      // keep just the top three.
      n[128] = Low5(o[77], 32);
      n[129] = Low5(o[79], 32);
      break;
  }
}

// A byte-form entry (room, subject low, subject high, teacher) and its group
// bytes as words; false when the entry runs past the image.
bool PutWordEntry(LegacyCursor& cur, Bytes& out) {
  const std::uint8_t* e = cur.Take(4);
  if (e == nullptr) return false;
  // The bytes 05 2C 01 07 03 FF come out as the words 5, 300, 7, 3 and 0xFFFF.
  PutWord(out, e[0]);
  PutWord(out, Word(e, 1));
  PutWord(out, e[3]);
  for (;;) {
    std::uint8_t g = 0;
    if (!cur.Byte(g)) return false;
    // The end byte has to be widened to 0xFFFF; written as 0x00FF it would read as an ordinary
    // group number.
    PutWord(out, g == kByteEnd ? 0xFFFF : g);
    if (g == kByteEnd) return true;
  }
}

// Entries up to the record's end byte, as words.
bool PutWordEntries(LegacyCursor& cur, Bytes& out) {
  for (;;) {
    std::uint8_t first = 0;
    if (!cur.Peek(first)) return false;
    if (first == kByteEnd) {
      cur.Take(1);
      PutWord(out, 0xFFFF);
      return true;
    }
    if (!PutWordEntry(cur, out)) return false;
  }
}

int PutWordBlocks(LegacyCursor& cur, Bytes& out) {
  for (int records = 0;; ++records) {
    const std::size_t start = cur.Pos();
    std::uint8_t head = 0;
    if (!cur.Byte(head)) return kMsgDataError;
    if (head == kByteEnd) break;
    if (records >= kMaxLegacyListRecords) return kMsgTooManyInList;
    PutWord(out, head);
    // The size is checked after the conversion, so a record that is too long has already been
    // written to `out` when the fault is returned.
    if (!PutWordEntries(cur, out) || cur.Pos() - start > kMaxLegacyBlockBytes) return kMsgDataError;
  }
  PutWord(out, 0xFFFF);
  return 0;
}

int PutWordClassLists(LegacyCursor& cur, Bytes& out) {
  for (int list = 0; list < kLegacyClassLists; ++list) {
    std::uint8_t n = 0;
    // The old list has a count byte in front and items of 4 bytes. The items are copied as they
    // are, and an end word after them takes over from the count.
    const std::uint8_t* items = cur.Byte(n) ? cur.Take(4u * n) : nullptr;
    if (items == nullptr) return kMsgDataError;
    out.insert(out.end(), items, items + 4u * n);
    PutWord(out, 0xFFFF);
  }
  // Lists beyond the 254 of the old form are added empty, so that the section has the model's full
  // number of lists.
  for (int list = kLegacyClassLists; list < model::kTeacherClassListCount; ++list) PutWord(out, 0xFFFF);
  return 0;
}

// The byte-form unit section as the unit section and the unit relation
// section of the word form.
int PutWordUnits(LegacyCursor& cur, Bytes& out) {
  // Collected apart, because the relation section follows the end word of the whole unit section.
  // Its records have no index and match the units by order alone.
  Bytes relations;
  for (int records = 0;; ++records) {
    const std::size_t start = cur.Pos();
    std::uint8_t placement = 0;
    if (!cur.Byte(placement)) return kMsgDataError;
    if (placement == kByteEnd) break;
    if (records >= kMaxLegacyListRecords) return kMsgTooManyInList;
    std::uint8_t count = 0;
    if (!cur.Byte(count)) return kMsgDataError;
    const int n = count & 0x3F;
    // One word, then n more. They count towards the unit's size limit, since `start` lies before
    // the placement byte.
    const std::uint8_t* words = cur.Take(2 + 2u * n);
    if (words == nullptr) return kMsgDataError;
    // The low five bits stay in the low byte and the top three move to the high byte: 0x65 becomes
    // 0x0305. 0xFE is kept apart as 0xFFFE, as splitting it would give 0x071E.
    PutWord(out, placement == 0xFE ? 0xFFFE : (placement & 0x1F) | (placement >> 5) << 8);
    if (!PutWordEntries(cur, out) || cur.Pos() - start > kMaxLegacyUnitBytes) return kMsgDataError;
    // The low six bits are the number of words and the top two are flags, which move to bits 14
    // and 15: 0x83 becomes 0x8003.
    PutWord(relations, n | (count & 0xC0) << 8);
    relations.insert(relations.end(), words, words + 2 + 2 * n);
  }
  PutWord(out, 0xFFFF);
  PutBytes(out, relations);
  return 0;
}

// ---- Layout 6 to layout 7.

std::array<std::uint8_t, 3994> Layout7Parameters(const std::uint8_t* o) {
  std::array<std::uint8_t, 3994> n{};
  std::copy_n(o, 192, n.begin());
  for (int i = 0; i < 48; ++i) {
    for (int j = 0; j < 8; ++j) n[192 + 8 * i + j] = i < 32 ? o[192 + 8 * i + j] : 7;
    if (i < 32) {
      SetWord(n.data(), 576 + 2 * i, Word(o, 448 + 2 * i));
      SetWord(n.data(), 672 + 2 * i, Word(o, 512 + 2 * i));
      n[768 + i] = o[576 + i];
      n[816 + i] = o[608 + i];
    } else {
      // Carries on the letters of Layout6Parameters: 'X' to 'Z' for rows 32 to 34, then 'a' to 'm'
      // for rows 35 to 47, skipping the codes between the two alphabets.
      n[768 + i] = static_cast<std::uint8_t>(i < 35 ? i + 56 : i + 62);
      n[816 + i] = o[576 + i];
    }
    std::uint8_t* row = n.data() + 874 + 64 * i;
    for (int w = 0; w < 32; ++w) SetWord(row, 2 * w, 0xFFFF);
    if (i < 32) {
      const std::uint8_t* old = o + 650 + 24 * i;
      // A row holds three groups of 2, 6 and 4 words, which get room for 6, 16 and 10. Old word 8,
      // the first of the third group, therefore moves to word 22. The words in between keep the
      // 0xFFFF written above.
      for (const auto& [to, from, count] : {std::array{0, 0, 2}, std::array{6, 2, 6}, std::array{22, 8, 4}}) {
        for (int w = 0; w < count; ++w) SetWord(row, 2 * (to + w), Word(old, 2 * (from + w)));
      }
    }
    n[3946 + i] = i < 32 ? o[1418 + i] : 0;
  }
  std::copy_n(o + 640, 10, n.begin() + 864);
  return n;
}

void Layout6Record(int list, const std::uint8_t* o, std::uint8_t* n) {
  std::copy_n(o, 58, n);
  // The seven groups grow from 8 to 12 bytes, with four zero bytes at the end of each. This moves
  // the fields behind them from 114 to 142.
  for (int d = 0; d < 7; ++d) std::copy_n(o + 58 + 8 * d, 8, n + 58 + 12 * d);
  const auto blankToZero = [n](int at) {
    // In numbers this turns 32 into 48. The bytes it is used on, 147, 156 and 157, are the old
    // bytes 119, 128 and 129, where Layout5Record writes 32 in place of 24. The three values equal
    // the table rows in layouts 5, 6 and 7.
    if (n[at] == ' ') n[at] = '0';
  };
  switch (list) {
    case 0: std::copy_n(o + 114, 10, n + 142); break;
    case 1:
      std::copy_n(o + 114, 10, n + 142);
      blankToZero(147);
      break;
    case 2: std::copy_n(o + 114, 6, n + 142); break;
    default:
      std::copy_n(o + 114, 18, n + 142);
      // Set after the copy, which also covers this byte.
      n[158] = 252;
      blankToZero(156);
      blankToZero(157);
      break;
  }
}

// ---- Layout 7 to version 7.

std::array<std::uint8_t, 7066> Version7Parameters(const std::uint8_t* o) {
  std::array<std::uint8_t, 7066> n{};
  std::copy_n(o, 192, n.begin());
  // The resets and new values must follow the copy of the first 192 bytes, which would otherwise
  // overwrite them.
  for (int w : {6, 16, 18}) SetWord(n.data(), w, 0);
  SetWord(n.data(), 174, 100);
  SetWord(n.data(), 122, 1);
  for (int i = 0; i < 48; ++i) {
    std::copy_n(o + 192 + 8 * i, 8, n.begin() + 192 + 8 * i);
    SetWord(n.data(), 576 + 2 * i, Word(o, 576 + 2 * i));
    SetWord(n.data(), 672 + 2 * i, Word(o, 672 + 2 * i));
    n[768 + i] = o[768 + i];
    n[816 + i] = o[816 + i];
    const std::uint8_t* old = o + 874 + 64 * i;
    std::uint8_t* row = n.data() + 874 + 128 * i;
    for (int w = 0; w < 64; ++w) SetWord(row, 2 * w, 0xFFFF);
    // The groups of 6, 16 and 10 words written by Layout7Parameters get room for 16, 24 and 24, so
    // old word 22 moves to 40. The number of rows stays 48.
    for (const auto& [to, from, count] : {std::array{0, 0, 6}, std::array{16, 6, 16}, std::array{40, 22, 10}}) {
      for (int w = 0; w < count; ++w) SetWord(row, 2 * (to + w), Word(old, 2 * (from + w)));
    }
    n[7018 + i] = o[3946 + i];
  }
  std::copy_n(o + 864, 10, n.begin() + 864);
  return n;
}

// Shared by UpgradeLegacy6, which writes these sizes, and UpgradeLegacy7, which reads them; the
// two steps must agree. The same goes for the limits below.
constexpr std::array<std::size_t, 4> kLayout7RecordSizes = {160, 160, 160, 168};
constexpr std::array<int, 4> kLayout7Limits = {1020, 254, 255, 510};

// Bit 0 of byte 145 moved to bit 2.
void MoveOwnFlag(std::uint8_t* r) {
  // Both bits are cleared first, so an old bit 2 does not survive: 0x09 becomes 0x0C, and 0x04
  // becomes 0.
  r[145] = static_cast<std::uint8_t>((r[145] & ~0x05) | (r[145] & 1) << 2);
}

}  // namespace

int UpgradeLegacy3(Bytes& image, Bytes& out) {
  LegacyCursor cur(image, 0);
  const std::uint8_t* parameters = cur.Take(970);
  if (parameters == nullptr) return kMsgDataError;
  // Layout 3 has no header, so one of 29 bytes is made up: this byte, four zeros and four rows of
  // six. The 2 tells UpgradeLegacy4 that no settings block follows, and it passes through to
  // UpgradeLegacy5, where it marks the texts as code page 850.
  out.push_back(2);
  PutZeros(out, 4);
  for (int i = 0; i < 4; ++i) PutBytes(out, std::array<std::uint8_t, 6>{0, 1, 2, 3, 4, 5});
  PutBytes(out, Layout4Parameters(parameters));
  PutFill(out, kLegacyNames, ' ');
  constexpr std::array<std::size_t, 4> kOld = {78, 77, 75, 82}, kNew = {80, 78, 78, 86};
  constexpr std::array<int, 4> kLimits = {255, 254, 255, 254};
  if (const int fault = ConvertLists(cur, out, kOld, kNew, kByteEnd, kLimits, Layout3Record); fault != 0) return fault;
  const auto copyHead = [](LegacyCursor& c, Bytes& o) {
    std::uint8_t head = 0;
    if (!c.Byte(head)) return false;
    o.push_back(head);
    return true;
  };
  int fault = ConvertByteSection(cur, out, 4, copyHead, [](const std::uint8_t* e, Bytes& o) {
    // Reorders the entry to room, subject low, subject high, teacher. The bytes 07 04 80 02 become
    // 02 07 80 04, which PutWordEntry reads as room 2, subject 0x8007 and teacher 4.
    PutBytes(o, std::array<std::uint8_t, 4>{e[3], e[0], static_cast<std::uint8_t>(e[2] & 0x80), e[1]});
  });
  if (fault != 0) return fault;
  for (int list = 0; list < kLegacyClassLists; ++list) {
    Bytes items;
    for (;;) {
      std::uint8_t first = 0;
      if (!cur.Peek(first)) return kMsgDataError;
      if (first == kByteEnd) break;
      // The new form puts the number of items in a single byte, so a list may hold at most 255.
      if (items.size() >= 4u * 255) return kMsgTooManyInList;
      const std::uint8_t* item = cur.Take(3);
      if (item == nullptr) return kMsgDataError;
      PutBytes(items, std::array<std::uint8_t, 4>{item[0], 0, item[1], item[2]});
    }
    cur.Take(1);
    out.push_back(static_cast<std::uint8_t>(items.size() / 4));
    PutBytes(out, items);
  }
  // The head has the same form in both layouts and is copied unchanged, but its length has to be
  // worked out from the low six bits of the count.
  const auto copyUnitHead = [](LegacyCursor& c, Bytes& o) {
    std::uint8_t placement = 0, count = 0;
    if (!c.Byte(placement) || !c.Byte(count)) return false;
    const std::uint8_t* words = c.Take(2 + 2u * (count & 0x3F));
    if (words == nullptr) return false;
    o.push_back(placement);
    o.push_back(count);
    o.insert(o.end(), words, words + 2 + 2 * (count & 0x3F));
    return true;
  };
  return ConvertByteSection(cur, out, 3, copyUnitHead, [](const std::uint8_t* e, Bytes& o) {
    PutBytes(o, std::array<std::uint8_t, 4>{e[2], e[0], 0, e[1]});
  });
}

int UpgradeLegacy4(Bytes& image, Bytes& out) {
  LegacyCursor cur(image, 0);
  const std::uint8_t* header = cur.Take(29);
  if (header == nullptr) return kMsgDataError;
  const std::size_t settings = header[0] == 3 ? 350 : 0;
  // Each piece is taken only if the one before it was there, so the single test of `names` covers
  // the whole chain.
  const std::uint8_t* parameters = cur.Take(settings) != nullptr ? cur.Take(1018) : nullptr;
  const std::uint8_t* names = parameters != nullptr ? cur.Take(kLegacyNames) : nullptr;
  if (names == nullptr) return kMsgDataError;
  PutRange(out, image, 0, 29 + settings);
  PutBytes(out, Layout5Parameters(parameters));
  out.insert(out.end(), names, names + kLegacyNames);
  constexpr std::array<std::size_t, 4> kOld = {80, 78, 78, 86}, kNew = {82, 80, 78, 88};
  constexpr std::array<int, 4> kLimits = {510, 254, 255, 254};
  const auto convert = [&kOld](int list, const std::uint8_t* o, int, std::uint8_t* n) {
    Layout4Record(list, o, kOld[list], n);
  };
  if (const int fault = ConvertLists(cur, out, kOld, kNew, 0, kLimits, convert); fault != 0) return fault;
  // The blocks, class lists and units have the same byte form in layout 5 and are copied as they
  // are.
  PutRange(out, image, cur.Pos(), image.size());
  return 0;
}

int UpgradeLegacy5(Bytes& image, Bytes& out) {
  LegacyCursor cur(image, 0);
  const std::uint8_t* header = cur.Take(29);
  if (header == nullptr) return kMsgDataError;
  // This byte tells the variants apart: 5 has a block of 360 bytes to keep, 3 has 350 bytes of
  // settings that are skipped, and others have neither.
  const int v = header[0];
  out.push_back(6);
  out.insert(out.end(), header + 1, header + 5);
  PutZeros(out, 4);
  for (int kind = 0; kind < 4; ++kind) {
    std::array<std::uint8_t, 8> row;
    row.fill(0x7F);
    const auto& codes = kSortCodes[kind == 2 ? 1 : 0];
    for (int b = 0; b < 6; ++b) {
      const std::uint8_t key = header[5 + 6 * kind + b];
      const int e = key & 0x7F;
      // Turns the table around, from a position holding a field to a field holding its code. In
      // row 0 the key 0x81 at position 2 gives row[1] = 4 | 0x80 = 0x84. Keys above 5 are ignored,
      // and fields not named keep 0x7F.
      if (e <= 5) row[e] = static_cast<std::uint8_t>(codes[b] | (key & 0x80));
    }
    PutBytes(out, row);
  }
  for (int i = 0; i < 3; ++i) PutBytes(out, std::array<std::uint8_t, 8>{0, 1, 2, 3, 4, 5, 6, 7});
  if (v == 5) {
    const std::uint8_t* kept = cur.Take(360);
    if (kept == nullptr) return kMsgDataError;
    out.insert(out.end(), kept, kept + 360);
  } else {
    const auto& positions = services::ShellState().windowPositions;
    // Without a kept block the positions and the screen font come from the running program, so the
    // result depends on its state as well as on the image.
    out.insert(out.end(), positions.begin(), positions.begin() + 300);
    PutBytes(out, TimetableFile().header.screenFont);
    if (v == 3 && cur.Take(350) == nullptr) return kMsgDataError;
  }
  const auto& printOptions = TimetableFile().header.printOptions;
  for (int record = 0; record < 11; ++record) {
    const auto* r = printOptions.data() + 32 * record;
    // Packs bytes 0 to 9 and 16 to 23 of a 32-byte record into 18 bytes; UpgradeLegacy7 spreads
    // them out again.
    out.insert(out.end(), r, r + 10);
    out.insert(out.end(), r + 16, r + 24);
  }
  const std::uint8_t* parameters = cur.Take(1138);
  const std::uint8_t* names = parameters != nullptr ? cur.Take(kLegacyNames) : nullptr;
  if (names == nullptr) return kMsgDataError;
  PutBytes(out, Layout6Parameters(parameters));
  // 24 zeros, five 0xFF and five zeros make the 34 bytes that UpgradeLegacy7 takes as criteria;
  // the 256 zeros after them are its flags.
  PutZeros(out, 24);
  PutFill(out, 5, 0xFF);
  PutZeros(out, 5 + 256);
  const bool oem = v == 2;
  const std::string_view nameText(reinterpret_cast<const char*>(names), kLegacyNames);
  // The next step takes the names by their fixed size, so the converted text must still be 2560
  // bytes long.
  const std::string converted = oem ? platform::Cp1252From850(nameText) : std::string(nameText);
  out.insert(out.end(), converted.begin(), converted.end());
  constexpr std::array<std::size_t, 4> kOld = {82, 80, 78, 88}, kNew = {124, 124, 120, 132};
  constexpr std::array<int, 4> kLimits = {510, 254, 255, 254};
  const auto convert = [oem](int list, const std::uint8_t* o, int, std::uint8_t* n) { Layout5Record(list, o, n, oem); };
  if (const int fault = ConvertLists(cur, out, kOld, kNew, 0, kLimits, convert); fault != 0) return fault;
  // The three sections follow one another in the image and share the cursor, so this order cannot
  // change.
  if (const int fault = PutWordBlocks(cur, out); fault != 0) return fault;
  if (const int fault = PutWordClassLists(cur, out); fault != 0) return fault;
  if (const int fault = PutWordUnits(cur, out); fault != 0) return fault;
  PutRange(out, image, cur.Pos(), image.size());
  return 0;
}

int UpgradeLegacy6(Bytes& image, Bytes& out) {
  LegacyCursor cur(image, 0);
  const std::uint8_t* head = cur.Take(425 + 198);
  const std::uint8_t* parameters = head != nullptr ? cur.Take(1450) : nullptr;
  const std::uint8_t* rest = parameters != nullptr ? cur.Take(34 + 256 + kLegacyNames) : nullptr;
  // `rest` is set only if the earlier pieces were there, so head can be read once it has passed
  // the test.
  if (rest == nullptr || head[0] != 6) return kMsgDataError;
  out.push_back(7);
  out.insert(out.end(), head + 1, head + 425 + 198);
  PutBytes(out, Layout7Parameters(parameters));
  out.insert(out.end(), rest, rest + 34 + 256 + kLegacyNames);
  constexpr std::array<std::size_t, 4> kOld = {124, 124, 120, 132};
  const auto convert = [](int list, const std::uint8_t* o, int, std::uint8_t* n) { Layout6Record(list, o, n); };
  if (const int fault = ConvertLists(cur, out, kOld, kLayout7RecordSizes, 0, kLayout7Limits, convert); fault != 0) {
    return fault;
  }
  // The sections behind the lists are already in word form and need no conversion.
  PutRange(out, image, cur.Pos(), image.size());
  return 0;
}

int UpgradeLegacy7(Bytes& image, Bytes& out) {
  LegacyCursor cur(image, 0);
  const std::uint8_t* head = cur.Take(425 + 198);
  const std::uint8_t* parameters = head != nullptr ? cur.Take(3994) : nullptr;
  const std::uint8_t* criteria = parameters != nullptr ? cur.Take(34) : nullptr;
  const std::uint8_t* flags = criteria != nullptr ? cur.Take(256) : nullptr;
  const std::uint8_t* names = flags != nullptr ? cur.Take(kLegacyNames) : nullptr;
  if (names == nullptr || head[0] != 7) return kMsgDataError;

  // Starts from the defaults, so the parts of the area that layout 7 has no value for stay filled.
  // The writes below replace single fields.
  std::array<std::uint8_t, kVersion7AreaSize> area = DefaultVersion7ModelArea();
  std::copy_n(head + 1, 4, area.begin() + 72);
  services::WriteI32(area.data() + 112, head[5]);
  // Byte 7 goes to two places in the area, as does the row at 57 below.
  services::WriteI32(area.data() + 216, head[7]);
  services::WriteI32(area.data() + 320, head[7]);
  for (int k = 0; k < 4; ++k) std::copy_n(head + 9 + 8 * k, 8, area.begin() + 76 + 8 * k);
  std::copy_n(head + 41, 8, area.begin() + 116);
  std::copy_n(head + 57, 8, area.begin() + 220);
  std::copy_n(head + 57, 8, area.begin() + 324);
  const std::array<std::uint8_t, 7066> pb = Version7Parameters(parameters);
  services::WriteI32(area.data() + 576, SignedWord(pb.data(), 2));
  std::copy_n(criteria, 4, area.begin() + 332);
  std::copy_n(criteria + 4, 20, area.begin() + 336);
  std::copy_n(criteria + 24, 5, area.begin() + 356);
  // The target skips byte 361, which keeps its default, although the two groups of five bytes are
  // adjacent in the source.
  std::copy_n(criteria + 29, 5, area.begin() + 362);
  std::copy_n(flags, 256, area.begin() + 580);

  // The lists are counted first: the area that precedes them holds the counts.
  std::array<std::size_t, 4> starts{};
  std::array<int, 4> counts{};
  for (int list = 0; list < 4; ++list) {
    starts[list] = cur.Pos();
    for (;;) {
      std::uint8_t first = 0;
      if (!cur.Peek(first)) return kMsgDataError;
      if (first == 0) break;
      if (counts[list] >= kLayout7Limits[list]) return kMsgTooManyInList;
      if (cur.Take(kLayout7RecordSizes[list]) == nullptr) return kMsgDataError;
      ++counts[list];
    }
    cur.Take(1);
  }
  int extra = 0;
  for (int g = 0; g < counts[1]; ++g) {
    // Counts the records that will get an extra record of 168 bytes. The test must match the one
    // in the writing loop below, or the count in the area would not fit the records.
    if ((image[starts[1] + 160 * static_cast<std::size_t>(g) + 148] & 0x1F) > 1) ++extra;
  }
  SectionMeasure sections;
  // Measured from the cursor, which now stands behind the end byte of the fourth list.
  if (const int fault = MeasureBlockAndUnitSectionsShort(image, cur.Pos(), sections); fault != 0) return fault;
  for (int k = 0; k < 4; ++k) services::WriteI32(area.data() + 4 * k, counts[k]);
  services::WriteI32(area.data() + 32, extra);
  services::WriteI32(area.data() + 36, 0);
  services::WriteI32(area.data() + 40, 0);
  services::WriteI32(area.data() + 16, static_cast<std::int32_t>(sections.blockCount));
  services::WriteI32(area.data() + 24, static_cast<std::int32_t>(sections.unitCount));

  out.push_back(7);
  out.push_back(kTimetableKind);
  out.insert(out.end(), head + 65, head + 425);
  for (int record = 0; record < 11; ++record) {
    // Undoes the packing to 18 bytes from UpgradeLegacy5; the 14 bytes dropped there come back as
    // zeros.
    const std::uint8_t* r = head + 425 + 18 * record;
    out.insert(out.end(), r, r + 10);
    PutZeros(out, 6);
    out.insert(out.end(), r + 10, r + 18);
    PutZeros(out, 8);
  }
  PutZeros(out, 32);
  PutBytes(out, pb);
  PutBytes(out, area);
  out.insert(out.end(), names, names + kLegacyNames);
  // From here a kind byte stands before each list, and the copied ranges leave out the old zero
  // end bytes. The length of a list now follows from the counts in the area.
  out.push_back(0);
  PutRange(out, image, starts[0], starts[0] + 160 * static_cast<std::size_t>(counts[0]));
  out.push_back(1);
  Bytes extraRecords;
  int running = 0;
  for (int g = 0; g < counts[1]; ++g) {
    const std::size_t at = out.size();
    PutRange(out, image, starts[1] + 160 * static_cast<std::size_t>(g), starts[1] + 160 * static_cast<std::size_t>(g + 1));
    PutZeros(out, 8);
    // Taken after both appends, as these may move the buffer. It stays valid below because the
    // extra record goes to a different buffer.
    std::uint8_t* r = out.data() + at;
    const std::uint8_t old148 = r[148];
    r[148] = old148 & 0x1F;
    MoveOwnFlag(r);
    if (r[148] > 1) {
      r[149] = static_cast<std::uint8_t>(++running);
      const int v = old148 >> 5;
      // The top three bits of the old byte 148 are repeated in both halves of every byte. With
      // 0x63, r[148] becomes 3 and the extra record is 168 bytes of 0x33.
      PutFill(extraRecords, 168, static_cast<std::uint8_t>(v + 16 * v));
    }
  }
  // The extra records follow the whole list in the order of the numbers in byte 149, which start
  // at 1.
  PutBytes(out, extraRecords);
  out.push_back(2);
  PutRange(out, image, starts[2], starts[2] + 160 * static_cast<std::size_t>(counts[2]));
  out.push_back(3);
  for (int t = 0; t < counts[3]; ++t) {
    const std::size_t at = out.size();
    PutRange(out, image, starts[3] + 168 * static_cast<std::size_t>(t), starts[3] + 168 * static_cast<std::size_t>(t + 1));
    MoveOwnFlag(out.data() + at);
    // Sets the low three bits and keeps the rest of the byte.
    out[at + 148] |= 0x07;
  }
  out.push_back(kEntriesMarker);
  PutRange(out, image, cur.Pos(), image.size());
  return 0;
}

}  // namespace files::upgrade
