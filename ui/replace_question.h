#pragma once
// The question before an element replaced at the cursor is replaced in the
// whole selection of the blocks or units window: "No se darán avisos..."
// then "¿Sustituir " with the old element's 12-character text, "en toda la
// selección por ", the new one's and "?" (No as the default).
namespace ui {

// The answer of the message box.
int AskReplaceInSelection(int kind, int oldElement, int newElement);

}  // namespace ui
