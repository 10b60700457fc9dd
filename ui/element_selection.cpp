// The element selection dialog HazSelImpresion / HazSelImpresion1.
#include "ui/element_selection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/fixed_texts.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_list_editing.h"
#include "ui/element_row_texts.h"
#include "ui/hover_tip_texts.h"
#include "ui/level_rows.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

using platform::WindowHandle;

// Controls.
constexpr int kSelectionList = 200;
constexpr int kSelectionChosenCount = 204;
constexpr int kSelectionDescription = 205;
constexpr int kSelectionAddEditHint = 1102;
constexpr int kLevels = 300;
constexpr int kCaretLevel = 301;
constexpr int kLevelCount = 304;
constexpr int kTypes = 400;
constexpr int kTypeCount = 404;
constexpr int kExclusive = 499;
// First of five consecutive boxes, 490 to 494; box k stands for mark bit k in MatchesCriteria.
constexpr int kFirstMarkBox = 490;
constexpr int kSelect = 500;
constexpr int kDeselect = 501;
constexpr int kSaveSelectionButton = 502;
constexpr int kInvert = 503;
constexpr int kAll = 150;
constexpr int kSelectionLayoutButton = 11000;
constexpr int kSameAbbreviation = 979;
constexpr int kSortButton = 980;
constexpr int kSearchButton = 999;
constexpr int kDefaultPrinter = 997;
constexpr int kTotalHoursLabel = 104;
constexpr int kTotalHours = 105;
constexpr int kDeleteFixedRooms = 106;
constexpr int kDeleteFixedTeachers = 109;
constexpr int kForcedSubjectsOnly = 110;
constexpr int kSameTeacher = 107;
constexpr int kMaxIncompatibilities = 108;
constexpr int kSameAbbreviationSubjects = 111;
constexpr int kFromLabel = 1500;
constexpr int kFromBlocks = 1501;
constexpr int kFromUnits = 1502;
constexpr int kAddLabel = 1010;
constexpr int kAddAll = 1011;
constexpr int kAddMissing = 1013;
constexpr int kWholeGroupBox = 1020;
constexpr int kWholeGroupNo = 1021;
constexpr int kCopiesLabel = 1800;
constexpr int kCopies = 2000;
constexpr int kCopiesSpin = 1900;
constexpr int kAddElements = 1810;
constexpr int kDuplicateWithTeachers = 1811;
constexpr int kDontSplitTeachers = 10000;
constexpr int kAddNonComplementary = 10001;
constexpr int kAddComplementary = 10002;
constexpr int kFreeLabel = 10010;
constexpr int kFree = 2052;
constexpr int kFreeSpin = 1952;
constexpr int kNoRecessOnly = 10003;

// ShowOnly hides all of these before it shows the ones a purpose needs. An option control left out
// of this list would stay visible for other purposes.
constexpr int kAllOptionControls[] = {
    kTotalHoursLabel, kTotalHours, kDeleteFixedRooms, kDeleteFixedTeachers, kForcedSubjectsOnly, kSameTeacher,
    kMaxIncompatibilities, kSameAbbreviationSubjects, kFromLabel, kFromBlocks, kFromUnits, kAddLabel, kAddAll,
    kAddMissing, kWholeGroupBox, kWholeGroupNo, kWholeGroupNo + 1, kWholeGroupNo + 2, kCopiesLabel, kCopies,
    kCopiesSpin, kAddElements, kDuplicateWithTeachers, kDontSplitTeachers, kAddNonComplementary, kAddComplementary,
    kFreeLabel, kFree, kFreeSpin, kNoRecessOnly, kDefaultPrinter};

// Strings.
constexpr int kStrCountNumbers = 5379;  // "¿Tener en cuenta los números?"

// The list id is this number plus the kind, so kinds 0 to 3 use 86 to 89.
constexpr int kFirstListStyle = 86;
constexpr int kLayoutPreference = 398;   // bit 4 + kind: the larger layout
constexpr int kDuplicatePreference = 109;  // bit 7: "Duplicar con profesores"
constexpr int kNoRecessHeaderByte = 884;
// Options start at bit 16 of the dialog result, which leaves the low 16 bits for the count of
// chosen rows.
constexpr int kOptionShift = 16;

// Purposes with controls or rules of their own.
constexpr int kPurposeLastPrint = 19;
constexpr int kPurposeFirstDefaultPrinter = 4;
constexpr int kPurposeBlocksTitle = 10;
constexpr int kPurposeAddElements = 21;
constexpr int kPurposeDataSource = 100;
constexpr int kPurposeTotalHours = 101;
constexpr int kPurposeDuplicate = 102;
constexpr int kPurposeFixedRooms = 105;
constexpr int kPurposeDoubleClickAccepts = 107;
constexpr int kPurposeJoinUnits = 110;
constexpr int kPurposeFixedTeachers = 111;
constexpr int kPurposeForcedSubjects = 114;
constexpr int kPurposeNoRecess = 115;
constexpr int kPurposeTwoRows = 121;
constexpr int kPurposeDontSplit = 125;
constexpr int kPurposeAllFirst = 136;
constexpr int kPurposeNoGroupRow = 160;
constexpr int kPurposeNoGroupRowChosen = 166;
constexpr int kPurposeAddTo = 170;
constexpr int kPurposeFreeCells = 171;
constexpr int kPurposeMissing = 175;
constexpr int kPurposePrintable = 190;
constexpr int kPurposeWholeGroup = 198;
// For these purposes the accept button stays enabled with nothing chosen, so their callers can
// receive a count of 0.
constexpr int kAlwaysAccept[] = {109, 117, 123, 125, 129, 134, 150, 151, 156, 158, 160, 163, 165, 167, 168, 169, 186};

