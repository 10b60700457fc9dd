// The limitation of a multiple room for double mixed units (AULASMENOSGRUPOS):
// the groups that attend classes in the room with their values, the rooms
// whose whole groups it takes, the mixed units whose classes in it exceed
// their group values, and the limit of rooms less group values in a cell.
#include <cstdio>
#include <string>
#include <vector>

#include "editors/data_window_dialogs.h"
#include "editors/field_helpers.h"
#include "editors/list_rows.h"
#include "editors/number_edits.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "model/relations/multiple_room_limits.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kGroupList = 100;
constexpr int kRoomList = 110;
constexpr int kGroupRow = 99;
constexpr int kGroupDescription = 103;
constexpr int kGroupsValue = 310;
constexpr int kChainRooms = 311;
constexpr int kSimpleUnits = 199;
constexpr int kDoubleUnits = 200;
constexpr int kSimpleRow = 250;
constexpr int kDoubleRow = 251;
constexpr int kTotalUnits = 320;
constexpr int kPairUnits = 330;
constexpr int kTotalClasses = 321;
constexpr int kPairClasses = 331;
constexpr int kTotalValues = 322;
constexpr int kPairValues = 332;
constexpr int kTotalDifference = 323;
constexpr int kPairDifference = 333;
constexpr NumberEdit kLimit{2000, 1900, 0, model::kNoRoomLimit, 3, model::kNoRoomLimit};
constexpr int kGroupColumnCharacters = 19;
constexpr int kRoomColumnCharacters = 22;
constexpr int kRoomLimitHelpTopic = 31172;
constexpr int kStrTooManyLimits = 4977;
// Added before a cast to int, so a positive difference rounds to the nearest whole number with an
// exact half going down: 0.60 becomes 1.09 and gives 1, while 0.50 becomes 0.99 and gives 0.
constexpr float kRounding = 0.49f;

// What the open dialog works on. groupUnits is indexed by group number and roomUnits by room
// number; OnCreateRoomLimit fills both for the room, and the list filling and the row drawing read
// them afterwards. A 0 keeps the group or room out of its list.
struct RoomLimitDialog {
  int room = 0;
  std::vector<std::uint8_t> groupUnits;
  std::vector<std::uint8_t> roomUnits;
};

// A single static instance, as the drawing and message handlers get no other pointer to the state.
// The vectors keep the previous room's counts until the create step replaces them.
RoomLimitDialog& OpenRoomLimit() {
  static RoomLimitDialog d;
  return d;
}

std::string Decimals(float value) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// ---- Row texts: the element's code first, then the rest of the row.

struct RowText {
  int kind = -1;
  int element = -1;
  std::string code;
  std::string rest;
};

// The code in 6 characters, then the count of units in 4, then the group value: 3 units and a
// value of 0.5 read "3   0.50" after the code.
RowText GroupRow(int group) {
  return {model::kGroups, group, PaddedText(AbbreviationText(model::kGroups, group), 6),
          PaddedText(std::to_string(OpenRoomLimit().groupUnits[static_cast<std::size_t>(group)]), 4) + Decimals(model::GroupValue(group))};
}

RowText RoomRow(int room) {
  char level[16] = {};
  model::FormatCodeSpaceLevel(model::kRooms, room, level);
  std::string rest = " " + std::to_string(OpenRoomLimit().roomUnits[static_cast<std::size_t>(room)]);
  // A room with a maximum of classes also shows that maximum and the sum over its chain: 3 units,
  // a maximum of 2 and a chain sum of 5 give " 3 (2-5)".
  if (model::GetRoomMaxClasses(room) != 0) {
    rest += " (" + std::to_string(model::GetRoomMaxClasses(room)) + "-" +
            std::to_string(model::SumRoomMaxClassesOverChain(room)) + ")";
  }
  return {model::kRooms, room, platform::Utf8From1252(level), rest};
}

// Subject, teacher, room and then the groups of one entry. The closing bar separates it from the
// next entry of the same unit.
std::string EntryText(const model::UnpackedUnitEntry& e, const std::vector<int>& groups) {
  std::string text = AbbreviationText(model::kSubjects, e.subject) + " " + AbbreviationText(model::kTeachers, e.teacher) + " " +
                     AbbreviationText(model::kRooms, e.room);
  for (int g : groups) {
    // Group numbers past the last group have no abbreviation to show and are skipped.
    if (g < model::ElementCountOfKind(model::kGroups)) text += " " + AbbreviationText(model::kGroups, g);
  }
  return text + " |";
}

