/*
 * Lets the user give rooms to the classes of units or blocks, one class at a time or for many
 * classes of one element at once. OpenClassRoomAssignment builds and sorts a shared table of
 * records, runs the dialog again for as long as a mode switch asks for it, then frees the table.
 * Choosing an element groups its records into classes, and choosing a class tests every room
 * against it. An assignment writes the room straight into the entry of the unit or block and
 * refreshes the table. The lists hold record indexes into that table, so they mean nothing once it
 * is freed.
 */
#include "units/dialogs/class_room_dialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "model/lists/group_counts.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_focus.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/list_drawing.h"
#include "ui/notes_editor.h"
#include "ui/record_grid.h"
#include "ui/text_search_dialog.h"
#include "units/dialogs/class_room_table.h"
#include "units/dialogs/room_row_texts.h"
#include "units/links/unit_element_choice.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kElementList = 200;
constexpr int kElementRow = 201;
constexpr int kElementLabel = 199;
constexpr int kClassClassList = 100;
constexpr int kClassRow = 101;
constexpr int kClassUnits = 500;
constexpr int kClassUnitRow = 501;
constexpr int kClassRoomList = 300;
constexpr int kRoomRow = 301;
constexpr int kOtherKindLabel = 98;
constexpr int kElementCode = 99;
constexpr int kClassDescription = 123;
constexpr int kClassRecordNumber = 120;
constexpr int kGroupOptionsBox = 410;
constexpr int kClassDoublesBox = 411;
constexpr int kClassMixedBox = 412;
constexpr int kGoOnBox = 414;
constexpr int kNextWithoutRoom = 415;
constexpr int kAssignToClass = 420;
constexpr int kAssignToElement = 422;
constexpr int kSaveAs = 979;
constexpr int kModeZero = 980;
constexpr int kModeOne = 981;
constexpr int kSearchCommand = 992;
// F7 reaches the dialog as a command id, so it is handled in the same switch as the buttons.
constexpr int kGoOnKey = services::KeyCommand(platform::key::kF7);
constexpr int kClassHelpTopic = 31140;
constexpr int kClassViewType = 19;
constexpr int kStrCaptions = 4377;      // + list kind
constexpr int kStrCaptionEnd = 4384;
constexpr int kClassStrKindPlural = 529;     // + kind
constexpr int kClassStrKindSingular = 512;   // + kind
constexpr int kStrSubjectButton = 4379; // "Materia"
constexpr int kClassStrNotFound = 258;       // "No se encuentra"
constexpr int kStrBlockHasUnits = 332;
// Must stay negative: results of zero or more are read as packed list rows to reopen on.
constexpr int kClosed = -2;
// Bits of the one preference byte behind Options(). SwitchMode flips the mode bit and the check
// boxes own the other three, so each writer must leave the rest of the byte as it was.
constexpr std::uint8_t kModeBit = 0x01;
constexpr std::uint8_t kDoublesBit = 0x04;
constexpr std::uint8_t kMixedBit = 0x08;
constexpr std::uint8_t kGoOnBit = 0x20;
constexpr int kSaveAsKind = 6;
constexpr int kClassSaveAsMode = 3;
constexpr unsigned kClassText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// One static instance serves the dialog, because the dialog procedure gets no pointer to its
// state. It also outlives the dialog, which is how the window position is remembered.
struct ClassRoomDialog {
  WindowHandle dialog = platform::kNoWindow;
  // list is the kind shown in the element list; second and third are the two kinds that tell one
  // class of that element from the next.
  ClassRoomKinds kinds;
  std::vector<std::vector<std::int32_t>> classes;  // of the element: record indexes, in sorted order
  // Indexed by room element number, not by list row; 1 when the room may be given to the current
  // record. All zero until a class is shown.
  std::vector<std::uint8_t> available;             // per room
  int element = -1;                                // display position
  // Rows to select on opening: the element row in the low 16 bits, the class row above them.
  int startRows = 0;
  // Set by SwitchMode just before it ends the dialog, so that the loop in OpenClassRoomAssignment
  // runs it again.
  bool reopen = false;
  // Set by StoreRoom and kept across a mode switch; it becomes the result of
  // OpenClassRoomAssignment.
  bool changed = false;
  bool hasPosition = false;
  platform::Rect position;
  // May be empty, and then no warning is given. An answer of 2 means the block is to be left
  // alone.
  std::function<int(int block, int stringId)> warnGeneratedUnits;
};
ClassRoomDialog& Assignment() {
  static ClassRoomDialog state;
  return state;
}

WindowHandle ClassItem(int id) { return platform::DialogItem(Assignment().dialog, id); }
std::size_t ClassAt(int i) { return static_cast<std::size_t>(i); }
std::uint8_t Options() { return services::pref::Byte(services::pref::kClassRoomOptions); }
bool ClassOption(std::uint8_t bit) { return (Options() & bit) != 0; }
int ClassRoomCount() { return model::ElementCountOfKind(model::kRooms); }
// Decides what a record's number stands for, a unit or a block, and with it which tests, change
// marks and entry lists apply.
bool UnitTable() { return ClassRooms().source == kClassTableOfUnits; }