// The dialog while it is open.
struct SelectionDialog {
  int kind = 0;
  int listId = 0;
  std::string title;
  int helpContext = 0;
  // The state last given by the "all" button. The button flips it first and then applies it,
  // without looking at the list.
  bool allToggle = false;
  // The level and type lists each keep their own anchor and count, because ShiftSelectRange works
  // on one shared state. OnCriteriaListChange swaps the right one in and out.
  ShiftSelection levelShift;
  ShiftSelection typeShift;
};
SelectionDialog& OpenSelection() {
  static SelectionDialog dialog;
  return dialog;
}

// Read from the shell state at each use and not copied at opening, so the code has to stay the
// same while the dialog is up.
int Purpose() { return services::ShellState().dialogPurposeCode; }
int Kind() { return OpenSelection().kind; }
int Count() { return model::ElementCountOfKind(Kind()); }
std::uint8_t* Marks() { return model::ElementMarkArray(); }
WindowHandle SelectionList(WindowHandle dialog) { return platform::DialogItem(dialog, kSelectionList); }

// The extra row exists for groups under three purposes. Its row number equals Count(), one past
// the last element, and code that walks just the elements leaves it out by stopping at Count().
bool HasExtraRow() {
  const int p = Purpose();
  return Kind() == model::kGroups && (p == kPurposeDataSource || p == kPurposeNoGroupRow || p == kPurposeNoGroupRowChosen);
}

// The element of a row; the extra row stands for the byte after the last element.
int ElementAtRow(int row) { return row < Count() ? model::ElementAtOrderPosition(Kind(), row) : Count(); }
// Works for the extra row too, since ElementAtRow maps it to the byte behind the last element.
int MarkOfRow(int row) { return ElementMark(ElementAtRow(row)); }
bool Offered(int row) { return (MarkOfRow(row) & kMarkOffered) != 0; }
bool Forced(int row) { return (MarkOfRow(row) & kMarkForced) != 0; }
// Rows whose state the user's bulk commands change.
bool Free(int row) { return row < Count() && Offered(row) && !Forced(row); }
// The extra row follows its own mark byte.
bool FreeExtraRow(int row) { return row == Count() && HasExtraRow() && Offered(row) && !Forced(row); }

// Each kind has its own bit for the larger layout: kind 0 gives 0x10 and kind 3 gives 0x80.
std::uint8_t SelectionLayoutMask(int kind) { return static_cast<std::uint8_t>(0x10 << (kind & 3)); }
bool LargeSelectionLayout(int kind) { return services::pref::AnyBit(kLayoutPreference, SelectionLayoutMask(kind)); }

std::string Cp1252Text(const char* text, int length) { return platform::Utf8From1252(std::string(text, length)); }

std::string LevelText(int level) {
  char text[64];
  // The model call returns the length of the text it wrote, and that length is used in place of a
  // terminator.
  return Cp1252Text(text, model::LevelLabelText(Kind(), level, text));
}
std::string TypeText(int type) {
  char text[64];
  return Cp1252Text(text, model::TypeLabelText(Kind(), type, text));
}

// ---- Counters and enabling.

bool AcceptAlwaysEnabled() { return std::find(std::begin(kAlwaysAccept), std::end(kAlwaysAccept), Purpose()) != std::end(kAlwaysAccept); }

// Adds up the selected rows afresh at each update. The extra row is passed over because there is
// no element record behind it.
void ShowTotalHours(WindowHandle dialog) {
  int total = 0;
  for (int row : platform::ListSelectedItems(SelectionList(dialog))) {
    if (row < Count()) total += model::SumSubjectFormat(ElementAtRow(row));
  }
  platform::SetItemInt(dialog, kTotalHours, total);
}

// Run this after anything that changes a selection or a mark box. It refreshes the shown counts,
// the enabled buttons and the stored chosenCount, which SaveSelection and the double-click
// handling read without counting again.
void UpdateSelectionCounters(WindowHandle dialog) {
  const int chosen = platform::ListSelectedCount(SelectionList(dialog));
  ElementSelection().chosenCount = chosen;
  platform::SetItemInt(dialog, kSelectionChosenCount, chosen);
  const int levels = platform::ListSelectedCount(platform::DialogItem(dialog, kLevels));
  const int types = platform::ListSelectedCount(platform::DialogItem(dialog, kTypes));
  platform::SetItemInt(dialog, kLevelCount, levels);
  platform::SetItemInt(dialog, kTypeCount, types);
  // The two-row purpose needs exactly 2 chosen rows, so 1 or 3 disable the button. The others need
  // at least one, unless the purpose is in kAlwaysAccept.
  const bool accept = Purpose() == kPurposeTwoRows ? chosen == 2 : chosen >= 1 || AcceptAlwaysEnabled();
  platform::EnableItem(dialog, 1, accept);
  platform::EnableItem(dialog, kDefaultPrinter, chosen >= 1);
  platform::EnableItem(dialog, kSaveSelectionButton, chosen >= 1);
  bool anyBox = false;
  for (int k = 0; k < 5; ++k) anyBox = anyBox || services::IsItemChecked(dialog, kFirstMarkBox + k);
  // Selecting and deselecting by criteria need at least one level, one type or one ticked mark
  // box; otherwise there would be nothing to match.
  const bool criteria = levels > 0 || types > 0 || anyBox;
  platform::EnableItem(dialog, kSelect, criteria);
  platform::EnableItem(dialog, kDeselect, criteria);
  if (Purpose() == kPurposeTotalHours) ShowTotalHours(dialog);
}

// ---- Opening.

void ShowOnly(WindowHandle dialog, std::initializer_list<int> ids) {
  for (int id : kAllOptionControls) platform::ShowItem(dialog, id, false);
  for (int id : ids) platform::ShowItem(dialog, id, true);
}

