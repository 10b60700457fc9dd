#pragma once
// Search and replace in one text field (abbreviation, name or code) of the
// elements of a kind: the dialog that takes what to search and what to put,
// the confirmation of one replacement with its preview, and the walk that
// replaces.
#include <string>
#include <string_view>

#include "platform/types.h"

namespace editors {

// Option bits of the search options byte beyond those of the plain search.
constexpr int kSearchWithConfirmation = 0x08;
constexpr int kSearchIgnoreTrailingBlanks = 0x10;

// The replacement text (code page 1252, at most 30 characters).
std::string& ReplaceText();

// One match to confirm: the element, the offset of the match in the field
// and its length.
struct SearchMatch {
  int element = -1;
  int offset = 0;
  int length = 0;
};

// The width of text field 2, 3 or 6 (5, 35, 16).
int TextFieldWidth(int code);
// The field as it would become: the text before the match, the
// replacement, then the rest after the match, cut to the field's width and
// blank-filled to it.
std::string ReplacedFieldText(std::string_view field, const SearchMatch& match, std::string_view replacement);
// Whether the replacement keeps every character of the field: the longer
// replacement may push out trailing blanks only.
bool ReplacementFitsField(std::string_view field, const SearchMatch& match, std::string_view replacement);

// BuscarSustCad for the field (its code and list position) of the kind: 1
// when the search is to run (search text, replacement and options stored,
// both texts added to the history), 0 on Cancel.
int RunBuscarSustCad(platform::WindowHandle owner, int kind, int position);
// SustituirCad for the match: 1 "&Sí", 0 "&No", -1 "&Cancelar".
int RunSustituirCad(platform::WindowHandle owner, int kind, int position, const SearchMatch& match);

}  // namespace editors
