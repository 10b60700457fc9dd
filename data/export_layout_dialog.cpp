// "Exportación general...": the dialog ExportaTodoDatos where the user
// builds the layout of the export field by field, and its launcher.
#include "data/export_layout_dialog.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_exports.h"
#include "data/export_layout_print.h"
#include "data/field_codes.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/output_options.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

// Controls.
constexpr int kLayoutList = 300;
constexpr int kLayoutCursor = 90;
constexpr int kLayoutCount = 92;
constexpr int kItemList = 301;
constexpr int kItemCursor = 96;
constexpr int kItemCount = 98;
constexpr int kCountText = 91;
constexpr int kNameEdit = 400;
constexpr int kTypeEdit = 401;
constexpr int kLengthEdit = 402;
constexpr int kDecimalsEdit = 403;
constexpr int kDatumEdit = 404;
constexpr int kStartEdit = 405;
constexpr int kCountEdit = 406;
constexpr int kLeftEdit = 407;
constexpr int kRightEdit = 408;
constexpr int kItemNumber = 210;
constexpr int kSidesLabel = 207;
constexpr int kOperationsLabel = 208;
constexpr int kDelete = 100;
constexpr int kEdit = 101;
constexpr int kLayoutReplace = 102;
constexpr int kInsert = 103;
constexpr int kAppendField = 104;
constexpr int kAppendDatum = 105;
constexpr int kDaysHours = 106;
constexpr int kLayoutSave = 110;
constexpr int kLayoutLoad = 111;
constexpr int kLayoutPrint = 112;
constexpr int kLayoutAccept = 113;
// The base ids 500, 510 and 700 start runs of controls: the id less its base is the export type,
// the equal records setting or the bit number in codeFlags.
constexpr int kFirstType = 500;
constexpr int kUnplaced = 504;
constexpr int kLayoutOem = 505;
constexpr int kFirstEqual = 510;
constexpr int kFirstBlankCode = 700;
constexpr int kSeveralTeachers = 704;
constexpr int kLevel63Button = 1116;
constexpr int kLayoutHelp = 31061;
constexpr int kStrCaptionKinds = 529;  // + kind
constexpr int kStrTimetables = 605;
constexpr int kStrElementsToExport = 882;  // "Número de elementos a exportar: "

// Messages.
constexpr int kStrChooseDatum = 216;
constexpr int kStrDeleteField = 299;
constexpr int kStrBadName = 309;
constexpr int kStrBadType = 310;
constexpr int kStrBadLength = 311;
constexpr int kStrBadDecimals = 312;
constexpr int kStrSelectDatum = 313;
constexpr int kStrBadStart = 314;
constexpr int kStrBadCount = 315;
constexpr int kStrBadOperation = 316;
constexpr int kStrEmptyDatum = 317;
constexpr int kStrSameName = 318;
constexpr int kStrBlankDatum = 325;
constexpr int kStrDatumFirst = 330;

constexpr int kKindLetters = 5;
// Indexed by dialog kind, 0 to 4; the letter ends the text of the save and load buttons.
constexpr char kLayoutLetters[] = "aglph";

// Shared by all the functions of the dialog. The layout belongs to the caller and is edited in
// place; `datumItem` is an index into `items`, with kNoDatum (255) kept for none.
struct LayoutDialogState {
  ExportLayout* layout = nullptr;
  std::vector<ExportDataItem> items;
  int datumItem = kNoDatum;  // the item of the datum in the edits
};
LayoutDialogState& LayoutState() {
  static LayoutDialogState state;
  return state;
}
// Valid only while RunExportLayoutDialog has set the pointer; there is no test for null here.
ExportLayout& Layout() { return *LayoutState().layout; }
int FieldCount() { return static_cast<int>(Layout().fields.size()); }

int LayoutCursor(WindowHandle dialog) { return platform::ListCurrent(platform::DialogItem(dialog, kLayoutList)); }
int ItemCursor(WindowHandle dialog) { return platform::ListCurrent(platform::DialogItem(dialog, kItemList)); }
void Check(WindowHandle dialog, int id, bool on) {
  platform::CheckItem(dialog, id, on ? platform::CheckState::Checked : platform::CheckState::Unchecked);
}
std::string Text(WindowHandle dialog, int id) { return platform::ItemText(dialog, id); }
// An empty edit gives a space, so the tests for 'N' treat it like a text field.
char TypeOf(WindowHandle dialog) {
  const std::string t = Text(dialog, kTypeEdit);
  return t.empty() ? ' ' : t[0];
}

