// PedirMxPMxGMnG and its single-row twins Pedir1MxParcial and Pedir1MxGMnG:
// a teacher's partial maxima, global maxima or global minima (four members
// of one limit family), each with its "Respetar siempre" bit, beside the
// general settings that decide how the limit is applied and the list of the
// periods or cells each member counts.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "editors/fixed_texts.h"
#include "editors/number_edits.h"
#include "editors/string_ids.h"
#include "editors/teacher_dialogs.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kLimitElementLine = 99;
// Row controls are a base plus the dialog row, not the member: row 2 has edit 102, up-down 202,
// label 302 and "always" box 452. The single-row dialogs therefore use the row 0 ids for any
// member.
constexpr int kFirstLimitEdit = 100;
constexpr int kFirstLimitUpDown = 200;
constexpr int kFirstLabel = 300;
constexpr int kFirstToSelection = 400;
constexpr int kFirstAlways = 450;
constexpr int kFirstSubjects = 600;
constexpr int kFirstRespect = 700;
constexpr int kFirstThird = 800;
constexpr int kListCaption = 498;
constexpr int kLimitListRowNumber = 499;
constexpr int kCellList = 500;
constexpr int kPeriodList = 501;
constexpr int kMembers = 4;

constexpr int kStrSubjectsLabel = 667;   // "Asig:"
constexpr int kStrDecrease = 776;   // "Disminuir:"
constexpr int kStrPartialHeads = 4806;  // "MxP1MxP2MxP3MxP4"

// The partial limits have one respect word and one decrease word per member, 121-124 and 105-108.
// The subjects setting packs all four members into word 125, two bits each.
constexpr int kPartialRespectWord = 121;
constexpr int kPartialSubjectsWord = 125;
constexpr int kPartialDecreaseWord = 105;
constexpr int kGlobalSubjectsWord = 154;
// Four texts of 8 bytes fill 8778 to 8809, right up to the cell table at 8810.
constexpr int kGlobalLimitTexts = 8778;
constexpr int kGlobalLimitTextLength = 8;
// One byte per cell, day after day. Bits 0-3 tell which global maxima count the cell and bits 4-7
// which global minima do.
constexpr int kGlobalLimitCells = 8810;
constexpr int kPartialPeriods = model::kPeriodValuesOffset;
constexpr int kPartialAlwaysByte = 149;
// Maxima and minima share this byte, bits 0-3 and 4-7, so a write has to preserve the other
// family's bits.
constexpr int kGlobalAlwaysByte = 210;
constexpr int kLimitHeadColumns = 14;
constexpr int kPartialColumns = 9;
constexpr int kLimitDayColumns = 8;

// What tells the three families apart.
struct Family {
  // The key by which the model is asked for a member's byte offset and field code; 'X' also marks
  // the partial family.
  char letter;
  int code;
  const char* shortName;
  int high;
  int digits;
  // The number taken as "no restriction": the top of the range for global maxima, 0 for minima,
  // and 48 for the partial maxima although their edit accepts up to 96.
  int neutral;
  int caption;       // the dialog's caption
  int listCaption;   // the caption of its list
  int optionsText;   // the options button's text
  int alwaysByte;
  int setBase;       // 0, or 4 for the minima: their sets and bits follow the maxima's
};
constexpr Family kFamilies[] = {
    {'X', 88, "MxP", 96, 2, 48, 4800, 4805, 4932, kPartialAlwaysByte, 0},
    {'i', 105, "MxG", 252, 3, 252, 4801, 4803, 4933, kGlobalAlwaysByte, 0},
    {'k', 107, "MnG", 252, 3, 0, 4802, 4804, 4933, kGlobalAlwaysByte, 4},
};

// Any code that is neither partial nor one of the four global maxima ends up in the minima, so an
// unknown code is not reported.
const Family& LimitFamilyOf(int code) {
  if (code == 88 || code == 104 || code == 110 || code == 111) return kFamilies[0];
  return FamilyOfGlobalField(code) == 105 ? kFamilies[1] : kFamilies[2];
}

bool IsPartial(const Family& f) { return f.letter == 'X'; }