const ClassRecord& RecordAt(std::int32_t index) { return ClassRooms().records[ClassAt(index)]; }
// Indexed by kind, a record holds display positions, the same numbers as the list rows. The
// model's calls want element numbers, hence the conversion.
int ClassElementOf(const ClassRecord& r, int kind) { return model::ElementAtOrderPosition(kind, r[ClassAt(kind)]); }

// List rows and classes are filled in the same order, so the row is the index. The pointer goes
// stale as soon as FillClasses rebuilds the classes, which SelectRecord also causes.
const std::vector<std::int32_t>* CurrentClass() {
  const int row = platform::ListCurrent(ClassItem(kClassClassList));
  const auto& c = Assignment().classes;
  return row >= 0 && row < static_cast<int>(c.size()) ? &c[ClassAt(row)] : nullptr;
}

// The record the class stands for: the unit chosen in the units list, else
// its first record.
const ClassRecord* CurrentRecord() {
  const std::vector<std::int32_t>* cls = CurrentClass();
  if (cls == nullptr || cls->empty()) return nullptr;
  // Only the unit table fills the units list. For blocks, with no unit chosen or with a row beyond
  // the class, index 0 is used.
  const int unitRow = UnitTable() ? platform::ListCurrent(ClassItem(kClassUnits)) : -1;
  return &RecordAt((*cls)[ClassAt(unitRow >= 0 && unitRow < static_cast<int>(cls->size()) ? unitRow : 0)]);
}

bool AnyWithoutRoom(const std::vector<std::int32_t>& records) {
  return std::any_of(records.begin(), records.end(), [](std::int32_t i) { return ClassWithoutRoom(RecordAt(i)); });
}

// Walks the sorted order rather than the raw records, so the result keeps the sort that
// FillClasses needs.
std::vector<std::int32_t> RecordsOfElement(int position) {
  std::vector<std::int32_t> found;
  for (std::int32_t i : ClassRooms().order) {
    if (RecordAt(i)[ClassAt(Assignment().kinds.list)] == position) found.push_back(i);
  }
  return found;
}

// ---- Filling.

void FillClasses() {
  // Groups the element's records into classes of equal second and third kind. Each record is
  // compared only with the class opened last, which is enough because OpenClassRoomAssignment
  // sorts by list, second and third kind. Sorted pairs A-X, A-X, A-Y give two classes, the first
  // holding two records.
  ClassRoomDialog& s = Assignment();
  s.classes.clear();
  const ClassRoomKinds k = s.kinds;
  for (std::int32_t i : RecordsOfElement(s.element)) {
    const ClassRecord& r = RecordAt(i);
    if (!s.classes.empty()) {
      const ClassRecord& last = RecordAt(s.classes.back().front());
      if (last[ClassAt(k.second)] == r[ClassAt(k.second)] && last[ClassAt(k.third)] == r[ClassAt(k.third)]) {
        s.classes.back().push_back(i);
        continue;
      }
    }
    s.classes.push_back({i});
  }
  platform::ListReset(ClassItem(kClassClassList));
  for (std::size_t c = 0; c < s.classes.size(); ++c) platform::ListAddItem(ClassItem(kClassClassList), std::to_string(c + 1), static_cast<std::intptr_t>(c));
  // No class is selected after the refill, so everything that depended on one is cleared: its
  // units, the rooms it could take and both assign buttons.
  platform::ListReset(ClassItem(kClassUnits));
  s.available.assign(ClassAt(ClassRoomCount()), 0);
  for (int id : {kAssignToClass, kAssignToElement}) platform::EnableItem(s.dialog, id, false);
}

// Looks through all entries of the unit or block, not just the record's own; returning false from
// the callback ends the walk at the first match.
bool RecordUsesRoom(int number, int room) {
  bool uses = false;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, ClassRooms().source), [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    uses = uses || e.room == room;
    return !uses;
  });
  return uses;
}

// Whether the record passes the block tests with the room put in the entry.
bool RoomFitsRecord(const ClassRecord& r, int room) {
  // The model's tests read the room from the entry itself, so the candidate is written there for
  // the length of the test. The room is the low byte of the first word: with 0x1205 and room 7 the
  // entry holds 0x1207 while it is tested.
  std::uint8_t* entry = EntryOfClass(r);
  const int word = model::WordAt(entry, 0);
  model::SetWordAt(entry, 0, (word & ~0xFF) | room);
  // Every one of these tests answers 0 when it finds no objection, and both of the pair must do
  // so.
  bool fits = false;
  if (UnitTable()) {
    const model::ConstWords record = model::UnitEntryListAt(r[kFieldNumber]);
    fits = model::TestRepeatedElementInBlockRecord(model::kRooms, room, record) == 0 && model::TestRoomCapacityInBlockRecord(room, record, 0) == 0;
  } else {
    fits = model::TestBlockRecord(model::kRooms, room, r[kFieldNumber]) == 0 && model::TestBlockEntryPair(room, r[kFieldNumber], 0) == 0;
  }
  // Puts the whole word back. Nothing may return before this line, or a room that was only being
  // tried would stay in the data.
  model::SetWordAt(entry, 0, word);
  return fits;
}

