// The commands of the data window: dispatch by the move state, field
// navigation, files, positions, view, size, order, modes and selection.
#include <algorithm>
#include <array>
#include <string>

#include "data/bulk_commands.h"
#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/field_codes.h"
#include "data/field_table.h"
#include "data/file_choice_modes.h"
#include "data/measures.h"
#include "data/print_fields.h"
#include "data/sort_order.h"
#include "editors/editors.h"
#include "files/admin_codes.h"
#include "files/files.h"
#include "interchange/interchange.h"
#include "model/fields/availability_gaps.h"
#include "model/model.h"
#include "model/records/element_patterns.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "print/print.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/list_layout_kinds.h"
#include "ui/hover_mode.h"
#include "ui/notifications.h"
#include "ui/notes_editor.h"
#include "ui/text_search_dialog.h"
#include "blocks/blocks.h"
#include "units/units.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

// Commands served while an element is being moved.
constexpr int kFirstGroup[] = {999,  1003, 1004, 1059, 1161, 1177, 1180, 1193, 1194, 1195, 1196, 1205, 1209, 1218,
                               1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1236, 1237, 1238, 1239, 1243, 1244,
                               1271, 1411, 1412, 1413, 1434, 1532, 1533, 1534, 1535, 1536, 1732, 1827, 1841, 1868,
                               1869, 1871, 1872, 1882, 1883, 1890, 2452, 2453, 2469, 2500, 2501, 2502, 2548, 2570};
// "Buscar y sustituir..." of the "Varios" menu.
constexpr int kSearchReplace = 2464;
constexpr int kEditSeveralFields = 2461;     // also posted by the table's "Sel.campos"
constexpr int kEditStoredFields = 2466;
constexpr int kPrintFields = 1217;
constexpr int kPrintList = 1204;
constexpr int kSortKeys = 1231;          // "Ordenar..."
constexpr int kUneditableDefaults = 2585;
constexpr int kSubjectTeacherLevels = 2502;
constexpr int kRoomGroupNames = 1281;
constexpr int kTutorsFromUnits = 1198;
constexpr int kElementWithGap = 2642;
constexpr int kSetAbbreviations = 1880;
constexpr int kFirstSavedOrder = 2623;   // "Orden guardado 1" and "2"
constexpr int kScrollGridUp = 903;       // Alt+Up
constexpr int kScrollGridDown = 904;     // Alt+Down
constexpr int kInitialConditionOfField = 2452;  // Alt+Return
constexpr int kDuplicateByLevels = 1879;
constexpr int kAddSimpleBlocks = 1285;
constexpr int kAddSimpleUnits = 1286;
constexpr int kWrongCode = 1888;          // Shift+F12
constexpr int kEditCourses = 1178;        // "Editar cursos..." (Ctrl+Shift+F8)
constexpr int kUndoCourses = 22;
constexpr int kGoToBlocks = 1868;
constexpr int kGoToUnits = 1869;
constexpr int kGoBack = 1882;             // "Volver a Bloques...Unidades"
constexpr int kStrNoWrongCode = 258;      // "No se encuentra"
constexpr int kStrNoSuchCode = 5389;      // "El código no existe"; 5390 "... o el curso es distinto"
constexpr int kItacaSessions = 2453;      // "Sesiones horarias de Itaca..." (groups)
constexpr int kDistributionCopies = 2548;  // "Añadir o quitar asignatura a reparto..." (subjects)
constexpr int kSizesToDialogs = 2469;     // "Poner anchura y altura en cuadros diálogo"
constexpr int kImportedCodes = 1249;      // "Códigos importados..." (Ctrl+I): the code button's editor
constexpr int kUndoItacaSessions = 15;
// The commands this window carries out; the menu greys every other one.
constexpr int kBuiltDataCommands[] = {899,  901,  902,  999,  1003, 1004, 1059, 1161, 1177, 1180, 1193, 1194, 1195, 1196,
                                      1201, 1202, 1203, 1205, 1209, 1218, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1236, 1237,
                                      1229, 1232, 1234, 1235, 1239, 1243, 1244, 1245, 1246, 1247, 1434, 1532, 1533, 1534,
                                      1535, 1536, 1827, 1841, 1871, 1872, 1732, 1238, 1877, 1883, 1947, 1948, 2578, 1271, 2570, 1197,
                                      1248, 12480, 1233, 1211, 1216, 1212, 1213, 1214, 1199, 1191, 1297,
                                      kSortKeys, kFirstSavedOrder, kFirstSavedOrder + 1, kSearchReplace, kPrintFields, kPrintList,
                                      kUneditableDefaults, kSubjectTeacherLevels, kRoomGroupNames, kTutorsFromUnits, kElementWithGap,
                                      kSetAbbreviations, kScrollGridUp, kScrollGridDown, kInitialConditionOfField,
                                      kDuplicateByLevels, kAddSimpleBlocks, kAddSimpleUnits, kWrongCode,
                                      kEditSeveralFields, kEditStoredFields, kGoToBlocks, kGoToUnits, kGoBack, kEditCourses,
                                      kItacaSessions, kImportedCodes, kDistributionCopies, kSizesToDialogs};

