#pragma once
// The text report of the comparison with another timetable file: the two
// timetables as file images with their sections located, and the report's
// text as it is built (code page 1252, lines ended by a line feed).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "files/other_timetable.h"

namespace reports {

using ComparedBytes = std::span<const std::uint8_t>;

// A timetable file image: the sections the measure found, then those after
// the distribution notes, located by LocateTrailingSections.
struct ComparedTimetable {
  files::OtherTimetable file;
  std::size_t substitutionStart = 0;
  std::size_t substitutionLength = 0;  // 0 when the file keeps none
  std::size_t notesStart = 0;
  std::size_t notesLength = 0;
  std::size_t sessionMapStart = 0;
  std::size_t sessionMapLength = 0;    // 0 when the file keeps none
  std::size_t editorStart = 0;         // the notes text, to the end of the file

  ComparedBytes Bytes(std::size_t start, std::size_t length) const;
  ComparedBytes Section(int slot) const;
  int Count(int index) const { return file.Count(index); }
};

// True when the timetable's administration codes are active for the system
// that keeps a session map.
bool KeepsSessionMap(const ComparedTimetable& timetable);

// The generating block map, substitutions, timetable notes, session map and
// notes text; false after "Error de datos" when they do not fit the image.
bool LocateTrailingSections(ComparedTimetable& timetable);

// Texts several parts of the report write.
constexpr int kStrComparisonDifferentCount = 7371;  // "Distinto número de "
constexpr int kStrComparisonOtherNotes = 7390;      // "Diferentes notas\n"

struct ComparisonReport {
  bool detail = false;
  bool ignorePlacement = false;
  std::string text;

  void Add(std::string_view cp1252) { text += cp1252; }
  void AddString(int id);  // the string table's text, in code page 1252
  void AddNumber(std::int64_t n) { text += std::to_string(n); }
  void LineFeed() { text += '\n'; }
  // "text" + number + line feed.
  void NumberedLine(int id, std::int64_t n);
  // "Distinto número de " + the text + line feed.
  void DifferentCountLine(int nameId);
};

// The string table's text in code page 1252.
std::string ReportText(int id);

// When some of the `count` indexes differ: the heading (with a line feed
// after it when it has none), the differing indexes joined by "-", a line
// feed. True when something differed.
bool ReportDiffering(ComparisonReport& report, std::string_view heading, std::size_t count,
                     const std::function<bool(std::size_t)>& differs);
bool ReportDifferingBytes(ComparisonReport& report, ComparedBytes other, ComparedBytes own, std::string_view heading);
bool ReportDifferingWords(ComparisonReport& report, ComparedBytes other, ComparedBytes own, std::string_view heading);
bool BytesDiffer(ComparedBytes other, ComparedBytes own);

// The parts of the walk, in the order of the file; the last three return
// false after "Error de datos" (the report then stops).
void CompareHeaderBlocks(ComparisonReport& report, const ComparedTimetable& other, const ComparedTimetable& own);
bool CompareModelSections(ComparisonReport& report, const ComparedTimetable& other, const ComparedTimetable& own);
void CompareListSections(ComparisonReport& report, const ComparedTimetable& other, const ComparedTimetable& own);
bool CompareTrailingSections(ComparisonReport& report, ComparedTimetable& other, ComparedTimetable& own);

}  // namespace reports