void Error(int id) {
  // A message box takes the focus from the edit, and the check made on leaving it could bring up a
  // second box; while one is up further errors are dropped.
  if (!services::MessageBoxUp()) services::ShowErrorById(id);
}

// ---- The layout list.

std::string Column(std::string text, std::size_t width) {
  // Pads a short text with spaces and cuts a long one, so the columns line up in a fixed-width
  // font.
  text.resize(width, ' ');
  return text;
}

std::string LayoutLine(const ExportFieldSpec& f) {
  constexpr std::array<std::size_t, kLayoutLineColumns> kWidths = {11, 2, 4, 3, 15, 4, 4, 7, 0};
  const std::array<std::string, kLayoutLineColumns> texts = ExportLayoutLineTexts(f, LayoutState().items);
  std::string line;
  // The last text is added whole after the loop, so its width of 0 is not used.
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) line += Column(texts[i], kWidths[i]);
  return line + texts.back();
}

// Rebuilds the whole list from the layout. A cursor out of range, such as -1 after the last field
// is deleted, selects nothing.
void FillLayoutList(WindowHandle dialog, int cursor) {
  const WindowHandle list = platform::DialogItem(dialog, kLayoutList);
  platform::ListReset(list);
  for (const ExportFieldSpec& f : Layout().fields) platform::ListAddItem(list, LayoutLine(f));
  if (cursor >= 0 && cursor < FieldCount()) platform::SetListCurrent(list, cursor);
}

// Derives the state of the buttons from the field count, both list cursors and the type edit, so
// it has to run after a change to any of them. The numbers shown count from 1.
void UpdateButtons(WindowHandle dialog) {
  const int n = FieldCount();
  const int cursor = LayoutCursor(dialog);
  const bool onField = cursor >= 0 && cursor < n;
  for (int id : {kDelete, kEdit, kLayoutReplace}) platform::EnableItem(dialog, id, onField);
  // Inserting and appending stop at 100 fields, while replacing stays possible in a full layout.
  platform::EnableItem(dialog, kInsert, onField && n < kMaxLayoutFields);
  platform::EnableItem(dialog, kAppendField, n < kMaxLayoutFields);
  platform::EnableItem(dialog, kAppendDatum, ItemCursor(dialog) >= 0 && n < kMaxLayoutFields);
  platform::EnableItem(dialog, kLayoutSave, n > 0);
  platform::EnableItem(dialog, kLayoutAccept, n > 0);
  platform::EnableItem(dialog, kLayoutPrint, n > 0);
  platform::EnableItem(dialog, kDecimalsEdit, TypeOf(dialog) == 'N');
  platform::SetItemInt(dialog, kLayoutCursor, cursor + 1);
  platform::SetItemInt(dialog, kLayoutCount, n);
  platform::SetItemInt(dialog, kItemCursor, ItemCursor(dialog) + 1);
}

// ---- The edits and their checks.

void ShowSideLabels(WindowHandle dialog) {
  const bool numeric = TypeOf(dialog) == 'N';
  platform::ShowItem(dialog, kSidesLabel, !numeric);
  platform::ShowItem(dialog, kOperationsLabel, numeric);
  // CheckDecimals accepts only 0 for a text field, and the edit is disabled for that type, so the
  // user could not correct an old value there.
  if (!numeric) platform::SetItemText(dialog, kDecimalsEdit, "0");
}

bool CheckName(WindowHandle dialog) {
  const std::string name = Text(dialog, kNameEdit);
  // Up to 10 characters, so that the closing zero fits in the record. "AULA_1" passes; "1AULA"
  // fails on its first character and "Aula" on its small letters.
  bool ok = !name.empty() && name.size() <= 10 && name[0] >= 'A' && name[0] <= 'Z';
  for (char c : name) ok = ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  if (!ok) Error(kStrBadName);
  return ok;
}