constexpr int kStrTakeAsPattern = 122;     // "¿Tomar como patrón para añadir datos?"
constexpr int kStrGoTo = 504;              // "Ir a..."
constexpr int kStripesField = 130;
// Binary 110: sizes, list layouts and hand-made orders set both bits together when they change.
constexpr int kListModified = 6;           // ModifiedFlags bits 1 and 2
constexpr int kStrSizesToDialogs = 4790;   // "¿Poner la anchura y altura actuales en todos ellos?"
constexpr int kStrKindPlural = 529;        // + kind: "Asignaturas" ... "Profesores"
constexpr const char* kDialogsOf = "Cuadros de diálogo de ";
// ToggleNames and SizeCommand pass the kind itself as the layout id, so the ids below this one are
// indexed by kind and the dialog lists start after them.
constexpr int kFirstDialogLayout = 4;      // the layouts below are the data windows' own
constexpr int kLevelField = 4;

// The values are what the direction preference stores. ModeCommand writes id - 1221 there, so this
// order must follow the commands 1221 to 1225: 1223, for instance, stores 2, which is kSouth.
enum Direction { kNone = 0, kNorth = 1, kSouth = 2, kEast = 3, kWest = 4 };

// The fields whose editor is a dialog: Tab stops on them without opening it.
constexpr int kDialogFields[] = {4,  5,  7,  22, 23, 31, 33, 34, 35, 36, 39, 40, 41, 43, 45,  46,  49,  60,
                                 61, 62, 63, 66, 67, 68, 69, 70, 71, 73, 74, 75, 76, 77, 81, 84, 88, 90,
                                 105, 107, 112, 113, 115, 120, 130};

int Count() { return ElementCount(); }
// A position in the display order, not an element number. Go through model::ElementAtOrderPosition
// to get the element; W().currentElement already holds an element number.
int Cursor() { return ListCursor(Kind()); }

// The position is passed on as it comes, so the bounds are the caller's business.
void GoTo(int position) {
  SetListCursor(Kind(), position);
  RefreshDataWindow(true);
}

// Searches for runs of equal keys ask this first, because equal elements stand next to each other
// only while the order comes from the sort keys and not from the user's hand.
bool Sorted() { return (SortFlags(Kind()) & kHandOrderBit) == 0; }

// One bit per kind from bit 5 up: kind 0 sets 32, kind 1 sets 64. Order changes set it too, not
// only colours.
void MarkKindRecoloured() { model::Model().modifiedFlags |= 1 << (5 + Kind()); }

void RepaintList() { platform::InvalidateWindow(ListPaneHandle(), true); }

void ShowSortText() { ShowElementSortText(); }

// "Imprimir...": the abbreviations and names of the kind's elements, once a
// blank centre name is accepted.
void PrintElementList() {
  // The callback is optional: with none installed the printing goes ahead, and only an installed
  // one that answers false stops it.
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  print::PrintDataListCommand(Window(), Kind());
}

// ---- Fields.

bool CurrentEditable() { return W().currentElement >= 0 && Cursor() >= W().firstMovable; }

// When the field has no control, or a disabled one, the focus stays where it was, so callers
// cannot count on having left the list.
void FocusFieldControl() {
  const WindowHandle control = FieldControlAtCursor();
  if (control != platform::kNoWindow && platform::WindowEnabled(control)) platform::GiveFocus(control);
}

// A field can be stopped at when its control exists, is enabled and is not among those Return
// passes over. StepFieldCursor moves without asking this, so the east and west loops test it after
// each step.
bool FieldApplies() {
  const int code = FieldCodeAtCursor(W().fieldCursor);
  const WindowHandle control = platform::ChildById(Window(), code);
  return control != platform::kNoWindow && platform::WindowEnabled(control) && !editors::IsFieldSkippedByEnter(code);
}

// The focus goes last, so that the control is looked up and tested for being enabled only after
// the refresh for the new element.
void MoveToElement(int position) {
  GoTo(position);
  FocusFieldControl();
}