// With no current record every room stays at 0, so the room list is drawn grey and
// AssignRoomToClass refuses.
void MarkAvailableRooms() {
  ClassRoomDialog& s = Assignment();
  s.available.assign(ClassAt(ClassRoomCount()), 0);
  const ClassRecord* r = CurrentRecord();
  if (r == nullptr) return;
  // Room 0 stands for no room. It skips the tests so that a class can always have its room taken
  // away.
  s.available[0] = 1;
  for (int room = 1; room < ClassRoomCount(); ++room) s.available[ClassAt(room)] = RoomFitsRecord(*r, room) ? 1 : 0;
}

// Refills the units list, sets the record the grid paints and tests the rooms again. The units
// list goes back to row 0, so a caller that wants another unit must select it afterwards.
void ClassShowClass() {
  ClassRoomDialog& s = Assignment();
  const std::vector<std::int32_t>* cls = CurrentClass();
  platform::SetItemText(s.dialog, kClassRow, std::to_string(platform::ListCurrent(ClassItem(kClassClassList)) + 1));
  if (UnitTable() && cls != nullptr) {
    platform::ListReset(ClassItem(kClassUnits));
    for (std::int32_t i : *cls) {
      const int placement = RecordAt(i)[kFieldPlacement];
      // Placements are stored one up, with 0 giving day '0'. For placement p the day comes from p
      // - 1 and counts from '1', so a day index of 2 shows as '3'.
      const char day = placement == 0 ? '0' : static_cast<char>('1' + model::DayOfPlacement(placement - 1));
      platform::ListAddItem(ClassItem(kClassUnits), std::to_string(RecordAt(i)[kFieldNumber]) + " " + day, i);
    }
    if (!cls->empty()) platform::SetListCurrent(ClassItem(kClassUnits), 0);
  }
  const ClassRecord* r = CurrentRecord();
  // Set before the grid is invalidated, so that its next painting finds the new number; 0 means no
  // record.
  ui::RecordGrid().recordShown = r == nullptr ? 0 : (*r)[kFieldNumber];
  platform::SetItemText(s.dialog, kClassRecordNumber, r == nullptr ? "" : std::to_string((*r)[kFieldNumber]));
  MarkAvailableRooms();
  platform::InvalidateWindow(ClassItem(ui::kRecordGridControl));
  platform::InvalidateWindow(ClassItem(kClassRoomList));
}

// Refilling the classes drops the class selection, so the grid is emptied as well and the room
// list repainted in grey until a class is chosen.
void ChooseElementRow() {
  ClassRoomDialog& s = Assignment();
  s.element = platform::ListCurrent(ClassItem(kElementList));
  const int kind = s.kinds.list;
  const int element = model::ElementAtOrderPosition(kind, s.element);
  platform::SetItemText(s.dialog, kElementRow, std::to_string(s.element + 1));
  platform::SetItemText(s.dialog, kClassDescription, ElementDescriptionText(kind, element));
  // Abbreviations come as Windows-1252 bytes, while the control's text is set as UTF-8.
  platform::SetItemText(s.dialog, kElementCode, platform::Utf8From1252(ui::ElementAbbreviation(kind, element)));
  FillClasses();
  ui::RecordGrid().recordShown = 0;
  platform::InvalidateWindow(ClassItem(ui::kRecordGridControl));
  platform::InvalidateWindow(ClassItem(kClassRoomList));
}

void ChooseRoomRow() {
  ClassRoomDialog& s = Assignment();
  const int room = model::ElementAtOrderPosition(model::kRooms, platform::ListCurrent(ClassItem(kClassRoomList)));
  if (room < 0) return;
  platform::SetItemText(s.dialog, kRoomRow, std::to_string(platform::ListCurrent(ClassItem(kClassRoomList)) + 1));
  platform::SetItemText(s.dialog, kClassDescription, ElementDescriptionText(model::kRooms, room));
  // The two buttons follow different rules. A class takes any room marked available, room 0
  // included; the element button refuses room 0, as AssignRoomToElementClasses does.
  platform::EnableItem(s.dialog, kAssignToClass, s.available[ClassAt(room)] != 0 && CurrentRecord() != nullptr);
  platform::EnableItem(s.dialog, kAssignToElement, room != 0 && s.element >= 0);
}

// ---- Assignment.

void StoreRoom(const ClassRecord& r, int room) {
  std::uint8_t* entry = EntryOfClass(r);
  model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & ~0xFF) | room);
  if (UnitTable()) {
    model::MarkUnitChanged(r[kFieldNumber]);
  } else {
    model::MarkBlockChangedAfterGeneration(r[kFieldNumber]);
  }
  Assignment().changed = true;
}

// Asks only for blocks, and only when the caller supplied a warning. The two callers differ on a
// refusal: AssignRoomToClass ends its loop, AssignRoomToElementClasses goes on with the next
// record.
bool WarningStops(const ClassRecord& r) {
  const auto& warn = Assignment().warnGeneratedUnits;
  return !UnitTable() && warn && warn(r[kFieldNumber], kStrBlockHasUnits) == 2;
}

// Declared ahead because AfterAssignment calls it, while its own helpers come further down.
int NextClassWithoutRoom();

