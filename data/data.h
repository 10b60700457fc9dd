#pragma once
// The data window: the subjects, groups, rooms or teachers of the school in a
// list beside the fields of the current element. The main window opens it
// with "Datos" > "Asignaturas...", "Grupos...", "Aulas...", "Profesores..."
// (commands 1101 to 1104).
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/types.h"

namespace data {

constexpr int kFirstDataCommand = 1101;  // + element kind
constexpr const char* kDataWindowClass = "ProgHorDat";

// Registers the window classes of the data window; false when one fails.
bool RegisterDataWindowClasses();
// Registers at start-up what the data window answers to the layers below:
// the redraw after the data changed under it, the period flag, the sort
// keys dialog of the element lists.
void RegisterDataWindowNotifications();
// The drag caption ProgDatCas: a cell that follows the mouse while an
// element or a row is dragged. In the data window's list it shows the moved
// element; elsewhere its own title in the highlight colours. Registered
// once; false when that fails.
constexpr const char* kDragCaptionClass = "ProgDatCas";
bool RegisterDragCaptionClass();

// Opens the data window for the element kind (0 subjects .. 3 teachers);
// the caller has closed the previous work window.
void OpenDataWindow(int kind);
// The open data window, kNoWindow when none.
platform::WindowHandle DataWindowHandle();
// The elements of the open data window's kind related to the chosen
// elements of kind k (bit 1 of their bytes in the mark array), or with k = 4
// in the units placed in the chosen cells (bits 0-6 of a byte per cell), are
// found and combined with the selection; the cursor moves to the last
// selected one. The combination's answer, negative when cancelled.
int FlagElementsRelatedTo(int k);
// With save, keeps the grid view shared by the grid panes (cursor, first
// day and period, rectangles) aside; without, puts the kept view back once.
// 0 when there was nothing to put back.
int SaveGridView(bool save);
// "Varios profesores aula" of the timetable exports: the byte of the
// general export behind its box 704, which the field export shares.
bool& KeepPreviousRoom();
// Makes the accelerator table of the current kind's data window
// (ProgHorDat + "AGLPH"[kind]) the work window's table.
void LoadDataWindowAccelerators();

// ---- The single-element data window ProgHorDat1: the fields and the
// preference grid of one element, opened over the timetable editor, which
// waits disabled behind it with the main window.
constexpr const char* kSingleElementWindowClass = "ProgHorDat1";
struct SingleElementReturn {
  int day = 0;     // the cell the preference grid starts on
  int period = 0;
  // Run as the window closes, before it goes: the opener takes the edited
  // data back (its keys, its working timetable, its geometry).
  std::function<void()> takeBack;
  // Run once it is gone: the opener becomes active and current again.
  std::function<void()> afterClose;
};
// Opens the window on the element of the kind; kNoWindow when it could not
// be created (nothing is left disabled then).
platform::WindowHandle OpenSingleElementDataWindow(int kind, int element, SingleElementReturn back);

// Makes an element of the window's kind current; negative: none.
void SetCurrentElement(int element);

// Other windows ask the data window to open on an element and a field:
// bits 0-1 the kind, 2-3 the mode (0 opens the field's editor), 8-15 the
// field code, 16-31 the element; -1 none.
void SetPendingFieldRequest(std::int32_t request);

// Field packers of the field editors: a 16-digit subject format into record
// bytes 148-155, per-day counts (one digit a day) into four bytes, one bit
// of a byte.
void PackHexMaskText(std::uint8_t* record, std::string_view text);
void PackDayHexDigits(std::uint8_t* destination, std::string_view text);
void SetBitOfByte(std::uint8_t* byte, int bit, int value);

// Warns (with "Cancelar" to stop) for every other element of the kind
// whose abbreviation equals the element's, or equals it but for the
// letter case; nothing for subjects.
void WarnDuplicateAbbreviation(int kind, int element);

// A group added after `groups` groups: the session map of the
// administration codes (when it exists) gets its row before the common
// row. 0 when memory ran out.
int InsertGroupRowInCellTable(int groups);

// Writes the free-cell counts of a preference grid (none: nothing to count)
// into the status texts 204 and 206, or the times of the grid's cursor
// period while the grid has the keyboard (free_cell_counts.cpp).
void ShowFreeCellCounts(const std::uint8_t* grid);

// Whether a field does not apply now (its control is greyed).
bool IsFieldUnavailable(int kind, int code);

// 0 or more while the data window asks the field editor by selection to
// open the cell editor of its caret element at once; the editor sets it to
// -1 when it does.
std::int32_t& EditAtOnceRequest();

// Runs OrdenarDatosAGA for the kind: 0 when cancelled (the keys, flags and
// descending bits as they were), else the button that ended it. An empty new
// order leaves the elements as they are and marks the order cancelled;
// otherwise the display order is rebuilt from the new keys.
int EditElementSortKeys(int kind, platform::WindowHandle owner);
// The buttons of a dialog that builds a list of chosen fields: 99 enabled
// when list 202 has rows, 203 when a row of it is selected, and, in a
// dialog with a control 204, list 202 itself when it has rows.
void EnableListDialogButtons(platform::WindowHandle dialog);

// ---- What the field editors read and change of the window.
struct FieldEditTarget {
  platform::WindowHandle window = platform::kNoWindow;  // none open: kNoWindow
  int kind = 0;
  int element = -1;        // the current element, -1 none
  int firstEditable = 0;   // 1 for rooms and teachers
  int fieldPosition = 0;   // of the current field in the kind's field list
  bool singleElement = false;
};
FieldEditTarget CurrentFieldEditTarget();
// Makes the field current; the captions are redrawn when it changed.
void MakeFieldCurrent(int code);
// The focus goes back to the element list (to the window itself in the
// single-element window).
void ReturnFocusToList();
// Shows the current element's value of the field (0: of every field).
void RedisplayField(int code);
// Makes the current element current again: list, counters and fields.
void RedisplayCurrentElement();
void RepaintDataWindow();
// The code button beside the code field shows while the kind's code pool
// holds codes or the administration codes are active.
void UpdateCodeButton();
// The preference grid pane's working copies of the current element: its
// marks and, for a multiple group, its counts (else nullptr), which belong
// in group record countRecord.
struct PaneGridCopies {
  std::uint8_t* grid = nullptr;
  std::uint8_t* counts = nullptr;
  int countRecord = -1;
};
PaneGridCopies PreferencePaneCopies();
void RepaintPreferencePane();
// The totals lines of an element of the window's kind under its preference
// grid (draw 0: nothing drawn); the mask: bit 0 something highlighted, bit 2
// its units do not fit the available cells.
int DescribeElementUse(int element, int draw);
// The held selection of the window: its count (0 none) and its test.
int SelectedElementCount();
bool IsElementSelected(int element);
// Selects the current element when it is not and ends the held selection.
void SyncListCursor();
// Prints the course table, one line per course.
void PrintCourses(platform::WindowHandle owner);

// "Preparar curso siguiente": empties what belongs to this year's timetable
// (units, teacher classes, the teachers of the blocks, tutorships, notes,
// substitutions, department distribution) and, by the bits of the dialog
// CursoSiguiente, preference marks (bit 0 << kind), unused subjects (0x20),
// types (0x40 << kind; type 16 always goes) and recess periods (0x400). The
// caller takes the undo snapshot.
void PrepareNextCourse(int flags);
// "Horario de...": the user chooses subjects, groups, rooms, teachers and
// hours; everything in the blocks, units, teacher classes and timetable
// notes that concerns none of them goes, and on request the elements and
// periods left unused. One undo step, taken once the hours are chosen.
void ReduceTimetableToSelection();

}  // namespace data
