#pragma once
// What both windows of the timetable editor (the editor and its horizontal
// form) share: their children, building the working timetable at opening
// and releasing it, the kind and element shown first, the unit list's items,
// the frame's right button and context menu, and closing.
#include <cstdint>

#include "platform/controls.h"
#include "platform/message.h"
#include "platform/types.h"
#include "platform/window.h"

namespace views {

platform::WindowHandle MakeEditorChild(platform::WindowHandle parent, const char* className, int id, std::uint32_t style);
platform::WindowHandle MakeEditorControl(platform::WindowHandle parent, platform::ControlKind kind, const char* className,
                                         int id, std::uint32_t style);
// The unit strip, the units pane, the unit list, the "Quedan" button and the
// floating cell, with the ids both forms give them.
void MakeEditorUnitChildren(platform::WindowHandle frame);
// The status bar and the context menu, last children of both forms.
void MakeEditorStatusBar(platform::WindowHandle frame);

// A grid window class that receives double clicks.
bool RegisterGridWindowClass(const char* name, platform::WindowProcedure procedure);
// The size message: the status bar along the bottom; false when minimised
// (nothing is laid out then).
bool PlaceEditorStatusBar(const platform::Message& m);

// Opening: the block elements stripped, the working timetable built, the
// search elements clamped, the form's colour table, the clusters numbered
// and a step snapshot; false when the working timetable cannot be built.
bool PrepareEditorTables();
// Undoes PrepareEditorTables after a failed opening.
void ReleaseEditorTables();
// The kind and element shown first: the requested kind when a unit waits to
// be shown, else the remembered element of the active column's kind.
void ChooseKindAndElement();
// The form's window "Ver/Editar horario" at its placement record, owned by
// the main window, made the work window with no move, room assignment or
// unit list, of the window kind given; kNoWindow when it could not be
// created.
platform::WindowHandle CreateEditorFrame(const char* className, int placementRecord, std::uint32_t style, int windowKind);
// Shows the open form as the work window: accelerators, menu states,
// status text and the command that reopens it.
void ShowEditorFrame(platform::WindowHandle frame, int placementRecord, const char* acceleratorName, int command);

void DrawUnitListItem(const platform::Message& m);
void MeasureUnitListItem(const platform::Message& m);
// A right click with Ctrl (or with the form's context menu off) explains
// the box under it and suppresses the context menu.
void OnEditorRightButtonDown(const platform::Message& m);
void OnEditorContextMenu(const platform::Message& m);
// Minimising the form minimises the main window.
std::intptr_t OnEditorSysCommand(const platform::Message& m);
// The close message: placement, preference byte, data window, destroy.
void CloseEditorFrame(int placementRecord);
// The destroy message: the working timetable freed, the block elements put
// back, the element and kind remembered.
void ForgetEditorFrame();
void SendEditorClose();

}  // namespace views
