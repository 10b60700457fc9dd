// DICOMLIBTLIB: the lists of the teacher's modules (100 morning, 110
// afternoon, 120 indifferent), the units or blocks of the module selected
// (200, scrolled sideways by bar 224), and the three conditions with their
// current and calculated values.
#include "editors/complete_days_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/fixed_texts.h"
#include "editors/number_edits.h"
#include "model/fields/fixed_fields.h"
#include "model/fields/teacher_modules.h"
#include "model/fields/totals_buffer.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/model.h"
#include "model/records/teacher_conditions.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/record_grid.h"

namespace editors {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// This array, the captions, their texts and the collected module rows share one index, so their
// order has to change together.
constexpr std::array<int, 3> kModuleLists = {100, 110, 120};
constexpr std::array<int, 3> kListCaptions = {199, 299, 399};
constexpr std::array<const char*, 3> kCaptionTexts = {"Módulos de mañana: ", "Módulos de tarde: ", "Módulos indiferentes: "};
constexpr int kMemberList = 200;
constexpr int kSubjectLine = 103;
constexpr int kCompleteDaysAccept = 130;
constexpr int kSkip = 1;
constexpr int kCompleteDaysHelpContext = 31170;
// The position in this array is also the bit of the condition in the dialog's parameter and in its
// result, and it picks the calculated byte. A result of 5 means that 87 and 91 were stored.
constexpr std::array<int, 3> kCodes = {87, 89, 91};
// Calculated values: the high nibble of these bytes of the type entry.
constexpr std::array<int, 3> kCalculatedBytes = {3, 1, 2};
// Each control number is a base plus the condition's code: for 89 the statics are 589 and 689, the
// box 789, the up-down 1989 and the edit 2089.
constexpr int kCurrentStatic = 500;     // + code
constexpr int kCalculatedStatic = 600;  // + code
constexpr int kBox = 700;               // + code
constexpr int kEdit = 2000;             // + code
constexpr int kUpDown = 1900;           // + code
constexpr int kCellCharacters = 6;
constexpr int kNumberCharacters = 6;
constexpr const char* kRowEnd = "\xC2\xBB";

// The state of the open dialog, which the procedure and the drawing functions share. There is one
// instance, so the dialog cannot be opened twice at once. A negative parameter means that there
// are no calculated values to show.
struct CompleteDaysDialog {
  int teacher = 0;
  int parameter = -1;
  bool fromUnits = true;
  std::vector<int> members;  // list 200's units or blocks
  int moduleUnit = 0;        // the module selected
};
CompleteDaysDialog g_open;

NumberEdit CompleteDaysEditOf(int code) { return {kEdit + code, kUpDown + code, 0, 7, 1, 0}; }

// A teacher without a type entry gives 0; otherwise a byte of 0x35 gives 3.
int CalculatedValue(int i) {
  const std::uint8_t* entry = model::TeacherTypeEntry(g_open.teacher);
  return entry != nullptr ? entry[kCalculatedBytes[static_cast<std::size_t>(i)]] >> 4 : 0;
}
// With -1 the call only reads the condition; AcceptCompleteDays passes a typed number to the same
// function to store it.
int CurrentValue(int code) { return model::ConditionValueByLetter(model::TeacherRecord(g_open.teacher), code, -1); }

void FillTeacherModuleLists(WindowHandle dialog) {
  const model::TeacherModuleRows modules = model::CollectTeacherModules(g_open.teacher, g_open.fromUnits);
  for (std::size_t l = 0; l < kModuleLists.size(); ++l) {
    const WindowHandle list = platform::DialogItem(dialog, kModuleLists[l]);
    platform::SetControlFont(list, services::ShellState().fonts.listFont);
    platform::SetListItemHeight(list, ui::ElementLists().textHeight);
    // The row text is also the data: SelectModule and DrawModuleRow read the subject, group and
    // number back from fixed positions in it.
    for (const std::string& row : modules.rows[l]) platform::ListAddItem(list, row);
    platform::SetItemText(dialog, kListCaptions[l], kCaptionTexts[l] + std::to_string(modules.counts[l]));
  }
  const WindowHandle members = platform::DialogItem(dialog, kMemberList);
  platform::SetControlFont(members, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(members, ui::ElementLists().textHeight);
}

// Drops the member rows together with the sideways offset, which has no meaning without them.
void FreeModuleLists() {
  g_open.members.clear();
  ui::DialogListOffset() = {};
}

// Each condition gets its current value as a static and an edit to change it. With a parameter of
// 0 or more, the calculated value is shown too and the boxes are preset from its bits, so 5 checks
// 87 and 91.
std::intptr_t OnCreateCompleteDays(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kCompleteDaysHelpContext;
  FillTeacherModuleLists(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + ElementLineText(model::kTeachers, g_open.teacher));
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    const int code = kCodes[i];
    const bool calculated = g_open.parameter >= 0;
    if (calculated) {
      platform::SetItemInt(dialog, kCalculatedStatic + code, CalculatedValue(static_cast<int>(i)));
      services::SetItemChecked(dialog, kBox + code, ((g_open.parameter >> i) & 1) != 0);
    }
    // A fixed condition keeps its current value in the edit even when a calculated one exists, so
    // accepting does not propose a change to it.
    const bool fixed = model::IsConditionFieldFixed(g_open.teacher, code) != 0;
    SetUpNumberEdit(dialog, CompleteDaysEditOf(code), calculated && !fixed ? CalculatedValue(static_cast<int>(i)) : CurrentValue(code));
    platform::SetItemInt(dialog, kCurrentStatic + code, CurrentValue(code));
  }
  ui::DialogListOffset() = {};
  ui::ResetDialogScroll(dialog);
  return 1;
}

struct MemberCell {
  int kind;
  int element;
  bool own;  // an entry of the teacher
};

// Per entry its subject, teacher, room and groups.
std::vector<MemberCell> MemberCells(int number) {
  std::vector<MemberCell> cells;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, g_open.fromUnits ? 6 : 4),
                      [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
                        const bool own = e.teacher == g_open.teacher;
                        cells.push_back({model::kSubjects, e.subject, own});
                        cells.push_back({model::kTeachers, e.teacher, own});
                        cells.push_back({model::kRooms, e.room, own});
                        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { cells.push_back({model::kGroups, g, own}); });
                        return true;
                      });
  return cells;
}

