// The room distribution: the classes of the chosen subjects, rooms and
// teachers in the listed blocks (or units) with the hours still without one
// of the rooms to give out, per subject, teacher and room; a double click on
// a class takes its room away or gives it the room chosen, with the block's
// room tests; "Deshacer" and "Cancelar" go back to the start as a whole.
#include "blocks/room_distribution.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/block_choice_panel.h"
#include "blocks/blocks.h"
#include "blocks/generated_units.h"
#include "blocks/room_distribution_classes.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/dialog_layouts.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/choice_rows.h"
#include "ui/current_unit_line.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_selection.h"
#include "ui/list_drawing.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/text_search_dialog.h"
#include "units/units.h"

namespace blocks::room_distribution_ui {
namespace {

using platform::WindowHandle;

constexpr int kUnitsListKind = 6;
constexpr int kSubjectList = 100;
constexpr int kRoomList = 300;
constexpr int kTeacherList = 400;
constexpr int kTargetList = 500;
constexpr int kClassList = 600;
constexpr int kDescription = 102;
constexpr int kTeachersTotal = 402;
constexpr int kTeachersLeft = 404;
constexpr int kAverage = 302;
constexpr int kChosenCode = 598;
constexpr int kChosenCleared = 599;
constexpr int kPanelLabel = 1697;
constexpr int kSearchSubjects = 990;
constexpr int kSearchRooms = 992;
constexpr int kSearchTeachers = 993;
constexpr int kSizeButton = 11000;
constexpr int kUndoButton = 700;
constexpr int kAccept = 701;
constexpr int kEnterCommand = 1;  // Enter in the dialog
constexpr int kCancel = 2;
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kSizeKey = services::KeyCommand(platform::key::kF11);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kHelpContext = 31122;
constexpr int kSecondLayoutBit = 0x40;
constexpr int kPurposeDistribution = 129;
constexpr int kPurposeTargetRooms = 135;
constexpr int kUndoDistribution = 131;
constexpr int kStrChoose = 4179;               // "Elija "
constexpr int kStrKindNames = 529;             // "Asignaturas", "Grupos", "Aulas", "Profesores"
constexpr int kStrOfRoomsToShare = 4301;       // " de aulas que haya que repartir"
constexpr int kStrChooseTargetRooms = 4303;    // "Elija las aulas a asignar"
constexpr int kStrNothingToDistribute = 4302;  // "No hay elementos seleccionados sin aula"
constexpr int kStrRepeatedRoom = 4304;         // "Aula repetida"
constexpr int kStrUnitsCaption = 4305;         // " (Control para asignar asignatura)"
constexpr int kStrUnit = 4306;                 // "Unidad"
constexpr int kStrAbandonChanges = 6;          // "¿Abandonar los cambios?"
constexpr int kStrBlockHasUnitsWarning = 332;
constexpr int kNumberMargins = 8;
constexpr int kRoomNumberMargins = 4;
constexpr int kClassFieldCharacters = 5;
constexpr int kChosenCodeCharacters = 11;
constexpr int kUnitAssignedRoomBit = 0x2000;

// The element lists: control, list layout slot, kind and mark bit.
struct ElementListSpec {
  int control;
  int layout;
  int kind;
  int bit;
  int numberMargins;
};
// The order is part of the code: ListIndex uses the position to reach elements[], and the
// functions below name the subjects, the teachers and the rooms to give out as kLists[0], [2] and
// [3]. A list added or moved here must keep these indices and the size of elements[] right.
constexpr ElementListSpec kLists[] = {{kSubjectList, 63, model::kSubjects, kDistSubject, kNumberMargins},
                                      {kRoomList, 64, model::kRooms, kDistSourceRoom, kRoomNumberMargins},
                                      {kTeacherList, 65, model::kTeachers, kDistTeacher, kNumberMargins},
                                      {kTargetList, 66, model::kRooms, kDistTargetRoom, kRoomNumberMargins}};

const ElementListSpec* SpecOf(int control) {
  for (const ElementListSpec& s : kLists) {
    if (s.control == control) return &s;
  }
  return nullptr;
}

// The state of one run, cleared by RunDistribution. It outlives the dialog window, so a layout
// switch keeps the classes and the chosen teachers while OnCreate fills the lists again.
// chosenClasses holds indices into classes, and so must be rebuilt whenever classes is.
struct DistributionDialog {
  int listKind = 4;
  std::vector<DistributionClass> classes;
  std::vector<int> elements[4];   // the rows of each element list
  std::vector<int> chosenClasses;  // the rows of list 600, as class indices
  std::vector<int> chosenTeachers;  // those the user chose (not those of the classes)
  int focusList = kSubjectList;
  // Kind and number of the element whose classes are listed; -1 while none is chosen. A choice in
  // the list of rooms to give out does not change them.
  int chosenKind = -1;
  int chosenElement = -1;
  bool reopen = false;
  int startFlags = 0;  // the ModifiedFlags once the undo point was taken
};

DistributionDialog& D() {
  static DistributionDialog dialog;
  return dialog;
}

bool Units() { return D().listKind == kUnitsListKind; }
// Finds the place of s by subtracting addresses, so s must be an entry of kLists itself, as SpecOf
// returns it, and not a copy.
int ListIndex(const ElementListSpec& s) { return static_cast<int>(&s - kLists); }
std::vector<int>& RowsOf(const ElementListSpec& s) { return D().elements[ListIndex(s)]; }
int Margin() { return ui::ListCharWidth(); }

// Whether a subject or teacher has a listed class (rooms are shown anyway).
bool HasListedClass(int kind, int element) {
  if (kind == model::kRooms) return true;
  return std::any_of(D().classes.begin(), D().classes.end(), [&](const DistributionClass& c) {
    return (kind == model::kSubjects ? c.subject : c.teacher) == element;
  });
}

int SelectedRow(WindowHandle dialog, int control) { return platform::ListCurrent(platform::DialogItem(dialog, control)); }

int ElementAtRow(const ElementListSpec& s, int row) {
  const std::vector<int>& rows = RowsOf(s);
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : -1;
}

int SelectedTargetRoom(WindowHandle dialog) { return ElementAtRow(kLists[3], SelectedRow(dialog, kTargetList)); }

// ---- The table and its snapshot.

int TableSlot() { return Units() ? model::kUnitTable : model::kBlockTable; }
int SecondSlot() { return Units() ? model::kUnitRelationTable : model::kBlockSecondTable; }
int TableSection() { return Units() ? model::kUndoSectionUnits : model::kUndoSectionBlocks; }
int SecondSection() { return Units() ? model::kUndoSectionRelations : model::kUndoSectionBlockSeconds; }

// The snapshot holds the walked length of the table (its records and end
// word), which a room change never alters.
bool SameAsSnapshot(int slot, int section) {
  const std::span<const std::uint8_t> saved = model::UndoSnapshotSection(0, section);
  // The size is tested first so that the comparison cannot read past the table; a snapshot larger
  // than the table counts as a change.
  return saved.size() <= static_cast<std::size_t>(model::TableCapacity(slot)) &&
         std::memcmp(model::TableData(slot), saved.data(), saved.size()) == 0;
}

bool CopyBackFromSnapshot(int slot, int section) {
  const std::span<const std::uint8_t> saved = model::UndoSnapshotSection(0, section);
  // Nothing is copied from an empty or oversized snapshot; the false makes
  // RestoreDistributionStart fall back on the general undo.
  if (saved.empty() || saved.size() > static_cast<std::size_t>(model::TableCapacity(slot))) return false;
  std::memcpy(model::TableData(slot), saved.data(), saved.size());
  return true;
}

// Compares contents instead of keeping a flag, so changes that cancel out count as none: a block
// class that loses room 12 and is given it again leaves the same bytes, and the undo button goes
// off.
bool DistributionTableChanged() { return !SameAsSnapshot(TableSlot(), TableSection()); }

// The table and the marks of its changed records as they were at the start;
// once the table is the start again, so are the modified flags: nothing is
// left to save.
void RestoreDistributionStart() {
  // Both tables have to go back together. If the first copy fails the second is not tried, and
  // RestoreUndoSnapshot(0) does the work instead.
  if (!CopyBackFromSnapshot(TableSlot(), TableSection()) || !CopyBackFromSnapshot(SecondSlot(), SecondSection())) {
    model::RestoreUndoSnapshot(0);
  }
  if (!DistributionTableChanged()) model::Model().modifiedFlags = D().startFlags;
}

// ---- Filling and painting.

void FillDistributionList(WindowHandle dialog, const ElementListSpec& s) {
  const WindowHandle list = platform::DialogItem(dialog, s.control);
  // The selection is kept by row number, not by element: after a refill that drops rows, the same
  // row may show another element, and nothing is selected when the row no longer exists.
  const int current = platform::ListCurrent(list);
  platform::ListReset(list);
  std::vector<int>& rows = RowsOf(s);
  rows.clear();
  const int count = model::ElementCountOfKind(s.kind);
  for (int position = 0; position < count; ++position) {
    const int element = model::ElementAtOrderPosition(s.kind, position);
    // rows and the list control skip the same elements and so keep the same order; ElementAtRow
    // depends on row n of one being item n of the other.
    if (!HasDistributionMark(element, s.bit) || !HasListedClass(s.kind, element)) continue;
    rows.push_back(element);
    const std::string first = ui::ElementRowTexts(s.kind, element, ui::ListShowsNames(s.layout)).first;
    // The item text is the first character of the row's first text and the element number, so a
    // text starting with M for element 17 gives M17. DrawElementRow paints from the element and
    // does not use it.
    platform::ListAddItem(list, platform::Utf8From1252(first.substr(0, 1)) + std::to_string(element));
  }
  ui::SetElementListColumnWide(list, s.layout, s.numberMargins * Margin());
  platform::SetListItemHeight(list, ui::ListRowHeight(s.layout));
  if (current >= 0 && current < static_cast<int>(rows.size())) platform::SetListCurrent(list, current);
}

DistributionHours HoursOf(const ElementListSpec& s, int element) {
  // The hours of a room to give out are counted for the chosen element, so they change with each
  // choice. This list has no second number, hence the 0.
  if (s.control == kTargetList) {
    return {CountRoomHoursOfChosen(D().listKind, D().classes, element, D().chosenKind, D().chosenElement), 0};
  }
  return CountDistributionHours(D().listKind, D().classes, s.kind, element);
}

// The totals of the teachers listed, and the average load that the rooms to
// give out take from the teachers the user chose.
void ShowTotals(WindowHandle dialog) {
  DistributionHours teachers;
  // This sum runs over the teachers in the list, the average below over the teachers the user
  // chose, so the two need not agree.
  for (int t : RowsOf(kLists[2])) {
    const DistributionHours h = HoursOf(kLists[2], t);
    teachers.total += h.total;
    teachers.remaining += h.remaining;
  }
  platform::SetItemText(dialog, kTeachersTotal, std::to_string(teachers.total));
  platform::SetItemText(dialog, kTeachersLeft, std::to_string(teachers.remaining));
  int chosenTotal = 0;
  for (int t : D().chosenTeachers) chosenTotal += HoursOf(kLists[2], t).total;
  const int targets = static_cast<int>(RowsOf(kLists[3]).size());
  // Worked in hundredths with whole numbers: 50 hours over 3 rooms is 5000 / 3 = 1666, the rest
  // cut off. With no rooms to give out the text is empty, which also avoids dividing by zero.
  platform::SetItemText(dialog, kAverage, targets == 0 ? "" : services::FormatHundredths(chosenTotal * 100 / targets));
}

void DrawNumber(platform::Canvas& canvas, int left, int top, int bottom, int number) {
  ui::DrawNumberRight(canvas, {left, top, left + kRoomNumberMargins * Margin(), bottom}, static_cast<std::uint32_t>(number));
}

void DrawElementRow(const ElementListSpec& s, const platform::DrawItemInfo& item) {
  const int element = ElementAtRow(s, item.item);
  if (element < 0 || item.canvas == nullptr) return;
  const int extra = s.numberMargins * Margin();
  ui::DrawElementItemRect(item, static_cast<unsigned>(s.kind), model::OrderPositionOf(s.kind, element), ui::kColourBySelection,
                          ui::kViewDialogs, ui::ListRowWord(s.layout), extra);
  const DistributionHours h = HoursOf(s, element);
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  // Right-aligned in boxes of four margins; the last number of the row ends
  // half a margin before its right edge, clear of the next column.
  const int lastLeft = item.rect.right - Margin() / 2 - kRoomNumberMargins * Margin();
  if (s.kind == model::kRooms) {
    // A source room shows its hours even when they are 0, a room to give out only when it has
    // some.
    if (s.control != kTargetList || h.total != 0) DrawNumber(canvas, lastLeft, item.rect.top, item.rect.bottom, h.total);
    return;
  }
  // With a margin of 8 pixels and the right edge at 400, extra is 64: the total is right-aligned
  // to 368 and the hours left to 396. FillDistributionList passes the same extra width for the
  // column, so the two must change together.
  DrawNumber(canvas, item.rect.right - extra, item.rect.top, item.rect.bottom, h.total);
  DrawNumber(canvas, lastLeft, item.rect.top, item.rect.bottom, h.remaining);
}

std::string ClassFields(const DistributionClass& c) {
  const model::Words e = DistributionEntry(D().listKind, c);
  if (e == nullptr) return {};
  auto field = [](int kind, int element) {
    std::string text = element >= 0 ? ui::ElementAbbreviation(kind, element) : std::string();
    // Pads or cuts to five bytes, which are five characters only while the text is still in code
    // page 1252; this is why the conversion to UTF-8 waits until the fields are joined.
    text.resize(kClassFieldCharacters, ' ');
    return text;
  };
  std::string text = field(model::kSubjects, model::EntrySubject(e)) + field(model::kTeachers, model::EntryTeacher(e)) +
                     field(model::kRooms, model::EntryRoom(e));
  int groups = 0;
  const model::ConstWords list = model::FirstEntryWithGroups(e);
  const std::uint8_t* end = model::ListTableEnd(list);
  // Stops at the end word or after two groups, so further groups of the class are not shown.
  // BoundedWord gets the end of the table as the limit for its read.
  for (model::ConstWords g = list; groups < 2 && model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    text += field(model::kGroups, model::WordAt(g, 0));
    ++groups;
  }
  return platform::Utf8From1252(text);
}

void FillClassList(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kClassList);
  const int current = platform::ListCurrent(list);
  platform::ListReset(list);
  D().chosenClasses.clear();
  if (D().chosenElement < 0) return;
  for (int i = 0; i < static_cast<int>(D().classes.size()); ++i) {
    const DistributionClass& c = D().classes[static_cast<std::size_t>(i)];
    if (DistributionField(D().listKind, c, D().chosenKind) != D().chosenElement) continue;
    // Kept in step with the items added, so that SelectedClass can go from a row to its class.
    D().chosenClasses.push_back(i);
    platform::ListAddItem(list, ClassFields(c));
  }
  if (current >= 0 && current < platform::ListCount(list)) platform::SetListCurrent(list, current);
}

void RepaintDistributionLists(WindowHandle dialog) {
  for (const ElementListSpec& s : kLists) platform::InvalidateWindow(platform::DialogItem(dialog, s.control), true);
  platform::InvalidateWindow(platform::DialogItem(dialog, kClassList), true);
  // The window behind shows the same records, and changes go straight into the table, so it is
  // repainted too; the blocks pane only when its window exists.
  if (Units()) {
    units::RepaintUnitsPane();
  } else if (BlocksWindowHandle() != platform::kNoWindow) {
    RepaintBlocksPane();
  }
}

void EmptyPanel(WindowHandle dialog) {
  platform::SetItemText(dialog, kChoicePanelBlockLabel, "");
  if (Units()) {
    ui::SelectUnitAtStreamOffset(dialog, -1);
  } else {
    EmptyChoicePanel(dialog);
  }
}

// ---- Choosing.

void ChooseElement(WindowHandle dialog, const ElementListSpec& s) {
  const int row = SelectedRow(dialog, s.control);
  const int element = ElementAtRow(s, row);
  if (element < 0) return;
  // The control with the id just below the list's shows the chosen row counted from 1.
  platform::SetItemText(dialog, s.control - 1, std::to_string(row + 1));
  // A room to give out is not remembered here: ChangeBlockClassRoom and ChangeUnitClassRoom read
  // it from the list when they need it. The listed classes stay those of the element chosen
  // before.
  if (s.control == kTargetList) {
    platform::SetItemText(dialog, kDescription, platform::Utf8From1252(ui::ElementShortDescription(s.kind, element)));
    return;
  }
  D().chosenKind = s.kind;
  D().chosenElement = element;
  char description[256] = {};
  model::DescribeElement(element, s.kind, description);
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(description));
  char code[16] = {};
  model::FormatCodeLevel(s.kind, element, code);
  platform::SetItemText(dialog, kChosenCode, platform::Utf8From1252(std::string(code).substr(0, kChosenCodeCharacters)));
  platform::SetItemText(dialog, kChosenCleared, "");
  FillClassList(dialog);
  EmptyPanel(dialog);
  // Its hours are counted for the chosen element, which has just changed.
  platform::InvalidateWindow(platform::DialogItem(dialog, kTargetList), true);
}

