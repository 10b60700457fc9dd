// The data window's menu state: every item that cannot act now is greyed,
// and so is every command the window does not carry out.
#include <functional>

#include "data/bulk_commands.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/measures.h"
#include "files/admin_codes.h"
#include "model/model.h"
#include "platform/menu.h"
#include "services/shell_state.h"
#include "ui/list_pane.h"

namespace data {
namespace {

using platform::MenuHandle;

// The conditions of the menu rules, taken once per update.
struct MenuFacts {
  bool moving = false;        // M
  int count = 0;              // N
  int firstMovable = 0;       // F
  int cursor = -1;            // C
  int current = -1;           // E
  int selection = 0;          // S
  bool handOrder = false;     // H
  int units = 0;              // U
  int blocks = 0;             // B
  int groups = 0;
  int kind = 0;
  bool atMaximum = false;     // N at the kind's maximum
  bool fileNamed = false;
  bool parkedSelection = false;
  bool hasSortKey = false;
  int columnWidth = 0;
  int rowHeight = 0;
  Measures measures;
};

// One snapshot serves both menus, so an item in the work menu and its twin in the context menu are
// judged by the same values. A few rules in Greyed still ask the window or the model directly.
MenuFacts TakeFacts() {
  const DataWindowState& w = DataWindow();
  MenuFacts f;
  // movedElement is negative while nothing is dragged.
  f.moving = w.movedElement >= 0;
  f.count = ElementCount();
  f.firstMovable = w.firstMovable;
  f.cursor = ListCursor(w.kind);
  f.current = w.currentElement;
  f.selection = w.selectionCount;
  f.handOrder = (SortFlags(w.kind) & kHandOrderBit) != 0;
  f.units = model::UnitCount();
  f.blocks = model::BlockCount();
  f.groups = model::ElementCountOfKind(model::kGroups);
  f.kind = w.kind;
  // w.kind indexes the table of maxima, so it must be a valid kind here. Reaching the maximum
  // already counts: with room for 50, the 50th element greys the commands that test this.
  f.atMaximum = f.count >= model::kElementMaxima[w.kind];
  f.fileNamed = !services::ShellState().currentFilePath.empty();
  f.parkedSelection = (w.savedSelectionBits & 1) != 0;
  f.hasSortKey = model::SortKey(w.kind, 0) != model::kNoSortKey;
  f.columnWidth = ListPane().columnWidth;
  f.rowHeight = ListPane().rowHeight;
  f.measures = CurrentMeasures();
  return f;
}

// "Código erróneo" searches the code tables of an active system up to ITACA.
bool WrongCodeSearchable() {
  // A negative system means that none is active. The upper bound relies on the numbering of the
  // system codes, so a new code placed below ITACA becomes searchable too.
  const int system = files::ActiveAdministrationSystem();
  return system >= 0 && system <= files::kItaca;
}

// Whether a command the window carries out is greyed now.
bool Greyed(int id, const MenuFacts& f) {
  // True when nothing lies beyond the leading elements that cannot be moved: with firstMovable 1,
  // a count of 1 gives true and a count of 2 false.
  const bool few = f.count <= f.firstMovable;
  switch (id) {
    // The column stops at 40 list characters here and at four and a half in the next case. With lw
    // 8 these limits are 320 and 36.
    case 1532: return f.columnWidth >= 40 * f.measures.lw;
    case 1533: return f.columnWidth <= 9 * f.measures.lw / 2;
    // The limits are one and two text lines: with lch 16, this greys from 32 up and the next case
    // from 16 down.
    case 1534: return f.rowHeight >= 2 * f.measures.lch;
    case 1535: return f.rowHeight <= f.measures.lch;
    case 1003: return !f.fileNamed;
    case 1201: case 1202: case 1203: return f.moving;
    case 1204: return f.moving || f.count <= f.firstMovable;
    case 1244: return f.count < 2;
    case 1234: return f.cursor < f.firstMovable;
    case 2548: return f.moving || f.count == 0;  // "Añadir o quitar asignatura a reparto..."
    case 1249: return f.moving || !CodesOffered(f.kind) || f.cursor < f.firstMovable;  // "Códigos importados..."
    case 2578: case 1231: return f.moving;
    case 1232: return f.moving || f.handOrder;
    case 1235: return f.moving || !f.hasSortKey;
    case 1947: case 1948: case 1229: return f.moving || f.selection == 0;
    case 1243: return few;
    case 1236: case 1237: return f.moving || few;
    // Needs bit 0 of the saved selection and an empty present selection.
    case 1245: return f.moving || !f.parkedSelection || f.selection > 0;
    case 1193: return f.cursor < 1;
    // The last element has no successor: at a count of 5, cursor 4 greys. An empty list greys too,
    // as cursor -1 gives 0 >= 0.
    case 1194: return f.cursor + 1 >= f.count;
    case 1239: return f.units < 1;
    case 1195: case 1196: case 1883: return f.handOrder || f.count < 2;
    case 1888: return !WrongCodeSearchable() || f.count < 2;  // "Código erróneo"
    case 2453: return f.moving || !files::CodesActiveFor(files::kItaca);  // "Sesiones horarias de Itaca..."
    // The items the menu shares with the context menu.
    case 1211: return f.moving || (f.firstMovable == 1 && f.current == 0);
    case 1248: return f.moving || f.atMaximum;
    case 1216: return f.moving || model::UndoSlotOfAge(0) < 0;
    case 1877: return f.moving || f.cursor < 0;
    case 1868: return f.moving || f.blocks == 0;
    case 1869: return f.moving || f.units == 0;
    case 1882: return f.moving || DataWindow().returnCommand <= 0;
    case 1247: return f.moving || f.count == 0;
    case 1233: return f.moving || f.atMaximum || f.cursor < f.firstMovable;
    case 1212: case 1213: case 1214: return f.moving || few;
    case 1199: return f.moving || f.groups == 0;
    case 2642: return f.moving || f.count <= f.firstMovable;
    case 1198: return f.moving || f.kind == model::kSubjects || f.kind == model::kRooms ||
                      (f.kind == model::kTeachers && f.current == 0);
    // Covers both no current element (-1) and element 0.
    case 1191: return f.moving || f.current <= 0;
    case 1228: case 1285: case 1286: return f.moving || f.current < f.firstMovable;
    case 2585: case 1281: case 1879: case 1178: case 2570: return f.moving;
    case 1217: return f.moving || few;  // "Imprimir campos..."
    case 1197: return DataWindow().currentExtraRecord >= 0 || f.moving || f.current < f.firstMovable;  // "Preferencias por horas..."
    case 1732: return f.moving || CurrentColourSlot() < 0;
    case 1238: return f.moving || f.count < 2 || (f.units == 0 && f.blocks == 0);
    case 1880: return f.moving || f.count <= f.firstMovable;
    case 2502: return f.moving || (f.units == 0 && f.blocks == 0);
    // Ids without a case of their own are decided by the bulk commands' rule.
    default: return BulkCommandGreyed(id, f.moving);
  }
}

// Walks the menu depth first and sets each command by its position. A popup's own entry keeps its
// state; only the commands inside it change.
void SetItems(MenuHandle menu, const MenuFacts& facts) {
  const int items = platform::MenuItemCount(menu);
  for (int i = 0; i < items; ++i) {
    if (const MenuHandle popup = platform::SubMenu(menu, i); popup != platform::kNoMenu) {
      SetItems(popup, facts);
      continue;
    }
    const int id = platform::MenuItemIdAt(menu, i);
    // Entries without a positive id, such as separators, carry no command and stay untouched.
    if (id <= 0) continue;
    // A command the window does not carry out is greyed whatever the facts say, and Greyed is not
    // asked about it.
    const bool enabled = DataCommandBuilt(id) && !Greyed(id, facts);
    platform::EnableMenuItem(menu, platform::MenuItemRef::Position(i),
                             enabled ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  }
}

}  // namespace

void UpdateDataContextMenu() {
  DataWindowState& w = DataWindow();
  const MenuFacts facts = TakeFacts();
  const MenuHandle menu = services::ShellState().workMenu;
  if (menu != platform::kNoMenu) SetItems(menu, facts);
  if (w.contextMenu != platform::kNoMenu) SetItems(w.contextMenu, facts);
  // Changed items in a menu bar do not show until the bar is redrawn.
  if (w.window != platform::kNoWindow) platform::RedrawMenuBar(w.window);
  // The main menu offers its work on subjects and groups only when there are some.
  if (w.kind == model::kSubjects || w.kind == model::kGroups) {
    ui::FollowCountInMainMenu(model::ElementCountOfKind(w.kind), w.recordedCount);
  }
}

}  // namespace data