// The step taken after an edit, by the direction kept for the kind: north and south change the
// element and leave the field cursor alone, east and west change the field and pass to a
// neighbouring element at the ends. A stored 0 moves nothing.
void MoveByDirection() {
  DataWindowState& w = W();
  const int count = DataFieldCount(Kind());
  switch (services::pref::Byte(kDirectionPreference + Kind())) {
    case kNorth:
      // Stops at firstMovable and not at 0, so the fixed first position of rooms and teachers is
      // not reached this way.
      if (Cursor() > w.firstMovable) MoveToElement(Cursor() - 1);
      return;
    case kSouth:
      if (Cursor() + 1 < Count()) MoveToElement(Cursor() + 1);
      return;
    case kEast: {
      // Looks for the next field that applies. A cursor back at 0 is taken to mean that the last
      // field has been passed, and it ends the search even if field 0 does not apply. The limit of
      // one step per field keeps the loop finite.
      for (int steps = 0; steps < count; ++steps) {
        StepFieldCursor(1);
        if (FieldApplies() || w.fieldCursor == 0) break;
      }
      if (w.fieldCursor != 0) {
        InvalidateFieldLabels();
        // Still within the same element: only the field labels need repainting before its control
        // takes the focus.
        FocusFieldControl();
      } else if (Cursor() + 1 < Count()) {
        MoveToElement(Cursor() + 1);
      }
      return;
    }
    case kWest: {
      // Read before the loop, because the steps may themselves end on field 0. Only a cursor that
      // started there passes to the previous element; one that arrives there stays on the same
      // element.
      const bool atFirst = w.fieldCursor == 0;
      for (int steps = 0; steps < count && !atFirst; ++steps) {
        StepFieldCursor(-1);
        if (FieldApplies()) break;
      }
      if (!atFirst) {
        InvalidateFieldLabels();
        FocusFieldControl();
      } else if (Cursor() > w.firstMovable) {
        MoveToElement(Cursor() - 1);
      }
      return;
    }
    default: return;
  }
}

// Return works as a switch between the list and the field: from the list it enters the control,
// from the control it goes back to the list and then takes the step of MoveByDirection. TabKey
// uses it to enter the field it has just reached; fromTab only silences the message about the
// fixed first element.
void ReturnKey(bool fromTab) {
  DataWindowState& w = W();
  const WindowHandle list = ListPaneHandle();
  if (!CurrentEditable()) {
    // Only the fixed first element of rooms and teachers gets the message. Having no current
    // element, or coming here by Tab, ends quietly.
    if (!fromTab && w.currentElement == 0 && w.firstMovable == 1) {
      services::ShowErrorById(kStrNotEditable);
      w.returnConsumed = false;
    }
    return;
  }
  // With the focus on the list but returnConsumed set, the key goes to the other branch, so it
  // does not enter the same field again.
  if (platform::FocusedWindow() == list && !w.returnConsumed) {
    FocusFieldControl();
  } else {
    // The flag is cleared before the focus moves and read after it, so what stops the step below
    // is something that set it while the control was losing the focus. Clearing it later would
    // lose that signal.
    w.returnConsumed = false;
    platform::GiveFocus(list);
    if (!w.returnConsumed) MoveByDirection();
  }
  InvalidateFieldLabels();
}

void TabKey(int step) {
  StepFieldCursor(step);
  InvalidateFieldLabels();
  // The list takes the focus before ReturnKey runs, so that ReturnKey finds it there and enters
  // the new field instead of stepping on by the preferred direction.
  platform::GiveFocus(ListPaneHandle());
  if (Holds(kDialogFields, FieldCodeAtCursor(W().fieldCursor))) return;
  ReturnKey(true);
}

void Escape() {
  const WindowHandle focus = platform::FocusedWindow();
  if (focus == ListPaneHandle() || focus == Window()) {
    SyncListCursor();
  } else if (IsFieldControl(focus)) {
    // The control is refreshed while it still has the focus, and only then does the list take it.
    // The other order would let the control lose the focus with the unfinished text in it.
    RefreshFieldControls(platform::WindowId(focus));
    platform::GiveFocus(ListPaneHandle());
  }
  platform::InvalidateWindow(Window(), true);
}

// ---- Files.

void AfterFileRead(int result) {
  // Only 1 opens the window again; with other results it stays as it is.
  if (result == 1) ReopenDataWindow();
}

// ---- Positions.

