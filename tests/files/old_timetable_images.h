#pragma once
// Timetable file images of the versions 7 to 18, laid out section by section
// as those versions wrote them, from the parts of a school held in the
// current layout: element records (cut to the older sizes), the block,
// teacher class list, unit and unit relation sections (whose word form has
// not changed since version 7), the leading words of the ParameterBlock and
// a substitution section.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/timetable_image.h"
#include "model/model.h"

namespace old_images {

using Bytes = std::vector<std::uint8_t>;

// The sizes of each part of a version's file.
struct VersionShape {
  int version;
  int windowPositions;  // version 7 only
  int displayBlock;
  int printFontArea;
  int runOptions;
  int listLayout;
  int parameterBlock;
  int reserved;
  int areaSize;         // the model header area (without the course count up to version 10)
  bool courseCount;
  int fixedNames;       // fixed-width name fields, or 0
  int countedStrings;   // counted strings of the NameList, or 0
  std::array<int, 4> records;
  bool distribution;    // block second records, distribution pairs and notes
  bool generatingMap;
  bool timetableNote;
  bool substitutionPairs;
};

inline const VersionShape& ShapeOf(int version) {
  static const std::array<VersionShape, 12> kShapes = {{
      {7, 300, 0, 0, 0, 0, 7066, 0, 872, false, 2560, 0, {160, 168, 160, 168}, false, false, false, false},
      {8, 0, 336, 0, 0, 0, 7066, 0, 920, false, 2560, 0, {160, 168, 160, 168}, false, false, false, false},
      {9, 0, 336, 0, 0, 0, 8410, 0, 920, false, 2560, 0, {160, 168, 160, 168}, false, false, false, false},
      {10, 0, 336, 0, 0, 0, 8410, 0, 1176, false, 2560, 0, {180, 168, 160, 180}, false, false, false, false},
      {11, 0, 336, 560, 0, 0, 9114, 0, 1180, true, 2560, 0, {180, 168, 160, 180}, false, false, false, false},
      {12, 0, 336, 560, 120, 0, 9114, 0, 1180, true, 4608, 0, {180, 168, 160, 200}, false, false, false, false},
      {13, 0, 336, 560, 120, 0, 9114, 0, 1308, true, 4608, 0, {180, 168, 160, 200}, false, false, false, false},
      {14, 0, 336, 528, 120, 0, 9770, 0, 1180, true, 0, 356, {192, 180, 172, 212}, false, false, false, false},
      {15, 0, 336, 528, 120, 640, 9974, 102, 1180, true, 0, 356, {192, 180, 172, 212}, false, false, true, true},
      {16, 0, 336, 528, 288, 800, 10234, 102, 1180, true, 0, 356, {192, 180, 172, 256}, false, true, true, true},
      {17, 0, 336, 528, 288, 800, 10234, 102, 1180, true, 0, 419, {192, 180, 172, 256}, false, true, true, true},
      {18, 0, 336, 528, 288, 800, 10234, 102, 1180, true, 0, 419, {192, 180, 172, 256}, true, true, true, true},
  }};
  return kShapes.at(static_cast<std::size_t>(version - 7));
}

// The parts of a school that an older file holds.
struct OldSchool {
  std::array<std::vector<Bytes>, 4> records;  // current-size records; groups with their extra records
  int extraGroups = 0;
  Bytes parameters;                           // the first 512 bytes of the ParameterBlock
  // The ParameterBlock from byte 512 on (the period times and labels among
  // it) and the ModelHeader (the selection states among it), or empty for
  // zeros in their place.
  Bytes laterParameters, header;
  Bytes blocks, classLists, units, relations; // the sections in word form
  int blockCount = 0;
  int unitCount = 0;
  std::vector<std::string> names;      // the NameList's first strings (the others empty)
  std::vector<int> substitutionWords;  // empty: one entry of each form
};

// The parts of a captured timetable.
inline OldSchool SchoolOf(const files::TimetableImage& image) {
  OldSchool school;
  for (int kind = 0; kind < 4; ++kind) {
    const Bytes& table = image.tables[kind];
    const std::size_t size = static_cast<std::size_t>(model::RecordSize(kind));
    for (std::size_t at = 0; at + size <= table.size(); at += size) {
      school.records[kind].emplace_back(table.begin() + at, table.begin() + at + size);
    }
  }
  school.extraGroups = files::ImageCount(image, model::kCountExtraGroups);
  school.parameters.assign(image.parameters.begin(), image.parameters.begin() + 512);
  school.blocks = image.tables[model::kBlockTable];
  school.classLists = image.tables[model::kTeacherClassListTable];
  school.units = image.tables[model::kUnitTable];
  school.relations = image.tables[model::kUnitRelationTable];
  school.blockCount = files::ImageCount(image, model::kCountBlocks);
  school.unitCount = files::ImageCount(image, model::kCountUnits);
  return school;
}

// The counted strings of a captured timetable's NameList.
inline std::vector<std::string> NamesOf(const files::TimetableImage& image) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < image.nameList.size(); at += 1 + image.nameList[at]) {
    const auto text = image.nameList.begin() + static_cast<std::ptrdiff_t>(at) + 1;
    names.emplace_back(text, text + image.nameList[at]);
  }
  return names;
}