struct TeacherLimitDialog {
  // Points into the constant table, so it stays valid for as long as the dialog needs it.
  const Family* family = &kFamilies[0];
  int teacher = 0;
  int firstMember = 0;  // the member of dialog row 0
  // Also tells the dialogs apart: 4 is the full one, 1 a single-row twin. The handlers test it
  // before using controls or results of the full dialog alone.
  int rows = kMembers;
  bool initialising = false;
};

// The one state shared by the message handlers and the small helpers below. These helpers give
// meaningful answers only after a Run function has filled it.
TeacherLimitDialog& OpenLimits() {
  static TeacherLimitDialog dialog;
  return dialog;
}

int LimitMember(int row) { return OpenLimits().firstMember + row; }
// Joins the two global families in one numbering of 0..7: the third minimum, member 2, is set 6.
// Respect words, subjects bits, "always" bits and cell bits all follow it.
int SetOf(int member) { return OpenLimits().family->setBase + member; }
int MemberByte(int member) { return model::LimitFamilyByteOffset(OpenLimits().family->letter, member); }
// MnG3 is set 6 and so bit 64 of byte 210. For partial limits the set equals the member, giving
// bits 0-3 of byte 149.
int AlwaysBit(int member) { return 1 << SetOf(member); }

// Ids go by row while range, digits and neutral number come from the family, so one edit layout
// serves all three.
NumberEdit EditOfRow(int row) {
  const Family& f = *OpenLimits().family;
  return {kFirstLimitEdit + row, kFirstLimitUpDown + row, 0, f.high, f.digits, f.neutral};
}

// The word is reread as signed 16 bits, so 0xFFFF shows as -1 and not 65535.
std::string Word(int word) { return std::to_string(static_cast<std::int16_t>(model::ParameterWord(2 * word))); }

std::string Labelled(int label, const std::string& text) { return services::LoadResString(label) + " " + text; }

std::string SubjectsCountedText(int word, int set) {
  // Each set has two bits: set 5 is read from bits 10-11. Value 0 has a different text for maxima
  // and minima, and value 3 has none.
  const int value = (model::ParameterWord(2 * word) >> (2 * set)) & 3;
  const bool minima = OpenLimits().family->setBase != 0;
  switch (value) {
    case 0: return services::LoadResString(minima ? kStrNotComplementary : kStrCountMaxima);
    case 1: return services::LoadResString(kStrAll);
    case 2: return services::LoadResString(kStrCustom);
    default: return {};
  }
}

std::string RespectText(int word) {
  const int mode = model::ParameterWord(2 * word);
  // A mode outside 0..3 gives an empty text, which keeps the table from being read beyond its four
  // entries.
  return mode >= 0 && mode < 4 ? kFourRespectModes[mode] : "";
}

// The "Limitar:" text of a global maximum: up to 8 characters, ended by the
// first one below "!".
std::string LimitText(int member) {
  // The text need not have a terminator. The search is bounded to 8 bytes, so a full-length text
  // does not run on into the next member's.
  const std::uint8_t* text = model::Parameters() + kGlobalLimitTexts + kGlobalLimitTextLength * member;
  const auto end = std::find_if(text, text + kGlobalLimitTextLength, [](std::uint8_t c) { return c < '!'; });
  return platform::Utf8From1252(std::string(text, end));
}

// Fills the three read-only settings of a row. They are general parameters and not the teacher's
// data, and this dialog never writes them.
void ShowSettings(WindowHandle dialog, int row) {
  const Family& f = *OpenLimits().family;
  const int m = LimitMember(row);
  if (IsPartial(f)) {
    platform::SetItemText(dialog, kFirstSubjects + row, Labelled(kStrSubjectsLabel, SubjectsCountedText(kPartialSubjectsWord, m)));
    platform::SetItemText(dialog, kFirstRespect + row, Labelled(kStrRespect, RespectText(kPartialRespectWord + m)));
    platform::SetItemText(dialog, kFirstThird + row, Labelled(kStrDecrease, Word(kPartialDecreaseWord + m)));
    return;
  }
  // Global settings go by set: words 146-149 serve the maxima and 150-153 the minima, just before
  // the subjects word 154.
  const int s = SetOf(m);
  platform::SetItemText(dialog, kFirstSubjects + row, Labelled(kStrSubjectsLabel, SubjectsCountedText(kGlobalSubjectsWord, s)));
  platform::SetItemText(dialog, kFirstRespect + row, Labelled(kStrRespect, RespectText(kGlobalRespectWord + s)));
  // The minima have no limit text, so their third line is emptied.
  platform::SetItemText(dialog, kFirstThird + row, f.setBase == 0 ? Labelled(kStrLimit, LimitText(m)) : std::string());
}