// The pointer leads into D().classes and is dead once RelistClasses replaces the vector, so it has
// to be fetched again after each change.
const DistributionClass* SelectedClass(WindowHandle dialog) {
  const int row = SelectedRow(dialog, kClassList);
  if (row < 0 || row >= static_cast<int>(D().chosenClasses.size())) return nullptr;
  return &D().classes[static_cast<std::size_t>(D().chosenClasses[static_cast<std::size_t>(row)])];
}

void ShowClass(WindowHandle dialog) {
  const DistributionClass* c = SelectedClass(dialog);
  const model::Words e = c == nullptr ? nullptr : DistributionEntry(D().listKind, *c);
  if (e == nullptr) return;
  // Both panels are given the byte offset of the entry from the start of the table, so the pointer
  // is turned into one.
  const int offset = static_cast<int>(e - model::TableData(TableSlot()));
  if (Units()) {
    ui::SelectUnitAtStreamOffset(dialog, offset);
  } else {
    ShowBlockInChoicePanel(dialog, offset);
  }
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(ui::ElementShortDescription(model::kSubjects, c->subject)));
}

// The class list built again over the same blocks or units after a change,
// so that no class is named by a place that changed.
void RelistClasses() {
  std::vector<int> records;
  for (const DistributionClass& c : D().classes) {
    // Drops a number equal to the one before, so 3, 3, 7, 7 gives 3, 7. This relies on the classes
    // of a record standing next to each other; a number met again later would be listed twice.
    if (records.empty() || records.back() != c.number) records.push_back(c.number);
  }
  D().classes = ListDistributionClasses(D().listKind, records);
}