inline void Put32(Bytes& out, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

inline void PutZeros(Bytes& out, std::size_t n) { out.insert(out.end(), n, 0); }

inline void PutAll(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// A substitution section of one record in the school's periods: its words,
// or by default two entries, single words before version 15 and (subject,
// level) pairs after.
inline void PutSubstitutions(Bytes& out, const VersionShape& shape, int periods, std::vector<int> words) {
  if (words.empty()) words = shape.substitutionPairs ? std::vector<int>{1, 2, 0xFFC, 0} : std::vector<int>{0x0801, 0x03FC};
  Bytes header(144, 0);
  Put32(header, 0, periods);
  Put32(header, 4, 1);
  Put32(header, 8, static_cast<std::int32_t>(words.size()));
  PutAll(out, header);
  Bytes record(2 * periods + 6, 0);
  record[0] = 0x15;
  PutAll(out, record);
  for (int w : words) PutAll(out, {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)});
}

// NameList string i as the versions up to 15 held it: the first 64 strings
// of each kind had no two blanks after their third character yet.
inline std::string NameBeforeVersion16(const std::vector<std::string>& names, int i) {
  std::string name = i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : std::string();
  if (i < 4 * 84 && i % 84 < 64 && name.size() > 5) name.erase(3, 2);
  return name;
}

// One fixed-width name field, blank-padded and cut to its width.
inline void PutNameField(Bytes& out, const std::string& name, std::size_t width) {
  const std::size_t n = std::min(name.size(), width);
  out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n));
  out.insert(out.end(), width - n, ' ');
}

// The fixed-width names of the versions up to 13 and the legacy layouts: per
// kind `wide` fields of 16 bytes (the first strings of the kind) and 16 of 8
// (its strings 64 to 79).
inline void PutFixedNames(Bytes& out, const std::vector<std::string>& names, int wide) {
  for (int kind = 0; kind < 4; ++kind) {
    for (int f = 0; f < wide; ++f) PutNameField(out, NameBeforeVersion16(names, 84 * kind + f), 16);
    for (int f = 64; f < 80; ++f) PutNameField(out, NameBeforeVersion16(names, 84 * kind + f), 8);
  }
}

// Where the area's 32-bit ElementCounts start.
inline std::size_t CountsOffset(int version) {
  const VersionShape& s = ShapeOf(version);
  return 2 + s.windowPositions + 60 + 384 + s.displayBlock + s.printFontArea + s.runOptions + s.listLayout +
         s.parameterBlock + s.reserved + (s.courseCount ? 4 : 0);
}

// Where the fixed-width names of versions 7 to 13 start.
inline std::size_t FixedNamesOffset(int version) {
  const VersionShape& s = ShapeOf(version);
  return CountsOffset(version) - (s.courseCount ? 4 : 0) + s.areaSize + (s.courseCount ? 288 : 0);
}