// The relation of the unit with the selected one of its list: "I" linked,
// "S" in a split, "D" another relation.
std::string RelationMark(int unit, int selected) {
  // SelectedUnit returns 0 when nothing is selected, so 0 gives no mark; neither does the selected
  // unit itself.
  if (selected <= 0 || selected == unit) return "";
  // The sign carries the answer: above 0 linked, below 0 in a split. At 0 the more general
  // relation is looked up.
  const int linked = model::AreUnitsLinked(unit, selected);
  if (linked > 0) return " I";
  if (linked < 0) return " S";
  return model::GetUnitRelationKind(unit, selected) != 0 ? " D" : "";
}

// Builds the row afresh on each draw: excess of classes over group values, code letter, number,
// entries, placement and relation mark. Since it reads the scroll offset and the selection at that
// moment, a change in either shows after a repaint, without refilling the list.
RowText UnitRow(int unit, int selected) {
  const model::UnitRoomBalance b = model::UnitRoomClassesLessGroupValues(OpenRoomLimit().room, unit, OpenRoomLimit().groupUnits);
  std::string text = PaddedText(Decimals(b.excess()), 7) + model::GetUnitCodeLetter(unit) + PaddedText(std::to_string(unit), 6);
  int entry = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    std::vector<int> groups;
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) { groups.push_back(g); });
    // The counter advances for skipped entries too. With an offset of 2 the first two entries are
    // left out and the third follows the unit number, which itself never scrolls away.
    if (entry++ >= ui::DialogListOffset().offset) text += " " + EntryText(u, groups);
  });
  const int placement = model::PlacementOfHeader(model::GetUnitPlacementWord(unit));
  if (placement != model::kNotPlaced) {
    // Day and period count from 0 in the placement and from 1 on screen: day 0, period 2 reads
    // "1-3". A unit that is not placed shows nothing here.
    text += " " + std::to_string(model::DayOfPlacement(placement) + 1) + "-" +
            std::to_string(model::PeriodOfPlacement(placement) + 1);
  }
  return {-1, -1, "", text + RelationMark(unit, selected)};
}

// The unit number is kept as the item's data, so the row needs no parsing. 0 stands for no
// selection.
int SelectedUnit(WindowHandle list) {
  const int row = platform::ListCurrent(list);
  return row >= 0 ? static_cast<int>(platform::ListItemData(list, row)) : 0;
}

// Paints the background of the whole row first, then the code in its own box, then the rest from
// the right edge of that box, and the focus frame last so that nothing covers it.
void DrawRoomLimitRow(const platform::DrawItemInfo& item, const RowText& row) {
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  platform::Rect rest = item.rect;
  if (!row.code.empty()) {
    // SetElementColours replaces the canvas colours, so the row's own pair is kept here and put
    // back before the rest is drawn; otherwise the element's colours would run on through the row.
    const platform::ColourRef text = canvas.TextColour();
    const platform::ColourRef back = canvas.BackColour();
    platform::Rect code = item.rect;
    // This call measures without drawing: it fits the box to the text. The top and bottom are then
    // restored so that the coloured box fills the full height of the row.
    canvas.DrawText(code, row.code, platform::kTextSingleLine | platform::kTextCalcRect);
    code.top = item.rect.top;
    code.bottom = item.rect.bottom;
    ui::SetElementColours(canvas, row.kind, model::OrderPositionOf(row.kind, row.element), ui::kViewDialogs);
    canvas.FillRect(code, platform::SolidBrush(canvas.BackColour()));
    canvas.DrawText(code, row.code, platform::kTextSingleLine);
    canvas.SetTextColour(text);
    canvas.SetBackColour(back);
    rest.left = code.right;
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.DrawText(rest, row.rest, platform::kTextSingleLine);
  if ((item.state & platform::itemstate::kFocus) != 0) ui::DrawSelectionFrame(canvas, item.rect, item.state);
}

void DrawRoomLimit(const platform::DrawItemInfo& item) {
  // On Windows an empty list with the focus asks for item -1 to be drawn; there is no element
  // behind it.
  if (item.canvas == nullptr || item.item < 0) return;
  const int element = static_cast<int>(item.itemData);
  switch (item.controlId) {
    case kGroupList: DrawRoomLimitRow(item, GroupRow(element)); break;
    case kRoomList: DrawRoomLimitRow(item, RoomRow(element)); break;
    case kSimpleUnits:
    // The selected unit is taken from the list being drawn, so relation marks refer to the
    // selection of that same list and not to the other one.
    case kDoubleUnits: DrawRoomLimitRow(item, UnitRow(element, SelectedUnit(item.control))); break;
    default: break;
  }
}

// ---- Filling.

void FillGroups(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kGroupList);
  platform::SetListColumnWidth(list, kGroupColumnCharacters * ui::ElementLists().charWidth);
  for (int p = 0; p < model::ElementCountOfKind(model::kGroups); ++p) {
    const int g = model::ElementAtOrderPosition(model::kGroups, p);
    if (OpenRoomLimit().groupUnits[static_cast<std::size_t>(g)] == 0) continue;
    char level[16] = {};
    model::FormatCodeSpaceLevel(model::kGroups, g, level);
    platform::ListInsertItem(list, -1, platform::Utf8From1252(level) + std::to_string(g), g);
  }
  if (platform::ListCount(list) > 0) platform::SetListCurrent(list, 0);
}