// The range limits what the arrows can reach, not what is typed; typed values are held in range by
// ClampField and again on accepting.
void SetUpNumberField(WindowHandle dialog, int edit, int spin, int digits, int low, int high, int value) {
  platform::SetUpDownBuddy(platform::DialogItem(dialog, spin), platform::DialogItem(dialog, edit));
  platform::SetUpDownRange(platform::DialogItem(dialog, spin), low, high);
  platform::SetEditLimit(platform::DialogItem(dialog, edit), digits);
  platform::SetItemInt(dialog, edit, value);
}

// Without units the blocks are the one source, so the answer is true. With units it is false if
// the stored choice is units alone; otherwise it depends on whether some block without units is
// found.
bool DataFromBlocksAtFirst() {
  if (model::UnitCount() == 0) return true;
  const std::uint32_t bits = services::ShellState().programFlags &
                             (services::kStateDataFromBlocks | services::kStateDataFromUnits);
  return bits != services::kStateDataFromUnits && model::FindBlockWithoutUnits() != 0;
}

void ShowPurposeControls(WindowHandle dialog) {
  const int p = Purpose();
  // Codes 0 to 19 print and share the copies field. From 4 on the default printer button is added,
  // so code 3 shows the copies alone and code 4 shows both.
  if (p <= kPurposeLastPrint && p >= 0) {
    ShowOnly(dialog, {kCopiesLabel, kCopies, kCopiesSpin});
    if (p >= kPurposeFirstDefaultPrinter) platform::ShowItem(dialog, kDefaultPrinter, true);
    SetUpNumberField(dialog, kCopies, kCopiesSpin, 2, 1, 99, 1);
    ElementSelection().copies = 1;
    return;
  }
  switch (p) {
    case kPurposeAddElements: ShowOnly(dialog, {kAddElements}); break;
    case kPurposeDataSource:
      ShowOnly(dialog, {kFromLabel, kFromBlocks, kFromUnits});
      // These are two separate checks, so both sources can be ticked when units exist and some
      // block has none.
      services::SetItemChecked(dialog, kFromUnits, model::UnitCount() > 0);
      services::SetItemChecked(dialog, kFromBlocks, DataFromBlocksAtFirst());
      break;
    case kPurposeTotalHours: ShowOnly(dialog, {kTotalHoursLabel, kTotalHours}); break;
    case kPurposeDuplicate:
      ShowOnly(dialog, {kDuplicateWithTeachers});
      // The tick comes from bit 7 of the preference byte and is written back there by
      // StoreOptions, so it carries over to the next use.
      services::SetItemChecked(dialog, kDuplicateWithTeachers, (services::pref::Byte(kDuplicatePreference) & 0x80) != 0);
      break;
    case kPurposeFixedRooms: ShowOnly(dialog, {kDeleteFixedRooms}); break;
    case kPurposeJoinUnits: ShowOnly(dialog, {kSameTeacher, kMaxIncompatibilities, kSameAbbreviationSubjects}); break;
    case kPurposeFixedTeachers: ShowOnly(dialog, {kDeleteFixedTeachers}); break;
    case kPurposeForcedSubjects: ShowOnly(dialog, {kForcedSubjectsOnly}); break;
    case kPurposeNoRecess: {
      // The byte after the last subject names the hour set 0 to 7 whose
      // check is shown; any other value shows none.
      const int n = ElementMark(Count());
      ShowOnly(dialog, {kNoRecessOnly});
      if (n > 7) {
        platform::ShowItem(dialog, kNoRecessOnly, false);
        break;
      }
      // The set number picks the bit: with n = 3 and a header byte of 0x08 the shift leaves 1 and
      // the box is ticked.
      services::SetItemChecked(dialog, kNoRecessOnly, (model::Model().header[kNoRecessHeaderByte] >> n) & 1);
      break;
    }
    case kPurposeDontSplit: ShowOnly(dialog, {kDontSplitTeachers}); break;
    case kPurposeAddTo:
      ShowOnly(dialog, {kAddNonComplementary, kAddComplementary});
      services::SetItemChecked(dialog, kAddNonComplementary, true);
      services::SetItemChecked(dialog, kAddComplementary, true);
      break;
    case kPurposeFreeCells:
      ShowOnly(dialog, {kFreeLabel, kFree, kFreeSpin});
      SetUpNumberField(dialog, kFree, kFreeSpin, 3, 0, 252, 5);
      break;
    case kPurposeMissing:
      ShowOnly(dialog, {kAddLabel, kAddAll, kAddMissing});
      platform::CheckRadioItem(dialog, kAddAll, kAddMissing, kAddMissing);
      break;
    case kPurposeWholeGroup:
      ShowOnly(dialog, {kWholeGroupBox, kWholeGroupNo, kWholeGroupNo + 1, kWholeGroupNo + 2});
      platform::CheckRadioItem(dialog, kWholeGroupNo, kWholeGroupNo + 2, kWholeGroupNo);
      break;
    default: ShowOnly(dialog, {}); break;
  }
}

void FillLevelsAndTypes(WindowHandle dialog) {
  // Falls back to the list character width while no bold font width has been measured, so the unit
  // is not 0 for that reason.
  const int unit = services::ShellState().fonts.boldCharWidth > 0 ? services::ShellState().fonts.boldCharWidth
                                                                  : ElementLists().charWidth;
  FillLevelAndTypeLists(platform::DialogItem(dialog, kLevels), platform::DialogItem(dialog, kTypes), Kind(), unit);
}

void AddExtraRow(WindowHandle dialog) {
  const WindowHandle list = SelectionList(dialog);
  platform::ListAddItem(list, "S");
  const int row = platform::ListCount(list) - 1;
  // For this purpose the caller's mark byte decides whether the row starts selected. For the other
  // two the byte is reset to offered and the row starts clear.
  if (Purpose() == kPurposeNoGroupRowChosen) {
    if ((ElementMark(Count()) & kMarkChosen) != 0) {
      platform::SetListSelected(list, row, true);
      platform::SetListCaret(list, row);
    }
  } else if (Count() < model::kElementMarkArraySize) {
    Marks()[Count()] = kMarkOffered;
  }
}