// Makes the module of the chosen row the current one, then rebuilds the member list and its scroll
// range from it. Nothing happens when the list has no current row.
void SelectModule(WindowHandle dialog, int listId) {
  const WindowHandle list = platform::DialogItem(dialog, listId);
  const int row = platform::ListCurrent(list);
  if (row < 0) return;
  // The other two lists lose their selection, so that one module at most is selected across the
  // three.
  for (int other : kModuleLists) {
    if (other != listId) platform::SetListCurrent(platform::DialogItem(dialog, other), -1);
  }
  // Field positions count bytes of the 1252 text. In UTF-8 an accented letter takes two bytes and
  // would shift every field after it.
  const std::string text = platform::Cp1252FromUtf8(platform::ListItemText(list, row));
  const int subject = model::ModuleRowField(text, model::kModuleSubjectAt);
  platform::SetItemText(dialog, kSubjectLine, ElementLineText(model::kSubjects, subject));
  g_open.moduleUnit = model::ModuleRowField(text, model::kModuleNumberAt);
  g_open.members = model::ModuleMembers(g_open.teacher, g_open.moduleUnit, g_open.fromUnits);
  const WindowHandle members = platform::DialogItem(dialog, kMemberList);
  platform::ListReset(members);
  int longest = 0;
  for (int number : g_open.members) {
    // The list keeps only the number; DrawMemberRow finds the member by row index, so the rows and
    // g_open.members must stay in the same order.
    platform::ListAddItem(members, std::to_string(number));
    longest = std::max(longest, static_cast<int>(MemberCells(number).size()));
  }
  // Each new module starts at offset 0, with half the longest row's cells stored beside it: 6 for
  // a row of 12.
  ui::DialogListOffset() = {0, longest / 2};
  ui::ResetDialogScroll(dialog);
}

// ---- Rows.

void DrawText(platform::Canvas& canvas, const platform::Rect& rect, int& x, const std::string& text, int characters) {
  canvas.TextOut(x, rect.top, text);
  x += characters * canvas.Metrics().averageWidth;
}

void DrawElementCell(platform::Canvas& canvas, const platform::Rect& rect, int& x, int kind, int element, bool selected) {
  const int width = kCellCharacters * canvas.Metrics().averageWidth;
  ui::PaintRecordElementCell(canvas, {x, rect.top, x + width, rect.bottom}, {kind, element}, selected);
  x += width;
}