bool CheckType(WindowHandle dialog) {
  const bool ok = Text(dialog, kTypeEdit) == "C" || Text(dialog, kTypeEdit) == "N";
  if (!ok) Error(kStrBadType);
  return ok;
}

bool CheckNumber(WindowHandle dialog, int id, int low, int high, int message) {
  bool ok = false;
  // `ok` turns false when the edit holds no number, so an empty edit is reported like a value out
  // of range.
  const int value = platform::ItemInt(dialog, id, &ok);
  ok = ok && value >= low && value <= high;
  if (!ok) Error(message);
  return ok;
}

bool CheckLength(WindowHandle dialog) { return CheckNumber(dialog, kLengthEdit, 1, TypeOf(dialog) == 'N' ? 20 : 254, kStrBadLength); }

bool CheckDecimals(WindowHandle dialog) {
  const int length = platform::ItemInt(dialog, kLengthEdit);
  // A number needs room for a digit and the decimal point, hence length - 2: a length of 6 allows
  // 4 decimals, as in "9.9999". However long the field, 14 is the most.
  return CheckNumber(dialog, kDecimalsEdit, 0, TypeOf(dialog) == 'N' ? std::min(14, length - 2) : 0, kStrBadDecimals);
}

bool CheckSlice(WindowHandle dialog, int id, int message) {
  // Without a datum the start and count edits are blank, so there is nothing to check.
  return LayoutState().datumItem == kNoDatum || CheckNumber(dialog, id, 1, 255, message);
}

// For N: empty, or + - * / followed by digits only, and not "/" with 0.
bool CheckOperation(WindowHandle dialog, int id) {
  // In a text field these edits hold free text, which needs no check.
  if (TypeOf(dialog) != 'N') return true;
  const std::string text = Text(dialog, id);
  if (text.empty()) return true;
  // "+12" passes; "+" is too short, "+1.5" has a character that is not a digit, and "/0" is
  // refused below because it would divide by zero.
  bool ok = text.size() >= 2 && std::string("+-*/").find(text[0]) != std::string::npos;
  for (std::size_t i = 1; ok && i < text.size(); ++i) ok = text[i] >= '0' && text[i] <= '9';
  if (ok && text[0] == '/') ok = std::atoi(text.c_str() + 1) != 0;
  if (!ok) Error(kStrBadOperation);
  return ok;
}

bool CheckAll(WindowHandle dialog) {
  // The chain stops at the first failure, so the user gets one message at a time.
  return CheckName(dialog) && CheckType(dialog) && CheckLength(dialog) && CheckDecimals(dialog) &&
         CheckSlice(dialog, kStartEdit, kStrBadStart) && CheckSlice(dialog, kCountEdit, kStrBadCount) &&
         CheckOperation(dialog, kLeftEdit) && CheckOperation(dialog, kRightEdit);
}

void ClampEdit(WindowHandle dialog, int id, int low, int high) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, id, &ok);
  // An edit without a number is left as it is, for the check that follows to report. With a limit
  // of 255, 300 becomes 255.
  if (ok && (value < low || value > high)) platform::SetItemInt(dialog, id, std::clamp(value, low, high));
}

// Choosing a datum sets its text and number but not the start and count, which the callers fill in
// or leave to the user; blanking it clears all four edits.
void SetDatum(WindowHandle dialog, int item) {
  LayoutState().datumItem = item;
  if (item == kNoDatum) {
    for (int id : {kDatumEdit, kItemNumber, kStartEdit, kCountEdit}) platform::SetItemText(dialog, id, "");
    return;
  }
  platform::SetItemText(dialog, kDatumEdit, LayoutState().items[static_cast<std::size_t>(item)].text);
  platform::SetItemInt(dialog, kItemNumber, item + 1);
}

