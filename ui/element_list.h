#pragma once
// Element lists of dialogs: owner-drawn multi-column list boxes of subjects,
// groups, rooms or teachers. Each list has an id 0..199 whose layout (column
// width, row height, names or abbreviations) is kept in the list layout table
// of the timetable; the user changes it with the "-" and "+" buttons, the
// check box "Nombre" or Ctrl+Shift with the arrows.
#include <array>
#include <cstdint>
#include <string>

#include "services/key_hook.h"
#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kListLayoutCount = 200;
constexpr int kNamesBit = 0x8000;

// Layout commands and the controls that give them; Ctrl+Shift with End or
// an arrow gives them from the keyboard.
constexpr int kCmdRefillList = 30999;
constexpr int kCmdToggleNames = services::kKeyCommandBase;   // also the check box "Nombre"
constexpr int kCmdNarrower = services::KeyCommand(platform::key::kLeft);
constexpr int kCmdTaller = services::KeyCommand(platform::key::kUp);
constexpr int kCmdWider = services::KeyCommand(platform::key::kRight);
constexpr int kCmdLower = services::KeyCommand(platform::key::kDown);
constexpr int kListKindCaption = 30998;

// The list a dialog works on (set by the dialog when it initialises).
struct DialogListContext {
  int listId = 0;
  int controlId = 0;
  int kind = 0;
};

// The anchor of Shift-click ranges and the selected count after the last
// change, taken on `list` (none until the first change after a dialog set
// them); a change in another list starts afresh.
struct ShiftSelection {
  int anchor = -1;
  int lastCount = -1;
  platform::WindowHandle list = platform::kNoWindow;
};

struct ElementListState {
  int charWidth = 8;     // list character width
  int textHeight = 16;   // list font height
  DialogListContext context;
  std::array<int, 4> extraWidth{};   // per element kind
  ShiftSelection shift;
  ShiftSelection shiftEligible;
};

ElementListState& ElementLists();

// ---- The layout table.
int ListColumnWidth(int listId);
int ListRowWord(int listId);          // row height with the names bit
int ListRowHeight(int listId);        // without the names bit
bool ListShowsNames(int listId);
void SetListLayout(int listId, int columnWidth, int rowWord);
// The bounds of a layout in the list font: columns of 4.5 to 40 characters,
// rows of one to two text heights.
int MinListColumnWidth();
int MaxListColumnWidth();
int MinListRowHeight();
int MaxListRowHeight();

// ---- The list font.
// The command "Tipo de letra": the font dialog, then ApplyListFont.
void ChooseListFont();
// Makes the list font from its record, measures it and validates the layouts.
void ApplyListFont();
void ValidateListLayouts();
// A timetable brought its list font in its header (a blank record keeps the
// program's): the list font follows it.
void TakeListFontFromHeader();
// The layouts and the list font travel with the timetable's environment: a
// change of either marks it modified.
void MarkEnvironmentModified();

// ---- Filling.
int FillElementList(platform::WindowHandle list, int kind, int listId);
// The row of an element at a display position written again from the
// element's record, and selected.
void RefreshElementRow(platform::WindowHandle list, int kind, int listId, int position);
int FillElementListWide(platform::WindowHandle list, int kind, int listId, int extraWidth);
void SetElementListColumn(platform::WindowHandle list, int kind, int listId);
void SetElementListColumnWide(platform::WindowHandle list, int listId, int extraWidth);
void MeasureListItem(platform::MeasureItemInfo& measure, int listId, int extraWidth);
// The name of an element kind (strings 512 to 515), and the text of the
// group lists' "no group" row.
std::string ElementKindName(int kind);
constexpr int kStrNoGroup = 506;
// The extra row ("none" or "any") of a list: its label (at most nine
// characters) and type-ahead letter.
std::string ExtraRowLabel(int kind, int listId);
char ExtraRowLetter(int kind, int listId);

// ---- Layout commands. Result 1 when something changed.
int HandleListLayoutCommand(platform::WindowHandle dialog, int commandId, int listId, bool multiple);
int HandleListLayoutCommandFor(platform::WindowHandle dialog, int commandId, int listId, bool multiple, int kind,
                               int listControlId, int extraWidth);
void ShowListCountCaption(platform::WindowHandle dialog, int listId, bool fixed);
void ShowListCountCaptionFor(platform::WindowHandle dialog, int listId, bool fixed, int kind);
int ToggleListNames(platform::WindowHandle dialog, int commandId, int listId);

// ---- Selection.
// The element's byte of the model's shared element mark array (0 outside it).
int ElementMark(int element);
int ShiftSelectRange(platform::WindowHandle dialog, int clickedItem, int listControlId);
int ShiftSelectEligibleRange(platform::WindowHandle dialog, int clickedItem, int listControlId);
int SelectListItemByKey(platform::WindowHandle dialog, int listControlId, int kind, bool caretOnly);

}  // namespace ui