// The class lists are not rebuilt here, so the refresh has to leave the records at the same
// indexes. It must also come before the jump, which looks for records whose room field is still 0.
void AfterAssignment(bool classHasRoom) {
  RefreshClassRooms();
  platform::InvalidateWindow(Assignment().dialog);
  if (services::ShellState().workWindow != platform::kNoWindow) platform::InvalidateWindow(services::ShellState().workWindow);
  if (classHasRoom && ClassOption(kGoOnBit)) NextClassWithoutRoom();
}

// Gives the chosen room to every record of the class. Availability is checked here again because a
// double click or Enter gets here without the button, which would be disabled for a room that does
// not fit.
int AssignRoomToClass() {
  ClassRoomDialog& s = Assignment();
  const std::vector<std::int32_t>* cls = CurrentClass();
  const int room = model::ElementAtOrderPosition(model::kRooms, platform::ListCurrent(ClassItem(kClassRoomList)));
  if (cls == nullptr || room < 0 || s.available[ClassAt(room)] == 0) return 0;
  int changed = 0;
  for (std::int32_t i : *cls) {
    const ClassRecord& r = RecordAt(i);
    // Records that already have the room are passed over, so they are not marked as changed and
    // raise no warning.
    if (model::EntryRoom(EntryOfClass(r)) == room) continue;
    // Records handled before the refusal keep their new room, and the refresh below still runs for
    // them.
    if (WarningStops(r)) break;
    StoreRoom(r, room);
    changed = 1;
  }
  // Taking a room away (room 0) does not move on to the next class, even with the go-on option
  // set.
  AfterAssignment(room != 0);
  return changed;
}

struct RecordCounts {
  // Different groups that are not fictitious, each counted once however many entries name it.
  int realGroups = 0;
  // Entries with a real teacher, not different teachers: one teacher in two entries counts 2.
  int realTeachers = 0;
  int groupClasses = 0;  // classes with a teacher that name the group
};
// Gathers the figures ClassMayTakeGroupRoom decides on. Two entries, both with a real teacher and
// the same real group, give 1 real group, 2 real teachers and, when that is the group asked for, 2
// group classes.
RecordCounts CountRecord(int number, int group) {
  RecordCounts c;
  std::vector<int> groups;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, ClassRooms().source), [&](model::ConstWords at, const model::UnpackedUnitEntry& e) {
    const bool taught = e.teacher != 0 && model::IsFictitiousElement(model::kTeachers, e.teacher) == 0;
    c.realTeachers += taught ? 1 : 0;
    model::ForEachGroupOfEntry(at, [&](model::ConstWords, int g) {
      if (taught && g == group) ++c.groupClasses;
      if (model::IsFictitiousElement(model::kGroups, g) == 0 && std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    });
    return true;
  });
  c.realGroups = static_cast<int>(groups.size());
  return c;
}

// Fills only records still without a room and never replaces one. The kind and position name the
// element as the list shows it, and the room is also given by its display position.
int AssignRoomToElementClasses(int kind, int position, int roomPosition) {
  const int room = model::ElementAtOrderPosition(model::kRooms, roomPosition);
  if (room <= 0) return 0;
  // A room with no maximum of classes set is used once at most in a unit or block. As StoreRoom
  // writes to the entry at once, RecordUsesRoom also sees rooms given earlier in this loop.
  const bool multiple = model::GetRoomMaxClasses(room) != 0;
  int changed = 0;
  for (std::int32_t i : ClassRooms().order) {
    const ClassRecord& r = RecordAt(i);
    if (r[ClassAt(kind)] != position || r[kFieldRoom] != 0) continue;
    if (!multiple && RecordUsesRoom(r[kFieldNumber], room)) continue;
    // The entry is read as well as the table's room field, because the table does not yet show
    // what this loop has stored.
    if (WarningStops(r) || model::EntryRoom(EntryOfClass(r)) != 0) continue;
    // The doubles and mixed options apply only when rooms are given out by group; for other kinds
    // the two boxes are hidden.
    if (kind == model::kGroups) {
      const RecordCounts c = CountRecord(r[kFieldNumber], ClassElementOf(r, model::kGroups));
      if (!ClassMayTakeGroupRoom(ClassOption(kDoublesBit), ClassOption(kMixedBit), c.groupClasses, c.realGroups, c.realTeachers)) continue;
    }
    StoreRoom(r, room);
    changed = 1;
  }
  AfterAssignment(false);
  return changed;
}

// Selects the record's element, class and unit rows.
void SelectRecord(std::int32_t index) {
  ClassRoomDialog& s = Assignment();
  const ClassRecord& r = RecordAt(index);
  // Setting a row from code does not run the selection handlers here, so ChooseElementRow and
  // ClassShowClass are called by hand, in this order: the classes must exist before they can be
  // searched.
  platform::SetListCurrent(ClassItem(kElementList), r[ClassAt(s.kinds.list)]);
  ChooseElementRow();
  for (std::size_t c = 0; c < s.classes.size(); ++c) {
    const auto at = std::find(s.classes[c].begin(), s.classes[c].end(), index);
    if (at == s.classes[c].end()) continue;
    platform::SetListCurrent(ClassItem(kClassClassList), static_cast<int>(c));
    ClassShowClass();
    // Has to follow ClassShowClass, which leaves the units list on row 0. The rooms are then
    // tested again, since the current record may now be another unit.
    if (UnitTable()) platform::SetListCurrent(ClassItem(kClassUnits), static_cast<int>(at - s.classes[c].begin()));
    MarkAvailableRooms();
    return;
  }
}

