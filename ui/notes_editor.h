#pragma once
// The notes editor ("ProgHorProgEdi"): a top-level window with one
// multi-line edit that holds the timetable's free notes while the program
// runs. It is created hidden at start-up and shown and hidden with F12 from
// every window and dialog; it saves the timetable, loads and saves the notes
// as a text file, prints them, searches them and inserts the name or
// abbreviation of the current element of a kind.
#include <string>

#include "platform/types.h"

namespace ui {

constexpr int kNotesEditChild = 1;

// Registers the class and creates the hidden window owned by the main
// window, with the notes text of the file layer.
bool RegisterNotesEditorClass();
platform::WindowHandle CreateNotesEditor(platform::WindowHandle mainWindow);
// Registers at start-up the editor's part in reading and writing a
// timetable: it takes a read notes text, and gives its text before a write.
void RegisterNotesEditorNotifications();

// The editor's accelerator table, applied while it has the keyboard.
platform::AcceleratorHandle NotesEditorAccelerators();
// Whether a command of the editor's menu or keys reaches an action.
bool NotesEditorCommandBuilt(int id);

// F12: closes the editor when it is shown and not minimised, else shows it.
void ToggleNotesEditor();
void ShowNotesEditor();

// The edit shows the notes in the program's screen font (the list font):
// given at creation and again whenever that font changes.
void ApplyNotesEditorFont();

// The notes text (code page 1252) and its replacement.
std::string NotesText();
void SetNotesEditorText(const std::string& text);

// Replaces the edit's selection with the name (35 bytes) or abbreviation (5
// bytes) of the element at the data windows' cursor of the kind.
void InsertElementText(int kind, bool name);

// Prints the notes (title dialog, printer, pages); false when nothing was
// printed.
bool PrintNotes(platform::WindowHandle owner);

// Searches the current search text from the selection on; false after "No
// se encuentra" (the selection stays).
bool SearchNotesAgain();

}  // namespace ui
