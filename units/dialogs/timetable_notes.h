#pragma once
// The notes on the timetables of the elements: short texts (code page 1252
// bytes) tied to a cell of the week or to a unit, kept in the notes table
// of the model, and NotasHorario, the dialog that edits those of one
// element or of every element of a kind.
#include <string>
#include <vector>

#include "platform/types.h"

namespace units {

constexpr int kNoteHeaderBytes = 6;
constexpr int kMaxNoteTextBytes = 246;
constexpr int kNoNoteCell = 254;

struct TimetableNote {
  int kind = 0;
  int element = 0;
  bool onUnit = false;
  int unit = 0;                // a note on a unit
  int day = kNoNoteCell;       // a note on a cell: 0-based, kNoNoteCell for none
  int period = 0;
  std::string text;            // code page 1252, at most kMaxNoteTextBytes
};

// The notes of the kind (of one element, or of all for -1), in table order.
std::vector<TimetableNote> ReadTimetableNotes(int kind, int element);
// The notes of the kind (of one element, or of all for -1) removed and the
// given ones appended at the end in their order. False after "No hay
// memoria": the table is then left as it was.
bool ReplaceTimetableNotes(int kind, int element, const std::vector<TimetableNote>& notes);

// "Notas al horario elemento cursor..." (an element) and "Editar notas"
// (element -1, all of the kind): the undo snapshot, then NotasHorario with
// the opener's current unit as the default unit. 1 when the notes were
// stored, 0 when the dialog was left without storing.
int EditTimetableNotes(platform::WindowHandle owner, int kind, int element, int currentUnit);

}  // namespace units