// Draws the subject and group cells, the counts and then the days, all taken from the row's own
// text. The background is filled first, so a text too short to hold the fields leaves an empty
// row.
void DrawModuleRow(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const std::string row = platform::Cp1252FromUtf8(platform::ListItemText(item.control, item.item));
  if (row.size() < model::kModuleNumberAt) return;
  int x = item.rect.left;
  DrawElementCell(canvas, item.rect, x, model::kSubjects, model::ModuleRowField(row, model::kModuleSubjectAt), selected);
  DrawElementCell(canvas, item.rect, x, model::kGroups, model::ModuleRowField(row, model::kModuleGroupAt), selected);
  // The colours are set again because painting the element cells may have changed them.
  services::SetSystemColours(canvas, selected ? 1 : 0);
  DrawText(canvas, item.rect, x, row.substr(model::kModuleCountsAt, model::kModuleCounts), static_cast<int>(model::kModuleCounts));
  std::string days = "- ";
  for (std::size_t d = 0; d < model::kModuleDays; ++d) {
    const char c = row[model::kModuleDaysAt + d];
    // A '1' shows the day's letter as it stands, a '2' the same letter in lower case and anything
    // else a blank, so each day keeps its place in the row.
    days += c == '1' ? kDayLetters[d] : c == '2' ? static_cast<char>(kDayLetters[d] + ('a' - 'A')) : ' ';
  }
  DrawText(canvas, item.rect, x, days, static_cast<int>(days.size()));
}

// "I" linked, "S" separated, "D" related, against the module's unit.
std::string RelationText(int unit) {
  // The module's own unit stays blank. A link or separation is tested before the relation, so a
  // unit that is both linked and related shows "I".
  if (unit == g_open.moduleUnit) return " ";
  const int linked = model::AreUnitsLinked(g_open.moduleUnit, unit);
  if (linked > 0) return "I";
  if (linked < 0) return "S";
  return model::GetUnitRelationKind(g_open.moduleUnit, unit) != 0 ? "D" : " ";
}

// A block shows its number between blanks and then two letters, blank unless they are filled in.
// That form is longer than a unit's letter and number, which is why DrawMemberRow gives blocks
// three more characters.
std::string HeaderText(int number) {
  if (!g_open.fromUnits) {
    const int header = model::WordAt(model::BlockRecordAt(number), 0);
    char letters[2] = {' ', ' '};
    model::BlockIncompatibilityLetters(header, letters);
    return " " + std::to_string(number) + " " + std::string(letters, 2);
  }
  return std::string(1, model::GetUnitCodeLetter(number)) + std::to_string(number);
}

std::string PlacementText(int unit) {
  const int header = model::GetUnitPlacementWord(unit);
  // An unplaced unit gives three blanks, as wide as a placement such as "1-3", so the relation
  // letter after it stays aligned. Day and period count from 0 in the model: day 0, period 2 shows
  // as "1-3".
  if (!model::IsPlacedHeader(header)) return "   ";
  const int placement = model::PlacementOfHeader(header);
  return std::to_string(model::DayOfPlacement(placement) + 1) + "-" + std::to_string(model::PeriodOfPlacement(placement) + 1);
}

// Draws the number, then as many cells as fit from the scroll offset on, then the placement and
// relation of a unit. Only the cells scroll; the number at the left stays in place.
void DrawMemberRow(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  // A row without a member gets only its background.
  if (item.item < 0 || item.item >= static_cast<int>(g_open.members.size())) return;
  const int number = g_open.members[static_cast<std::size_t>(item.item)];
  int x = item.rect.left;
  DrawText(canvas, item.rect, x, platform::Utf8From1252(HeaderText(number)), kNumberCharacters + (g_open.fromUnits ? 0 : 3));
  const std::vector<MemberCell> cells = MemberCells(number);
  std::string tail = g_open.fromUnits ? " " + PlacementText(number) + " " + RelationText(number) : std::string();
  // The tail's width is kept free while cells are drawn. It is 6 characters for a unit placed at
  // "1-3" and nothing for a block.
  const int tailWidth = static_cast<int>(tail.size()) * canvas.Metrics().averageWidth;
  const int cellWidth = kCellCharacters * canvas.Metrics().averageWidth;
  for (std::size_t c = static_cast<std::size_t>(ui::DialogListOffset().offset); c < cells.size(); ++c) {
    // With an average width of 8, a cell takes 48 and such a tail another 48, so the row is cut
    // once fewer than 96 remain. The end sign then takes the place of the tail.
    if (x + cellWidth + tailWidth > item.rect.right) {
      canvas.TextOut(x, item.rect.top, kRowEnd);
      return;
    }
    DrawElementCell(canvas, item.rect, x, cells[c].kind, cells[c].element, cells[c].own);
  }
  // The tail is drawn in the normal colours whatever the last cell left behind.
  services::SetSystemColours(canvas, 0);
  canvas.TextOut(x, item.rect.top, tail);
}