// The sorted position just after the current class (the start when none).
std::size_t PositionAfterCurrent() {
  const std::vector<std::int32_t>* cls = CurrentClass();
  const auto& order = ClassRooms().order;
  std::int32_t last = -1;
  if (cls != nullptr && !cls->empty()) {
    // The last record is taken so that the whole class is passed over: a class at sorted positions
    // 4 and 5 gives 6.
    last = cls->back();
  } else {
    // With no class chosen the position is that of the element's first record itself, so its first
    // class is not missed.
    const std::vector<std::int32_t> ofElement = RecordsOfElement(Assignment().element);
    if (ofElement.empty()) return 0;
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), ofElement.front()) - order.begin());
  }
  return static_cast<std::size_t>(std::find(order.begin(), order.end(), last) - order.begin()) + 1;
}

// Runs to the end of the sorted order, crossing into later elements, and does not wrap round to
// the start. Returns the record index, or -1 after a notice.
int NextClassWithoutRoom() {
  const auto& order = ClassRooms().order;
  for (std::size_t p = PositionAfterCurrent(); p < order.size(); ++p) {
    if (RecordAt(order[p])[kFieldRoom] != 0) continue;
    SelectRecord(order[p]);
    return order[p];
  }
  services::ShowNoticeById(kClassStrNotFound);
  return -1;
}

// Takes a fixed number of raw bytes from the start of the element's record. The length is given
// explicitly, so zero bytes inside do not cut the text short.
std::string SearchedBytes(int kind, int element) {
  const auto* bytes = reinterpret_cast<const char*>(model::ElementRecordAt(kind, element));
  return std::string(bytes, ui::kSearchedRecordBytes);
}

// Builds one text per record in sorted order, so a found row is directly a position in that order.
// The texts must live until the search returns, since the callback hands out views into them.
int SearchClassByText() {
  ClassRoomDialog& s = Assignment();
  const auto& order = ClassRooms().order;
  if (order.empty()) return -1;
  std::vector<std::string> texts;
  for (std::int32_t i : order) {
    const ClassRecord& r = RecordAt(i);
    // The separator byte keeps a match from running out of one element's text into the next.
    texts.push_back(SearchedBytes(s.kinds.second, ClassElementOf(r, s.kinds.second)) + '\x01' +
                    SearchedBytes(s.kinds.third, ClassElementOf(r, s.kinds.third)));
  }
  // Starts on the last record of the current class: if that is at position 5, the position after
  // is 6 and the start 5. Position 0 is kept as it is to avoid going below zero.
  const std::size_t start = std::min(PositionAfterCurrent(), order.size()) == 0 ? 0 : PositionAfterCurrent() - 1;
  const int found = ui::FindInRowsWithTitle(s.dialog, ui::SearchDialogParam(ui::kSearchTitlePlain, 0), static_cast<int>(start),
                                            static_cast<int>(order.size()), [&](int row) -> std::string_view { return texts[ClassAt(row)]; });
  if (found < 0) return -1;
  SelectRecord(order[ClassAt(found)]);
  return order[ClassAt(found)];
}

// ---- Painting.

void DrawCode(platform::Canvas& canvas, const platform::Rect& row, int x, int chars, int kind, int element, bool coloured) {
  // The window colours are used both for a row that should be plain and when the element's own
  // colours cannot be set.
  if (!coloured || ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), kClassViewType) < 0) {
    services::SetSystemColours(canvas, ui::kStyleWindow);
  }
  // Clipped at the right edge of the row, so a narrow list does not get painted outside it.
  platform::Rect cell{x, row.top, std::min(x + chars * ui::ListCharWidth(), row.right), row.bottom};
  canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
  canvas.DrawText(cell, CodeLevelText(kind, element), kClassText);
}

// Plain colours (button face when selected) for rows with nothing left
// without room; the element's colours otherwise.
void FillRowBack(platform::Canvas& canvas, const platform::DrawItemInfo& item, bool withoutRoom) {
  // DrawCode later paints its own cells over this, so the selection shows only in the gaps and to
  // the right of the codes.
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  if (selected && !withoutRoom) {
    canvas.SetBackColour(platform::SystemColour(platform::SysColour::ButtonFace));
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::ButtonText));
  } else {
    services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : ui::kStyleWindow);
  }
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
}

void DrawElementRow(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const int kind = Assignment().kinds.list;
  // The list row is the display position that the records hold, so it can be matched directly.
  // This scans the whole table for each row painted.
  const bool withoutRoom = AnyWithoutRoom(RecordsOfElement(item.item));
  FillRowBack(canvas, item, withoutRoom);
  DrawCode(canvas, item.rect, item.rect.left, 11, kind, model::ElementAtOrderPosition(kind, item.item), withoutRoom);
}