// After the list was refilled: the extra row again, in the state it had.
void ReAddExtraRow(WindowHandle dialog, bool chosen) {
  // AddExtraRow may reset the mark byte, so the chosen bit has to be added afterwards. The range
  // check keeps the write inside the mark array.
  AddExtraRow(dialog);
  if (!chosen || Count() >= model::kElementMarkArraySize) return;
  Marks()[Count()] |= kMarkChosen;
  platform::SetListSelected(SelectionList(dialog), platform::ListCount(SelectionList(dialog)) - 1, true);
}

bool ExtraRowChosen(WindowHandle dialog) {
  const WindowHandle list = SelectionList(dialog);
  // The row count is checked first, so a list that holds no extra row is not asked about one.
  return HasExtraRow() && platform::ListCount(list) > Count() && platform::ListSelected(list, Count());
}

// The order matters: the element rows go in before the extra row, which must come last, and the
// counters are updated after the lists and option controls have their first state.
std::intptr_t OnCreateSelection(WindowHandle dialog) {
  if (LargeSelectionLayout(Kind())) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  ShowListCountCaptionFor(dialog, OpenSelection().listId, false, Kind());
  platform::SetDialogCaption(dialog, OpenSelection().title);
  const int caret = FillElementChoiceList(dialog, kSelectionList, OpenSelection().listId, Kind());
  const WindowHandle list = SelectionList(dialog);
  platform::SetListCaret(list, caret);
  if (HasExtraRow()) AddExtraRow(dialog);
  // Starts range selection from the state the list opened with. Otherwise rows selected beforehand
  // could make the first click look like no change, or like a change when there was none.
  ElementLists().shiftEligible = {platform::ListCaret(list), platform::ListSelectedCount(list)};
  FillLevelsAndTypes(dialog);
  ShowPurposeControls(dialog);
  platform::ShowItem(dialog, kSameAbbreviation, Kind() == model::kSubjects);
  platform::SetControlFont(platform::DialogItem(dialog, kSelectionDescription), services::ShellState().fonts.boldFont);
  // For the purpose that has all chosen first the flag starts true, so the first press of "all"
  // clears the rows instead of selecting them.
  OpenSelection().allToggle = Purpose() == kPurposeAllFirst;
  ShowAddEditHint(dialog, kSelectionAddEditHint);
  UpdateSelectionCounters(dialog);
  platform::FocusItem(dialog, kSelectionList);
  return 0;
}

// ---- The element list.

void ShowRowDescription(WindowHandle dialog, int row) {
  if (row < 0) return;
  // A row at or past the element count can be nothing but the extra row, so it gets the fixed "no
  // group" text and no record is read.
  const std::string text = row >= Count() ? services::LoadResString(kStrNoGroup)
                                          : ElementDescription(Kind(), ElementAtRow(row));
  platform::SetItemText(dialog, kSelectionDescription, text);
}

// Forced rows stay selected, rows not offered stay clear.
void KeepRules(WindowHandle dialog) {
  const WindowHandle list = SelectionList(dialog);
  // The bound leaves out the extra row and also copes with a list that holds fewer rows than there
  // are elements.
  for (int row = 0; row < std::min(Count(), platform::ListCount(list)); ++row) {
    if (Forced(row) && !platform::ListSelected(list, row)) platform::SetListSelected(list, row, true);
    if (!Offered(row) && platform::ListSelected(list, row)) platform::SetListSelected(list, row, false);
  }
}

void OnListChange(WindowHandle dialog) {
  // The caret is read before the rules change any selection, so the description and the range
  // refer to the row the user clicked.
  const int caret = platform::ListCaret(SelectionList(dialog));
  // Correcting comes before the range step. If a click clears a forced row, the row is selected
  // again, the count is back at its old value and ShiftSelect treats the click as no change,
  // leaving the anchor alone.
  KeepRules(dialog);
  ShowRowDescription(dialog, caret);
  ShiftSelectEligibleRange(dialog, caret, kSelectionList);
  UpdateSelectionCounters(dialog);
}

void AddOrEditElement(WindowHandle dialog, bool add) {
  const WindowHandle list = SelectionList(dialog);
  const int caret = platform::ListCaret(list);
  // The rows are written into the marks while they still match the kind's
  // elements: an added element takes the place of the extra row.
  const bool extraChosen = ExtraRowChosen(dialog);
  MarkSelectedFromListBox(list, Kind());
  const int changed = Notifications().openElementDialog(dialog, Kind(), ElementAtRow(std::max(caret, 0)), add);
  services::ShellState().activeDialog = dialog;
  // A negative result means nothing was added or edited, so the list and its selection stay as
  // they are.
  if (changed < 0) return;
  // A new element needs the offered bit, or its row would be grey and KeepRules would clear any
  // selection of it.
  if (add && changed < model::kElementMarkArraySize) Marks()[changed] = kMarkOffered;
  FillElementChoiceList(dialog, kSelectionList, OpenSelection().listId, Kind());
  if (HasExtraRow()) ReAddExtraRow(dialog, extraChosen);
  // A new element can land anywhere in the kind's order, so its row is looked up; an edit keeps
  // the caret on the same row number.
  const int row = add ? model::OrderPositionOf(Kind(), changed) : caret;
  platform::SetListCaret(list, row);
  ShowRowDescription(dialog, row);
  UpdateSelectionCounters(dialog);
}

// Shift adds and Ctrl edits, and with both held Shift wins. If adding and editing are not
// possible, the keys are ignored and the double-click counts as a normal list change.
void OnListDoubleClick(WindowHandle dialog) {
  const bool shift = platform::IsKeyHeld(platform::key::kShift);
  const bool ctrl = platform::IsKeyHeld(platform::key::kControl);
  if ((shift || ctrl) && CanAddOrEditElements()) {
    AddOrEditElement(dialog, shift);
    return;
  }
  OnListChange(dialog);
  if (Purpose() == kPurposeDoubleClickAccepts && ElementSelection().chosenCount >= 1) {
    // Posted and not sent, so this handler finishes before the accept command closes the dialog.
    platform::PostMsg(dialog, platform::CommandMessage(1));
  }
}