// ---- Taking away and giving rooms.

void SetEntryRoom(model::Words e, int room) { model::SetWordAt(e, 0, (model::WordAt(e, 0) & 0xFF00) | (room & 0xFF)); }

// Works as a toggle: a class with a room only loses it, a class without one is given the selected
// room if the tests let it. The scope asks before the first write and, when the function returns,
// tells about a changed block with generated units.
void ChangeBlockClassRoom(WindowHandle dialog, const DistributionClass& c, model::Words e) {
  BlockChangeScope scope;
  if (!scope.Allow(c.number)) return;
  const int room = model::EntryRoom(e);
  SetEntryRoom(e, 0);
  scope.Changed(c.number);
  const int target = SelectedTargetRoom(dialog);
  if (room != 0 || target < 0) return;
  // The room is written first and taken out again if either test refuses it, so the class then
  // ends without a room. Only a repeated room gets its message from here.
  SetEntryRoom(e, target);
  if (model::TestBlockRecord(model::kRooms, target, c.number) != 0) {
    SetEntryRoom(e, 0);
    services::ShowErrorById(kStrRepeatedRoom);
  } else if (model::TestBlockEntryPair(target, c.number, 1) != 0) {
    SetEntryRoom(e, 0);
  }
}

// Clears the room from the unit's entries that match both subject and teacher. The entries arrive
// as read-only pointers, so the const is cast away to write in place.
void TakeRoomFromUnitClass(int unit, int subject, int teacher) {
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    if (model::EntrySubject(e) == subject && model::EntryTeacher(e) == teacher) SetEntryRoom(const_cast<model::Words>(e), 0);
  });
  model::MarkUnitChanged(unit);
}

