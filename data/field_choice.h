#pragma once
// What every chooser of element fields shares: the names of the fields as
// the lists show them, the alphabetical option of the lists per kind, the
// insertion of a name in alphabetical order, and the search of a text in a
// dialog's list 200.
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "ui/owner_draw.h"

namespace data {

// Whether the field choosers of the kind list the fields in alphabetical
// order; the option is kept per kind in the program preferences.
bool FieldListAlphabetical(int kind);
void SetFieldListAlphabetical(int kind, bool on);

// The name of the field at a position of the kind's field list, as the
// choosers show it: its caption without the closing colon and without the
// access mark near its end ("Escalonad&a:" shows as Escalonada), followed by
// the teacher field's caption when the string table has one.
std::string FieldChoiceName(int kind, int position);
// The same field's caption without the closing colon and without any access
// mark, as the export dialogs name the field.
std::string FieldCaptionName(int kind, int position);

// Adds a row at the end of the list, or, in alphabetical order, before the
// first row whose text is not lower, letter case aside. The row carries
// `data`.
void AddFieldChoiceItem(platform::WindowHandle list, const std::string& text, std::intptr_t data, bool alphabetical);

// How the choosers' owner-drawn lists paint a field row: its whole text on one
// line in the list colours (a field name is no abbreviation and name).
constexpr unsigned kFieldRowFlags = ui::kRowOnePiece | ui::kRowNoElement;


}  // namespace data
