#pragma once
// The element editors: the field editor behind the data window's field
// controls, the offer of a change to the selected elements, the element
// add and edit dialog, the tutor dialogs and the initial conditions of the
// fields.
#include <cstdint>
#include <string>

#include "editors/data_window_host.h"
#include "platform/types.h"

namespace editors {

// ---- Field editor of the data window (field_editor.cpp).
// Every command notification of a field control of the data window: code
// the control id (the field code), notification the control's notification.
void DispatchFieldEditor(platform::WindowHandle window, int code, int notification, platform::WindowHandle control);
// The code button beside the code field: with codes in the kind's pool and
// no administration codes, the pool dialog gives a code to the current
// element and to the following ones until the user stops.
void RunCodeButton(platform::WindowHandle window);
// Whether the dialog of a button field opens here; a button whose dialog
// is not there yet stays disabled.
bool DialogFieldBuilt(int code);
// Runs the dialog of a button field for the current element and stores its
// result (field_dialogs.cpp); also for a field that no control shows.
void RunFieldDialog(const FieldEditTarget& target, int code);
// The caption of position p of the kind's field list without its key-letter mark, final
// colon and blanks (UTF-8).
std::string FieldLabelWithoutColon(int kind, int position);
// The post choosers: ElijaCargo0 (mode 0 or more, the teacher of the
// condition dialogs) or ElijaCargo1 (mode below 0) on the initial post: a
// post 0..62, the post + 128 as second post, 255 to take the second post
// away, -1 cancelled. ElijaCargo2 marks (bit 7) the teachers of the chosen
// posts and returns the matches, -1 cancelled.
int ChooseTeacherPost(platform::WindowHandle owner, int mode, int initialPost);
int ChooseTeachersByPost(platform::WindowHandle owner);

// ---- The level choice (level_dialogs.cpp).
// The level of an element of the kind: with the element (the one the choice
// dialogs describe) and its second level in the data window and the element
// dialog, else the level alone. The chosen level; with a second level chosen
// level + 128, or 255 for none; below 0 when cancelled.
int ChooseLevel(platform::WindowHandle owner, int kind, int level);
// Several levels of the kind ("Elija niveles a duplicar"): the number
// chosen, each chosen level L marked 2 in byte L of the element marks (the
// first 64 bytes cleared first); -1 when cancelled.
int ChooseLevels(platform::WindowHandle owner, int kind);

// ---- The change offered to the selection (selection_offer.cpp).
// Asks whether the other selected elements of the data window get the
// change of field `code` of the current element and applies it: 0 nothing
// applied, 1 "Valor" (or yes), 2 "Cambios". old: for codes 1-3 the current
// element's record before the change, else a record with the new contents.
int RunPrefeSelec(int code, const std::uint8_t* old, int value);
// Stores the preference pane's grid (and, for a multiple group, its count
// grid in group record countRecord) into the current element and offers it
// to the selection.
void StoreCurrentElementGrid(const std::uint8_t* paneGrid, const std::uint8_t* paneCounts, int countRecord);
// The consistency checks' warnings shown so far, one bit each: a check
// shows a warning only while its bit is clear. The field edits clear them
// before their check; the data window's checks on opening and closing run
// on them as they stand, so a warning that changes nothing in the data is
// not shown again at each opening and closing.
int& ConsistencyMessageFlags();
// Error 300 when the cell counts of a multiple group whose minimum classes
// are below its free cells differ; 1 when it was shown.
int CheckMultipleGroupCounts(int group);
// "Preferencias por horas...": marks set by clock-time intervals into the
// current element's grid, then stored and offered; error 390 when no
// period has its start and end times.
void RunPidePrefHoras(platform::WindowHandle owner);

// ---- The element add and edit dialog (element_dialog.cpp).
// A new element at the end of its kind: a copy of the model element with
// the links that name one element alone reset, a new record with the kind's
// defaults (kNewFromDefaults), or the defaults with the kind's pattern over
// them (kNewFromPattern). false when memory ran out.
constexpr int kNewFromDefaults = -1;
constexpr int kNewFromPattern = -2;
bool AddElementRecord(int kind, int modelElement);
// Adds an element modelled on the given one (mode 0) or edits it (mode 1):
// 1 after "Aceptar", or after "Cancelar" with the changes kept; 0 when
// refused, busy or abandoned. A new element is the last of its kind.
int OpenElementDialog(platform::WindowHandle owner, int kind, int element, int mode);
// Whether no element dialog and no condition dialog is open.
bool CanOpenElementDialog();
// Makes the element lists open the dialog (Shift or Ctrl and a double click)
// and the removal permissions edit a teacher field for every teacher.
void RegisterElementEditors();

// Whether the data window's Enter walk passes over field `code` for its
// current element (field_skipping.cpp).
bool IsFieldSkippedByEnter(int code);

// ---- Initial conditions of the fields (initial_conditions.cpp).
// The respect word (ParameterBlock word) of a field's general initial
// condition: -2 none, -1 a whole dialog of the main window, 0 set in the
// field's own dialog.
int RespectWordOfField(int code);
// The choice of a field with an initial condition: its position in the
// kind's field list, -1 on Cancel.
int RunSeleccionaCondiniCampo(platform::WindowHandle owner, int kind, int currentPosition);
// The dialog of a respect word: 1 after "Aceptar", -1 on Cancel.
int RunPideValorCondIniDato(platform::WindowHandle owner, int word);
// The data window's commands 2570 (choose the field first) and 1271 (the
// field the field editor left pending, else the current one).
void EditFieldInitialCondition(int command);

// ---- The field editor by selection (field_by_selection.cpp).
// Lists every element of the kind with the value of field `code` and
// changes it for the caret element or the selected ones, field after field
// ("Anterior", "Siguiente"); starting at the element (its row; out of range
// the first). -1 when the user cancelled, 0 when accepted.
int EditFieldBySelection(platform::WindowHandle owner, int kind, int code, int element);
// 0 or more while the data window asks the field editor by selection to
// open the cell editor of its caret element at once; the editor sets it to
// -1 when it does.
std::int32_t& EditAtOnceRequest();

// ---- The several-fields table (field_grid.cpp).
// "Editar varios campos..." of the data window: the choice of the fields
// among the kind's offered ones, then the table of their values for every
// element of the kind, the caret on the element.
void EditSeveralFields(platform::WindowHandle owner, int kind, int element);
// "Editar campos de la lista guardada...": the choice over the kind's whole
// field list, starting from the fields chosen there last, then the table.
void EditFieldsOfStoredList(platform::WindowHandle owner, int kind, int element);

// ---- Search and replace (search_replace.cpp).
// The data window's "Buscar y sustituir...": replaces a text in the current
// text field (abbreviation, name or code; the name for any other field) of
// the elements of the kind, from the current element in the chosen
// direction, asking for each match when the run is confirmed.
void SearchAndReplaceInField(platform::WindowHandle owner);

}  // namespace editors