// ---- Level and type lists.

void OnCriteriaListChange(WindowHandle dialog, int id) {
  const WindowHandle list = platform::DialogItem(dialog, id);
  const int caret = platform::ListCaret(list);
  if (caret < 0) return;
  // Levels are shown from 1 while rows count from 0, so the first row shows 1.
  if (id == kLevels) platform::SetItemInt(dialog, kCaretLevel, caret + 1);
  platform::SetItemText(dialog, kSelectionDescription, id == kLevels ? LevelText(caret) : TypeText(caret));
  // ShiftSelectRange reads and updates the shared state. The list's own state is copied in before
  // the call and back out after it, or the two criteria lists would stretch ranges from each
  // other's anchors.
  ElementLists().shift = id == kLevels ? OpenSelection().levelShift : OpenSelection().typeShift;
  ShiftSelectRange(dialog, caret, id);
  (id == kLevels ? OpenSelection().levelShift : OpenSelection().typeShift) = ElementLists().shift;
}

void OnCriteriaListFocus(WindowHandle dialog, int id) {
  // When a message box closes, the focus comes back to the list. Starting again then would lose
  // the anchor of a range the user has begun.
  if (services::ShellState().messageBoxUp) return;
  const WindowHandle list = platform::DialogItem(dialog, id);
  (id == kLevels ? OpenSelection().levelShift : OpenSelection().typeShift) = {platform::ListCaret(list), platform::ListSelectedCount(list)};
}

// The last argument names one criterion: 0 to 4 test that mark bit, -1 the selected levels and any
// other value the selected types. The level and type tests read the lists live, so their
// selections must still stand.
bool MatchesCriteria(WindowHandle dialog, int element, int markBox) {
  const model::ConstRecord r = model::ElementRecordAt(Kind(), element);
  if (markBox >= 0) return model::TestElementMarkBit(markBox, element, Kind()) != 0;
  const int level = model::ElementLevel(Kind(), element);
  const int subLevel = model::ElementSubLevel(Kind(), element);
  const WindowHandle levels = platform::DialogItem(dialog, kLevels);
  // An element matches by its main level or its second one; a negative second level means it has
  // none and must not be used as a row number.
  if (markBox == -1) return platform::ListSelected(levels, level) || (subLevel >= 0 && platform::ListSelected(levels, subLevel));
  int mask = 0;
  for (int type : platform::ListSelectedItems(platform::DialogItem(dialog, kTypes))) mask |= 1 << type;
  const int bits = model::TypeBits(r);
  // With types 0 and 2 selected the mask is 5. An element with bits 4 matches by overlap, but with
  // the exclusive box ticked the bits have to be exactly 5.
  return services::IsItemChecked(dialog, kExclusive) ? bits == mask : (bits & mask) != 0;
}

// "&Seleccionar" and "&Deseleccionar": levels, then types, then each ticked mark box.
void ApplyCriteria(WindowHandle dialog, bool select) {
  const WindowHandle list = SelectionList(dialog);
  // The criteria are joined by "or": each pass sets the rows it matches and leaves the rest alone.
  // A row that meets any one of them ends up selected, or cleared when deselecting.
  std::vector<int> passes;
  if (platform::ListSelectedCount(platform::DialogItem(dialog, kLevels)) > 0) passes.push_back(-1);
  if (platform::ListSelectedCount(platform::DialogItem(dialog, kTypes)) > 0) passes.push_back(-2);
  for (int k = 0; k < 5; ++k) {
    if (services::IsItemChecked(dialog, kFirstMarkBox + k)) passes.push_back(k);
  }
  for (int pass : passes) {
    for (int row = 0; row < Count(); ++row) {
      if (Free(row) && MatchesCriteria(dialog, ElementAtRow(row), pass)) platform::SetListSelected(list, row, select);
    }
    if (pass >= 0) services::SetItemChecked(dialog, kFirstMarkBox + pass, false);
  }
  // Cleared after the passes, because MatchesCriteria reads these lists for each row. The counter
  // update that follows then disables both buttons until new criteria are given.
  platform::SelectListRange(platform::DialogItem(dialog, kLevels), 0, kLevelRows - 1, false);
  platform::SelectListRange(platform::DialogItem(dialog, kTypes), 0, kTypeRows - 1, false);
}

// ---- Buttons.

void Invert(WindowHandle dialog) {
  const WindowHandle list = SelectionList(dialog);
  for (int row = 0; row < Count(); ++row) {
    // Forced rows and rows not offered keep their state. The extra row is outside the loop, so
    // inverting does not touch it.
    if (Free(row)) platform::SetListSelected(list, row, !platform::ListSelected(list, row));
  }
}

void ToggleAllElements(WindowHandle dialog) {
  OpenSelection().allToggle = !OpenSelection().allToggle;
  const WindowHandle list = SelectionList(dialog);
  // Runs over the list's own row count, which takes in the extra row; FreeExtraRow lets that row
  // follow as well if its byte is offered and not forced.
  for (int row = 0; row < platform::ListCount(list); ++row) {
    if (Free(row) || FreeExtraRow(row)) platform::SetListSelected(list, row, OpenSelection().allToggle);
  }
}

void SaveSelection(WindowHandle dialog) {
  if (ElementSelection().chosenCount < 1) return;
  MarkSelectedFromListBox(SelectionList(dialog), Kind());
  // The help context is put back after the question, so help in this dialog still opens at its own
  // topic.
  const int help = services::ShellState().helpContextId;
  const int n = AskSelectionNumber(dialog, kSelectionCaptionAddition, Kind());
  services::ShellState().helpContextId = help;
  services::ShellState().activeDialog = dialog;
  // A negative number means no selection number was given, and then nothing is stored.
  if (n >= 0) StoreListSelectionMark(n, Kind());
}