// Entering the datum edit: the item under the list's cursor becomes the
// datum, or the datum is left blank, as the user answers.
void EnterDatum(WindowHandle dialog) {
  const int item = ItemCursor(dialog);
  // The focus leaves at once, before any question, so the datum edit cannot be typed in and
  // changes only through SetDatum.
  platform::FocusItem(dialog, kItemList);
  if (services::MessageBoxUp()) return;
  if (item >= 0) {
    // A different item is offered as the new datum. If the user refuses, or the item is already
    // the datum, the next question offers to blank it instead.
    if (item != LayoutState().datumItem &&
        services::AskYesNoByIdWithText(kStrChooseDatum, services::kStyleQuestion,
                                       LayoutState().items[static_cast<std::size_t>(item)].text) == platform::kAnswerYes) {
      SetDatum(dialog, item);
      return;
    }
    if (LayoutState().datumItem != kNoDatum &&
        services::AskYesNoById(kStrBlankDatum, services::kStyleQuestion) == platform::kAnswerYes) {
      SetDatum(dialog, kNoDatum);
    }
    return;
  }
  if (LayoutState().datumItem != kNoDatum &&
      services::AskYesNoById(kStrBlankDatum, services::kStyleQuestion) == platform::kAnswerYes) {
    SetDatum(dialog, kNoDatum);
    return;
  }
  // Reached when no item is selected and there is no datum, or the user chose to keep it.
  services::ShowNoticeById(kStrSelectDatum);
}

void LoadEdits(WindowHandle dialog, const ExportFieldSpec& f) {
  platform::SetItemText(dialog, kNameEdit, SpecName(f));
  platform::SetItemText(dialog, kTypeEdit, std::string(1, SpecType(f)));
  platform::SetItemInt(dialog, kLengthEdit, SpecLength(f));
  platform::SetItemInt(dialog, kDecimalsEdit, SpecDecimals(f));
  // Must come before the start and count are filled, because SetDatum clears those edits when the
  // field has no datum.
  SetDatum(dialog, ExportDataItemIndex(LayoutState().items, SpecDatumKind(f), SpecCode(f)));
  if (LayoutState().datumItem != kNoDatum) {
    platform::SetItemInt(dialog, kStartEdit, SpecStart(f));
    platform::SetItemInt(dialog, kCountEdit, SpecCount(f));
  }
  const bool numeric = SpecType(f) == 'N';
  // Numeric fields store an operator and an operand, so the text for the edit is built from them;
  // text fields store it as it is.
  platform::SetItemText(dialog, kLeftEdit, numeric ? ExportOperationText(f, 0) : SpecLeftText(f));
  platform::SetItemText(dialog, kRightEdit, numeric ? ExportOperationText(f, 1) : SpecRightText(f));
  ShowSideLabels(dialog);
}

// Compares without regard to case. `except` is the position of a field being replaced, so that it
// may keep its own name; -1 compares with all the fields.
bool NameTaken(const std::string& name, int except) {
  for (int i = 0; i < FieldCount(); ++i) {
    if (i != except && platform::EqualNoCase1252(SpecName(Layout().fields[static_cast<std::size_t>(i)]), name)) return true;
  }
  return false;
}

// Reads the edits without checking them: StoreField runs CheckAll first, and AppendDatum has just
// filled them itself. With no datum the code stays kNoDatum.
ExportFieldValues EditValues(WindowHandle dialog) {
  ExportFieldValues v;
  v.name = Text(dialog, kNameEdit);
  v.type = TypeOf(dialog);
  v.length = platform::ItemInt(dialog, kLengthEdit);
  v.decimals = v.type == 'N' ? platform::ItemInt(dialog, kDecimalsEdit) : 0;
  if (LayoutState().datumItem != kNoDatum) {
    const ExportDataItem& item = LayoutState().items[static_cast<std::size_t>(LayoutState().datumItem)];
    v.datumKind = item.datumKind;
    v.code = item.code;
    v.start = platform::ItemInt(dialog, kStartEdit);
    v.count = platform::ItemInt(dialog, kCountEdit);
  }
  // One byte per character in code page 1252, so the 22 characters the edit allows fit the 22
  // bytes of the record.
  v.left = platform::Cp1252FromUtf8(Text(dialog, kLeftEdit));
  v.right = platform::Cp1252FromUtf8(Text(dialog, kRightEdit));
  return v;
}