void ClassDrawClassRow(const platform::DrawItemInfo& item) {
  const ClassRoomDialog& s = Assignment();
  // FillClasses rebuilds the classes before it resets the list, so the list can for a moment have
  // rows with no class behind them.
  if (item.item >= static_cast<int>(s.classes.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const std::vector<std::int32_t>& cls = s.classes[ClassAt(item.item)];
  const bool withoutRoom = AnyWithoutRoom(cls);
  FillRowBack(canvas, item, withoutRoom);
  const ClassRecord& r = RecordAt(cls.front());
  const int cw = ui::ListCharWidth();
  // Columns are 11 characters wide and start every 12, leaving one blank between them: with 8
  // pixels a character they begin at 0, 96 and 192.
  DrawCode(canvas, item.rect, item.rect.left, 11, s.kinds.second, ClassElementOf(r, s.kinds.second), withoutRoom);
  DrawCode(canvas, item.rect, item.rect.left + 12 * cw, 11, s.kinds.third, ClassElementOf(r, s.kinds.third), withoutRoom);
  DrawCode(canvas, item.rect, item.rect.left + 24 * cw, 11, model::kRooms, r[kFieldRoom], r[kFieldRoom] != 0);
}

// The groups of the class shown, whose own rooms stand out.
bool RoomOfClassGroups(int room) {
  const ClassRecord* r = CurrentRecord();
  if (r == nullptr || room <= 0) return false;
  bool found = false;
  model::ForEachEntry(model::EntriesOfUnitOrBlock((*r)[kFieldNumber], ClassRooms().source), [&](model::ConstWords at, const model::UnpackedUnitEntry&) {
    model::ForEachGroupOfEntry(at, [&](model::ConstWords, int g) {
      found = found || model::RoomLinkOf(g, model::kGroups) == room;
    });
    return !found;
  });
  return found;
}

// The room's code, the group whose own room it is; the rooms of the class's
// groups highlighted, the rooms it may not take in grey.
void ClassDrawRoomRow(const platform::DrawItemInfo& item) {
  const ClassRoomDialog& s = Assignment();
  platform::Canvas& canvas = *item.canvas;
  const int room = model::ElementAtOrderPosition(model::kRooms, item.item);
  if (room < 0) return;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected || RoomOfClassGroups(room) ? ui::kStyleHighlight : ui::kStyleWindow);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // Must come after SetSystemColours, which would overwrite the text colour. The highlight can
  // therefore appear with grey text when a group's own room does not fit.
  if (ClassAt(room) < s.available.size() && s.available[ClassAt(room)] == 0) canvas.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
  platform::Rect text = item.rect;
  canvas.DrawText(text, CodeLevelText(model::kRooms, room), kClassText);
  // Searching on from -1 gives the first group that has this as its own room; any further groups
  // are not shown. Room 0 is not looked up, as it belongs to no group.
  const int owner = room == 0 ? -1 : model::NextGroupWithRoom(room, -1);
  if (owner >= 0) {
    text.left += 12 * ui::ListCharWidth();
    canvas.DrawText(text, CodeLevelText(model::kGroups, owner), kClassText);
  }
}

void DrawClassItem(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.action == platform::itemaction::kFocus) return;
  // The grid is not a list, so it is dealt with before the test on the item number. It is painted
  // even with no record, and then gets a null pointer.
  if (item.controlId == ui::kRecordGridControl) {
    const ClassRecord* r = CurrentRecord();
    const std::uint8_t* record = r == nullptr ? nullptr
                                 : UnitTable()  ? model::UnitEntryListAt((*r)[kFieldNumber])
                                                : model::BlockRecordAt((*r)[kFieldNumber]);
    ui::PaintDialogGrid(Assignment().dialog, item, record);
    return;
  }
  // A list box with no items asks for item -1 to be drawn.
  if (item.item < 0) return;
  item.canvas->SelectFont(services::ShellState().fonts.listFont);
  switch (item.controlId) {
    case kElementList: DrawElementRow(item); return;
    case kClassClassList: ClassDrawClassRow(item); return;
    case kClassRoomList: ClassDrawRoomRow(item); return;
    case kClassUnits: {
      services::SetSystemColours(*item.canvas, (item.state & platform::itemstate::kSelected) != 0 ? ui::kStyleHighlight : ui::kStyleWindow);
      item.canvas->FillRect(item.rect, platform::SolidBrush(item.canvas->BackColour()));
      platform::Rect text = item.rect;
      item.canvas->DrawText(text, platform::ListItemText(item.control, item.item), kClassText);
      return;
    }
    default: return;
  }
}

// ---- The dialog.

