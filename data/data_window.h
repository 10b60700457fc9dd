#pragma once
// The data window's own routines, shared by its files: the window procedure
// (data_window.cpp), the element list pane (element_list_pane.cpp), the
// field controls and layout (field_controls.cpp, field_layout.cpp), the
// commands (data_commands.cpp), the selection and the explanations
// (selection_marks.cpp, hover_info.cpp), the menu state (menu_state.cpp)
// and the drag caption (drag_caption.cpp).
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "data/data.h"

namespace data {

// ---- The window (data_window.cpp).
std::intptr_t ProgHorDatWndProc(const platform::Message& message);
// Brings the window in line with the list cursor; with fields, every field
// control is refreshed too.
void RefreshDataWindow(bool fields);
// Which totals areas of the header answer the explanations now (areas 8
// to 12).
void UpdateHeaderAreaFlags();
// The teachers' days by timetable type into the high nibbles of the
// teacher's entry of the type table: only while the teachers' data window
// shows its totals; 1 when the type figures were estimated, else 0
// (teacher_type_days.cpp).
int EstimateTeacherTypeDays(int teacher);
// The display position of the next (step +1) or previous (-1) element, going
// round the list from the cursor, whose field (argument bits 0-7; bits 8-9
// the cell set of the mark counts) equals the current element's; the cursor
// position when none does. With markAll every equal element, the current
// one too, gets kEqualFieldMark in DataWindow().equalMarks (for the bit
// sets the user chooses exclusive or inclusive equality: -1 when cancelled)
// (equal_field_search.cpp).
int FindEqualFieldElement(int step, bool markAll, int argument);
// Where the cell set sits in that argument.
constexpr int kCellSetShift = 8;
// Puts a help string into the status bar (0: the field under the cursor).
void ShowCommandHelpText(int id);
// The check marks of the "Dirección-Arrastre" menu.
void CheckDataWindowModeItems();
// Closes the window and opens it again on the same kind.
void ReopenDataWindow();

// ---- The model's per-kind values the window keeps.
int ListCursor(int kind);
void SetListCursor(int kind, int position);
int SortFlags(int kind);
void SetSortFlags(int kind, int flags);
constexpr int kHandOrderBit = 0x80;
constexpr int kNoResortBit = 0x40;
int ElementCount();            // of the window's kind
bool ListShowsNames();         // the kind's list shows names

// ---- The single-element window (single_element_window.cpp).
std::intptr_t ProgHorDat1WndProc(const platform::Message& message);
// Whether a command of the window's menu or keys reaches an action.
bool SingleElementCommandBuilt(int id);

// ---- The list pane (element_list_pane.cpp).
constexpr const char* kListPaneClass = "ProgHorDatLis";
std::intptr_t ProgHorDatLisWndProc(const platform::Message& message);
platform::WindowHandle ListPaneHandle();
void InitListPane();
void LayoutElementList();
// An element's text in a list cell (column width less half a gap wide), as
// the list and the drag caption draw it.
void DrawListCellText(platform::Canvas& canvas, const platform::Rect& cell, int kind, int element);
void ClampListCursor();
bool GetCursorCell(int& column, int& row);
void MoveCursorToCell(int column, int row);
void ScrollListTo(int firstColumn);
// Whole wheel notches times the desktop's wheel lines, within the list's range.
void ScrollListByWheel(int wheelDelta);
// The element under a visible cell of the list (offset from the first
// visible column, row); -1 with no cursor cell, on the cursor's own cell or
// past the last element.
int ElementAtListCell(int rowOffset, int column);
void DropMovedElement(int position);
void MoveElementInOrder(int kind, int a, int b);
void StartElementMove(int element);
void EndElementMove();
void PaintDataWindowTitle();
void DrawTitleStrip(platform::Canvas& canvas);

// ---- The preference grid pane (preference_pane.cpp): placed by the layout of
// the window; its painting and editing are the grid's own.
constexpr const char* kGridPaneClass = "ProgHorPre";
std::intptr_t ProgHorPreWndProc(const platform::Message& message);
// Loads the pane's working copies from the current element.
void LoadPaneGrid();
// Scrolls the preference grid pane by a number of periods, when it shows
// fewer periods than the day has (Alt+Up and Alt+Down).
void ScrollPreferencePane(int periods);

// The totals lines on a canvas (none: only the mask) (element_use.cpp).
int DrawElementUse(platform::Canvas* canvas, int element);

// ---- The window as the element editors' host (editors_host.cpp).
void HostElementEditors();

// ---- The drag caption in the list (moved_element_caption.cpp).
// Makes the drag caption (ui/drag_caption.h) show the moved element while it
// lies in the list, and give the list the focus.
void HostDragCaptionInList();

// ---- Field controls and layout (field_controls.cpp, field_layout.cpp).
int DataFieldCount(int kind);
int DataFieldCode(int kind, int position);
int FieldLabelStringId(int kind, int position);
void InitDataWindowGeometry();
void CreateDataWindowControls(platform::WindowHandle window);
void LayoutDataWindow(platform::WindowHandle window, platform::Size client);
void RefreshFieldControls(int code);
// Whether the kind's elements take codes from the code button (field 129):
// the kind has imported codes, or the administration codes are active.
bool CodesOffered(int kind);
void EnableFieldControls();
// Whether a field's control takes input: the field applies and its editor
// is there.
bool FieldControlEnabled(int kind, int code);
void PaintFieldLabels(platform::Canvas& canvas);
// The position in the kind's field list of the caption under a point of the
// data window, -1 when none (field_editing_opener.cpp).
int CaptionPositionAt(platform::Point point);
// Ctrl+click on a caption: the field editor by selection on that field
// (false when the point is on no caption).
bool EditFieldAtCaption(platform::Point point);
void InvalidateFieldLabels();
void StepFieldCursor(int step);
platform::WindowHandle FieldControlAtCursor();
int FieldCodeAtCursor(int position);
bool SetFieldCursorByCode(int code);
bool IsFieldControl(platform::WindowHandle control);
// The ControlColour message of a field control or a status text.
std::intptr_t FieldControlColour(const platform::Message& message);
// The owner drawing of the value buttons.
void DrawFieldItem(const platform::Message& message);
// A field control reported a change or a press.
void FieldControlNotice(const platform::Message& message);
// The data window's (or single-element window's) handler of the mouse
// wheel (data_window_wheel.cpp).
void ScrollDataWindowByWheel(int wheelDelta, platform::WindowHandle window);

// A spin bar of a numeric field (field_spin.cpp).
void StepFieldBySpin(platform::WindowHandle window, platform::WindowHandle spin, platform::ScrollCode code);

// ---- Selection (selection_marks.cpp).
bool HasSelectionMark(int element);
bool IsElementSelected(int element);
// The selected elements and the current one, from the first movable one,
// in number order.
std::vector<int> SelectedAndCurrentElements();
void SetElementSelected(int element, bool on);
void ToggleSelectionAt(int position);
// Shift and Ctrl (mod:: bits) decide what the cursor's move selects.
void ExtendSelectionTo(int position, unsigned modifiers);
// The modifiers held now, for the commands that extend the selection.
unsigned HeldModifiers();
void SelectAllElements();
void RecountSelection();
void ShowSelectionCount();
void SyncListCursor();
void FindLastSelectedElement();
// The saved selections in use: the marks of byte 168 of the kind's elements.
void RecomputeMarksInUse(int kind);

// ---- Explanations (hover_info.cpp).
constexpr int kHoverNow = 0;
constexpr int kHoverMove = 1;
constexpr int kHoverCheck = 2;
constexpr int kHoverKeyboard = 10;
// The width of the explanation tips, in characters.
constexpr int kTipWidthCharacters = 30;
void ShowHoverInfo(platform::Point point, int mode);
void HideHoverInfo();
void HoverTimerTick();

// ---- Menu state (menu_state.cpp).
void UpdateDataContextMenu();

// ---- Colours (colour_commands.cpp).
// "Color elementos...": how the kind's elements are coloured.
void ChooseElementColours();
// "Color horarios...": the colour table of the kind's timetables.
void ChooseTimetableColours();
// The colour-table slot of the element at the cursor, -1 when its kind has
// none; "Editar color cursor..." edits that slot's colour.
int CurrentColourSlot();
void EditCursorColour();

// ---- "Siguiente con TU resaltadas" (highlighted_totals_search.cpp).
void GoToNextHighlightedTotals();

// ---- Commands (data_commands.cpp).
void DispatchDataCommand(const platform::Message& message);
// Whether a command of the window is built and may run.
bool DataCommandBuilt(int id);

// ---- Adding, deleting and undoing (element_editing.cpp).
// True when a selection is shown, or after "No hay selección." is answered
// Yes to its "¿Continuar?".
bool ConfirmNoSelection();
// "Añadir..." (F8) and "Insertar..." (Shift+F8, at the current element).
void AddElementCommand(int id);
// "Elemento(s)..." (Ctrl+Back): the selected elements used nowhere, or the
// current one when it is used nowhere.
void DeleteElementsCommand();
// "Deshacer cambios..." (Ctrl+Z): the window opens again after a restore.
void UndoDataChanges();

// ---- Marks of many elements (mark_commands.cpp).
// "Admiraciones...", "Interrogaciones...", "Preferencias..." (1212-1214):
// the marks of the selected elements go.
void ClearMarksCommand(int id);
// "Cambiar N o(y) ! por ?..." (1191) and its variant 1297 (teachers).
void ChangeTeacherMarksCommand(int id);
// "Añadir profesor condicionante..." (groups).
void AddConditioningTeachers();
// "Valores no editables al defecto" (teachers): the values of fields that
// cannot be edited in this school go back to their defaults.
void SetUneditableValuesToDefault();
// "Poner nivel de profesores..." (subjects): the level of the teachers who
// teach each selected subject (62 only fictitious ones, 63 several levels,
// 64 nobody).
void SetSubjectTeacherLevels();
// "Añadir al nombre el grupo(s) del aula..." (rooms): the names of the groups
// whose room it is follow the names of the selected rooms.
void AppendGroupsToRoomNames();
// "Tutores según las unidades..." (groups and teachers): the teachers of the
// one-hour subjects become tutors of the groups of those classes; true when
// a tutor was set.
bool AssignTutorsFromUnits();
// "Poner abreviaturas...": the selected elements' abbreviations from their
// level and number or from their names; then, but for subjects, whether two
// elements share an abbreviation.
void SetAbbreviationsCommand();
// "Duplicar elemento o selección por niveles": after ElijaNivel2, a copy of
// the current element (or of each selected one) for every chosen level
// other than its own, appended unselected with that level (level_duplication.cpp).
void DuplicateByLevelsCommand();
// "Añadir bloques simples..." (blocks) or "Añadir unidades simples..." (units)
// for the selected teachers and the current one.
void AddSimpleClassesCommand(bool units);

// ---- The department distribution (distribution_entries.cpp).
// "Añadir o quitar asignatura a reparto..." (subjects): the number of copies
// without teacher of the current subject in its own department to add
// (up to 99) or to take away (at most those there are).
void ChangeSubjectDistribution();

// ---- Checks at opening and closing (data_checks.cpp).
void RunOpeningChecks(int kind);
void RunClosingChecks(int kind);

}  // namespace data