// The same toggle for a unit. With related set, taking the room away also clears it in the linked
// units for the same subject and teacher, and giving one passes 2 in place of 1 to
// AssignRoomToLinkedUnits, which is left to do the writing.
void ChangeUnitClassRoom(WindowHandle dialog, const DistributionClass& c, model::Words e, bool related) {
  model::MarkUnitChanged(c.number);
  if (model::EntryRoom(e) != 0) {
    SetEntryRoom(e, 0);
    if (related) {
      for (int other : units::ListedLinkedUnits(c.number)) TakeRoomFromUnitClass(other, c.subject, c.teacher);
    }
    return;
  }
  const int target = SelectedTargetRoom(dialog);
  if (target < 0) return;
  units::AssignRoomToLinkedUnits(c.number, {c.subject, c.teacher, target, 0}, related ? 2 : 1, units::kLinkedScopeSubject);
}

void ChangeClassRoom(WindowHandle dialog) {
  const DistributionClass* c = SelectedClass(dialog);
  const model::Words e = c == nullptr ? nullptr : DistributionEntry(D().listKind, *c);
  if (e == nullptr) return;
  if (Units()) {
    ChangeUnitClassRoom(dialog, *c, e, platform::IsKeyHeld(platform::key::kControl));
  } else {
    ChangeBlockClassRoom(dialog, *c, e);
  }
  // From here c must not be used: relisting replaces the vector it points into. FillClassList then
  // turns the new classes into rows and selects the same row again, and only after that can
  // ShowClass read the selection.
  RelistClasses();
  FillClassList(dialog);
  ShowClass(dialog);
  ShowTotals(dialog);
  RepaintDistributionLists(dialog);
  platform::EnableItem(dialog, kUndoButton, DistributionTableChanged());
}