void PositionCommand(int id) {
  const int count = Count();
  switch (id) {
    case 1193:
    case 1194:
      if (count > 0) {
        const int target = id == 1193 ? 0 : count - 1;
        // Called while the cursor is still at its old position; GoTo moves it afterwards. Keep
        // this order, since the selection is extended from where the user was.
        ExtendSelectionTo(target, HeldModifiers() & platform::mod::kShift);
        GoTo(target);
      }
      return;
    case 1195:
    case 1196:
      if (Sorted() && count >= 2) {
        const int target = model::FindEqualOrderRunEnd(id == 1195 ? -1 : 1);
        ExtendSelectionTo(target, HeldModifiers() & platform::mod::kShift);
        GoTo(target);
      }
      return;
    case 1883: {
      if (!Sorted() || count < 2) return;
      // Goes once round the order, starting after the cursor and ending on the cursor itself. With
      // 5 elements and the cursor at 3, p takes 4, 0, 1, 2, 3.
      for (int i = 1; i <= count; ++i) {
        const int p = (Cursor() + i) % count;
        // A match is a position whose next neighbour compares equal on the sort keys, so the
        // cursor lands on the first of a pair. The last position has no neighbour and is passed
        // over: the end and the start of the list are not compared.
        if (p + 1 < count && model::CompareElementsByKeys(Kind(), model::ElementAtOrderPosition(Kind(), p),
                                                          model::ElementAtOrderPosition(Kind(), p + 1),
                                                          model::kMaxSortKeys) == 0) {
          GoTo(p);
          return;
        }
      }
      services::ShowErrorById(kStrNotFound);
      return;
    }
    case 1236:
    case 1237:
      if (count >= 2) {
        const int found = FindEqualFieldElement(id == 1236 ? 1 : -1, false, FieldCodeAtCursor(W().fieldCursor));
        // Finding nothing, or only the element under the cursor, leaves the window untouched and
        // shows no message.
        if (found >= 0 && found != Cursor()) GoTo(found);
      }
      return;
    case 1243: {
      // The bounds are set before the dialog asks for the number. The upper one is at least 1, so
      // that an empty list does not turn the range upside down.
      services::NumberDialogBounds() = {1, std::max(count, 1)};
      const int n = services::AskNumberBetween(Window(), 1, kStrGoTo);
      // The user counts from 1 and positions from 0: 5 goes to position 4, and with 3 elements it
      // would be cut to position 2. Zero or less moves nothing.
      if (n > 0) GoTo(std::min(n, count) - 1);
      return;
    }
    case 1244:
      if (count >= 2) {
        const int found = ui::FindInElementList(Window(), Kind(), Cursor());
        if (found >= 0) GoTo(found);
      }
      return;
    default: return;
  }
}

// ---- View.

void ToggleShowTimetable() {
  // Without units there is no timetable to show, so the preference is left alone.
  if (model::UnitCount() <= 0) return;
  const auto bit = static_cast<std::uint8_t>(1u << Kind());
  services::pref::ToggleBits(kShowTimetablePreference, bit);
  // The preference is read back instead of flipping the window's own flag, so the menu mark and
  // the layout follow what is stored.
  W().showTimetable = services::pref::AnyBit(kShowTimetablePreference, bit);
  platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(1239), W().showTimetable);
  // The client size has not changed, but the panes share it out differently with and without the
  // timetable, so the layout runs again.
  const platform::Rect client = platform::ClientRect(Window());
  LayoutDataWindow(Window(), {client.Width(), client.Height()});
}

void ToggleNames() {
  const int kind = Kind();
  // The row word holds the height and the names bit together; the exclusive or flips the choice
  // between names and abbreviations and keeps the height.
  ui::SetListLayout(kind, ui::ListColumnWidth(kind), ui::ListRowWord(kind) ^ ui::kNamesBit);
  platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(1434), ListShowsNames());
  RepaintList();
}

void ToggleTotalsSource() {
  model::ToggleTotalsFromBlocks(Kind());
  platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(1536),
                          (model::Fields().totalsSource & (1 << Kind())) != 0);
  // The switch of source changes no totals by itself, so they are computed again from the source
  // now in force before the window is repainted.
  if (model::AreUnitTotalsFromUnits()) {
    model::FillTotalsFromUnits();
  } else {
    model::BuildElementTotals();
  }
  platform::InvalidateWindow(Window(), true);
}

void ToggleStripes() {
  services::pref::ToggleBits(kStripesPreference, 2);
  platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(1177),
                          (services::pref::Byte(kStripesPreference) & 2) != 0);
  platform::InvalidateWindow(platform::ChildById(Window(), kStripesField));
}

// ---- Size.

void SizeCommand(int id) {
  ElementListState& l = ListPane();
  const Measures ms = CurrentMeasures();
  switch (id) {
    // Each limit is tested before a step of one pixel, so it can be reached but not passed. With
    // lw 8 the width stays between 36 and 320, and with lch 16 the height between 16 and 32.
    case 1532: if (l.columnWidth < 40 * ms.lw) ++l.columnWidth; break;
    case 1533: if (l.columnWidth > 9 * ms.lw / 2) --l.columnWidth; break;
    case 1534: if (l.rowHeight < 2 * ms.lch) ++l.rowHeight; break;
    default: if (l.rowHeight > ms.lch) --l.rowHeight; break;
  }
  const int kind = Kind();
  // Width and height go to the stored layout with the names bit carried over; without that mask a
  // change of size would also switch the list to abbreviations.
  ui::SetListLayout(kind, l.columnWidth, (ui::ListRowWord(kind) & ui::kNamesBit) | l.rowHeight);
  model::Model().modifiedFlags |= kListModified;
  LayoutElementList();
  RepaintList();
  RefreshDataWindow(false);
  UpdateDataContextMenu();
}

