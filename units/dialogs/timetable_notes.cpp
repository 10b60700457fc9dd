/*
 * Converts between the packed notes table of the model and TimetableNote values. Each record
 * starts with its own length in bytes, then a byte with kind and unit flag, the element, two bytes
 * for a unit or for day and period, and the text. Reading filters the records by kind and element;
 * replacing keeps those that do not match, appends the new ones and writes the whole table back.
 */
#include "units/dialogs/timetable_notes.h"

#include <algorithm>
#include <cstring>

#include "model/model.h"
#include "services/byte_fields.h"

namespace units {
namespace {

constexpr int kUnitNoteFlag = 0x04;
constexpr int kKindBits = 0x03;

// The records of the table up to its end byte, or up to a record that
// would run past the table's end.
template <class Visit>
void ForEachNoteBytes(Visit visit) {
  const std::uint8_t* table = model::TableData(model::kTimetableNoteTable);
  const int capacity = model::TableCapacity(model::kTimetableNoteTable);
  if (table == nullptr) return;
  for (int pos = 0; pos < capacity && table[pos] > model::kTimetableNoteEnd; pos += table[pos]) {
    // A length below the header size would give the text a negative length, so the walk ends there
    // rather than skipping on.
    if (table[pos] < kNoteHeaderBytes || pos + table[pos] > capacity) return;
    visit(table + pos);
  }
}

bool Belongs(const std::uint8_t* record, int kind, int element) {
  return (record[1] & kKindBits) == kind && (element < 0 || services::ReadU16(record + 2) == element);
}

TimetableNote NoteOf(const std::uint8_t* record) {
  TimetableNote note;
  note.kind = record[1] & kKindBits;
  note.element = services::ReadU16(record + 2);
  note.onUnit = (record[1] & kUnitNoteFlag) != 0;
  if (note.onUnit) {
    note.unit = services::ReadU16(record + 4);
  } else {
    note.day = record[4];
    note.period = record[5];
  }
  // The length byte covers the header, so a record of 16 bytes has 10 bytes of text and needs no
  // terminator.
  note.text.assign(reinterpret_cast<const char*>(record + kNoteHeaderBytes), record[0] - kNoteHeaderBytes);
  return note;
}

void AppendNoteBytes(std::vector<std::uint8_t>& out, const TimetableNote& note) {
  // With the text cut at 246 bytes the record is at most 252 long, which fits its one-byte length.
  const std::size_t length = std::min<std::size_t>(note.text.size(), kMaxNoteTextBytes);
  out.push_back(static_cast<std::uint8_t>(kNoteHeaderBytes + length));
  out.push_back(static_cast<std::uint8_t>((note.kind & kKindBits) | (note.onUnit ? kUnitNoteFlag : 0)));
  out.push_back(static_cast<std::uint8_t>(note.element & 0xFF));
  out.push_back(static_cast<std::uint8_t>((note.element >> 8) & 0xFF));
  if (note.onUnit) {
    out.push_back(static_cast<std::uint8_t>(note.unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>((note.unit >> 8) & 0xFF));
  } else if (note.day < 0 || note.day >= model::DayCount()) {
    out.push_back(static_cast<std::uint8_t>(kNoNoteCell));  // shown as "0-0": no cell
    out.push_back(0);
  } else {
    out.push_back(static_cast<std::uint8_t>(note.day));
    out.push_back(static_cast<std::uint8_t>(std::max(note.period, 0)));
  }
  out.insert(out.end(), note.text.begin(), note.text.begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace

std::vector<TimetableNote> ReadTimetableNotes(int kind, int element) {
  std::vector<TimetableNote> notes;
  ForEachNoteBytes([&](const std::uint8_t* record) {
    if (Belongs(record, kind, element)) notes.push_back(NoteOf(record));
  });
  return notes;
}

bool ReplaceTimetableNotes(int kind, int element, const std::vector<TimetableNote>& notes) {
  std::vector<std::uint8_t> table;
  // The kept records are copied out before GrowTable is called, so no pointer into the old block
  // is needed once it has run.
  ForEachNoteBytes([&](const std::uint8_t* record) {
    if (!Belongs(record, kind, element)) table.insert(table.end(), record, record + record[0]);
  });
  for (const TimetableNote& note : notes) AppendNoteBytes(table, note);
  table.push_back(0);
  std::uint8_t* block = model::GrowTable(model::kTimetableNoteTable, static_cast<int>(table.size()), 0);
  if (block == nullptr) return false;
  // Clears the full capacity first, so that no bytes of a longer earlier table remain after the
  // new end byte.
  std::memset(block, 0, static_cast<std::size_t>(model::TableCapacity(model::kTimetableNoteTable)));
  std::memcpy(block, table.data(), table.size());
  return true;
}

}  // namespace units