std::string MemberName(int member) { return OpenLimits().family->shortName + std::to_string(member + 1); }

// The single-row caption: the member's name, its long name and the teacher.
void ShowSingleLimitCaption(WindowHandle dialog) {
  const int code = model::LimitFamilyCode(OpenLimits().family->letter, OpenLimits().firstMember);
  const int nameId = model::ConditionLongNameId(code);
  // When the field has no long name the caption keeps just the member and the teacher, and the
  // element line is left blank.
  const std::string name = nameId > 0 ? services::LoadResString(nameId) : std::string();
  std::string caption = MemberName(OpenLimits().firstMember);
  if (!name.empty()) caption += ": " + name;
  platform::SetDialogCaption(dialog, caption + " - " + ElementLineText(model::kTeachers, OpenLimits().teacher));
  platform::SetItemText(dialog, kLimitElementLine, name);
}

void ShowLimitCaption(WindowHandle dialog) {
  if (OpenLimits().rows == 1) {
    ShowSingleLimitCaption(dialog);
    return;
  }
  std::string caption = services::LoadResString(OpenLimits().family->caption);
  // The resource text is worded like a control label. A caption would show the '&' of its access
  // key literally and needs no closing colon, so "A&b:" becomes "Ab".
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  if (!caption.empty() && caption.back() == ':') caption.pop_back();
  platform::SetDialogCaption(dialog, caption);
  platform::SetItemText(dialog, kLimitElementLine, ElementLineText(model::kTeachers, OpenLimits().teacher));
}

// Partial limits count periods and global ones count cells of a day and a period, so each kind has
// its own list.
int VisibleList() { return IsPartial(*OpenLimits().family) ? kPeriodList : kCellList; }

void FillLimitList(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, VisibleList());
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  // Row 0 is the header and row p + 1 is period p. LimitListRow and its row - 1 offsets depend on
  // this order. The list is drawn from there, not from these texts.
  platform::ListAddItem(list, " ");
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + p]);
    platform::ListAddItem(list, platform::Utf8From1252(std::string{' ', label}));
  }
}

std::intptr_t OnCreateLimits(WindowHandle dialog) {
  services::CentreDialog(dialog);
  TeacherLimitDialog& d = OpenLimits();
  // Raised before the numbers are filled in, so that OnLimitEdit does not take the resulting
  // change notifications for typing and check the selection boxes.
  d.initialising = true;
  const Family& f = *d.family;
  platform::SetItemText(dialog, kCmdGoToOptions, services::LoadResString(f.optionsText));
  platform::EnableItem(dialog, kCmdGoToOptions, OptionsButtonAllowed(model::kTeachers));
  ShowLimitCaption(dialog);
  // The full dialog contains both lists and hides the one that does not fit the family. The twins
  // skip this step and the list caption.
  if (d.rows > 1) {
    platform::ShowItem(dialog, IsPartial(f) ? kCellList : kPeriodList, false);
    platform::SetItemText(dialog, kListCaption, services::LoadResString(f.listCaption));
  }
  FillLimitList(dialog);
  const model::Record r = model::TeacherRecord(d.teacher);
  // Giving values to the selection needs the full dialog and at least one other selected teacher.
  const bool toSelection = d.rows > 1 && OtherSelectedCount() > 0;
  for (int row = 0; row < d.rows; ++row) {
    const int m = LimitMember(row);
    ShowSettings(dialog, row);
    if (d.rows > 1) platform::SetItemText(dialog, kFirstLabel + row, MemberName(m) + ":");
    SetUpNumberEdit(dialog, EditOfRow(row), r[MemberByte(m)]);
    // The "always" bits of the four rows lie together in one byte, each picked out by its set.
    services::SetItemChecked(dialog, kFirstAlways + row, (r[f.alwaysByte] & AlwaysBit(m)) != 0);
    if (d.rows > 1) platform::EnableItem(dialog, kFirstToSelection + row, toSelection);
  }
  d.initialising = false;
  return 1;
}