// Stores the edits at `position` (replacing it, or inserted there).
void StoreField(WindowHandle dialog, int position, bool replace) {
  if (!CheckAll(dialog)) return;
  const int n = FieldCount();
  // Inserting at n appends, but replacing needs an existing field. A negative position means that
  // no line of the list is selected.
  if ((!replace && n >= kMaxLayoutFields) || position < 0 || position > n || (replace && position == n)) return;
  const ExportFieldValues v = EditValues(dialog);
  if (NameTaken(v.name, replace ? position : -1)) {
    Error(kStrSameName);
    return;
  }
  auto& fields = Layout().fields;
  if (replace) {
    fields[static_cast<std::size_t>(position)] = MakeFieldSpec(v);
  } else {
    fields.insert(fields.begin() + position, MakeFieldSpec(v));
  }
  FillLayoutList(dialog, position);
  UpdateButtons(dialog);
  // A field without a datum is allowed: it is stored first and the user is only told about it.
  if (v.code == kNoDatum) services::ShowNoticeById(kStrEmptyDatum);
}

// Fills the edits with the datum's defaults and packs the field from them. The edits go on showing
// the new field, ready to be changed and stored again with the replace button.
void AppendDatum(WindowHandle dialog) {
  const int item = ItemCursor(dialog);
  if (item < 0 || FieldCount() >= kMaxLayoutFields) return;
  const ExportDataItem& d = LayoutState().items[static_cast<std::size_t>(item)];
  platform::SetItemText(dialog, kNameEdit, d.defaultName);
  platform::SetItemText(dialog, kTypeEdit, "C");
  platform::SetItemInt(dialog, kLengthEdit, d.length);
  platform::SetItemInt(dialog, kDecimalsEdit, 0);
  SetDatum(dialog, item);
  platform::SetItemInt(dialog, kStartEdit, 1);
  platform::SetItemInt(dialog, kCountEdit, d.length);
  platform::SetItemText(dialog, kLeftEdit, "");
  platform::SetItemText(dialog, kRightEdit, "");
  ShowSideLabels(dialog);
  // The edits are already filled, so after a clash the user can change the name and append the
  // field from them.
  if (NameTaken(d.defaultName, -1)) {
    Error(kStrSameName);
    return;
  }
  Layout().fields.push_back(MakeFieldSpec(EditValues(dialog)));
  FillLayoutList(dialog, FieldCount() - 1);
  UpdateButtons(dialog);
}

void DeleteField(WindowHandle dialog) {
  const int cursor = LayoutCursor(dialog);
  if (cursor < 0 || cursor >= FieldCount()) return;
  if (services::AskYesNoById(kStrDeleteField, services::kStyleQuestion) != platform::kAnswerYes) return;
  Layout().fields.erase(Layout().fields.begin() + cursor);
  // The cursor goes to the field that took the deleted one's place, or to the new last one; it is
  // -1 when none are left.
  FillLayoutList(dialog, std::min(cursor, FieldCount() - 1));
  UpdateButtons(dialog);
}

// Copies the layout's settings to the controls, both when the dialog opens and after a file is
// loaded. The clamps keep the radio button inside its group.
void ShowSettings(WindowHandle dialog) {
  const ExportLayout& l = Layout();
  platform::CheckRadioItem(dialog, kFirstType, kFirstType + 3, kFirstType + std::clamp(l.type, 0, 3));
  platform::CheckRadioItem(dialog, kFirstEqual, kFirstEqual + 2, kFirstEqual + std::clamp(l.equalRecords, 0, 2));
  Check(dialog, kLayoutOem, ExportSettings().oem);
  Check(dialog, kUnplaced, l.unplacedUnits);
  Check(dialog, kSeveralTeachers, l.severalTeachersRoom);
  for (int k = 0; k < 4; ++k) Check(dialog, kFirstBlankCode + k, (l.codeFlags & (1 << k)) != 0);
}

void AcceptLayout(WindowHandle dialog) {
  if (FieldCount() < 1) return;
  ExportLayout& l = Layout();
  if (l.dialogKind == kTimetableDialogKind) {
    // Bits 4 to 7 are worked out afresh, so a code field since deleted leaves no trace; the user's
    // choices in bits 0 to 3 stay. A code field of kind 1 sets bit 5.
    l.codeFlags &= 0x0F;
    for (const ExportFieldSpec& f : l.fields) {
      if (SpecCode(f) == kCodeField && SpecDatumKind(f) < kHoursDatum) l.codeFlags |= 1 << (4 + SpecDatumKind(f));
    }
  }
  // A loaded file can hold fields of length 0; while the whole record is empty the dialog stays
  // open. The result is the field count, at least 1.
  if (ExportRecordLength(l) > 0) platform::EndDialog(dialog, FieldCount());
}

