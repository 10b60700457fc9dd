#pragma once
// The text of any field of an element: what the lists, prints and exports
// show for a field code, and the width they reserve for it.

namespace model {

enum FieldTextResult : int {
  kNoFieldText = -1,
  kFieldDefault = 0,
  kFieldSet = 1,    // differs from the default: drawn highlighted
  kFieldFixed = 2,  // fixed for the element
};

// Characters reserved for the code's text (code 1: CellsPerWeek).
int FieldTextWidth(int code);

// Writes the field's text into buffer (at least width + 1 bytes; 56 for the
// compact summaries of modes 1 and 2): width blanks, the text from the
// start, a zero at width (or where the text ends early). mode 0 the full
// text; 1 and 2 the compact forms of the field-editing lists, which read the
// use flags of the element (marked characters have bit 7 set). A code of
// another kind, or an element out of range, has no text.
int FormatFieldValueText(int kind, int element, int code, char* buffer, int width, int mode, int useFlags = 0);

}  // namespace model
