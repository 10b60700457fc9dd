#pragma once
// The program's resources, compiled into the executable and parsed once:
// string tables (resources/strings/*.txt), dialog templates, menus and
// accelerator tables (resources/dialogs/*.rc, resources/menus/*.rc).
//
// Template files use a small subset of the classic resource-script syntax:
//   Name DIALOG[EX] x, y, cx, cy        followed by STYLE, EXSTYLE, CAPTION "..",
//                                       FONT size, "face"[, weight, italic[, charset]],
//                                       MENU name, CLASS "..", then BEGIN .. END with
//                                       control lines:
//     CONTROL "text", id, "class", style, x, y, cx, cy[, exstyle]
//     PUSHBUTTON | DEFPUSHBUTTON | LTEXT | CTEXT | RTEXT | GROUPBOX | CHECKBOX |
//     AUTOCHECKBOX | RADIOBUTTON | AUTORADIOBUTTON  "text", id, x, y, cx, cy[, style[, exstyle]]
//     EDITTEXT | LISTBOX | COMBOBOX | SCROLLBAR      id, x, y, cx, cy[, style[, exstyle]]
//   Name MENU      BEGIN  POPUP "text"[, GRAYED|CHECKED|INACTIVE ..] BEGIN .. END
//                         MENUITEM "text", id[, GRAYED|CHECKED|INACTIVE|MENUBREAK|MENUBARBREAK ..]
//                         MENUITEM SEPARATOR  END
//   Name ACCELERATORS BEGIN  key, id[, VIRTKEY|ASCII][, CONTROL][, SHIFT][, ALT][, NOINVERT]  END
//   Name[, Name ..] MENUHELP BEGIN  id, "text"  END
//     the status-line help of the commands of the named menus, for ids whose
//     help differs from the string table's (the same id names another
//     command in another window); several blocks may serve one menu, each id
//     once
//     key: "c" (a character), "^c" (Ctrl + character), a number, or a key name (VK_F1, VK_RETURN ..)
// Styles are "|"-joined style names or numbers, with NOT to remove a default bit
// (bit values in platform/control_styles.h). Ids are numbers, IDOK (1), IDCANCEL (2)
// or IDC_STATIC (-1). Strings are UTF-8 in double quotes ("" is one quote; \n \t \\ escapes).
// BEGIN/END may also be written { }. "//" starts a comment; lines starting with '#' are skipped.
// Resource names are looked up case-insensitively.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

// Parses every resource file. Returns an empty text on success, else a
// description of the first fault (an id defined twice with different texts
// names both places; a template fault names file and line). Later calls
// return the first result.
std::string LoadResources();

// The UTF-8 text of a string id; empty when the id has no string.
std::string LoadResString(int id);

// The string table as parsed (id -> text), for tests and tools.
const std::map<int, std::string>& StringTable();

// Parses one string-table file ("id<TAB>text" lines, C escapes, '#' comments)
// into table. origins remembers "file:line" of each id so that a conflicting
// definition can name both places. Returns "" or the error.
std::string ParseStringTable(std::string_view content, std::string_view fileName,
                             std::map<int, std::string>& table,
                             std::map<int, std::string>& origins);

// ---- Dialog templates ----

// The kind of window a template control makes.
enum class ControlKind {
  Button,     // push, default, check, radio, group box and owner-drawn buttons (style decides)
  Static,     // texts and frames
  Edit,
  ListBox,
  ComboBox,
  ScrollBar,
  UpDown,     // spin control beside a buddy edit
  Progress,
  Custom,     // a window class of the program, by className
};

struct ControlTemplate {
  ControlKind kind = ControlKind::Static;
  std::string className;  // as written ("BUTTON" etc. for the statement forms)
  std::string text;       // UTF-8
  int id = 0;
  Rect rect;              // dialog units: left, top, right = left + cx, bottom = top + cy
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
};

struct DialogTemplate {
  std::string name;
  std::string caption;    // UTF-8
  Rect rect;              // dialog units
  std::string fontName;   // empty: the default dialog font
  int fontPointSize = 8;
  int fontWeight = 400;
  bool fontItalic = false;
  std::string menuName;
  std::string className;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::vector<ControlTemplate> controls;  // in tab order
};

// ---- Menus ----

struct MenuItemTemplate {
  std::string text;       // UTF-8, '&' marks the mnemonic, "\t" before the shortcut text
  int id = 0;             // 0 for separators and popups
  bool separator = false;
  bool popup = false;
  bool grayed = false;
  bool checked = false;
  bool inactive = false;
  bool breakBefore = false;  // MENUBREAK / MENUBARBREAK: starts a new column
  std::vector<MenuItemTemplate> items;  // the popup's items
};

struct MenuTemplate {
  std::string name;
  std::vector<MenuItemTemplate> items;
};

// ---- Accelerator tables ----

struct Accelerator {
  bool virtualKey = false;  // true: key is a virtual-key code; false: a typed character
  int key = 0;              // virtual-key code (letters and digits are their upper-case
                            // characters, F1 = 0x70 .. F24 = 0x87, keypad 0 = 0x60 ..,
                            // Enter 0x0D, Escape 0x1B, Tab 0x09) or the character code
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  int command = 0;
};

struct AcceleratorTable {
  std::string name;
  std::vector<Accelerator> entries;
};

// Every template of the resource files, by upper-cased name.
struct ResourceScripts {
  std::map<std::string, DialogTemplate> dialogs;
  std::map<std::string, MenuTemplate> menus;
  std::map<std::string, AcceleratorTable> accelerators;
  std::map<std::string, std::map<int, std::string>> menuHelps;  // by menu: id -> help text
  std::map<std::string, std::string> origins;  // "KIND NAME" -> "file:line"
};

// Parses one resource-script file into scripts. Returns "" or "file:line: fault".
// A name defined twice for the same kind of resource is a fault naming both places.
std::string ParseResourceScript(std::string_view content, std::string_view fileName,
                                ResourceScripts& scripts);

// Parses every compiled-in template file (dialogs, then menus); LoadResources calls it.
std::string LoadResourceScripts();

// Lookups by name, case-insensitive; null when there is no such resource.
const DialogTemplate* FindDialogTemplate(std::string_view name);
const MenuTemplate* FindMenuTemplate(std::string_view name);
const AcceleratorTable* FindAcceleratorTable(std::string_view name);
// The help texts a menu's MENUHELP gives (id -> text); null when none does.
const std::map<int, std::string>* FindMenuHelp(std::string_view menuName);

// Every template as parsed, for tests and tools.
const ResourceScripts& ResourceTemplates();

}  // namespace platform