bool SameLetters(const std::uint8_t* a, const std::uint8_t* b, bool numbersCount) {
  for (int i = 0; i < model::kAbbreviationLength; ++i) {
    const auto blankOrDigit = [](std::uint8_t c) { return c == ' ' || (c >= '0' && c <= '9'); };
    // Both characters at a place must be a blank or a digit to be skipped. Without numbers "MAT1"
    // equals "MAT2", but "MAT1" differs from "MATE" because the E is neither.
    const bool skippable = blankOrDigit(a[i]) && blankOrDigit(b[i]);
    if (!numbersCount && skippable) continue;
    if (platform::Upper1252(a[i]) != platform::Upper1252(b[i])) return false;
  }
  return true;
}

void SelectSameAbbreviation(WindowHandle dialog) {
  const WindowHandle list = SelectionList(dialog);
  const int caret = platform::ListCaret(list);
  // The caret has to stand on a real element; the row's record is read below.
  if (Kind() != model::kSubjects || caret < 0 || caret >= Count()) return;
  // Yes compares digits too, No passes over them and Cancel leaves the selection as it is.
  const int answer = services::AskYesNoCancelById(kStrCountNumbers, services::kStyleSecondDefault);
  if (answer == platform::kAnswerCancel) return;
  const std::uint8_t* wanted = model::ElementRecordAt(Kind(), ElementAtRow(caret));
  for (int row = 0; row < Count(); ++row) {
    if (SameLetters(model::ElementRecordAt(Kind(), ElementAtRow(row)), wanted, answer == platform::kAnswerYes)) {
      platform::SetListSelected(list, row, true);
    }
  }
}

void ResortSelection(WindowHandle dialog) {
  const auto& editSortKeys = Notifications().editSortKeys;
  if (!editSortKeys) return;
  const WindowHandle list = SelectionList(dialog);
  const bool extraChosen = ExtraRowChosen(dialog);
  // Sorting moves elements to other rows, so the selection is first written into the marks, which
  // are stored by element. The extra row has no place in that order, so its state is read
  // separately just before.
  MarkSelectedFromListBox(list, Kind());
  const int caret = platform::ListCaret(list);
  if (!editSortKeys(dialog, Kind())) return;
  FillElementChoiceList(dialog, kSelectionList, OpenSelection().listId, Kind());
  if (HasExtraRow()) ReAddExtraRow(dialog, extraChosen);
  // The caret goes back to the same row number, which may now show another element.
  platform::SetListCaret(list, caret);
}

void SwitchSelectionLayout(WindowHandle dialog) {
  services::pref::ToggleBits(kLayoutPreference, SelectionLayoutMask(Kind()));
  services::ShellState().programFlags |= services::kStateReopenOtherLayout;
  // The rows are written into the marks before closing, as the other window fills its list from
  // the same elements. The reopen flag then makes RunSelection loop, so this result does not reach
  // the caller.
  platform::EndDialog(dialog, MarkSelectedFromListBox(SelectionList(dialog), Kind()));
}

// The options of the purpose, above bit 15 of the result.
int PurposeOptions(WindowHandle dialog) {
  auto checked = [dialog](int id) { return services::IsItemChecked(dialog, id); };
  switch (Purpose()) {
    case kPurposeJoinUnits:
      return (checked(kSameTeacher) ? 0x10000 : 0) | (checked(kMaxIncompatibilities) ? 0x20000 : 0) |
             (checked(kSameAbbreviationSubjects) && platform::ItemShown(dialog, kSameAbbreviationSubjects) ? 0x40000 : 0);
    case kPurposeForcedSubjects: return checked(kForcedSubjectsOnly) ? 0x10000 : 0;
    // A hidden box may still hold a tick, so it counts just while it is shown.
    case kPurposeNoRecess: return checked(kNoRecessOnly) && platform::ItemShown(dialog, kNoRecessOnly) ? 0x10000 : 0;
    case kPurposeDontSplit: return checked(kDontSplitTeachers) ? 0x10000 : 0;
    case kPurposeAddTo: return (checked(kAddNonComplementary) ? 0x10000 : 0) | (checked(kAddComplementary) ? 0x20000 : 0);
    case kPurposeMissing: return checked(kAddMissing) ? 0x10000 : 0;
    case kPurposeWholeGroup:
      for (int i = 0; i < 3; ++i) {
        // The whole-group choice is a number and not separate bits: the second button gives
        // 0x10000 and the third 0x20000.
        if (checked(kWholeGroupNo + i)) return i << kOptionShift;
      }
      return 0;
    default: return 0;
  }
}

// Runs before the dialog ends, while its controls can still be read. Copies and the add choice are
// stored if their controls are shown; otherwise the shared result keeps its earlier values.
void StoreOptions(WindowHandle dialog, bool defaultPrinter) {
  ElementSelectionResult& out = ElementSelection();
  const int p = Purpose();
  if (platform::ItemShown(dialog, kCopies)) out.copies = std::clamp(platform::ItemInt(dialog, kCopies), 1, 99);
  if (platform::ItemShown(dialog, kAddElements)) out.addElements = services::IsItemChecked(dialog, kAddElements);
  out.defaultPrinter = defaultPrinter;
  if (p == kPurposeFixedRooms) out.fixedDeletion = services::IsItemChecked(dialog, kDeleteFixedRooms);
  if (p == kPurposeFixedTeachers) out.fixedDeletion = services::IsItemChecked(dialog, kDeleteFixedTeachers);
  if (p == kPurposeDuplicate) {
    const std::uint8_t b = services::pref::Byte(kDuplicatePreference);
    // Changes bit 7 alone; the other seven bits of the preference byte are kept.
    services::pref::SetByte(kDuplicatePreference, static_cast<std::uint8_t>(
                                                      services::IsItemChecked(dialog, kDuplicateWithTeachers) ? b | 0x80 : b & 0x7F));
  }
  if (p == kPurposeDataSource) {
    std::uint32_t& flags = services::ShellState().programFlags;
    // Both source bits are cleared first, so a box that was unticked does not leave its old choice
    // behind.
    flags &= ~(services::kStateDataFromBlocks | services::kStateDataFromUnits);
    if (services::IsItemChecked(dialog, kFromBlocks)) flags |= services::kStateDataFromBlocks;
    if (services::IsItemChecked(dialog, kFromUnits)) flags |= services::kStateDataFromUnits;
  }
}