// The list's width and height go to every dialog list of the kind, each
// keeping its choice of names or abbreviations.
void CopySizesToDialogs() {
  const int kind = Kind();
  // The extra line of the question names the kind: kind 1 loads string 530 and gives "Cuadros de
  // diálogo de Grupos".
  const std::string line = kDialogsOf + services::LoadResString(kStrKindPlural + kind);
  if (services::AskYesNoWithLines(kStrSizesToDialogs, services::kStyleQuestion, 0, line) != platform::kAnswerYes) return;
  model::Model().modifiedFlags |= kListModified;
  const int width = ui::ListColumnWidth(kind);
  const int height = ui::ListRowHeight(kind);
  for (int id = kFirstDialogLayout; id < ui::kListLayoutCount; ++id) {
    // Only the names bit of the dialog's own row word survives; its old height is dropped before
    // the new one is put in.
    if (ui::ListLayoutKind(id) == kind) ui::SetListLayout(id, width, (ui::ListRowWord(id) & ui::kNamesBit) | height);
  }
}

// ---- Order.

void AfterOrderChange() {
  MarkKindRecoloured();
  // The element is the same but its position in the order may not be, so it is set again to bring
  // the cursor to where it now stands.
  SetCurrentElement(W().currentElement);
  RepaintList();
  ShowSortText();
}

void OrderCommand(int id) {
  const int kind = Kind();
  switch (id) {
    // Replaces the kind's sort keys by level and then abbreviation, and sorts at once.
    case 2578:
      model::SetSortKeys(kind, {kLevelField, kAbbreviationField}, 0);
      SetSortFlags(kind, SortFlags(kind) & ~kHandOrderBit);
      model::BuildSortedElementOrder(kind);
      AfterOrderChange();
      return;
    case 1235:
      // Without a first key there is nothing to sort by, so a hand-made order is kept and its flag
      // stays set.
      if (model::SortKey(kind, 0) == model::kNoSortKey) return;
      SetSortFlags(kind, SortFlags(kind) & ~kHandOrderBit);
      model::BuildSortedElementOrder(kind);
      AfterOrderChange();
      return;
    case 1232:
      // Only the flag changes here: the elements keep the places they have, and from now on these
      // count as set by hand.
      SetSortFlags(kind, SortFlags(kind) | kHandOrderBit);
      ShowSortText();
      RepaintList();
      return;
    case kSortKeys:
      // The current element is placed again only when the dialog reports a change; the marking and
      // repainting below run in either case.
      if (EditElementSortKeys(kind, Window()) != 0) SetCurrentElement(W().currentElement);
      MarkKindRecoloured();
      RepaintList();
      ShowSortText();
      return;
    case kFirstSavedOrder:
    case kFirstSavedOrder + 1:
      ApplySavedSortOrder(id - kFirstSavedOrder);
      AfterOrderChange();
      return;
    case 1827:
      // Flips the flag alone. The present order is neither rebuilt nor repainted.
      SetSortFlags(kind, SortFlags(kind) ^ kNoResortBit);
      platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(1827),
                              (SortFlags(kind) & kNoResortBit) != 0);
      return;
    default: return;
  }
}

// The selected elements (and the current one) first or last in the display
// order, each part keeping its order; the unmovable first position stays.
void MoveSelectedToStartOrEnd(bool atEnd) {
  // With no selection shown nothing moves, even though the current element would otherwise be
  // taken along.
  if (W().selectionCount == 0) return;
  const int kind = Kind();
  const int count = Count();
  std::vector<int> chosen;
  std::vector<int> others;
  for (int p = W().firstMovable; p < count; ++p) {
    const int e = model::ElementAtOrderPosition(kind, p);
    (IsElementSelected(e) || e == W().currentElement ? chosen : others).push_back(e);
  }
  // Two passes over one order, joined again. For A B C D with B selected and D current, moving to
  // the start gives B D A C and moving to the end gives A C B D.
  std::vector<int> order = atEnd ? others : chosen;
  const std::vector<int>& tail = atEnd ? chosen : others;
  order.insert(order.end(), tail.begin(), tail.end());
  bool changed = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The call stands before the "|| changed" on purpose: the other way round, the first slot that
    // changed would keep the remaining ones from being written.
    changed = model::SetOrderSlotAt(kind, W().firstMovable + static_cast<int>(i), order[i]) != 0 || changed;
  }
  if (changed) model::Model().modifiedFlags |= kListModified;
  // The places no longer follow the sort keys, so the order is marked as made by hand, as in
  // command 1232.
  SetSortFlags(kind, SortFlags(kind) | kHandOrderBit);
  SetCurrentElement(W().currentElement);
  ShowSortText();
  RepaintList();
}

// "Elemento con hueco en disponibilidad": the next element after the cursor
// whose free cells have a hole within a half day.
void GoToElementWithGap() {
  const int position = model::FindElementWithGapInAvailability(Cursor(), Kind());
  if (position < 0) {
    services::ShowNoticeById(kStrNotFound);
    return;
  }
  GoTo(position);
}