std::intptr_t OnCreateLayout(WindowHandle dialog) {
  services::CentreDialog(dialog);
  for (const int list : {kLayoutList, kItemList}) {
    platform::SetControlFont(platform::DialogItem(dialog, list), services::ShellState().fonts.listFont);
  }
  services::ShellState().helpContextId = kLayoutHelp;
  const int kind = Layout().dialogKind;
  const bool timetable = kind == kTimetableDialogKind;
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) +
                                         services::LoadResString(timetable ? kStrTimetables : kStrCaptionKinds + kind));
  // The term of the exported timetables, and the level-63 choice where a
  // unit names such an element (never for the elements' own data).
  print::FillTermKindCombo(dialog);
  print::EnableLevel63Controls(dialog);
  if (!timetable) {
    int selected = 0;
    // Counting starts at firstMovable, so an element 0 that cannot be moved is left out. With no
    // selection the text below still says 1.
    for (int e = DataWindow().firstMovable; e < model::ElementCountOfKind(kind); ++e) selected += IsElementSelected(e) ? 1 : 0;
    platform::SetItemText(dialog, kCountText, services::LoadResString(kStrElementsToExport) + std::to_string(std::max(selected, 1)));
    // These settings serve only the timetable export, so they are disabled for the elements' own
    // data.
    for (int id : {kUnplaced, kDaysHours, kSeveralTeachers, kFirstBlankCode, kFirstBlankCode + 1, kFirstBlankCode + 2,
                   kFirstBlankCode + 3, kLevel63Button}) {
      platform::EnableItem(dialog, id, false);
    }
  }
  platform::ShowItem(dialog, kOperationsLabel, false);
  ShowSettings(dialog);
  // The items must be loaded before the layout list is filled below, since its lines are built
  // with them.
  LayoutState().items = ExportDataItems(kind);
  for (const ExportDataItem& item : LayoutState().items) platform::ListAddItem(platform::DialogItem(dialog, kItemList), item.text);
  platform::SetItemInt(dialog, kItemCount, static_cast<int>(LayoutState().items.size()));
  const int limits[][2] = {{kNameEdit, 10}, {kTypeEdit, 1}, {kLengthEdit, 3}, {kDecimalsEdit, 2},
                           {kStartEdit, 3}, {kCountEdit, 3}, {kLeftEdit, kMaxSideText}, {kRightEdit, kMaxSideText}};
  // The limits match the record: 10 characters of name and 22 for each side text.
  for (const auto& [id, limit] : limits) platform::SetEditLimit(platform::DialogItem(dialog, id), limit);
  // Small letters a to z become capitals as they are typed, which CheckName requires. Returning
  // false lets the changed character through.
  platform::SetControlKeyFilter(platform::DialogItem(dialog, kNameEdit), [](Message& m) {
    if (m.id == platform::Msg::Char && m.character >= 'a' && m.character <= 'z') m.character -= 'a' - 'A';
    return false;
  });
  platform::SetControlKeyFilter(platform::DialogItem(dialog, kTypeEdit), [](Message& m) {
    // Control characters such as backspace pass. Beyond those only C and N, in either case, get
    // through; any other character is swallowed.
    if (m.id != platform::Msg::Char || m.character < 32) return false;
    const int c = std::toupper(m.character);
    if (c == 'C' || c == 'N') {
      m.character = c;
      return false;
    }
    m.character = 0;
    return true;
  });
  for (int id : {kLayoutSave, kLayoutLoad}) {
    std::string text = Text(dialog, id);
    // Only the last letter of the button's text changes, to the one for this kind, such as 'a' for
    // kind 0.
    if (!text.empty()) text.back() = kLayoutLetters[std::clamp(kind, 0, kKindLetters - 1)];
    platform::SetItemText(dialog, id, text);
  }
  FillLayoutList(dialog, 0);
  UpdateButtons(dialog);
  platform::FocusItem(dialog, kItemList);
  return 0;
}