// The model header area of the version from the ModelHeader (zeros without
// one): versions 7 to 10 have no course count before it, version 7 not yet
// the 48 per-period bytes at 584, versions 8 and 9 not yet the 256 cell
// marks at its end, and version 13 has 128 flag bytes after it.
inline void PutModelArea(Bytes& out, int version, const Bytes& header) {
  const VersionShape& s = ShapeOf(version);
  const std::size_t start = out.size();
  if (!header.empty()) {
    const auto at = [&](std::size_t offset) { return header.begin() + static_cast<std::ptrdiff_t>(offset); };
    const std::size_t from = s.courseCount ? 0 : 4;
    if (version == 7) {
      out.insert(out.end(), at(from), at(584));
      out.insert(out.end(), at(632), at(924));
    } else {
      out.insert(out.end(), at(from), at(std::min<std::size_t>(header.size(), from + s.areaSize)));
    }
    if (s.courseCount) Put32(out, start, 0);
  }
  PutZeros(out, start + s.areaSize - out.size());
}

// The whole file of the version; marker4 receives the offset of marker 4.
inline Bytes VersionImage(int version, const OldSchool& school, std::size_t* marker4 = nullptr) {
  const VersionShape& s = ShapeOf(version);
  Bytes out = {static_cast<std::uint8_t>(version), 6};
  PutZeros(out, s.windowPositions + 60 + 384 + s.displayBlock + s.printFontArea + s.runOptions + s.listLayout);
  // The ParameterBlock grew by pieces inserted at 192 (version 11) and 256
  // (version 14): the school's leading bytes that an older block holds at the
  // same place, and no non-simultaneous periods in its rows.
  const std::size_t parameters = out.size();
  const std::size_t common = version <= 10 ? 192 : version <= 13 ? 256 : 512;
  const std::size_t rows = version <= 10 ? 874 : version <= 13 ? 938 : 1194;
  out.insert(out.end(), school.parameters.begin(), school.parameters.begin() + common);
  // Versions 9 and 10 end 8,218 bytes after the inserted pieces (7 and 8
  // 1,344 bytes earlier); later versions added theirs past that.
  const std::size_t later =
      std::min({school.laterParameters.size(), std::size_t{8218}, static_cast<std::size_t>(s.parameterBlock) - common});
  out.insert(out.end(), school.laterParameters.begin(), school.laterParameters.begin() + later);
  PutZeros(out, s.parameterBlock - common - later + s.reserved);
  std::fill_n(out.begin() + parameters + rows, 48 * 128, 0xFF);
  const int periods = out[parameters + 2] | (out[parameters + 3] << 8);

  const std::size_t counts = CountsOffset(version);
  PutModelArea(out, version, school.header);
  const int groups = static_cast<int>(school.records[1].size()) - school.extraGroups;
  const int values[] = {static_cast<int>(school.records[0].size()), groups, static_cast<int>(school.records[2].size()),
                        static_cast<int>(school.records[3].size()), school.blockCount, 0, school.unitCount, 0,
                        school.extraGroups};
  for (int i = 0; i < 9; ++i) Put32(out, counts + 4 * i, values[i]);
  if (s.courseCount) PutZeros(out, 288);
  if (s.fixedNames > 0) PutFixedNames(out, school.names, s.fixedNames == 2560 ? 32 : 64);
  for (int i = 0; i < s.countedStrings; ++i) {
    const std::string name = version >= 16 ? (i < static_cast<int>(school.names.size()) ? school.names[i] : std::string())
                                           : NameBeforeVersion16(school.names, i);
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
  }
  for (int kind = 0; kind < 4; ++kind) {
    out.push_back(static_cast<std::uint8_t>(kind));
    for (const Bytes& r : school.records[kind]) out.insert(out.end(), r.begin(), r.begin() + s.records[kind]);
  }
  if (marker4 != nullptr) *marker4 = out.size();
  out.push_back(4);
  for (const Bytes* section : {&school.blocks, &school.classLists, &school.units, &school.relations}) {
    PutAll(out, *section);
  }
  if (s.distribution) {
    PutZeros(out, 2 * static_cast<std::size_t>(school.blockCount));
    PutAll(out, {0xFF, 0xFF, 0});
  }
  if (s.generatingMap) PutZeros(out, 2 * static_cast<std::size_t>(school.unitCount + 1));
  PutSubstitutions(out, s, periods, school.substitutionWords);
  if (s.timetableNote) out.push_back(0);
  return out;
}

}  // namespace old_images