// Stores each row's number and "Respetar siempre" bit; the four-row dialog
// marks the data modified for each change, the twins leave that to their
// opener. The four-row dialog's result: the rows given to the selection.
int AcceptLimits(WindowHandle dialog) {
  const TeacherLimitDialog& d = OpenLimits();
  const model::Record r = model::TeacherRecord(d.teacher);
  int result = 0;
  for (int row = 0; row < d.rows; ++row) {
    const int m = LimitMember(row);
    const int value = TypedNumber(dialog, EditOfRow(row));
    const int always = services::IsItemChecked(dialog, kFirstAlways + row) ? AlwaysBit(m) : 0;
    // The byte is read again for each row, because the rows share it; one copy taken before the
    // loop would undo the earlier rows. Only the member's own bit changes: 0x25 with MnG1 checked
    // becomes 0x35.
    const int alwaysByte = (r[d.family->alwaysByte] & ~AlwaysBit(m)) | always;
    // Compared before the two writes below, which would otherwise hide every change.
    const bool changed = r[MemberByte(m)] != value || r[d.family->alwaysByte] != alwaysByte;
    r[MemberByte(m)] = static_cast<std::uint8_t>(value);
    r[d.family->alwaysByte] = static_cast<std::uint8_t>(alwaysByte);
    if (changed && d.rows > 1) MarkModified();
    if (d.rows > 1 && OtherSelectedCount() > 0 && services::IsItemChecked(dialog, kFirstToSelection + row)) {
      // Rows 0 and 2 checked give 5. The full dialog starts at member 0, so its rows are its
      // members.
      result |= 1 << row;
    }
  }
  return result;
}

// The pieces of list row `row`: the header (day names or the members'
// names) or a period with what each member counts of it.
std::vector<InfoPiece> LimitListRow(int row) {
  std::vector<InfoPiece> pieces;
  const Family& f = *OpenLimits().family;
  const bool single = OpenLimits().rows == 1;
  if (IsPartial(f)) {
    const std::string heads = services::LoadResString(kStrPartialHeads);
    for (int m = 0; m < kMembers; ++m) {
      const bool lit = single && m == OpenLimits().firstMember;
      const int column = kLimitHeadColumns + kPartialColumns * m;
      if (row == 0) {
        // The heads are one string cut every 4 characters, so member 2 takes "MxP3" from position
        // 8. Limiting the start to the length turns a short resource into empty heads, where
        // substr would throw.
        pieces.push_back({column, heads.substr(std::min<std::size_t>(4 * m, heads.size()), 4), lit});
      } else if (((model::Parameters()[kPartialPeriods + row - 1] >> m) & 1) != 0) {
        pieces.push_back({column, "x", lit});
      }
    }
    if (row > 0) AddPeriodHead(row - 1, pieces);
    return pieces;
  }
  for (int day = 0; day < model::DayCount(); ++day) {
    const int column = kLimitHeadColumns + kLimitDayColumns * day;
    if (row == 0) {
      pieces.push_back({column, services::LoadResString(kStrFirstDay + day)});
      continue;
    }
    // With 6 periods, day 2 at row 3 reads cell 2 * 6 + 2 = 14. The shift brings the bits of the
    // minima down to 0-3, so the loop below serves both families.
    const int sets = model::Parameters()[kGlobalLimitCells + day * model::PeriodsPerDay() + row - 1] >> f.setBase;
    std::vector<int> members;
    for (int m = 0; m < kMembers; ++m) {
      if (((sets >> m) & 1) != 0) members.push_back(m);
    }
    // A single-row dialog centres the digits in the day's 8 columns: three members start 2 columns
    // in. The full dialog starts them at the left edge.
    int at = column + (single ? (kLimitDayColumns - static_cast<int>(members.size())) / 2 : 0);
    // Members are written as adjacent digits counted from 1, so members 0 and 2 show as "13". The
    // twin lights the digit of the limit it edits.
    for (int m : members) pieces.push_back({at++, std::to_string(m + 1), single && m == OpenLimits().firstMember});
  }
  if (row > 0) AddPeriodHead(row - 1, pieces);
  return pieces;
}