void SetChecks() {
  ClassRoomDialog& s = Assignment();
  const auto check = [&](int id, std::uint8_t bit) {
    platform::CheckItem(s.dialog, id, ClassOption(bit) ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  };
  check(kClassDoublesBox, kDoublesBit);
  check(kClassMixedBox, kMixedBit);
  check(kGoOnBox, kGoOnBit);
  for (int id : {kGroupOptionsBox, kClassDoublesBox, kClassMixedBox}) platform::ShowItem(s.dialog, id, s.kinds.list == model::kGroups);
}

// A remembered position wins. Otherwise the mode bit puts the dialog at the top left of the work
// window at its own size, and without that bit or that window it is centred.
void PlaceDialog(WindowHandle dialog) {
  const ClassRoomDialog& s = Assignment();
  if (s.hasPosition) {
    platform::MoveWindowTo(dialog, s.position);
  } else if (ClassOption(kModeBit) && services::ShellState().workWindow != platform::kNoWindow) {
    const platform::Rect view = platform::WindowRect(services::ShellState().workWindow);
    const platform::Rect own = platform::WindowRect(dialog);
    platform::MoveWindowTo(dialog, {view.left, view.top, view.left + own.Width(), view.top + own.Height()});
  } else {
    services::CentreDialog(dialog);
  }
}

std::intptr_t OnCreateClassRooms(WindowHandle dialog) {
  ClassRoomDialog& s = Assignment();
  // Comes first because ClassItem and the helpers called below find their controls through this
  // handle.
  s.dialog = dialog;
  PlaceDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const int kind = s.kinds.list;
  platform::SetWindowTitle(dialog, services::LoadResString(kStrCaptions + kind) + services::LoadResString(kStrCaptionEnd));
  platform::SetItemText(dialog, kElementLabel, services::LoadResString(kClassStrKindPlural + kind));
  // For subjects this label is string 530, for every other kind 529.
  platform::SetItemText(dialog, kOtherKindLabel, services::LoadResString(kind == model::kSubjects ? kClassStrKindPlural + 1 : kClassStrKindPlural));
  platform::SetItemText(dialog, kAssignToElement, services::LoadResString(kind == model::kSubjects ? kStrSubjectButton : kClassStrKindSingular + kind));
  for (int id : {kElementList, kClassClassList, kClassRoomList, kClassUnits}) platform::SetControlFont(ClassItem(id), services::ShellState().fonts.listFont);
  platform::ShowItem(dialog, kClassUnits, UnitTable());
  platform::ShowItem(dialog, kClassUnitRow, UnitTable());
  // The item texts are only row numbers. What the user sees is drawn from the model by the row
  // painters.
  for (int p = 0; p < model::ElementCountOfKind(kind); ++p) platform::ListAddItem(ClassItem(kElementList), std::to_string(p + 1), p);
  for (int p = 0; p < ClassRoomCount(); ++p) platform::ListAddItem(ClassItem(kClassRoomList), std::to_string(p + 1), p);
  SetChecks();
  ui::ScrollDialogList(dialog);
  // Needed even though FillClasses does the same: when the start row is past the last element,
  // ChooseElementRow is not called.
  s.available.assign(ClassAt(ClassRoomCount()), 0);
  // Undoes the packing of SwitchMode: 131077 gives element row 5 and class row 2. The first
  // opening uses 0, the first row of both lists.
  const int elementRow = s.startRows & 0xFFFF;
  if (elementRow < model::ElementCountOfKind(kind)) {
    platform::SetListCurrent(ClassItem(kElementList), elementRow);
    ChooseElementRow();
    const int classRow = s.startRows >> 16;
    if (classRow < static_cast<int>(s.classes.size())) {
      platform::SetListCurrent(ClassItem(kClassClassList), classRow);
      ClassShowClass();
    }
  }
  // No room row is chosen yet; ChooseRoomRow enables the buttons when one is.
  for (int id : {kAssignToClass, kAssignToElement}) platform::EnableItem(dialog, id, false);
  return 1;
}

// Copies the state of the box into the preference rather than flipping the bit, so the box must
// already show the new state. With options 0x24, clearing the doubles box leaves 0x20.
void ToggleOption(int box, std::uint8_t bit) {
  const bool on = platform::ItemCheck(Assignment().dialog, box) == platform::CheckState::Checked;
  services::pref::SetByte(services::pref::kClassRoomOptions, static_cast<std::uint8_t>(on ? Options() | bit : Options() & ~bit));
}

// Ends the dialog and has it opened again in the other mode, on the same rows. The remembered
// position is dropped so that PlaceDialog can place it by the new mode.
void SwitchMode(bool toOne) {
  ClassRoomDialog& s = Assignment();
  if (ClassOption(kModeBit) == toOne) return;
  services::pref::SetByte(services::pref::kClassRoomOptions, static_cast<std::uint8_t>(Options() ^ kModeBit));
  s.hasPosition = false;
  s.reopen = true;
  // A list with no selection gives -1, which would spoil the packed result, so it counts as row 0.
  // Element row 5 and class row 2 are returned as 2 * 65536 + 5 = 131077.
  const int element = std::max(platform::ListCurrent(ClassItem(kElementList)), 0);
  const int cls = std::max(platform::ListCurrent(ClassItem(kClassClassList)), 0);
  platform::EndDialog(s.dialog, cls * 65536 + element);
}

// The position has to be read while the window still exists; the next opening uses it.
void Close() {
  ClassRoomDialog& s = Assignment();
  s.hasPosition = true;
  s.position = platform::WindowRect(s.dialog);
  platform::EndDialog(s.dialog, kClosed);
}

void OnClassRoomsCommand(const platform::Message& m) {
  ClassRoomDialog& s = Assignment();
  const bool doubleClick = m.notifyCode == platform::notify::kListDoubleClick;
  switch (m.commandId) {
    case kElementList:
      if (m.notifyCode == platform::notify::kListSelChange) ChooseElementRow();
      return;
    case kClassClassList:
      if (m.notifyCode == platform::notify::kListSelChange) ClassShowClass();
      return;
    case kClassUnits:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::SetItemText(s.dialog, kClassUnitRow, std::to_string(platform::ListCurrent(ClassItem(kClassUnits)) + 1));
        ClassShowClass();
      }
      return;
    case kClassRoomList:
      // A double click also refreshes the room's row number, description and buttons before
      // assigning.
      if (m.notifyCode == platform::notify::kListSelChange || doubleClick) ChooseRoomRow();
      if (doubleClick) AssignRoomToClass();
      return;
    case kAssignToClass: AssignRoomToClass(); return;
    case kAssignToElement:
      AssignRoomToElementClasses(s.kinds.list, s.element, platform::ListCurrent(ClassItem(kClassRoomList)));
      return;
    case kClassDoublesBox: ToggleOption(kClassDoublesBox, kDoublesBit); return;
    case kClassMixedBox: ToggleOption(kClassMixedBox, kMixedBit); return;
    case kGoOnBox: ToggleOption(kGoOnBox, kGoOnBit); return;
    case kGoOnKey:
      // The key does not touch the check box by itself, so the box is changed first and
      // ToggleOption then stores what it shows.
      platform::CheckItem(s.dialog, kGoOnBox, ClassOption(kGoOnBit) ? platform::CheckState::Unchecked : platform::CheckState::Checked);
      ToggleOption(kGoOnBox, kGoOnBit);
      return;
    case kNextWithoutRoom: NextClassWithoutRoom(); return;
    case kSearchCommand:
    case ui::kSearchKey: {
      const WindowHandle focus = platform::FocusedWindow();
      // The list with the focus decides what is searched: elements, rooms, or otherwise the
      // classes by their texts.
      if (focus == ClassItem(kElementList)) ui::SelectListItemByKey(s.dialog, kElementList, s.kinds.list, false);
      else if (focus == ClassItem(kClassRoomList)) ui::SelectListItemByKey(s.dialog, kClassRoomList, model::kRooms, false);
      else SearchClassByText();
      return;
    }
    case ui::kLayoutKey: SwitchMode((m.modifiers & platform::mod::kControl) == 0); return;
    case ui::kNotesKey: ui::ToggleNotesEditor(); return;
    case kSaveAs: files::ChooseDataFile(s.dialog, kSaveAsKind, kClassSaveAsMode); return;
    case kModeZero: SwitchMode(true); return;
    case kModeOne: SwitchMode(false); return;
    case services::kHelpCommand: services::OpenHelpTopic(kClassHelpTopic); return;
    case 1:  // Enter: on the room list it assigns the room; elsewhere it does nothing
      if (platform::ItemFocused(s.dialog, kClassRoomList)) {
        ChooseRoomRow();
        AssignRoomToClass();
      }
      return;
    case 2: Close(); return;
    default: return;
  }
}