void StartMove() {
  // Both are tested because the cursor is a position and currentElement an element number; the
  // fixed first position cannot be picked up.
  if (Cursor() < W().firstMovable || W().currentElement < 0) return;
  StartElementMove(W().currentElement);
}

// ---- Modes.

void ModeCommand(int id) {
  const int kind = Kind();
  if (id >= 1221 && id <= 1225) {
    services::pref::SetByte(kDirectionPreference + kind, static_cast<std::uint8_t>(id - 1221));
  } else if (id == 1226 || id == 1227) {
    // 1226 gives mode 1 and 1227 mode 2. Choosing the mode already in force stores 0, so the same
    // command switches it off.
    const int mode = id - 1225;
    const int current = services::pref::Byte(kAddModePreference + kind);
    services::pref::SetByte(kAddModePreference + kind, static_cast<std::uint8_t>(current == mode ? 0 : mode));
  } else if (id == 1209) {
    // Bit kind + 1, so that each kind keeps its own setting: kind 2 flips the value 8.
    W().inputFlags ^= 1 << (kind + 1);
  }
  CheckDataWindowModeItems();
}

// "Definir patrón...": the current element's data become the defaults of
// the kind's new elements in the "Patrón" add mode.
void DefinePattern() {
  const int e = W().currentElement;
  // The fixed first element of rooms and teachers cannot serve as a pattern.
  if (e < 0 || e < W().firstMovable) return;
  if (services::AskYesNoById(kStrTakeAsPattern, services::kStyleQuestion) != platform::kAnswerYes) return;
  model::TakeElementPattern(Kind(), e);
}

// ---- Selection.

void SelectionCommand(int id) {
  DataWindowState& w = W();
  switch (id) {
    case 1877:
      ToggleSelectionAt(Cursor());
      ShowSelectionCount();
      return;
    case 1247:
      SelectAllElements();
      ShowSelectionCount();
      FindLastSelectedElement();
      return;
    case 1245:
      // Brings back a selection that is hidden but still marked in the elements: it needs marks in
      // bit 0 and no selection on show.
      if ((w.savedSelectionBits & 1) == 0 || w.selectionCount != 0) return;
      // Any value other than 0 makes the selection count as shown, so it is set before the count
      // and the list are drawn.
      w.selectionCount = 1;
      ShowSelectionCount();
      RepaintList();
      FindLastSelectedElement();
      return;
    case 1229:
      if (w.selectionCount == 0 || w.currentElement < 0) return;
      // The current element is marked first so that the inversion below unmarks it: the result is
      // the elements that were not selected, without the current one.
      SetElementSelected(w.currentElement, true);
      for (int e = w.firstMovable; e < Count(); ++e) SetElementSelected(e, !HasSelectionMark(e));
      RepaintList();
      FindLastSelectedElement();
      return;
    default: return;
  }
}

// ---- Dispatch.

// "Ir a Bloques/Unidades, seleccionando cursor o selección": the data window
// gives way to the blocks or units window on the blocks or units of the
// current element, or of the selected elements when a selection is shown.
void GoToListOfElement(int command) {
  // Kind and element are read before the window closes, because the calls at the end still need
  // them when its state may no longer hold.
  const int kind = Kind();
  const int element = W().currentElement;
  const bool blocks = command == kGoToBlocks;
  if (element < 0 || (blocks ? model::BlockCount() : model::UnitCount()) == 0) return;
  // -1 stands for the selected elements, an element number for that element alone.
  const int shown = W().selectionCount != 0 ? -1 : element;
  Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(Window(), close);
  // The close is sent, not posted, so its outcome is known here. If the window is still open, the
  // other one must not be opened over it.
  if (Window() != platform::kNoWindow) return;
  if (blocks) {
    blocks::ShowBlocksOfElement(kind, shown, 0);
  } else {
    units::ShowUnitsOfElement(kind, shown, 0);
  }
}

// "Sesiones horarias de Itaca...": the sessions of the cells, group by
// group from the current one, in one undo step.
void ItacaSessionsCommand() {
  if (Kind() != model::kGroups || !files::CodesActiveFor(files::kItaca)) return;
  // Taken before the dialog loads anything, so that undoing returns to the state before all the
  // groups edited in it.
  model::TakeUndoSnapshot(kUndoItacaSessions, 0);
  interchange::LoadItacaSessionTable(Window(), true, W().currentElement);
  RefreshDataWindow(true);
}

// The initial condition of a field: the one whose label was Alt+clicked for
// 1271 (posted by that click), else the one under the field cursor. Rooms
// have no field with an initial condition.
void EditInitialCondition(int id) {
  DataWindowState& w = W();
  // Commands other than 1271 come without a click on a label, so a field left over from an earlier
  // click is dropped first. The reset at the end keeps this one from being used again.
  if (id != 1271) w.clickedLabelField = -1;
  if (Kind() != model::kRooms) editors::EditFieldInitialCondition(id);
  w.clickedLabelField = -1;
}

