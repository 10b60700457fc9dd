#pragma once
// Controls: child windows with an id that notify their parent through Command
// (notify:: codes of message.h), Notify, HScroll/VScroll, DrawItem,
// MeasureItem and ControlColour. Each operation takes the control's handle
// (DialogItem in dialog.h finds it by id). Texts are UTF-8. Operations on a
// handle of another kind do nothing and return the failure value noted.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message.h"
#include "platform/resources.h"
#include "platform/types.h"

namespace platform {

// Creates a control of a template kind as a child of parent, rect in the
// parent's client pixels. Custom kinds are created through CreateAppWindow
// with the template's class name. kNoWindow when it cannot be made.
WindowHandle CreateControl(WindowHandle parent, const ControlTemplate& control, const Rect& pixels);

// ---- Buttons: push, default, check, radio, group box, owner-drawn ----
enum class CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };
void SetButtonCheck(WindowHandle button, CheckState state);
CheckState ButtonCheck(WindowHandle button);           // Unchecked for other kinds
// Makes the push button the default button (or a plain one).
void SetButtonDefault(WindowHandle button, bool isDefault);
// Clicks the button as the user would (Command kClicked to the parent).
void ClickButton(WindowHandle button);

// ---- Static texts ----
// Texts go through SetWindowTitle / WindowTitle (window.h) or the dialog item
// functions. Owner-drawn statics and buttons ask their parent with DrawItem.

// ---- Edits ----
// Characters of a single-line edit are at most limit (0: no limit of ours).
void SetEditLimit(WindowHandle edit, int limit);
// Selection by character position; end -1 is the end of the text.
void SetEditSelection(WindowHandle edit, int start, int end);
void SelectAllEditText(WindowHandle edit);
struct TextRange {
  int start = 0;
  int end = 0;
};
TextRange EditSelection(WindowHandle edit);
void ReplaceEditSelection(WindowHandle edit, std::string_view text);
void SetEditReadOnly(WindowHandle edit, bool readOnly);
bool EditReadOnly(WindowHandle edit);
int EditLineCount(WindowHandle edit);   // 1 for single-line edits
// The edit's own undo and the clipboard commands on its selection (pasting
// goes through ReplaceEditSelection with the clipboard's text, os.h).
enum class EditAction { Undo, Cut, Copy, Clear };
bool EditCanUndo(WindowHandle edit);
void DoEditAction(WindowHandle edit, EditAction action);
// The filter sees every KeyDown and Char message before the edit does; it may
// change message.character (to 0 to drop it) and returns true to swallow the
// message. Null removes the filter.
using ControlKeyFilter = std::function<bool(Message& message)>;
void SetControlKeyFilter(WindowHandle control, ControlKeyFilter filter);
// The filter sees the left-button presses, double clicks and releases and
// the moves of the mouse over a control (or anywhere while the control holds
// the capture) before the control does (for a list, in the coordinates of its
// rows); it returns true to swallow the message. Null removes the filter.
using ControlMouseFilter = std::function<bool(const Message& message)>;
void SetControlMouseFilter(WindowHandle control, ControlMouseFilter filter);

// ---- List boxes ----
// Positions are 0-based; functions answer kListError (-1) for a bad position.
constexpr int kListError = -1;
int ListAddItem(WindowHandle list, std::string_view text, std::intptr_t data = 0);  // sorted lists: in order
int ListInsertItem(WindowHandle list, int position, std::string_view text, std::intptr_t data = 0);  // -1: at the end
int ListDeleteItem(WindowHandle list, int position);   // returns the count left
void ListReset(WindowHandle list);
int ListCount(WindowHandle list);
std::string ListItemText(WindowHandle list, int position);
bool SetListItemData(WindowHandle list, int position, std::intptr_t data);
std::intptr_t ListItemData(WindowHandle list, int position);  // 0 for a bad position
// Single selection: the selected item (-1 none); SetListCurrent(-1) clears.
int ListCurrent(WindowHandle list);
bool SetListCurrent(WindowHandle list, int position);
// Multiple and extended selection. position -1 applies to every item.
bool SetListSelected(WindowHandle list, int position, bool selected);
bool SelectListRange(WindowHandle list, int first, int last, bool selected);
bool ListSelected(WindowHandle list, int position);
int ListSelectedCount(WindowHandle list);
std::vector<int> ListSelectedItems(WindowHandle list);
int ListCaret(WindowHandle list);
bool SetListCaret(WindowHandle list, int position);
int ListTopIndex(WindowHandle list);
bool SetListTopIndex(WindowHandle list, int position);
// The item under a client point; -1 when none.
int ListItemFromPoint(WindowHandle list, Point client);
Rect ListItemRect(WindowHandle list, int position);     // client coordinates, empty when hidden
int ListItemHeight(WindowHandle list, int position = 0);
void SetListItemHeight(WindowHandle list, int height, int position = 0);  // variable: that item
void SetListColumnWidth(WindowHandle list, int width);  // multi-column lists
// The first item at or after start whose text begins with prefix (no case); -1 none.
int ListFindPrefix(WindowHandle list, int start, std::string_view prefix);
// Repaints every row (after the owner changed what the rows show).
void RedrawList(WindowHandle list);