void OnEditNotice(WindowHandle dialog, const Message& m) {
  if (m.commandId == kDatumEdit) {
    if (m.notifyCode == platform::notify::kEditSetFocus) EnterDatum(dialog);
    return;
  }
  if ((m.commandId == kStartEdit || m.commandId == kCountEdit) && m.notifyCode == platform::notify::kEditSetFocus &&
      LayoutState().datumItem == kNoDatum) {
    // Without a datum a start or count has no meaning, so the focus is sent to the item list
    // before the error is shown.
    platform::FocusItem(dialog, kItemList);
    Error(kStrDatumFirst);
    return;
  }
  if (m.commandId == kTypeEdit && m.notifyCode == platform::notify::kEditChange) {
    // The type decides the labels, the decimals edit and the limits, so the dialog follows each
    // change at once instead of waiting for the focus to leave.
    ShowSideLabels(dialog);
    UpdateButtons(dialog);
    return;
  }
  if (m.notifyCode != platform::notify::kEditKillFocus) return;
  switch (m.commandId) {
    case kNameEdit: CheckName(dialog); break;
    case kTypeEdit: CheckType(dialog); break;
    case kLengthEdit:
      // Clamping first corrects a number out of range silently, leaving the check to report an
      // edit with no number.
      ClampEdit(dialog, kLengthEdit, 1, TypeOf(dialog) == 'N' ? 20 : 254);
      CheckLength(dialog);
      break;
    case kDecimalsEdit:
      // This clamp is wider than the check, which also looks at the length: with a length of 6, 5
      // decimals are not corrected here but reported.
      ClampEdit(dialog, kDecimalsEdit, 0, TypeOf(dialog) == 'N' ? 14 : 0);
      CheckDecimals(dialog);
      break;
    case kStartEdit:
    case kCountEdit:
      ClampEdit(dialog, m.commandId, 1, 255);
      CheckSlice(dialog, m.commandId, m.commandId == kStartEdit ? kStrBadStart : kStrBadCount);
      break;
    case kLeftEdit:
    case kRightEdit: CheckOperation(dialog, m.commandId); break;
    default: break;
  }
}

void ChooseLayoutFile(WindowHandle dialog, bool save) {
  if (files::ChooseInterchangeFile(dialog, Layout().dialogKind, save) == 1 && !save) {
    // A loaded file can change the settings and all the fields, so everything shown is refreshed;
    // saving changes nothing on screen.
    ShowSettings(dialog);
    FillLayoutList(dialog, 0);
    UpdateButtons(dialog);
  }
}