// Dispatch comes here before it looks at movedElement, so a command added here must bear an
// element being moved.
void FirstGroup(int id) {
  switch (id) {
    case kGoToBlocks:
    case kGoToUnits: GoToListOfElement(id); return;
    case kItacaSessions: ItacaSessionsCommand(); return;
    case kDistributionCopies: ChangeSubjectDistribution(); return;
    case kGoBack:
      if (W().returnCommand > 0) {
        // Posted, so that this handler has returned before the main window starts on a command
        // that may replace the data window.
        platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(W().returnCommand));
      }
      return;
    case 999: ui::ShowNotesEditor(); return;
    case 1161: services::ShowContextHelp(Window()); return;
    case 1205: {
      Message close;
      close.id = platform::Msg::Close;
      platform::SendMsg(Window(), close);
      return;
    }
    case 1059: {
      Message close;
      close.id = platform::Msg::Close;
      platform::PostMsg(services::ShellState().mainWindow, close);
      return;
    }
    case 1003:
      // Without a current path there is no file to save over, and the command does nothing.
      if (!services::ShellState().currentFilePath.empty()) files::ChooseDataFile(Window(), kTimetableKind, kModeSave);
      return;
    case 1004:
      files::ChooseDataFile(Window(), kTimetableKind, kModeSaveAs);
      // Puts back the value the state starts with, so that no help id counts as already shown when
      // the text is written again.
      W().lastHelpId = 0xFFFF;
      ShowCommandHelpText(0);
      return;
    case 1177: ToggleStripes(); return;
    case 1180: {
      HideHoverInfo();
      // Called from the keyboard there is no mouse point, so the middle of the caption of the
      // field under the cursor serves as one.
      const platform::Rect caption = W().captions[static_cast<std::size_t>(W().fieldCursor)];
      ShowHoverInfo({(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2}, kHoverKeyboard);
      return;
    }
    case 1193: case 1194: case 1195: case 1196: case 1236: case 1237: case 1243: case 1244: case 1883:
      PositionCommand(id);
      return;
    case 1209: case 1221: case 1222: case 1223: case 1224: case 1225: case 1226: case 1227: ModeCommand(id); return;
    case 1228: DefinePattern(); return;
    case 1218: ui::ToggleHoverInfoMode(Kind(), true); return;
    case 1239: ToggleShowTimetable(); return;
    case 1434: ToggleNames(); return;
    case 1532: case 1533: case 1534: case 1535: SizeCommand(id); return;
    case kSizesToDialogs: CopySizesToDialogs(); return;
    case 1536: ToggleTotalsSource(); return;
    case kSubjectTeacherLevels: SetSubjectTeacherLevels(); return;
    case 1827: OrderCommand(id); return;
    case 1841:
      platform::InvalidateWindow(Window(), true);
      RepaintList();
      return;
    case 1871: ChooseElementColours(); return;
    case 1872: ChooseTimetableColours(); return;
    case 1732: EditCursorColour(); return;
    case 1238: GoToNextHighlightedTotals(); return;
    case 1271:
    case kInitialConditionOfField:
    case 2570: EditInitialCondition(id); return;
    default: RunBulkCommand(id); return;
  }
}

// The table of several fields of the kind's elements, the caret on the
// current element; the list shows the changes after it.
void EditSeveralFieldsCommand(int id) {
  const int element = W().currentElement;
  if (id == kEditSeveralFields) {
    editors::EditSeveralFields(Window(), Kind(), element);
  } else {
    editors::EditFieldsOfStoredList(Window(), Kind(), element);
  }
  RefreshDataWindow(true);
}

// "Código erróneo": the next element whose code is not in the code tables
// of the active system becomes current.
void GoToWrongCode() {
  // Zero or more is a position in the order, and -1 means that no wrong code was found. Other
  // negative results end without a message.
  const int position = interchange::FindWrongCode(Kind(), Cursor());
  if (position >= 0) {
    GoTo(position);
    // Kinds up to the groups get the longer text, which also allows for a different course.
    if (files::CodesActiveFor(files::kItaca)) services::ShowNoticeById(Kind() <= model::kGroups ? kStrNoSuchCode + 1 : kStrNoSuchCode);
  } else if (position == -1) {
    services::ShowErrorById(kStrNoWrongCode);
  }
}

// "Editar cursos...": one undo step for the whole dialog; the list and its
// panes show the courses that changed.
void EditCoursesCommand() {
  model::TakeUndoSnapshot(kUndoCourses, 0);
  if (interchange::EditCourses() == 1) RefreshDataWindow(true);
}