// ---- Ending.

int AcceptCompleteDays(WindowHandle dialog) {
  // Only conditions with a checked box are stored, and each sets its bit in the result. With no
  // box checked the result is 0, the same as skipping.
  int stored = 0;
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    const int code = kCodes[i];
    if (!services::IsItemChecked(dialog, kBox + code)) continue;
    model::ConditionValueByLetter(model::TeacherRecord(g_open.teacher), code, TypedNumber(dialog, CompleteDaysEditOf(code)));
    stored |= 1 << i;
  }
  return stored;
}

// The three endings pass through here, so the members and the offset are cleared before the dialog
// closes. The result is already worked out by then, being an argument.
void EndCompleteDays(WindowHandle dialog, int result) {
  FreeModuleLists();
  platform::EndDialog(dialog, result);
}

bool OnCommandCompleteDays(WindowHandle dialog, const Message& m) {
  for (int code : kCodes) {
    // A typed number is brought into range when its edit loses the focus; other messages of the
    // edit go on to the tests below.
    if (m.commandId == kEdit + code && m.notifyCode == platform::notify::kEditKillFocus) {
      ClampTypedNumber(dialog, CompleteDaysEditOf(code));
      return true;
    }
  }
  for (int listId : kModuleLists) {
    if (m.commandId == listId) {
      // Other notices of the module lists count as handled too, but only a change of selection
      // loads a module.
      if (m.notifyCode == platform::notify::kListSelChange) SelectModule(dialog, listId);
      return true;
    }
  }
  switch (m.commandId) {
    case kMemberList:
      if (m.notifyCode == platform::notify::kListSelChange && g_open.fromUnits) platform::InvalidateWindow(m.control);
      return true;
    case kCompleteDaysAccept: EndCompleteDays(dialog, AcceptCompleteDays(dialog)); return true;
    // Skipping gives 0 and cancelling -1, so the caller can tell the two apart although neither
    // stores anything.
    case kSkip: EndCompleteDays(dialog, 0); return true;
    case kCancelButton: EndCompleteDays(dialog, -1); return true;
    case kHelpButton: services::ShowContextHelp(dialog); return true;
    default: return false;
  }
}

std::intptr_t Procedure(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateCompleteDays(m.window);
    case Msg::DrawItem:
      // A negative item means that there is no row to draw, as with an empty list that has the
      // focus.
      if (m.drawItem == nullptr || m.drawItem->item < 0) return 1;
      if (m.drawItem->controlId == kMemberList) {
        DrawMemberRow(*m.drawItem);
      } else {
        // The three module lists share this branch; any further owner-drawn control in the dialog
        // would be painted as a module row unless it got its own test.
        DrawModuleRow(*m.drawItem);
      }
      return 1;
    case Msg::HScroll:
      ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition);
      return 1;
    case Msg::Command: return OnCommandCompleteDays(m.window, m) ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

int RunCompleteDaysDialog(WindowHandle owner, int teacher, int parameter, bool fromUnits) {
  // The state has to be complete before the dialog runs, because its creation already reads the
  // teacher and the parameter. Setting all of it also drops what an earlier run left.
  g_open = {teacher, parameter, fromUnits, {}, 0};
  // Creating the dialog replaces the help context, so the caller's is saved here and put back
  // after the dialog closes.
  const int help = services::ShellState().helpContextId;
  const int result = services::RunDialogInModalLevel("DICOMLIBTLIB", owner, Procedure);
  services::ShellState().helpContextId = help;
  // A dialog that could not be opened gives -1, the same as cancelling.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