// ---- Ending and undoing.

// Asks whether to abandon the changes; Yes puts the start back. True when
// the changes were abandoned.
bool AbandonChanges(WindowHandle dialog) {
  if (!DistributionTableChanged()) return false;
  if (services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
    // Any answer but Yes keeps the changes, which then count as work to be saved.
    model::MarkDataModified();
    return false;
  }
  RestoreDistributionStart();
  RelistClasses();
  FillClassList(dialog);
  ShowTotals(dialog);
  RepaintDistributionLists(dialog);
  platform::EnableItem(dialog, kUndoButton, false);
  return true;
}

// The position is remembered only in the second layout, the one OnCreate places near its owner;
// the first is centred each time. SwitchLayout ends the dialog without coming here.
void EndDistribution(WindowHandle dialog, int result) {
  if (services::InSecondLayout(kSecondLayoutBit)) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, result);
}

void Accept(WindowHandle dialog) {
  if (DistributionTableChanged()) model::MarkDataModified();
  EndDistribution(dialog, 1);
}

void Cancel(WindowHandle dialog) {
  // The answer is not looked at: the dialog closes either way, with the changes kept and marked
  // modified after a No.
  AbandonChanges(dialog);
  EndDistribution(dialog, 0);
}

void SwitchLayout(WindowHandle dialog) {
  services::ToggleSecondLayout(kSecondLayoutBit);
  D().reopen = true;
  // No selection reads 0xFFFF, past any list.
  const int subjects = SelectedRow(dialog, kSubjectList) & 0xFFFF;
  const int teachers = SelectedRow(dialog, kTeacherList) & 0xFFFF;
  // Both rows travel in one result, teachers in the high half: subject row 3 and teacher row 2
  // give 0x20003. With neither selected the value is -1, the same as on a first opening, and
  // OnCreate then selects nothing.
  platform::EndDialog(dialog, (teachers << 16) | subjects);
}