// Reached only with no element being moved; during a move the same ids go to DuringMove, where
// 902, 1234 and 1246 have another meaning.
void SecondGroup(int id) {
  switch (id) {
    case 899: TabKey(1); return;
    case kScrollGridUp: ScrollPreferencePane(-1); return;
    case kScrollGridDown: ScrollPreferencePane(1); return;
    case 901: TabKey(-1); return;
    case 902: ReturnKey(false); return;
    case 1246: Escape(); return;
    // The two commands that open a file pass their result to AfterFileRead, since the window may
    // now show old data; saving in 1203 needs no such step.
    case 1201: AfterFileRead(files::ChooseDataFile(Window(), kTimetableKind, kModeOpen)); return;
    case 1202: AfterFileRead(files::ChooseDataFile(Window(), Kind(), kModeOpen)); return;
    case 1203: files::ChooseDataFile(Window(), Kind(), kModeSaveAs); return;
    case 1232: case 1235: case 2578: case kSortKeys: case kFirstSavedOrder: case kFirstSavedOrder + 1:
      OrderCommand(id);
      return;
    case 1197: editors::RunPidePrefHoras(Window()); return;
    case 1234: StartMove(); return;
    case 1947: case 1948: MoveSelectedToStartOrEnd(id == 1948); return;
    case 1229: case 1245: case 1247: case 1877: SelectionCommand(id); return;
    case 1248: case 12480: case 1233: AddElementCommand(id); return;
    case 1211: DeleteElementsCommand(); return;
    case 1216: UndoDataChanges(); return;
    case 1212: case 1213: case 1214: ClearMarksCommand(id); return;
    case 1199: AddConditioningTeachers(); return;
    case kUneditableDefaults: SetUneditableValuesToDefault(); return;
    case kRoomGroupNames: AppendGroupsToRoomNames(); return;
    case kElementWithGap: GoToElementWithGap(); return;
    case kTutorsFromUnits:
      // The list cursor and the window are brought up to date only when the assignment reports
      // that it did something.
      if (AssignTutorsFromUnits()) {
        SyncListCursor();
        RefreshDataWindow(true);
      }
      return;
    case kSetAbbreviations: SetAbbreviationsCommand(); return;
    case kDuplicateByLevels: DuplicateByLevelsCommand(); return;
    case kAddSimpleBlocks: AddSimpleClassesCommand(false); return;
    case kAddSimpleUnits: AddSimpleClassesCommand(true); return;
    case kWrongCode: GoToWrongCode(); return;
    case kImportedCodes: editors::RunCodeButton(Window()); return;
    case kEditCourses: EditCoursesCommand(); return;
    case 1191: case 1297: ChangeTeacherMarksCommand(id); return;
    case kSearchReplace: editors::SearchAndReplaceInField(Window()); return;
    case kEditSeveralFields:
    case kEditStoredFields: EditSeveralFieldsCommand(id); return;
    case kPrintFields: PrintChosenFieldsCommand(Window()); return;
    case kPrintList: PrintElementList(); return;
    default: RunBulkCommand(id); return;
  }
}

// While an element is moved: F9 or Return drops it at the cursor, Escape
// cancels; both end the move.
void DuringMove(int id) {
  // While the drag caption is on show the mouse leads the move, and the keys neither drop the
  // element nor cancel.
  if (ListPane().dragging) return;
  if (id != 1234 && id != 902 && id != 1246) return;
  // With the cursor on the fixed first position nothing is dropped, yet the move still ends, just
  // as with Escape.
  if (id != 1246 && Cursor() >= W().firstMovable) DropMovedElement(Cursor());
  EndElementMove();
}

}  // namespace

// The one test of whether a command can run. A new command must be in the list above or known to
// BulkCommandBuilt; otherwise dispatch ignores it even if a case exists for it.
bool DataCommandBuilt(int id) { return Holds(kBuiltDataCommands, id) || BulkCommandBuilt(id); }

// Notices from child controls are sorted out first, because their ids arrive in the same commandId
// as the menu commands. Then come the commands allowed at any time, then those that end a move,
// and last the rest.
void DispatchDataCommand(const Message& m) {
  const int id = m.commandId;
  if (m.control != platform::kNoWindow && id == kCodeButtonId) {
    // Other notices of the button are swallowed here, so that its id is not looked up as a
    // command.
    if (m.notifyCode == platform::notify::kClicked) editors::RunCodeButton(Window());
    return;
  }
  if (m.control != platform::kNoWindow && IsFieldControl(m.control)) {
    FieldControlNotice(m);
    return;
  }
  if (Holds(kFirstGroup, id)) {
    // An id in kFirstGroup that is not built stops here: it does not fall through to the branches
    // for a move or for the second group.
    if (DataCommandBuilt(id)) FirstGroup(id);
  } else if (W().movedElement >= 0) {
    DuringMove(id);
  } else if (DataCommandBuilt(id)) {
    SecondGroup(id);
  }
  // The command may have closed the window, as 1205 does, and then there is no menu state left to
  // bring up to date.
  if (Window() != platform::kNoWindow) UpdateDataContextMenu();
}

}  // namespace data