// Rooms that carry the edited room's limitation bit in byte 145 are shown
// selected.
void FillRoomsWithWholeGroups(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kRoomList);
  platform::SetListColumnWidth(list, kRoomColumnCharacters * ui::ElementLists().charWidth);
  const int number = model::RoomLimitNumber(OpenRoomLimit().room);
  for (int room = 0; room < model::ElementCountOfKind(model::kRooms); ++room) {
    if (OpenRoomLimit().roomUnits[static_cast<std::size_t>(room)] == 0) continue;
    char level[16] = {};
    model::FormatCodeSpaceLevel(model::kRooms, room, level);
    const int row = platform::ListInsertItem(list, -1, platform::Utf8From1252(level) + std::to_string(room), room);
    // Limitation numbers start at 1 and bits at 0: number 3 tests bit 2. Number 0, a room without
    // limitation, has no bit, and the first test also keeps the shift from being negative.
    if (number > 0 && ((model::RoomRecord(room)[145] >> (number - 1)) & 1) != 0) platform::SetListSelected(list, row, true);
  }
}

// Classes less group values for one list, rounded: 5 entries with values of 3.40 leave 1.60, which
// gives 2.
int Differences(const model::MixedUnitList& l) { return static_cast<int>(static_cast<float>(l.entries) - l.values + kRounding); }

// Fills the simple and double lists and the totals beside them. The paired labels read
// simple-double, as in "4-2", and the total labels give both lists together. It needs groupUnits
// filled for the room.
void FillUnits(WindowHandle dialog) {
  const model::MixedUnitLists lists = model::FillMultipleRoomUnitLists(OpenRoomLimit().room, OpenRoomLimit().groupUnits);
  for (const auto& [id, list] : {std::pair{kSimpleUnits, &lists.simple}, std::pair{kDoubleUnits, &lists.doubled}}) {
    const WindowHandle control = platform::DialogItem(dialog, id);
    for (int unit : list->units) platform::ListInsertItem(control, -1, std::to_string(unit), unit);
  }
  const model::MixedUnitList& a = lists.simple;
  const model::MixedUnitList& b = lists.doubled;
  const int na = static_cast<int>(a.units.size());
  const int nb = static_cast<int>(b.units.size());
  platform::SetItemText(dialog, kPairUnits, std::to_string(na) + "-" + std::to_string(nb));
  platform::SetItemText(dialog, kTotalUnits, std::to_string(na + nb));
  platform::SetItemText(dialog, kPairClasses, std::to_string(a.entries) + "-" + std::to_string(b.entries));
  platform::SetItemText(dialog, kTotalClasses, std::to_string(a.entries + b.entries));
  platform::SetItemText(dialog, kPairValues, Decimals(a.values) + "-" + Decimals(b.values));
  platform::SetItemText(dialog, kTotalValues, Decimals(a.values + b.values));
  platform::SetItemText(dialog, kPairDifference, std::to_string(Differences(a)) + "-" + std::to_string(Differences(b)));
  // Rounded once over both lists, so the total may differ from the sum of the two rounded parts:
  // differences of 0.40 and 0.40 show as "0-0", but their sum of 0.80 shows as 1.
  const float difference = static_cast<float>(a.entries + b.entries) - a.values - b.values;
  platform::SetItemText(dialog, kTotalDifference, std::to_string(static_cast<int>(difference + kRounding)));
  // Integer division, so a longest list of 7 gives 3. UnitRow uses the offset this bounds as the
  // number of leading entries to leave out.
  ui::DialogListOffset().maximum = lists.longestEntryList / 2;
  ui::ResetDialogScroll(dialog);
}

// Adds the value after the label's present text. A second call would append another value, so it
// suits labels written once, while the dialog is created.
void AppendToLabel(WindowHandle dialog, int id, const std::string& value) {
  platform::SetItemText(dialog, id, platform::ItemText(dialog, id) + value);
}

void ShowCaretGroup(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kGroupList);
  const int row = platform::ListCurrent(list);
  // With no groups in the list the row number and description keep their initial text.
  if (row < 0) return;
  platform::SetItemInt(dialog, kGroupRow, row + 1);
  const int group = static_cast<int>(platform::ListItemData(list, row));
  char text[160] = {};
  model::DescribeElement(group, model::kGroups, text);
  platform::SetItemText(dialog, kGroupDescription, platform::Utf8From1252(text));
}

