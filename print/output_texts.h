#pragma once
// Pieces the timetable outputs share: element texts cut to a column, the
// entries of a unit as the outputs read them, and the breaking of a text
// into lines of a width.
#include <string>
#include <string_view>

#include "model/lists/unit_entry.h"
#include "platform/canvas.h"

namespace print {

constexpr int kMaxAbbreviationLevel = 11;
constexpr int kMaxNameLength = 35;

// The abbreviation with its level (at most 11 characters) or the name (at
// most 35), cut at the length; code page 1252, trailing blanks kept.
std::string GetElementAbbrevLevelCut(int kind, int element, int length);
std::string GetElementNameCut(int kind, int element, int length);
// "No imprimir asignatura igual anterior" (`sameHidden`): a class's subject
// is printed unless the option is on and the subject printed before it has
// the same five-character abbreviation (two subjects of one abbreviation
// count as equal); always when there was no subject before (a negative one).
bool SubjectDiffersFromPrevious(int previous, int subject, bool sameHidden);
// The element's text at a column width: abbreviation with level below 12
// characters, else its name.
std::string ElementTextForWidth(int kind, int element, int width);
// The text of an item of a timetable cell, on screen and on paper: for the
// item kinds 0-3 (the element kinds) the element's text at the width (at
// most 35); for the kinds 4-7 (the element kind + 4) its display number in
// parentheses.
std::string CellItemText(int itemKind, int element, int width);
// The label of a group's level (the text after its five-character code when
// longer than five, else the whole label) in a field of the length (at most
// 32), blank-filled; empty for a length of 0 or less.
std::string GetGroupLevelNameCut(int group, int length);

// One entry of a unit as the outputs read it: room, subject, teacher, its
// group list (or, for an entry without groups, that of the entry whose groups
// it shares), and bit 0 of groupKinds for an ordinary group in that list,
// bit 1 for a multiple one.
struct PrintEntry {
  int room = 0;
  int subject = 0;
  int teacher = 0;
  model::ConstWords groups = nullptr;
  int groupKinds = 0;
  model::ConstWords words = nullptr;
};
// Reads the entry at `at` and moves `at` past it; false at the unit's end.
bool NextPrintEntry(model::ConstWords& at, PrintEntry& entry);

// How many bytes of the text's first line fit the width on the canvas: up
// to the last blank, tab or line end that fits; when none fits, up to the
// last sign (not a letter or digit) that fits, else as many as fit; the
// whole text when not even one character fits.
int CountCharsThatFit(std::string_view text, const platform::Canvas& canvas, int width);
// Takes the blanks off the end of the text; its new length.
std::size_t TrimTrailingBlanks(std::string& text);
// Takes the blanks off both ends of the text; its new length.
std::size_t TrimBlanks(std::string& text);

}  // namespace print