// F2 searches the subjects, rooms or teachers list that has the focus, else
// the subjects.
int FocusedSearchList(WindowHandle dialog) {
  const platform::WindowHandle focused = platform::FocusedWindow();
  const int id = platform::ParentOf(focused) == dialog ? platform::WindowId(focused) : 0;
  // A control that is not a direct child of the dialog gives id 0; that, the list of rooms to give
  // out and the remaining controls lead to the subjects.
  return id == kRoomList || id == kTeacherList ? id : kSubjectList;
}

void Search(WindowHandle dialog, int control) {
  // SpecOf returns null for other ids, so control must be one of the element lists.
  const ElementListSpec& s = *SpecOf(control);
  const WindowHandle list = platform::DialogItem(dialog, control);
  const std::vector<int>& rows = RowsOf(s);
  // The search is given the selected row, or 0 when there is none. The text it looks at is the
  // start of the element's raw record, not what the row displays.
  const int found = ui::FindInRows(dialog, s.kind, std::max(platform::ListCurrent(list), 0), static_cast<int>(rows.size()),
                                   [&](int row) {
                                     const std::uint8_t* r = model::ElementRecordAt(s.kind, rows[static_cast<std::size_t>(row)]);
                                     return std::string_view(reinterpret_cast<const char*>(r), ui::kSearchedRecordBytes);
                                   });
  if (found >= 0) {
    platform::GiveFocus(list);
    platform::SetListCurrent(list, found);
    ChooseElement(dialog, s);
  }
  services::ShellState().activeDialog = dialog;
}

// ---- The dialog procedure.

void SelectInitialRow(WindowHandle dialog, const ElementListSpec& s, int row) {
  // 0xFFFF, the mark for no selection, fails this test like a row that no longer exists.
  if (row < 0 || row >= static_cast<int>(RowsOf(s).size())) return;
  platform::SetListCurrent(platform::DialogItem(dialog, s.control), row);
  ChooseElement(dialog, s);
}

std::intptr_t OnCreate(WindowHandle dialog, int param) {
  if (services::InSecondLayout(kSecondLayoutBit)) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kHelpContext;
  // Nothing is chosen in a new window. After a layout switch the classes in D() are still there,
  // and SelectInitialRow makes the choice again.
  D().chosenKind = -1;
  D().chosenElement = -1;
  D().focusList = kSubjectList;
  for (const ElementListSpec& s : kLists) FillDistributionList(dialog, s);
  ShowTotals(dialog);
  // On from the start after a layout switch if rooms had already been changed.
  platform::EnableItem(dialog, kUndoButton, DistributionTableChanged());
  platform::SetListItemHeight(platform::DialogItem(dialog, kClassList), ui::ElementLists().textHeight * 9 / 8);
  if (Units()) {
    platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + services::LoadResString(kStrUnitsCaption));
    platform::SetItemText(dialog, kPanelLabel, services::LoadResString(kStrUnit));
  }
  EmptyPanel(dialog);
  // -1 on the first opening; after a layout switch the rows of lists 100
  // and 400 (0xFFFF for none).
  if (param != -1) {
    SelectInitialRow(dialog, kLists[0], param & 0xFFFF);
    // The mask removes the copies of the sign bit that the shift brings in. The teacher comes
    // second, so when both rows are set the classes shown are the teacher's.
    SelectInitialRow(dialog, kLists[2], (param >> 16) & 0xFFFF);
  }
  ui::ShowListCountCaptionFor(dialog, kLists[0].layout, false, model::kSubjects);
  platform::FocusItem(dialog, kSubjectList);
  return 0;
}

void FocusList(WindowHandle dialog, const ElementListSpec& s) {
  // LayoutCommand acts on the list remembered here, since its commands do not name one.
  D().focusList = s.control;
  ui::ShowListCountCaptionFor(dialog, s.layout, false, s.kind);
}

void LayoutCommand(WindowHandle dialog, int id) {
  const ElementListSpec& s = *SpecOf(D().focusList);
  if (id == ui::kCmdToggleNames) {
    // The item texts depend on whether names are shown, so the list has to be filled again and not
    // just repainted.
    if (ui::ToggleListNames(dialog, id, s.layout) != 0) FillDistributionList(dialog, s);
    return;
  }
  ui::HandleListLayoutCommandFor(dialog, id, s.layout, false, s.kind, s.control, s.numberMargins * Margin());
}

bool OnPanelCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id < ui::kFirstChoiceRow || id >= ui::kFirstChoiceRow + ui::CountChoiceRows(dialog)) return false;
  // Other notifications of a panel cell are taken as handled, so they do not reach the layout
  // commands.
  if (m.notifyCode != platform::notify::kStaticClicked) return true;
  const bool highlighted = Units() ? ui::ClickUnitLineCell(dialog, id - ui::kFirstChoiceRow)
                                   : ClickChoiceRow(dialog, id - ui::kFirstChoiceRow);
  if (highlighted) {
    const std::string& text = Units() ? ui::UnitLine().description : ChoicePanel().description;
    platform::SetItemText(dialog, kDescription, text);
  }
  return true;
}