// Computes the counts first and then fills the controls from them. The order matters: the group
// value call comes before whatever reads groupUnits, and roomUnits must exist before the room list
// is filled.
void OnCreateRoomLimit(WindowHandle dialog) {
  RoomLimitDialog& d = OpenRoomLimit();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  char line[100] = {};
  model::DescribeElementLine(d.room, model::kRooms, line);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + platform::Utf8From1252(line));
  // Besides returning the value for the label, this call is what fills groupUnits for the room;
  // the lines below depend on it.
  const float value = model::GroupsValueOfMultipleRoom(d.room, d.groupUnits);
  d.roomUnits = model::CountRoomsWithWholeGroups(d.room, d.groupUnits);
  FillGroups(dialog);
  // Called directly because on Windows selecting a row from code sends no selection change
  // message.
  ShowCaretGroup(dialog);
  AppendToLabel(dialog, kGroupsValue, Decimals(value));
  AppendToLabel(dialog, kChainRooms, std::to_string(model::SumRoomMaxClassesOverChain(d.room)));
  const int number = model::RoomLimitNumber(d.room);
  // The stored limit is read just when the room has a number from 1 to the maximum; otherwise the
  // field opens at 255, no limitation.
  SetUpNumberEdit(dialog, kLimit, number >= 1 && number <= model::kMaxRoomLimits ? model::RoomLimit(d.room) : model::kNoRoomLimit);
  FillUnits(dialog);
  FillRoomsWithWholeGroups(dialog);
}

// 255 lifts the limitation; another limit gives the room a limitation
// number when it has none, unless eight rooms already have one.
void AcceptRoomLimit(WindowHandle dialog) {
  const int room = OpenRoomLimit().room;
  const int limit = TypedNumber(dialog, kLimit);
  if (limit == model::kNoRoomLimit) {
    // A room that had no limitation stays as it was, and the data is not marked as modified.
    if (model::RoomLimitNumber(room) != 0) {
      model::SetRoomLimitNumber(room, 0);
      MarkModified();
    }
    return;
  }
  int number = model::RoomLimitNumber(room);
  if (number < 1 || number > model::kMaxRoomLimits) {
    // The result is taken as the highest number in use, so the new room gets the next one: after 3
    // it receives 4. At eight there is no number left, and the function returns before storing
    // anything.
    const int highest = model::CompactMultipleRoomLimitNumbers();
    if (highest >= model::kMaxRoomLimits) {
      services::ShowErrorById(kStrTooManyLimits);
      return;
    }
    number = highest + 1;
    // The number is assigned before the limit is stored, in keeping with the create step, which
    // reads a limit solely under a valid number.
    model::SetRoomLimitNumber(room, number);
  }
  model::SetRoomLimit(room, limit);
  MarkModified();
}

std::intptr_t RoomLimitProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateRoomLimit(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      // All four lists get the height of one text line. It comes from shared list state, not from
      // this dialog's, so it is valid even if asked before the create message.
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRoomLimit(*m.drawItem);
      return 1;
    case platform::Msg::ControlColour: return PaintNumberEdit(dialog, kLimit, m.controlColour);
    case platform::Msg::HScroll:
      ui::HandleDialogScroll(dialog, m.scrollCode, m.scrollPosition);
      platform::InvalidateWindow(platform::DialogItem(dialog, kSimpleUnits));
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kGroupList:
          if (m.notifyCode == platform::notify::kListSelChange) ShowCaretGroup(dialog);
          return 1;
        case kSimpleUnits:
        case kDoubleUnits:
          // Taking the focus counts as well as a new selection, so the row number is also brought
          // up to date when the user moves into the list. With no selection it shows 0.
          if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) {
            const WindowHandle list = platform::DialogItem(dialog, m.commandId);
            platform::SetItemInt(dialog, m.commandId == kSimpleUnits ? kSimpleRow : kDoubleRow, platform::ListCurrent(list) + 1);
            // The whole list is repainted, since a new selection can change the relation mark at
            // the end of any row, not just the two rows whose highlight moves.
            platform::InvalidateWindow(list);
          }
          return 1;
        case 2000:
          // The typed limit is brought into range when the field loses the focus, not at each key,
          // so that a number can be typed digit by digit.
          if (m.notifyCode == platform::notify::kEditKillFocus) ClampTypedNumber(dialog, kLimit);
          return 1;
        case 1:
          AcceptRoomLimit(dialog);
          platform::EndDialog(dialog, 0);
          return 1;
        case 2: platform::EndDialog(dialog, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Returns 0 after accepting and -1 on Cancel or when the dialog could not be opened. The room must
// be set before the dialog runs, because the create step computes everything from it; the limit
// itself is stored by AcceptRoomLimit, not by the caller.
int RunAulasMenosGrupos(WindowHandle owner, int room) {
  OpenRoomLimit().room = room;
  const int result = services::RunDialogWithHelp("AULASMENOSGRUPOS", owner, RoomLimitProcedure, kRoomLimitHelpTopic);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