void RememberIfLarge(WindowHandle dialog) {
  if (LargeSelectionLayout(Kind())) services::RememberDialogPosition(dialog);
}

void AcceptSelection(WindowHandle dialog, bool defaultPrinter) {
  // The accept command can arrive without a click on the button, as from the posted double-click,
  // so the enabled state is checked here again.
  if (!platform::ItemEnabled(dialog, defaultPrinter ? kDefaultPrinter : 1)) return;
  StoreOptions(dialog, defaultPrinter);
  const int count = MarkSelectedFromListBox(SelectionList(dialog), Kind());
  RememberIfLarge(dialog);
  // For the free cells purpose the number field is the whole result, from 0 to 252, and the count
  // is not returned. The chosen rows are still found in the marks written above.
  const int result = Purpose() == kPurposeFreeCells ? std::clamp(platform::ItemInt(dialog, kFree), 0, 252)
                                                    : count | PurposeOptions(dialog);
  platform::EndDialog(dialog, result);
}

// Number fields are clamped, never refused; the text changes only when the value does.
void ClampField(WindowHandle dialog, int id, int low, int high) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, id, &ok);
  const int clamped = std::clamp(ok ? value : low, low, high);
  // Writing the text raises another change notice. Leaving a correct value alone stops the handler
  // from calling itself over and over and keeps the typing position.
  if (!ok || clamped != value) platform::SetItemInt(dialog, id, clamped);
}

// At least one of the two "Añadir a unidades" boxes stays ticked.
void KeepOneAddBox(WindowHandle dialog, int id) {
  if (services::IsItemChecked(dialog, id)) return;
  // Unticking one box ticks the other, so PurposeOptions has at least one of the two bits to
  // return.
  services::SetItemChecked(dialog, id == kAddNonComplementary ? kAddComplementary : kAddNonComplementary, true);
}

// Cases that break go on to the counter update at the end. Those that return have updated the
// counters themselves, have closed the dialog or do not affect them.
void OnCommandSelection(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kSelectionList:
      if (m.notifyCode == platform::notify::kListSelChange) OnListChange(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) OnListDoubleClick(dialog);
      return;
    case kLevels:
    case kTypes:
      if (m.notifyCode == platform::notify::kListSelChange) OnCriteriaListChange(dialog, m.commandId);
      if (m.notifyCode == platform::notify::kListSetFocus) OnCriteriaListFocus(dialog, m.commandId);
      break;
    case kSelect:
    case kDeselect: ApplyCriteria(dialog, m.commandId == kSelect); break;
    case kInvert: Invert(dialog); break;
    case kAll: ToggleAllElements(dialog); break;
    case kSaveSelectionButton: SaveSelection(dialog); break;
    case kSameAbbreviation: SelectSameAbbreviation(dialog); break;
    case kSortButton: ResortSelection(dialog); break;
    case kSearchButton:
    case kSearchKey: SelectListItemByKey(dialog, kSelectionList, Kind(), true); break;
    case kSelectionLayoutButton:
    case kLayoutKey: SwitchSelectionLayout(dialog); return;
    case kNotesKey: ToggleNotesEditor(); return;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return;
    case 1: AcceptSelection(dialog, false); return;
    case kDefaultPrinter: AcceptSelection(dialog, true); return;
    case 2:
      RememberIfLarge(dialog);
      platform::EndDialog(dialog, -1);
      return;
    case kCopies:
      // While typing the lower limit is 0, so an emptied field turns to 0 without jumping to 1. On
      // leaving the field the limit is 1, and a 0 left there becomes 1.
      if (m.notifyCode == platform::notify::kEditChange) ClampField(dialog, kCopies, 0, 99);
      if (m.notifyCode == platform::notify::kEditKillFocus) ClampField(dialog, kCopies, 1, 99);
      return;
    case kFree:
      if (m.notifyCode == platform::notify::kEditKillFocus) ClampField(dialog, kFree, 0, 252);
      return;
    case kAddNonComplementary:
    case kAddComplementary: KeepOneAddBox(dialog, m.commandId); return;
    default:
      // A click on a mark box changes no row; it just reaches the counter update, which enables or
      // disables the two criteria buttons.
      if (m.commandId >= kFirstMarkBox && m.commandId < kFirstMarkBox + 5) break;
      HandleListLayoutCommandFor(dialog, m.commandId, OpenSelection().listId, true, Kind(), kSelectionList, 0);
      return;
  }
  UpdateSelectionCounters(dialog);
}

// ---- Painting.

void DrawElementRow(const platform::DrawItemInfo& item) {
  const int row = item.item;
  int state = kColourBySelection;
  if (row >= 0 && row < Count()) {
    if (Forced(row)) state = 1;
    // Tested after the forced state so that grey wins: a row without any mark bit, or any element
    // row of a disabled list, is drawn grey. The extra row keeps the normal colours.
    if (MarkOfRow(row) == 0 || !platform::WindowEnabled(item.control)) state = kStyleGreyText;
  }
  DrawElementItem(item, static_cast<unsigned>(Kind()), state, kViewDialogs, ListRowWord(OpenSelection().listId), 0);
}