// Returns 1 for messages dealt with and 0 to leave the rest to the default handling.
std::intptr_t ClassRoomDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateClassRooms(m.window);
    case platform::Msg::MeasureItem:
      // Windows asks for the height of fixed-height rows before the dialog is initialised, so this
      // must not depend on anything OnCreateClassRooms sets.
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight + 1;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawClassItem(*m.drawItem);
      return 1;
    case platform::Msg::VScroll:
      if (platform::WindowId(m.control) == ui::kRecordGridScrollBar) ui::ScrollDialogGrid(Assignment().dialog, m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: OnClassRoomsCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

// Returns 1 when at least one room was stored, else 0. When the table comes out empty the dialog
// is not opened at all.
int OpenClassRoomAssignment(WindowHandle owner, int source, const ClassRoomKinds& kinds,
                            std::function<int(int block, int stringId)> warnGeneratedUnits) {
  if (BuildClassRoomTable(source, false) == 0) return 0;
  // The order of the first three keys matters: FillClasses and the search for the next class both
  // rely on records of one class standing together.
  SortClassRoomTable(kinds.list, kinds.second, kinds.third, kFieldNumber, kFieldOffset);
  ClassRoomDialog& s = Assignment();
  const bool hadPosition = s.hasPosition;
  const platform::Rect position = s.position;
  // Clears what was left from the last opening, the changed flag included, but carries the window
  // position over. It stands outside the loop so that a mode switch loses nothing.
  s = ClassRoomDialog{};
  s.hasPosition = hadPosition;
  s.position = position;
  s.kinds = kinds;
  s.warnGeneratedUnits = std::move(warnGeneratedUnits);
  do {
    s.reopen = false;
    const int result = services::RunDialogInModalLevel("ElijaAulaClase", owner, ClassRoomDlgProc);
    // Closing gives a negative result, which leaves the start rows untouched.
    if (result >= 0) s.startRows = result;
  } while (s.reopen);
  FreeClassRoomTable();
  return s.changed ? 1 : 0;
}

}  // namespace units
