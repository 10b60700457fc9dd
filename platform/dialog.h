#pragma once
// Dialogs built from the templates of resources/dialogs: modal and modeless,
// with a creation parameter, item access by control id and an integer result.
//
// The dialog procedure receives our messages (message.h):
//  - Create once every control exists and before the dialog shows, with
//    createParam = the creation parameter: the initialisation. Return nonzero
//    to have the focus put on the first tab-stop control, 0 when the procedure
//    placed the focus itself.
//  - Command from its controls (commandId = control id, notifyCode, control).
//    Enter sends Command 1 (or the id of the default push button; a focused push
//    button takes Enter itself) and Escape sends Command 2, unless that button
//    exists and is disabled.
//  - Close (the title bar's close box): when the procedure returns 0, the
//    dialog receives Command 2 as for Escape.
//  - DrawItem, MeasureItem, ControlColour, Notify, HScroll, VScroll from its
//    controls; Timer and the program's own messages as any window.
// A procedure returns nonzero for what it handled.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/types.h"
#include "platform/window.h"

namespace platform {

using DialogProcedure = WindowProcedure;

// RunModalDialog's answer when the template does not exist or the dialog
// could not be made (results of EndDialog may be negative).
constexpr int kDialogFailed = INT_MIN;

// Shows the dialog over owner (which is disabled meanwhile) and returns the
// result given to EndDialog. When the dialog asks for its other layout
// (ReopenInOtherLayout) it is closed and opened again, and the caller goes on
// waiting.
int RunModalDialog(std::string_view templateName, WindowHandle owner, DialogProcedure procedure,
                   std::intptr_t param = 0);

// Shows a modeless dialog and returns its handle (kNoWindow when it cannot be
// made). It lives until EndDialog or DestroyAppWindow.
WindowHandle CreateModelessDialog(std::string_view templateName, WindowHandle owner, DialogProcedure procedure,
                                  std::intptr_t param = 0);

// Ends a modal dialog with the result (its RunModalDialog returns it); a
// modeless dialog is destroyed.
void EndDialog(WindowHandle dialog, int result);

// Closes a modal dialog and opens its other layout in its place: the template
// named with a "1" added, or, for a name that ends in "1", the name without
// it when that template exists. The procedure and parameter stay.
void ReopenInOtherLayout(WindowHandle dialog);

// The template a dialog was made from; "" for other windows.
std::string DialogTemplateName(WindowHandle dialog);
bool IsDialog(WindowHandle window);

// ---- Items ----
WindowHandle DialogItem(WindowHandle dialog, int id);   // kNoWindow when there is none
void SetItemText(WindowHandle dialog, int id, std::string_view text);
std::string ItemText(WindowHandle dialog, int id);
void SetItemInt(WindowHandle dialog, int id, std::int32_t value);
void SetItemUnsigned(WindowHandle dialog, int id, std::uint32_t value);
// The number in the item's text (blanks around it allowed). ok (when given)
// tells whether the text was a number in range; the answer is 0 when not.
std::int32_t ItemInt(WindowHandle dialog, int id, bool* ok = nullptr);
std::uint32_t ItemUnsigned(WindowHandle dialog, int id, bool* ok = nullptr);
void CheckItem(WindowHandle dialog, int id, CheckState state);
CheckState ItemCheck(WindowHandle dialog, int id);
// Checks checkId and unchecks the other radio buttons from first to last.
void CheckRadioItem(WindowHandle dialog, int first, int last, int checkId);
void EnableItem(WindowHandle dialog, int id, bool enabled);
bool ItemEnabled(WindowHandle dialog, int id);
void ShowItem(WindowHandle dialog, int id, bool shown);
bool ItemShown(WindowHandle dialog, int id);
void FocusItem(WindowHandle dialog, int id);
// The next (or previous) enabled, visible tab-stop control after control, wrapping.
WindowHandle NextTabItem(WindowHandle dialog, WindowHandle control, bool previous = false);
void SetDialogCaption(WindowHandle dialog, std::string_view caption);
std::string DialogCaption(WindowHandle dialog);
// The push button that Enter presses (1 when the template names none).
void SetDefaultButtonId(WindowHandle dialog, int id);
int DefaultButtonId(WindowHandle dialog);

// ---- Geometry ----
// Dialog units of a template to pixels: x by a quarter of the dialog font's
// average character width, y by an eighth of its height.
Size DialogBaseUnits(const DialogTemplate& dialog);
Rect DialogUnitsToPixels(const DialogTemplate& dialog, const Rect& units);
// Top-left corner that centres a window of the size over reference (halves
// truncated toward zero; not clamped to the screen).
Point CentredTopLeft(const Rect& reference, Size size);

}  // namespace platform