void DrawListItem(const platform::DrawItemInfo& item) {
  if (item.item < 0) return;
  const std::vector<InfoPiece> pieces = LimitListRow(item.item);
  DrawInfoRow(item, pieces);
  // Drawn after the row's pieces, so that they cannot paint over it.
  if ((item.state & platform::itemstate::kFocus) != 0) item.canvas->DrawFocusRect(item.rect);
}

void OnLimitEdit(WindowHandle dialog, const Message& m) {
  const int row = m.commandId - kFirstLimitEdit;
  if (m.notifyCode == platform::notify::kEditKillFocus) {
    ClampTypedNumber(dialog, EditOfRow(row));
  } else if (m.notifyCode == platform::notify::kEditChange) {
    platform::InvalidateWindow(m.control);
    const int box = kFirstToSelection + row;
    // A change typed by the user proposes the row for the selected teachers. The row count is
    // tested first because the twins have no use for such a box.
    if (!OpenLimits().initialising && OpenLimits().rows > 1 && OtherSelectedCount() > 0 && platform::ItemEnabled(dialog, box)) {
      services::SetItemChecked(dialog, box, true);
    }
  }
}

std::intptr_t OnCommandLimits(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (id == 1 || id == kAcceptButton) {
    ui::EndChoice(dialog, id, AcceptLimits(dialog));
  } else if (id == 2) {
    ui::EndChoice(dialog, id, -1);
  } else if (id == kCmdGoToOptions) {
    ui::EndChoice(dialog, id, kGoToOptions);
  } else if (id >= kFirstLimitEdit && id < kFirstLimitEdit + OpenLimits().rows) {
    OnLimitEdit(dialog, m);
  } else if ((id == kCellList || id == kPeriodList) && m.notifyCode == platform::notify::kListSelChange) {
    // The row number equals the period counted from 1, and is 0 on the header.
    platform::SetItemInt(dialog, kLimitListRowNumber, platform::ListCurrent(platform::DialogItem(dialog, id)));
  } else {
    return 0;
  }
  return 1;
}

std::intptr_t OnControlColourLimits(WindowHandle dialog, platform::ControlColourInfo* info) {
  if (info == nullptr) return 0;
  const int row = info->controlId - kFirstLimitEdit;
  // Other controls ask for colours too; those outside the rows in use get 0 and keep the defaults.
  if (row < 0 || row >= OpenLimits().rows) return 0;
  return PaintNumberEdit(dialog, EditOfRow(row), info);
}

std::intptr_t LimitProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateLimits(m.window);
    case platform::Msg::ControlColour: return OnControlColourLimits(m.window, m.controlColour);
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: DrawListItem(*m.drawItem); return 1;
    case platform::Msg::Command: return OnCommandLimits(m.window, m);
    default: return 0;
  }
}

int RunLimitDialog(const char* name, WindowHandle owner) {
  const int result = services::RunDialogInModalLevel(name, owner, LimitProcedure);
  // A failed opening looks like Cancel to the caller, as nothing was stored in either case.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int FamilyOfGlobalField(int code) { return code == 105 || code == 106 || code == 116 || code == 117 ? 105 : 107; }

int RunPedirMxPMxGMnG(WindowHandle owner, int teacher, int familyCode) {
  // Starts at member 0 with all four rows, so row and member numbers coincide throughout the full
  // dialog.
  OpenLimits() = {&LimitFamilyOf(familyCode), teacher, 0, kMembers, false};
  return RunLimitDialog("PedirMxPMxGMnG", owner);
}

int RunPedir1Limit(WindowHandle owner, int teacher, int code) {
  const Family& f = LimitFamilyOf(code);
  // The search asks the model for each member's code and stops at member 3 at the latest. A code
  // matching none of the first three therefore opens the last member.
  int member = 0;
  while (member < kMembers - 1 && model::LimitFamilyCode(f.letter, member) != code) ++member;
  // One row with the member found as its first: LimitMember(0) then leads each helper to that
  // member's byte, bits and settings.
  OpenLimits() = {&f, teacher, member, 1, false};
  return RunLimitDialog(IsPartial(f) ? "Pedir1MxParcial" : "Pedir1MxGMnG", owner);
}

}  // namespace editors
