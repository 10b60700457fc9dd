#pragma once
// The data window: the subjects, groups, rooms or teachers of the school in a
// list beside the fields of the current element. The main window opens it
// with "Datos" > "Asignaturas...", "Grupos...", "Aulas...", "Profesores..."
// (commands 1101 to 1104).
#include <cstdint>
#include <functional>
#include <string_view>

#include "editors/data_window_host.h"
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
// Makes the accelerator table of the current kind's data window
// (ProgHorDat + "AGLPH"[kind]) the work window's table.
void LoadDataWindowAccelerators();

// ---- The single-element data window ProgHorDat1: the fields and the
// preference grid of one element, opened over the timetable editor, which
// waits disabled behind it with the main window.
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


// Writes the free-cell counts of a preference grid (none: nothing to count)
// into the status texts 204 and 206, or the times of the grid's cursor
// period while the grid has the keyboard (free_cell_counts.cpp).
void ShowFreeCellCounts(const std::uint8_t* grid);



// Runs OrdenarDatosAGA for the kind: 0 when cancelled (the keys, flags and
// descending bits as they were), else the button that ended it. An empty new
// order leaves the elements as they are and marks the order cancelled;
// otherwise the display order is rebuilt from the new keys.
int EditElementSortKeys(int kind, platform::WindowHandle owner);

// ---- What the element editors read and change of the window, as their
// host (editors/data_window_host.h, which describes each): the window puts
// itself in place when its classes are registered.
editors::FieldEditTarget CurrentFieldEditTarget();
void MakeFieldCurrent(int code);
void ReturnFocusToList();
void RedisplayField(int code);
void RedisplayCurrentElement();
void RepaintDataWindow();
void UpdateCodeButton();
// The preference grid pane's working copies of the current element: its
// marks and, for a multiple group, its counts (else nullptr), which belong
// in group record countRecord.
editors::PaneGridCopies PreferencePaneCopies();
void RepaintPreferencePane();
int DescribeElementUse(int element, int draw);
int SelectedElementCount();
bool IsElementSelected(int element);
void SyncListCursor();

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