std::intptr_t OnCommand(WindowHandle dialog, const platform::Message& m) {
  // The order matters: panel cells and lists are recognised by id before the switch, whose default
  // hands what is left to LayoutCommand.
  if (OnPanelCommand(dialog, m)) return 1;
  const int id = m.commandId;
  if (const ElementListSpec* s = SpecOf(id)) {
    if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
      ChooseElement(dialog, *s);
    }
    if (m.notifyCode == platform::notify::kListSetFocus) FocusList(dialog, *s);
    return 1;
  }
  switch (id) {
    case kClassList:
      if (m.notifyCode == platform::notify::kListSelChange) ShowClass(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) ChangeClassRoom(dialog);
      break;
    case kEnterCommand:
    case kAccept:
      // Enter on the classes list changes the class's room; elsewhere only
      // "Aceptar" itself ends the dialog.
      if (platform::FocusedWindow() == platform::DialogItem(dialog, kClassList)) {
        ChangeClassRoom(dialog);
      } else if (id == kAccept || platform::FocusedWindow() == platform::DialogItem(dialog, kAccept)) {
        Accept(dialog);
      }
      break;
    case kCancel: Cancel(dialog); break;
    case kUndoButton: AbandonChanges(dialog); break;
    case kSizeButton:
    case kSizeKey: SwitchLayout(dialog); break;
    case kSearchSubjects:
    case kSearchRooms:
    case kSearchTeachers: Search(dialog, id == kSearchSubjects ? kSubjectList : id == kSearchRooms ? kRoomList : kTeacherList); break;
    case kSearchKey: Search(dialog, FocusedSearchList(dialog)); break;
    case kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: LayoutCommand(dialog, id); break;
  }
  return 1;
}

void DrawItem(WindowHandle dialog, const platform::DrawItemInfo& item) {
  if (const ElementListSpec* s = SpecOf(item.controlId)) {
    DrawElementRow(*s, item);
  } else if (item.canvas != nullptr && item.controlId >= ui::kFirstChoiceRow) {
    const int row = item.controlId - ui::kFirstChoiceRow;
    if (Units()) {
      ui::PaintCurrentUnitLine(dialog, *item.canvas, item.rect, row);
    } else {
      DrawChoiceRow(dialog, *item.canvas, item.rect, row);
    }
  }
}

std::intptr_t Procedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) {
        if (const ElementListSpec* s = SpecOf(m.measureItem->controlId)) ui::MeasureListItem(*m.measureItem, s->layout, s->numberMargins * Margin());
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawItem(m.window, *m.drawItem);
      return 1;
    case platform::Msg::VScroll:
      if (Units()) {
        ui::ScrollUnitLine(m.window, m.scrollCode, m.scrollPosition);
      } else {
        ScrollBlockChoicePanel(m.window, m.scrollCode, m.scrollPosition);
      }
      return 1;
    case platform::Msg::Command: return OnCommand(m.window, m);
    default: return 0;
  }
}

// ---- Choosing what to distribute.

std::string ChoiceTitle(int kind) {
  // The names of the kinds are consecutive strings, so the kind itself picks the one to load.
  return services::LoadResString(kStrChoose) + services::LoadResString(kStrKindNames + kind) +
         services::LoadResString(kStrOfRoomsToShare);
}

// One element choice; its chosen elements get the bits. False when cancelled.
bool ChooseMarked(WindowHandle owner, int kind, int purpose, const std::string& title, int init, int bits,
                  std::vector<std::uint8_t>& marks) {
  services::ShellState().dialogPurposeCode = purpose;
  if (ui::RunHazSelImpresion(owner, title, init, kind) < 0) return false;
  const std::uint8_t* chosen = model::ElementMarkArray();
  for (int e = 0; e < model::ElementCountOfKind(kind) && e < kDistributionMarkBytes; ++e) {
    // One byte serves the subject, room and teacher of the same number, so bits are added and not
    // overwritten: subject 5 and teacher 5 both mark byte 5, each with its own bit.
    if ((chosen[e] & ui::kMarkChosen) != 0) marks[static_cast<std::size_t>(e)] |= static_cast<std::uint8_t>(bits);
  }
  return true;
}

