/*
 * Reads an element's notes from a packed table, counts them per cell and numbers them. One walk
 * over the table feeds both the counting and the text look-up. The counts yield the numbers
 * printed in the cells, while the text look-up sorts the notes into the same order, so the two
 * numberings have to be changed together. Wrapping a text into lines is independent of the table.
 */
#include "print/element_notes.h"

#include <algorithm>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kStrNote = 4359;  // "Nota "
constexpr int kUnitNote = 0x04;
constexpr std::size_t kTextOffset = 6;
constexpr int kShortNoteReferenceWidth = 8;
constexpr const char* kShortNoteReference = "N";

struct Note {
  int cell = -1;  // -1: general
  std::string text;
};

// The element's notes in table order, with the cell each one falls in.
template <typename Visit>
void ForEachElementNote(int kind, int element, Visit visit) {
  const std::uint8_t* table = model::TableData(model::kTimetableNoteTable);
  const int capacity = model::TableCapacity(model::kTimetableNoteTable);
  if (table == nullptr || capacity <= 0) return;
  const int cells = model::CellsPerWeek();
  const int periods = model::PeriodsPerDay();
  // Byte 0 of a note is its whole length and leads to the next one. Byte 1 holds the kind in its
  // low two bits and the unit flag, bytes 2 and 3 the element, bytes 4 and 5 a unit or a day and
  // period.
  for (int pos = 0; pos < capacity && table[pos] > model::kTimetableNoteEnd; pos += table[pos]) {
    const std::uint8_t* note = table + pos;
    const int length = note[0];
    // A length past the table or below the 6-byte head ends the walk, which also keeps the text
    // size from going negative. A length of exactly 6 is a note with empty text.
    if (pos + length > capacity || length < static_cast<int>(kTextOffset)) return;
    if ((note[1] & 3) != kind || services::ReadU16(note + 2) != element) continue;
    Note n;
    if (note[1] & kUnitNote) {
      n.cell = model::UnitCellInWorkingTimetable(services::ReadU16(note + 4));
    } else if (note[4] < model::DayCount() && note[5] < periods) {
      // With 6 periods a day, day 2 and period 3 give cell 15. A day or period out of range leaves
      // -1, so the note counts as general.
      n.cell = note[4] * periods + note[5];
    }
    if (n.cell >= cells) n.cell = -1;
    n.text.assign(reinterpret_cast<const char*>(note + kTextOffset), static_cast<std::size_t>(length) - kTextOffset);
    visit(n);
  }
}

}  // namespace

int CountCellNotes(std::vector<int>& counts, int kind, int element) {
  const int cells = model::CellsPerWeek();
  counts.assign(static_cast<std::size_t>(cells) + 1, 0);
  int total = 0;
  ForEachElementNote(kind, element, [&](const Note& n) {
    // General notes are counted in the extra last entry, although they are numbered first.
    ++counts[n.cell < 0 ? cells : n.cell];
    ++total;
  });
  return total;
}

int CountNotesBefore(const std::vector<int>& counts, int cell) {
  if (counts.empty()) return 0;
  int before = counts.back();
  // The bound stops short of the last entry, which is already in the sum. Counts of 2, 0, 1 and 3
  // general notes give 5 before cell 2.
  for (int c = 0; c < cell && c + 1 < static_cast<int>(counts.size()); ++c) before += counts[c];
  return before;
}

std::string LoadElementNoteText(int kind, int element, int n) {
  std::vector<Note> notes;
  ForEachElementNote(kind, element, [&](const Note& note) { notes.push_back(note); });
  // General notes first, then cell by cell, each group in table order.
  std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.cell < b.cell; });
  if (n < 0 || n >= static_cast<int>(notes.size())) return {};
  return platform::Cp1252FromUtf8(services::LoadResString(kStrNote)) + std::to_string(n + 1) + ": " + notes[n].text;
}

std::vector<std::string> CellNoteReferences(const std::vector<int>& counts, int cell, int cellWidth) {
  std::vector<std::string> references;
  if (cell < 0 || cell >= static_cast<int>(counts.size())) return references;
  const std::string prefix =
      cellWidth > kShortNoteReferenceWidth ? services::LoadResString(kStrNote) : kShortNoteReference;
  // With those same counts, a narrow cell 0 prints "N4" and "N5", after the three general notes.
  const int first = CountNotesBefore(counts, cell) + 1;
  for (int n = 0; n < counts[static_cast<std::size_t>(cell)]; ++n) references.push_back(prefix + std::to_string(first + n));
  return references;
}

std::vector<std::string> WrapNoteText(std::string_view text, const platform::Canvas& canvas, int width) {
  std::vector<std::string> lines;
  // Each pass has to shorten the text or the loop would not end; where no character fits and
  // nothing is skipped, one character is dropped.
  while (!text.empty()) {
    const std::size_t n = static_cast<std::size_t>(CountCharsThatFit(text, canvas, width));
    lines.emplace_back(text.substr(0, n));
    text.remove_prefix(n);
    // When only blanks remain the search returns npos, which min turns into the remaining length.
    const std::size_t skipped = std::min(text.find_first_not_of(" \r"), text.size());
    text.remove_prefix(skipped);
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    else if (n == 0 && skipped == 0) text.remove_prefix(1);  // nothing fits and nothing to skip
  }
  return lines;
}

}  // namespace print