std::intptr_t OnCommandLayout(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (id >= kNameEdit && id <= kRightEdit) {
    OnEditNotice(dialog, m);
    return 1;
  }
  if (id >= kFirstType && id <= kFirstType + 3) Layout().type = id - kFirstType;
  if (id >= kFirstEqual && id <= kFirstEqual + 2) Layout().equalRecords = id - kFirstEqual;
  // Toggles the bit on each click, which stays in step with the box because ShowSettings set both
  // from the same value.
  if (id >= kFirstBlankCode && id <= kFirstBlankCode + 3) Layout().codeFlags ^= 1 << (id - kFirstBlankCode);
  switch (id) {
    case kLayoutList: UpdateButtons(dialog); return 1;
    case kItemList:
      if (m.notifyCode == platform::notify::kListDoubleClick) AppendDatum(dialog);
      UpdateButtons(dialog);
      return 1;
    case kUnplaced: Layout().unplacedUnits = services::IsItemChecked(dialog, kUnplaced); return 1;
    case kSeveralTeachers: Layout().severalTeachersRoom = services::IsItemChecked(dialog, kSeveralTeachers); return 1;
    case kLayoutOem: ExportSettings().oem = services::IsItemChecked(dialog, kLayoutOem); return 1;
    case kDelete: DeleteField(dialog); return 1;
    case kEdit:
      if (LayoutCursor(dialog) >= 0 && LayoutCursor(dialog) < FieldCount()) {
        LoadEdits(dialog, Layout().fields[static_cast<std::size_t>(LayoutCursor(dialog))]);
      }
      return 1;
    // Replace and insert work at the list's cursor; the append button inserts at the field count,
    // which is the end.
    case kLayoutReplace: StoreField(dialog, LayoutCursor(dialog), true); return 1;
    case kInsert: StoreField(dialog, LayoutCursor(dialog), false); return 1;
    case kAppendField: StoreField(dialog, FieldCount(), false); return 1;
    case kAppendDatum: AppendDatum(dialog); return 1;
    case kLayoutSave: ChooseLayoutFile(dialog, true); return 1;
    case kLayoutLoad: ChooseLayoutFile(dialog, false); return 1;
    case kLayoutPrint: PrintExportLayout(dialog, Layout(), LayoutState().items); return 1;
    case kDaysHours: setup::RunExportCharactersDialog(dialog, Layout().days, Layout().periods); return 1;
    // Enter acts by focus: on the item list it appends the datum, on the accept button it accepts,
    // and elsewhere it does nothing, so it cannot close the dialog by accident.
    case 1:
      if (platform::FocusedWindow() == platform::DialogItem(dialog, kItemList)) {
        AppendDatum(dialog);
      } else if (platform::FocusedWindow() == platform::DialogItem(dialog, kLayoutAccept)) {
        AcceptLayout(dialog);
      }
      return 1;
    case kLayoutAccept: AcceptLayout(dialog); return 1;
    // The negative result tells the caller to export nothing. Changes already made to the layout
    // are not undone here.
    case 2: platform::EndDialog(dialog, -1); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    case print::kTermCombo:
      if (m.notifyCode == platform::notify::kComboSelChange) print::FollowLevel63OrTermCommand(dialog, id);
      return 1;
    default: return 1;
  }
}

std::intptr_t ExportaTodoDatosDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateLayout(m.window);
    case platform::Msg::Command: return OnCommandLayout(m.window, m);
    default: return 0;
  }
}

}  // namespace

// The layout being edited while the dialog is up, otherwise the shared general one, so there is
// always a layout to return.
ExportLayout& OpenExportLayout() { return LayoutState().layout != nullptr ? *LayoutState().layout : GeneralExportLayout(); }

int RunExportLayoutDialog(WindowHandle owner, ExportLayout& layout) {
  // The previous pointer is put back at the end, so a call made while another layout is open
  // leaves that one in place. `layout` must live until the dialog closes.
  ExportLayout* previous = LayoutState().layout;
  LayoutState().layout = &layout;
  LayoutState().datumItem = kNoDatum;
  const int result = services::RunDialogInModalLevel("ExportaTodoDatos", owner, ExportaTodoDatosDlgProc);
  LayoutState().layout = previous;
  return result;
}

namespace {

// The general export of the dialog kind: the layout dialog, then, once the
// records to write are ready, the save dialog and the notice.
void RunGeneralExport(WindowHandle owner, int dialogKind, const std::function<bool()>& prepare) {
  constexpr int kSaveAs = 3;
  constexpr int kStrDone = 621;
  ExportLayout& layout = GeneralExportLayout();
  layout.dialogKind = dialogKind;
  // The layout is shared for the whole run: each export starts with no fields, but the type, the
  // other settings and the day and period characters remain from the last one.
  layout.fields.clear();
  layout.fields.reserve(kMaxLayoutFields);
  // The order matters: the records are prepared only after the layout is accepted, and the file is
  // asked for only if that succeeds.
  if (RunExportLayoutDialog(owner, layout) > 0 && prepare() &&
      files::ChooseDataFile(owner, layout.type == kExportDbf ? kGeneralExportDbfKind : kGeneralExportTextKind, kSaveAs) == 1) {
    services::ShowNoticeById(kStrDone);
  }
  // Also reached after a cancel, so no fields are left behind.
  layout.fields.clear();
}

}  // namespace

void ExportAllData(WindowHandle owner) {
  ShowSelectionCount();
  // The elements' own data need no preparation, so the step just succeeds.
  RunGeneralExport(owner, DataWindow().kind, [] { return true; });
}

void ExportPlacedClasses(WindowHandle owner, const std::function<bool()>& prepareUnits) {
  RunGeneralExport(owner, kTimetableDialogKind, prepareUnits);
}

}  // namespace data