// The marks asked of the user in four choices, or taken from the rooms
// already marked (the preset form); false when a choice was cancelled.
bool ChooseWhatToDistribute(WindowHandle owner, bool preset) {
  std::vector<std::uint8_t> marks(kDistributionMarkBytes, 0);
  if (preset) {
    for (int room = 0; room < model::ElementCountOfKind(model::kRooms); ++room) {
      // Reads the room marks from the shared array before it is overwritten below. A marked room
      // for which GetRoomMaxClasses gives 0 is also one to give out. This form adds no subject or
      // teacher marks, so chosenTeachers stays empty.
      if ((model::ElementMarkArray()[room] & kDistSourceRoom) == 0) continue;
      marks[static_cast<std::size_t>(room)] = kDistSourceRoom;
      if (model::GetRoomMaxClasses(room) == 0) marks[static_cast<std::size_t>(room)] |= kDistTargetRoom;
    }
  } else {
    if (!ChooseMarked(owner, model::kSubjects, kPurposeDistribution, ChoiceTitle(model::kSubjects), ui::kOfferAll, kDistSubject, marks) ||
        !ChooseMarked(owner, model::kRooms, kPurposeDistribution, ChoiceTitle(model::kRooms), ui::kOfferAllButNone, kDistSourceRoom, marks) ||
        !ChooseMarked(owner, model::kTeachers, kPurposeDistribution, ChoiceTitle(model::kTeachers), ui::kOfferAllButNone, kDistTeacher, marks)) {
      return false;
    }
    // Puts marks in the shared array for the fourth choice to start from, which is why that one
    // runs with kKeepMarks.
    model::MarkOrdinaryRooms();
    // A room to give out gets the source bit as well, so it appears in both room lists.
    if (!ChooseMarked(owner, model::kRooms, kPurposeTargetRooms, services::LoadResString(kStrChooseTargetRooms), ui::kKeepMarks,
                      kDistTargetRoom | kDistSourceRoom, marks)) {
      return false;
    }
  }
  // Each choice uses the shared mark array, so the marks are gathered in a vector of their own and
  // copied in only here; a cancelled choice leaves before this point.
  std::copy(marks.begin(), marks.end(), model::ElementMarkArray());
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers) && t < kDistributionMarkBytes; ++t) {
    if ((marks[static_cast<std::size_t>(t)] & kDistTeacher) != 0) D().chosenTeachers.push_back(t);
  }
  return true;
}

std::vector<int> ListedRecords(int listKind) {
  if (listKind != kUnitsListKind) return ListedBlocks(listKind);
  std::vector<int> listed;
  for (int p = 0; p < model::UnitSelectionList().count; ++p) listed.push_back(model::SelectedItemAt(p));
  return listed;
}

// The selection is parked before the snapshot, and the age of slot 0 is read before the snapshot
// takes the slot. SameAsSnapshot and CopyBackFromSnapshot read slot 0 as the start, so no other
// snapshot may take its place while the dialog is open.
void TakeUndoPoint(int listKind) {
  if (listKind == kUnitsListKind) {
    model::ParkUnitSelectionState();
  } else {
    ParkBlockSelectionState();
  }
  if (model::UndoSlot(0).age < 0) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
  model::TakeUndoSnapshot(kUndoDistribution, 0);
}

// Units: a listed class left without a room loses the mark of an assigned
// room.
void ClearAssignedMarksOfRoomlessClasses() {
  for (const DistributionClass& c : D().classes) {
    const model::Words e = DistributionEntry(kUnitsListKind, c);
    // The other bits of the word stay: 0x2005 becomes 0x0005.
    if (e != nullptr && model::EntryRoom(e) == 0) model::SetWordAt(e, 1, model::WordAt(e, 1) & ~kUnitAssignedRoomBit);
  }
}

int RunDistribution(WindowHandle owner, int listKind, bool preset) {
  D() = DistributionDialog{};
  D().listKind = listKind == kUnitsListKind ? kUnitsListKind : 4;
  if (!ChooseWhatToDistribute(owner, preset)) return 0;
  D().classes = ListDistributionClasses(D().listKind, ListedRecords(D().listKind));
  // Left before the undo point, so a run with nothing to give out leaves no undo step.
  if (D().classes.empty()) {
    services::ShowErrorById(kStrNothingToDistribute);
    return 0;
  }
  TakeUndoPoint(D().listKind);
  // Read after TakeUndoPoint, which may set a flag of its own that must survive when the start is
  // restored.
  D().startFlags = model::Model().modifiedFlags;
  // The list context is shared state, so the caller's is put back once the dialog has ended.
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {kLists[0].layout, kSubjectList, model::kSubjects};
  services::RunDialogInLayouts("RepartoAulas", kSecondLayoutBit, Procedure, -1, D().reopen);
  ui::ElementLists().context = previous;
  if (Units()) ClearAssignedMarksOfRoomlessClasses();
  D().classes.clear();
  return 1;
}

}  // namespace
}  // namespace blocks::room_distribution_ui

namespace blocks {

// 0 when a choice was cancelled or no class was found, before a room changes; 1 once the dialog
// has run, even when it was cancelled.
int DistributeRooms(platform::WindowHandle owner, int listKind, bool preset) {
  return room_distribution_ui::RunDistribution(owner, listKind, preset);
}

}  // namespace blocks
