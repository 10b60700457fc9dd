#pragma once
// The width boxes (edits 2000-2009 with their up-downs 1900-1909) and the
// column title boxes (2100-2102) of the sheets' option dialogs, filled from
// a settings record and read back into it (a dialog without one of the
// width boxes leaves that width alone), and the dialogs' common end.
#include "platform/types.h"
#include "print/sheets/sheet_settings.h"

namespace print {

constexpr int kFirstSheetEdit = 2000;
constexpr int kFirstSheetUpDown = 1900;
constexpr int kFirstSheetTitleEdit = 2100;
// The teacher width is kept to 30 as it is typed, though 60 is stored.
constexpr int kTeacherWidthTyped = 30;

// A record that keeps no width (from a settings file this program did not
// write) takes the timetable views' widths of the kinds, the class column
// and the extra width and height; a dialog opened again after a refused pass
// keeps the widths of that pass. Without `withRooms` the room width stays 0
// and does not count as a width kept.
void TakeViewWidthsWhenSheetKeepsNone(SheetSettings& settings, bool withRooms);
// The widths and titles of the record into the boxes.
void ShowSheetSettings(platform::WindowHandle dialog, const SheetSettings& settings);
// The widths (each brought into its range) and the titles (at most 31
// characters) of the boxes into the record.
void ReadSheetSettingsBoxes(platform::WindowHandle dialog, SheetSettings& settings);
// Ends the dialog with the number of chosen elements after "&Aceptar",
// "Salida HTML" or "Impr. defecto" (the button): the output target and
// the print request follow the button, the environment is marked changed.
void EndSheetOptions(platform::WindowHandle dialog, int button, int chosen);
// The width box `id` brought into its range as it is typed (the teacher
// width to 30); nothing while the dialog itself fills the boxes.
void ClampTypedSheetWidth(platform::WindowHandle dialog, int id);

}  // namespace print
