#pragma once
// The field editor by selection: one field of many elements of a kind,
// changed for the caret element or for all selected elements.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace editors {

// Raises (step 1) or lowers (step -1) the field of the element by one step,
// wrapping or clamping at the field's bounds; false when the field has no
// step rule (nothing changed).
bool StepFieldValue(int kind, int element, int code, int step);
// Whether a click held on the field's value keeps stepping it (the counters).
bool StepRepeatsWhileHeld(int kind, int code);
// The width of the value column of a field, in characters.
// A piece of a compact field summary that a cell shows: its start in the
// summary's text and its length.
struct SummaryPart {
  int at;
  int length;
};
// The pieces of the summary of field 11 (the unit totals), 16 (the teachers'
// day conditions) or 71 (the teachers together) that a cell of the field
// editor by selection shows, in order.
std::vector<SummaryPart> SummaryParts(int kind, int code);
// A piece of a summary as shown: its characters without their marks, and
// whether its first character was marked (bit 7).
struct SummaryCell {
  std::string text;
  bool marked;
};
// The summary text of a field cut into the pieces its cell shows; the unit
// totals of a teacher whose class days are impossible end with "i".
std::vector<SummaryCell> SummaryCells(int kind, int element, int code, const std::string& value);
// Whether the teacher's estimated class days, in its entry of the
// per-teacher type table, exceed the days of the week: its classes cannot
// be given in the week under its daily maxima.
bool TeacherClassDaysImpossible(int teacher);
int FieldValueColumnWidth(int kind, int code);
// The value cell of the preference marks (field 1): the counts of the cells
// marked "?", "!" and "N" in the element's grid, each a number followed by
// its mark in a column of 4 characters, blank for a count of 0.
std::string PreferenceCountsText(int kind, int element);
// Whether Enter moves on to the next element for the field.
bool IsFieldEnterEditable(int kind, int element, int code);

// Asks whether the other selected elements get the change of the field:
// PrefeSelec for codes 1-3 (1 the value, 2 the changes), otherwise a Yes/No
// question (1 Yes); 0 nothing.
int AskToGiveToSelection(platform::WindowHandle owner, int code, int value);

// "Imprimir": the elements of the kind with the field's value, one line
// each (with their names when the list shows names), to the printer or a
// PDF file; and those lines.
void PrintFieldValues(platform::WindowHandle owner, int kind, int code, bool names);
std::vector<std::string> FieldValueLines(int kind, int code, bool names);

// The four characters that name a field of the kind in the table's header
// and print (string 18000 + kind).
std::string FieldAbbreviation(int kind, int code);
// "Imprimir" of the several-fields table: the elements given, one line each
// with their number, abbreviation (and name) and the value of each field,
// under a header of the fields' abbreviations; and those lines, each at most
// `width` characters (a longer line goes on below).
void PrintFieldTable(platform::WindowHandle owner, int kind, const std::vector<int>& codes,
                     const std::vector<int>& elements, bool names);
std::vector<std::string> FieldTableLines(int kind, const std::vector<int>& codes, const std::vector<int>& elements,
                                         bool names, int width);

}  // namespace editors