std::intptr_t SelectionProcedure(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSelection(dialog);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) {
        if (m.measureItem->controlId == kSelectionList) {
          MeasureListItem(*m.measureItem, OpenSelection().listId, 0);
        } else {
          // The level and type rows get an eighth more than the text height, so a height of 16
          // gives 18.
          m.measureItem->height = ElementLists().textHeight * 9 / 8;
        }
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kSelectionList) DrawElementRow(*m.drawItem);
      if (m.drawItem->controlId == kLevels) DrawLevelLabelRow(*m.drawItem, Kind());
      if (m.drawItem->controlId == kTypes) DrawListItem(*m.drawItem, kRowOnePiece | kRowNoElement, kColourBySelection);
      return 1;
    case platform::Msg::Command:
      OnCommandSelection(dialog, m);
      return 1;
    default: return 0;
  }
}

// ---- The entries.

void PrepareMarks(int mode, int kind, bool printEntry) {
  std::uint8_t* marks = model::ElementMarkArray();
  // In any other mode the caller's marks are left as they are, so the caller must have filled the
  // array itself. The printable mode counts here just for the print entry with its own purpose.
  if (mode != kOfferAll && mode != kOfferAllButNone && !(printEntry && mode == kOfferPrintable && Purpose() == kPurposePrintable)) {
    return;
  }
  std::fill(marks, marks + model::kElementMarkArraySize, kMarkOffered);
  if (mode == kOfferAllButNone) {
    // The print entry withdraws the offer from each multiple group; in the other cases it is
    // element 0 that is not offered.
    if (printEntry && kind == model::kGroups) {
      for (int g = 0; g < model::ElementCountOfKind(kind); ++g) {
        if (model::IsMultipleGroup(g) != 0) marks[g] = 0;
      }
    } else {
      marks[0] = 0;
    }
  }
  if (mode == kOfferPrintable) {
    if (kind == model::kRooms || kind == model::kTeachers) marks[0] = 0;
    // Rooms and teachers have element 0 withdrawn already, so their walk starts at position 1. The
    // walk goes by position, but the mark is cleared by element number.
    const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
    for (int position = first; position < model::ElementCountOfKind(kind); ++position) {
      const int element = model::ElementAtOrderPosition(kind, position);
      if (model::IsFictitiousElement(kind, element)) marks[element] = 0;
    }
  }
}

// Special purposes are tested before the general topic, which also serves as the answer for codes
// not named here. The print entry has two topics of its own, split at the last printing code.
int HelpContext(bool printEntry) {
  const int p = Purpose();
  if (printEntry) return p <= kPurposeLastPrint ? 31027 : 31028;
  if (p == 104 || p == 105) return 31003;
  if (p == kPurposeJoinUnits) return 31082;
  if (p == 108) return 31059;
  return 31028;
}

int RunSelection(WindowHandle owner, const std::string& title, int mode, int kind, bool printEntry) {
  std::uint32_t& flags = services::ShellState().programFlags;
  // Tested before anything is changed: the dialog state is one static object, and a second run
  // would overwrite that of the one still open. The refused call looks like a cancel.
  if ((flags & services::kStateSelectionDialogOpen) != 0) return -1;
  flags |= services::kStateSelectionDialogOpen;
  // Keeps the low two bits, so the kind fits the four list ids and layout bits; a 5 would be taken
  // as 1.
  kind &= 3;
  PrepareMarks(mode, kind, printEntry);
  OpenSelection() = SelectionDialog{};
  OpenSelection().kind = kind;
  OpenSelection().listId = kFirstListStyle + kind;
  OpenSelection().title = title;
  OpenSelection().helpContext = HelpContext(printEntry);
  // The shared list context is borrowed for this dialog and put back after it, so a list behind it
  // finds its own kind again.
  const DialogListContext previous = ElementLists().context;
  ElementLists().context = {OpenSelection().listId, kSelectionList, kind};
  // Paired with the restore after the loop: an order changed by the sort button lasts while the
  // dialog runs and is gone once it ends.
  model::SaveSortState(kind);
  ElementSelection().fixedDeletion = false;
  int result = -1;
  do {
    // Cleared before each round; left set, it would reopen the dialog after a normal close. The
    // marks are prepared before the loop, so a layout switch keeps them.
    flags &= ~services::kStateReopenOtherLayout;
    result = services::RunDialogWithHelp(LargeSelectionLayout(kind) ? "HazSelImpresion1" : "HazSelImpresion", owner,
                                         SelectionProcedure, OpenSelection().helpContext);
  } while ((flags & services::kStateReopenOtherLayout) != 0);
  model::RestoreSortState(kind);
  ElementLists().context = previous;
  flags &= ~services::kStateSelectionDialogOpen;
  // A dialog that could not be opened is reported as -1, the same as a cancel.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

// One shared result that is not reset as a whole between runs, so read it after an accepted run
// and before the next one.
ElementSelectionResult& ElementSelection() {
  static ElementSelectionResult result;
  return result;
}

int RunHazSelImpresion(WindowHandle owner, const std::string& title, int init, int kind) {
  return RunSelection(owner, title, init, kind, false);
}

int RunHazSelImpresion1(WindowHandle owner, int mode, int kindArgument, int titleIds) {
  std::string title = services::FirstCodePoints(services::LoadResString(titleIds & 0xFFFF), 256);
  // Two string ids are packed in one number, the first in the low 16 bits and an optional second
  // above. For 0x00020005 string 5 is followed by string 2; a zero upper half adds nothing.
  if ((titleIds >> 16) != 0) title += services::FirstCodePoints(services::LoadResString((titleIds >> 16) & 0xFFFF), 200);
  if (Purpose() == kPurposeBlocksTitle) {
    char label[32] = "";
    // The label is cut to the length the model returns and converted, as the title is UTF-8 and
    // the label code page 1252.
    title += platform::Utf8From1252(std::string(label, model::AppendBlocksUnitsLabel(label)));
  }
  return RunSelection(owner, title, mode, kindArgument, true);
}

}  // namespace ui
