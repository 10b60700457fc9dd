#pragma once
// Timetable file images of the five legacy layouts (".to3" to ".to7"), laid
// out from the parts of a school in the current layout: element records in
// lists ended by an end byte, and up to layout 5 the blocks, teacher class
// lists and units in their byte form.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "old_timetable_images.h"
#include "platform/text1252.h"

namespace old_images {

struct LegacyShape {
  int layout;
  int parameterBlock;
  std::size_t rows;       // the non-simultaneous period rows of the ParameterBlock
  std::size_t rowBytes;   // 0xFF over that many bytes
  std::array<int, 4> records;
  std::uint8_t listEnd;
};

inline const LegacyShape& LegacyShapeOf(int layout) {
  static const std::array<LegacyShape, 5> kShapes = {{
      {3, 970, 370, 24 * 24, {78, 77, 75, 82}, 0xFF},
      {4, 1018, 418, 24 * 24, {80, 78, 78, 86}, 0},
      {5, 1138, 538, 24 * 24, {82, 80, 78, 88}, 0},
      {6, 1450, 650, 32 * 24, {124, 124, 120, 132}, 0},
      {7, 3994, 874, 48 * 64, {160, 160, 160, 168}, 0},
  }};
  return kShapes.at(static_cast<std::size_t>(layout - 3));
}

inline int WordOf(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// The word-form entries of one record from `at` up to its end word, in the
// byte form of layout 3 (subject, teacher, flag, room / subject, teacher,
// room) or of layouts 4 and 5 (room, subject word, teacher).
inline std::size_t PutByteEntries(Bytes& out, const Bytes& words, std::size_t at, int layout, bool unit) {
  while (WordOf(words, at) != 0xFFFF) {
    const int room = WordOf(words, at), subject = WordOf(words, at + 2), teacher = WordOf(words, at + 4);
    if (layout == 3 && unit) {
      PutAll(out, {static_cast<std::uint8_t>(subject), static_cast<std::uint8_t>(teacher), static_cast<std::uint8_t>(room)});
    } else if (layout == 3) {
      PutAll(out, {static_cast<std::uint8_t>(subject), static_cast<std::uint8_t>(teacher),
                   static_cast<std::uint8_t>((subject >> 8) & 0x80), static_cast<std::uint8_t>(room)});
    } else {
      PutAll(out, {static_cast<std::uint8_t>(room), static_cast<std::uint8_t>(subject & 0xFF),
                   static_cast<std::uint8_t>(subject >> 8), static_cast<std::uint8_t>(teacher)});
    }
    at += 6;
    for (; WordOf(words, at) != 0xFFFF; at += 2) out.push_back(static_cast<std::uint8_t>(words[at]));
    out.push_back(0xFF);
    at += 2;
  }
  out.push_back(0xFF);
  return at + 2;
}

// Blocks, teacher class lists and units of the school in the byte form.
inline void PutByteSections(Bytes& out, const OldSchool& school, int layout) {
  std::size_t at = 0;
  while (WordOf(school.blocks, at) != 0xFFFF) {
    out.push_back(static_cast<std::uint8_t>(school.blocks[at]));
    at = PutByteEntries(out, school.blocks, at + 2, layout, false);
  }
  out.push_back(0xFF);
  at = 0;
  for (int list = 0; list < 510; ++list) {
    Bytes items;
    for (; WordOf(school.classLists, at) != 0xFFFF; at += 4) {
      if (layout == 3) items.push_back(school.classLists[at]);
      else items.insert(items.end(), school.classLists.begin() + at, school.classLists.begin() + at + 2);
      items.insert(items.end(), school.classLists.begin() + at + 2, school.classLists.begin() + at + 4);
    }
    at += 2;
    if (list >= 254) continue;
    if (layout == 3) {
      PutAll(out, items);
      out.push_back(0xFF);
    } else {
      out.push_back(static_cast<std::uint8_t>(items.size() / 4));
      PutAll(out, items);
    }
  }
  std::size_t unit = 0, relation = 0;
  while (WordOf(school.units, unit) != 0xFFFF) {
    const int head = WordOf(school.units, unit);
    out.push_back(head == 0xFFFE || head == 0x00FE ? 0xFE : static_cast<std::uint8_t>((head & 0x1F) | (head >> 8) << 5));
    const int first = WordOf(school.relations, relation);
    const std::size_t n = first & 0x3F;
    out.push_back(static_cast<std::uint8_t>(n | ((first >> 8) & 0xC0)));
    out.insert(out.end(), school.relations.begin() + relation + 2, school.relations.begin() + relation + 4 + 2 * n);
    relation += 4 + 2 * n;
    unit = PutByteEntries(out, school.units, unit + 2, layout, true);
  }
  out.push_back(0xFF);
}

// Up to layout 5 a record holds its name in 24 characters after a byte of
// flags that follows the abbreviation, in the DOS code page when the file
// says so (`oem`).
inline void PutLegacyName(Bytes& out, std::size_t record, const Bytes& current, bool oem) {
  const std::string_view name(reinterpret_cast<const char*>(current.data()) + 5, 24);
  std::string text = oem ? platform::Cp850From1252(name) : std::string(name);
  text.resize(24, ' ');
  out[record + 5] = 0;
  std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(record) + 6);
}

// The whole file of a legacy layout.
inline Bytes LegacyImage(int layout, const OldSchool& school, std::uint8_t headerByte = 2) {
  const LegacyShape& s = LegacyShapeOf(layout);
  Bytes out;
  if (layout == 4 || layout == 5) {
    out.assign(29, 0);
    out[0] = headerByte;
    if (headerByte == 5) PutZeros(out, 360);
    if (headerByte == 3) PutZeros(out, 350);
  } else if (layout >= 6) {
    out.assign(425 + 198, 0);
    out[0] = static_cast<std::uint8_t>(layout);
  }
  const std::size_t parameters = out.size();
  out.insert(out.end(), school.parameters.begin(), school.parameters.begin() + 38);
  PutZeros(out, static_cast<std::size_t>(s.parameterBlock) - 38);
  std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(parameters + s.rows), s.rowBytes, 0xFF);
  if (layout >= 6) {
    PutZeros(out, 24);
    PutAll(out, Bytes(5, 0xFF));
    PutZeros(out, 5 + 256);
  }
  if (layout >= 4) PutFixedNames(out, school.names, 32);
  for (int kind = 0; kind < 4; ++kind) {
    for (const Bytes& r : school.records[kind]) {
      const std::size_t start = out.size();
      out.insert(out.end(), r.begin(), r.begin() + s.records[kind]);
      if (out[start] == 0 || out[start] == 0xFF) out[start] = ' ';  // a record never begins with an end byte
      if (layout <= 5) PutLegacyName(out, start, r, layout == 3 || headerByte == 2);
    }
    out.push_back(s.listEnd);
  }
  if (layout >= 6) {
    for (const Bytes* section : {&school.blocks, &school.classLists, &school.units, &school.relations}) {
      PutAll(out, *section);
    }
  } else {
    PutByteSections(out, school, layout);
  }
  if (layout > 3) {
    const int periods = WordOf(school.parameters, 2);
    PutSubstitutions(out, ShapeOf(7), periods, school.substitutionWords);
  }
  return out;
}

}  // namespace old_images