// ---- Combo boxes (drop-down list, editable drop-down, simple) ----
int ComboAddItem(WindowHandle combo, std::string_view text, std::intptr_t data = 0);
int ComboInsertItem(WindowHandle combo, int position, std::string_view text, std::intptr_t data = 0);
int ComboDeleteItem(WindowHandle combo, int position);
void ComboReset(WindowHandle combo);
int ComboCount(WindowHandle combo);
std::string ComboItemText(WindowHandle combo, int position);
std::intptr_t ComboItemData(WindowHandle combo, int position);
int ComboCurrent(WindowHandle combo);
bool SetComboCurrent(WindowHandle combo, int position);   // -1 clears (and empties the edit)
int ComboFindPrefix(WindowHandle combo, int start, std::string_view prefix);
void SetComboEditLimit(WindowHandle combo, int limit);
void ShowComboDropDown(WindowHandle combo, bool shown);
bool ComboDroppedDown(WindowHandle combo);
// The width a combo box needs to show each of its items whole in its font,
// beside its arrow and frame as the style draws them; 0 for a window that is
// not a combo box. A layout widens a combo to it so that no item is cut.
int ComboWidthForItems(WindowHandle combo);

// ---- Scroll bar controls ----
// They send HScroll or VScroll (control = the bar) to their parent.
void SetScrollControl(WindowHandle bar, int minimum, int maximum, int page, int position);
int SetScrollControlPosition(WindowHandle bar, int position);  // returns the position kept
int ScrollControlPosition(WindowHandle bar);
void ScrollControlRange(WindowHandle bar, int& minimum, int& maximum);

// ---- Up-down spin controls ----
// The buddy edit shows the position when the control has kUpDownSetBuddyInt.
// Changes are sent to the parent as VScroll (HScroll for horizontal controls)
// with ScrollCode::ThumbPosition and the new position.
struct UpDownAcceleration {
  int afterSeconds = 0;   // held for at least this long
  int step = 1;
};
void SetUpDownBuddy(WindowHandle upDown, WindowHandle buddy);
WindowHandle UpDownBuddy(WindowHandle upDown);
void SetUpDownRange(WindowHandle upDown, int minimum, int maximum);
void SetUpDownPosition(WindowHandle upDown, int position);
int UpDownPosition(WindowHandle upDown);
void SetUpDownAccelerations(WindowHandle upDown, std::vector<UpDownAcceleration> steps);
// One step as if the arrow were held for heldMs milliseconds (up: towards maximum).
void StepUpDown(WindowHandle upDown, bool up, int heldMs = 0);

// ---- Progress ----
void SetProgressRange(WindowHandle progress, int minimum, int maximum);
void SetProgressPosition(WindowHandle progress, int position);
int ProgressPosition(WindowHandle progress);
// A text shown in the bar in place of the percentage ("" returns to the percentage).
void SetProgressText(WindowHandle progress, std::string_view text);
std::string ProgressText(WindowHandle progress);   // what the bar shows

// ---- Status bars ----
// A bar along the bottom of parent's client area that follows its size.
WindowHandle CreateStatusBar(WindowHandle parent, int id);
// Right edges of the parts in client pixels; -1 extends a part to the right edge.
void SetStatusParts(WindowHandle bar, const std::vector<int>& rightEdges);
int StatusPartCount(WindowHandle bar);
void SetStatusText(WindowHandle bar, int part, std::string_view text);
std::string StatusText(WindowHandle bar, int part);
int StatusBarHeight(WindowHandle bar);

// ---- Tool bars ----
struct ToolButton {
  int image = -1;          // index in the bitmap strip; -1 for a separator
  int command = 0;
  bool enabled = true;
};
// A bar along the top of parent's client area with buttons from a strip of
// square images (resources/bitmaps/<strip>.png, each image as wide as the strip
// is high). A click sends Command(command) from a control to parent; a tip is
// asked from parent with Notify kNotifyNeedText, idFrom = the button's command.
WindowHandle CreateToolBar(WindowHandle parent, int id, std::string_view strip,
                           const std::vector<ToolButton>& buttons, bool flat = true);
void EnableToolButton(WindowHandle bar, int command, bool enabled);
bool ToolButtonEnabled(WindowHandle bar, int command);
int ToolBarHeight(WindowHandle bar);
// The command of the button under a client point (0 when none, or a separator).
int ToolButtonAt(WindowHandle bar, Point client);
// The commands of the buttons in order, 0 for each separator.
std::vector<int> ToolButtonCommands(WindowHandle bar);
// Switches the tips of the bar's buttons off or on again (on when made).
void ActivateToolBarTips(WindowHandle bar, bool active);
// The tip the button would show now; "" when the tips are off or it has none.
std::string ToolButtonTip(WindowHandle bar, int command);

// ---- Tooltips ----
// A tooltip shows texts for tools (windows). A tool given no text asks its
// owner with Notify kNotifyNeedText (idFrom = the tool id) each time it shows.
WindowHandle CreateToolTip(WindowHandle owner);
void AddTool(WindowHandle tip, WindowHandle tool, int toolId, std::string_view text = {});
void ActivateToolTip(WindowHandle tip, bool active);
// The text the tip would show for the tool now; "" when inactive or none.
std::string ToolTipTextFor(WindowHandle tip, WindowHandle tool);

}  // namespace platform
