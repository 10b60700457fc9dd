// The dialog "PonerLimitAulas" of the limiting groups.
#include "units/dialogs/limiting_groups_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_keys.h"
#include "ui/element_chooser.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr const char* kLimitTemplate = "PonerLimitAulas";
constexpr int kLimitItems = 100;
constexpr int kLimitPosition = 102;
constexpr int kLimitDescription = 104;
constexpr int kLimitUnits = 200;
constexpr int kLimitGoToUndecided = 400;
constexpr int kLimitSameUnits = 401;
constexpr int kLimitLeft = 405;
constexpr int kLimitNextUndecided = 410;
constexpr int kLimitSearch = 450;
constexpr int kLimitNoButton = 1000;  // 1001 to 1009: G1 to G9
constexpr int kLimitAccept = 1;
constexpr int kLimitCancel = 2;
constexpr int kLimitHelp = 31099;
constexpr int kStrUndecidedLeft = 430;  // "Hay unidades con aulas sin asignar que se considerarán No."
constexpr int kStrLimitNotFound = 258;       // "No se encuentra"
constexpr int kStrDatumNotFound = 181;  // "No se ha encontrado el dato"
constexpr int kCodeChars = 11;
constexpr int kAbbreviationChars = 5;
constexpr int kLimitFirstMarkItem = 4;        // search items 4-7: the marks of the header
constexpr int kLimitInvalidMarkBit = 12;
constexpr int kInvalidUnitsPair = 4;
constexpr int kInvalidUnitsView = 8;

// A row of the items list: the element it shows (kind -1 for the
// placement and the links) and, for a room row, its class.
struct LimitRow {
  int kind = -1;
  int element = 0;
  // Also -1 for the rooms of a unit that is not valid, so that no decision can be given to them.
  int cls = -1;
};

// The work belongs to the caller and is borrowed while the dialog runs. The rows match the items
// list index by index, so both must be emptied and filled together.
struct LimitDialogState {
  LimitingWork* work = nullptr;
  std::vector<LimitRow> rows;
};
LimitDialogState& L() {
  static LimitDialogState state;
  return state;
}
// Dereferences the pointer unchecked, so it may be used only while RunLimitingGroupsDialog has it
// set.
LimitingWork& Work() { return *L().work; }

WindowHandle Item(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }
// The units list is filled in the order of Work().units, so the list index serves directly as the
// position in units and valid.
int SelectedPosition(WindowHandle dialog) { return platform::ListCurrent(Item(dialog, kLimitUnits)); }

// Null when the selected index is outside the rows. The pointer leads into the rows and must not
// be kept across FillUnitItems, which empties them.
const LimitRow* SelectedLimitRow(WindowHandle dialog) {
  const int row = platform::ListCurrent(Item(dialog, kLimitItems));
  return row >= 0 && row < static_cast<int>(L().rows.size()) ? &L().rows[static_cast<std::size_t>(row)] : nullptr;
}

// Zero or more only on a room row of a valid unit; this is the test for whether a decision can be
// made.
int SelectedLimitClass(WindowHandle dialog) {
  const LimitRow* row = SelectedLimitRow(dialog);
  return row != nullptr ? row->cls : -1;
}

// The decisions of all units lie in one flat table: if FirstClassOf gives 5, class 1 is decision
// 6. The reference lets callers write through it, and nothing is checked here, so the class must
// be below ClassCountOf.
std::uint8_t& Decision(int position, int cls) {
  return Work().decisions[static_cast<std::size_t>(FirstClassOf(Work(), position) + cls)];
}

std::string Abbreviation(int kind, int element) {
  std::string text = ui::ElementAbbreviation(kind, element);
  // The cut is made while the text is in code page 1252, one byte per character. After the
  // conversion to UTF-8 it could split an accented letter.
  text.resize(std::min(text.size(), static_cast<std::size_t>(kAbbreviationChars)));
  return platform::Utf8From1252(text);
}

std::string DecisionText(std::uint8_t decision) {
  // Both special values must be handled before the number is printed, as whatever remains is taken
  // for a G: 3 gives "G3".
  if (decision == kLimitNo) return "No";
  return decision == kLimitUndecided ? "??" : "G" + std::to_string(decision);
}

// The items of the unit: its placement, chain link and relations, then
// each class's subject, teacher, room with its decision, and groups.
void FillUnitItems(WindowHandle dialog, int position) {
  const WindowHandle list = Item(dialog, kLimitItems);
  platform::ListReset(list);
  L().rows.clear();
  // Text and row record are added in one step, which keeps the list and the rows at the same
  // index. addElement then completes the record just added.
  const auto add = [&](const std::string& text, int cls) {
    platform::ListAddItem(list, text);
    L().rows.push_back({-1, 0, cls});
  };
  const auto addElement = [&](int kind, int element, const std::string& after, int cls) {
    add(Abbreviation(kind, element) + after, cls);
    L().rows.back().kind = kind;
    L().rows.back().element = element;
  };
  const int unit = Work().units[static_cast<std::size_t>(position)];
  const int placement = model::GetUnitPlacementWord(unit);
  const bool placed = placement != model::kNotPlaced;
  // Day and period are stored from zero and shown from one: day 0, period 2 reads "1 3". A unit
  // that is not placed reads "0 0".
  add(placed ? std::to_string(model::DayOfPlacement(placement) + 1) + " " + std::to_string(model::PeriodOfPlacement(placement) + 1) : "0 0", -1);
  const int link = model::GetUnitChainLink(unit);
  // The low 15 bits are shown as the number, and the kLastMark bit as the suffix "U".
  add(std::to_string(link & 0x7FFF) + ((link & model::kLastMark) != 0 ? " U" : ""), -1);
  const model::ConstWords relations = model::GetUnitRelationWords(unit);
  // The relations are read from word 1 up to and including the count, so word 0 is not listed.
  for (int i = 1; i <= model::CountUnitRelations(unit); ++i) {
    const int word = model::WordAt(relations, i);
    const bool split = (word & model::kSplitRelation) != 0;
    add(std::to_string(word & 0x7FFF) + (split ? " D" + std::to_string(UnitSplitDays(unit)) : ""), -1);
  }
  const UnitWords words = ReadUnitWords(unit);
  const bool valid = Work().valid[static_cast<std::size_t>(position)];
  for (std::size_t c = 0; c < words.entries.size(); ++c) {
    const EntryWords& e = words.entries[c];
    // The masks keep the element number and drop the bits above it: 12 bits for a subject, 9 for a
    // teacher and 8 for a room.
    addElement(model::kSubjects, e.subject & 0xFFF, "", -1);
    addElement(model::kTeachers, e.teacher & 0x1FF, "", -1);
    // A unit that is not valid has no decision to read. Its rooms are listed without one and with
    // class -1, and Decision is not called for them.
    const int cls = valid ? static_cast<int>(c) : -1;
    addElement(model::kRooms, e.room & 0xFF, " " + (valid ? DecisionText(Decision(position, cls)) : std::string()), cls);
    for (int g : e.groups) addElement(model::kGroups, g, "", -1);
  }
}

// The element of the item selected, described in 104.
void DescribeSelectedItem(WindowHandle dialog) {
  const LimitRow* row = SelectedLimitRow(dialog);
  // Zeroed at the start, so that a row without an element, or no row at all, clears the
  // description.
  char text[200] = {};
  if (row != nullptr && row->kind >= 0) model::DescribeElementShort(row->element, row->kind, text);
  platform::SetItemText(dialog, kLimitDescription, platform::Utf8From1252(text));
}

void EnableDecisions(WindowHandle dialog) {
  DescribeSelectedItem(dialog);
  const bool room = SelectedLimitClass(dialog) >= 0;
  // Starts at 0 to include the "No" button, which is switched together with the G buttons.
  for (int i = 0; i <= kLimitingGroups; ++i) platform::EnableItem(dialog, kLimitNoButton + i, room);
}

void ShowLeft(WindowHandle dialog) { platform::SetItemInt(dialog, kLimitLeft, CountUndecided(Work())); }

// Selects the unit at the position with the room row of the class (the
// first room row for -1).
void SelectClass(WindowHandle dialog, int position, int cls) {
  // The items are rebuilt before the search below, which reads the new rows. Callers must take
  // what they need from the old selection before they come here.
  platform::SetListCurrent(Item(dialog, kLimitUnits), position);
  platform::SetItemInt(dialog, kLimitPosition, position + 1);
  FillUnitItems(dialog, position);
  for (std::size_t row = 0; row < L().rows.size(); ++row) {
    const int rowClass = L().rows[row].cls;
    // With a class of -1 the first room row that can take a decision is chosen, and rows of class
    // -1 are passed over in either case.
    if (rowClass >= 0 && (cls < 0 || rowClass == cls)) {
      platform::SetListCurrent(Item(dialog, kLimitItems), static_cast<int>(row));
      break;
    }
  }
  // Called whether or not a room row was found, so that the buttons and the description follow the
  // items now listed.
  EnableDecisions(dialog);
}

// The first class of the position (from `from`) whose decision passes.
template <class Passes>
int ClassFrom(int position, int from, Passes passes) {
  // A start past the last class gives -1 at once, which is how SelectNextRoom finds that the unit
  // has no further room.
  for (int c = std::max(from, 0); c < ClassCountOf(Work(), position); ++c) {
    if (passes(Decision(position, c))) return c;
  }
  return -1;
}

// From the position on, cyclically, the first unit with an undecided
// class; false when none is left.
bool SelectNextUndecided(WindowHandle dialog, int start) {
  const int count = static_cast<int>(Work().units.size());
  for (int k = 0; k < count; ++k) {
    // With 5 units and a start of 3 the order is 3, 4, 0, 1, 2. The starting unit comes first, so
    // its own undecided classes are offered before those of other units. An empty list never
    // reaches the division.
    const int position = (start + k) % count;
    const int cls = ClassFrom(position, 0, [](std::uint8_t d) { return d == kLimitUndecided; });
    if (cls < 0) continue;
    SelectClass(dialog, position, cls);
    return true;
  }
  return false;
}

// After a decision: the next room of the unit that is not "No", or the
// first such room of the next unit that has one.
void SelectNextRoom(WindowHandle dialog, int position, int cls) {
  // Undecided rooms pass as well as those with a G, so this walk also stops at rooms already
  // decided, unlike SelectNextUndecided.
  const auto notNo = [](std::uint8_t d) { return d != kLimitNo; };
  const int next = ClassFrom(position, cls + 1, notNo);
  if (next >= 0) {
    SelectClass(dialog, position, next);
    return;
  }
  const int count = static_cast<int>(Work().units.size());
  // Runs up to the count itself, so the last unit tried is the starting one, now from its first
  // class: with 3 units and position 1 the order is 2, 0, 1.
  for (int k = 1; k <= count; ++k) {
    const int p = (position + k) % count;
    const int c = ClassFrom(p, 0, notNo);
    if (c >= 0) {
      SelectClass(dialog, p, c);
      return;
    }
  }
}

// "Asignar iguales": the same class of the units with identical classes,
// while still undecided.
void DecideSameUnits(int position, int cls, std::uint8_t value) {
  const int unit = Work().units[static_cast<std::size_t>(position)];
  for (std::size_t p = 0; p < Work().units.size(); ++p) {
    const int other = static_cast<int>(p);
    // The unit itself is left out because Decide has already written its class. Units that are not
    // valid are skipped before their entries are compared.
    if (other == position || !Work().valid[p] || model::UnitEntriesDiffer(unit, Work().units[p]) != 0) continue;
    if (cls < ClassCountOf(Work(), other) && Decision(other, cls) == kLimitUndecided) Decision(other, cls) = value;
  }
}

void Decide(WindowHandle dialog, std::uint8_t value) {
  // Position and class are read before anything is selected, because each selection rebuilds the
  // rows they come from.
  const int position = SelectedPosition(dialog);
  const int cls = SelectedLimitClass(dialog);
  if (position < 0 || cls < 0) return;
  Decision(position, cls) = value;
  // The copying comes before ShowLeft, so that the number left already takes the identical units
  // into account.
  if (services::IsItemChecked(dialog, kLimitSameUnits)) DecideSameUnits(position, cls, value);
  ShowLeft(dialog);
  if (!services::IsItemChecked(dialog, kLimitGoToUndecided)) {
    SelectNextRoom(dialog, position, cls);
  } else if (!SelectNextUndecided(dialog, position)) {
    // When nothing is undecided any more the same class is selected again, which rebuilds its row
    // with the new decision.
    SelectClass(dialog, position, cls);
  }
}

bool UnitHasSearched(int unit, const ui::SearchChoice& choice) {
  if (choice.item >= kLimitFirstMarkItem) {
    // The marks are consecutive bits of the first word of the unit's entry list, from bit 12 on:
    // search item 5 tests bit 13.
    return (model::WordAt(model::UnitEntryListAt(unit), 0) & (1 << (kLimitInvalidMarkBit + choice.item - kLimitFirstMarkItem))) != 0;
  }
  for (const EntryWords& e : ReadUnitWords(unit).entries) {
    switch (choice.item) {
      case model::kSubjects: if ((e.subject & 0xFFF) == choice.element) return true; break;
      case model::kRooms: if ((e.room & 0xFF) == choice.element) return true; break;
      case model::kTeachers: if ((e.teacher & 0x1FF) == choice.element) return true; break;
      // An entry carries a list of groups, where it has a single subject, room and teacher, so the
      // group is searched for in the list. One matching entry is enough for the unit.
      default: if (std::find(e.groups.begin(), e.groups.end(), choice.element) != e.groups.end()) return true;
    }
  }
  return false;
}

// "Buscar (f2)": the next unit (backwards: previous) with the element or
// the mark chosen.
void SearchLimitList(WindowHandle dialog) {
  if (ui::ChooseSearchItem(dialog, 0) < 0) return;
  const ui::SearchChoice choice = ui::ElementSearch();
  const int step = choice.backwards ? -1 : 1;
  // Starts beside the selected unit, so that repeating the search moves on, and stops at the end
  // of the list instead of wrapping round. A forward search from the last unit goes straight to
  // the notice.
  for (int p = SelectedPosition(dialog) + step; p >= 0 && p < static_cast<int>(Work().units.size()); p += step) {
    if (!UnitHasSearched(Work().units[static_cast<std::size_t>(p)], choice)) continue;
    SelectClass(dialog, p, -1);
    return;
  }
  services::ShowNoticeById(kStrDatumNotFound);
}

void AcceptDecisions(WindowHandle dialog) {
  // The question is put only when something is undecided. On a yes those classes keep their
  // undecided value in the work; nothing here turns them into "No".
  if (CountUndecided(Work()) > 0 && services::AskContinueById(kStrUndecidedLeft, '\n') != platform::kAnswerYes) {
    // A refusal keeps the dialog open and leads to a class still to be decided. The start is
    // raised to 0 because a start of -1 would give a negative position in the cyclic search.
    SelectNextUndecided(dialog, std::max(SelectedPosition(dialog), 0));
    return;
  }
  platform::EndDialog(dialog, kLimitingAccepted);
}

// The G buttons name their group; those of no group are hidden.
void LabelDecisionButtons(WindowHandle dialog) {
  for (int g = 1; g <= kLimitingGroups; ++g) {
    // The record counts from 0 and the buttons from 1: G1 is entry 0 and G9 is entry 8.
    const int group = Work().record[static_cast<std::size_t>(g) - 1];
    // A number outside the existing groups means the G has no group, and its button is hidden
    // before the number could be used to look up an abbreviation.
    const bool shown = group >= 0 && group < model::ElementCountOfKind(model::kGroups);
    platform::ShowItem(dialog, kLimitNoButton + g, shown);
    if (!shown) continue;
    std::string code = ui::ElementAbbreviation(model::kGroups, group);
    code.resize(std::min(code.size(), static_cast<std::size_t>(kCodeChars)));
    platform::SetItemText(dialog, kLimitNoButton + g, "G" + std::to_string(g) + ": " + platform::Utf8From1252(code));
  }
}

std::intptr_t OnCreateLimiting(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle units = Item(dialog, kLimitUnits);
  platform::SetListItemHeight(units, ui::ElementLists().textHeight + 2);
  // The order of insertion matters: the list index is used everywhere as the position in the work.
  for (int unit : Work().units) platform::ListAddItem(units, std::to_string(unit));
  LabelDecisionButtons(dialog);
  // Both boxes start on, so from the first decision identical units are filled in and the
  // selection jumps to the next undecided class.
  services::SetItemChecked(dialog, kLimitGoToUndecided, true);
  services::SetItemChecked(dialog, kLimitSameUnits, true);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kLimitHelp;
  ShowLeft(dialog);
  // Without units there is nothing to select, and SelectClass would read the first entry of an
  // empty table.
  if (!Work().units.empty()) SelectClass(dialog, 0, -1);
  return 0;
}

void DrawLimitUnitRow(const platform::DrawItemInfo& item) {
  // An owner-drawn list can ask for item -1 when it is empty, so the index is checked before it
  // reaches the units.
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(Work().units.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  // The colours of a unit that is not valid replace the system ones only while the row is not
  // selected, so that the selection stays visible.
  if (!selected && !Work().valid[static_cast<std::size_t>(item.item)]) ui::SetKindColours(canvas, kInvalidUnitsPair, kInvalidUnitsView);
  // Fills with the background colour chosen above, so the colours must be set first. The text is
  // then drawn transparently over it.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  platform::Rect text = item.rect;
  text.left += ui::ElementLists().charWidth / 2;
  canvas.DrawText(text, std::to_string(Work().units[static_cast<std::size_t>(item.item)]),
                  platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  // Puts the unselected colours back, so that those of this row do not remain on the canvas.
  services::SetSystemColours(canvas, 0);
}

std::intptr_t OnLimitingCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id >= kLimitNoButton && id <= kLimitNoButton + kLimitingGroups) {
    // "No" has offset 0 but is stored as its own value, kLimitNo; the other buttons store their
    // offset, so id 1004 gives G4.
    Decide(dialog, id == kLimitNoButton ? kLimitNo : static_cast<std::uint8_t>(id - kLimitNoButton));
    return 1;
  }
  switch (id) {
    case kLimitUnits:
      if (m.notifyCode == platform::notify::kListSelChange) SelectClass(dialog, SelectedPosition(dialog), -1);
      break;
    case kLimitItems:
      if (m.notifyCode == platform::notify::kListSelChange) EnableDecisions(dialog);
      break;
    case kLimitNextUndecided:
      // The search includes the selected unit, so the message appears only when no unit at all has
      // an undecided class.
      if (!SelectNextUndecided(dialog, std::max(SelectedPosition(dialog), 0))) services::ShowErrorById(kStrLimitNotFound);
      break;
    case kLimitSearch:
    case ui::kSearchKey: SearchLimitList(dialog); break;
    case kLimitAccept: AcceptDecisions(dialog); break;
    case kLimitCancel: platform::EndDialog(dialog, kLimitingCancelled); break;
    case ui::kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: break;
  }
  return 1;
}

std::intptr_t LimitingProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateLimiting(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kLimitUnits) DrawLimitUnitRow(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnLimitingCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunLimitingGroupsDialog(WindowHandle owner, LimitingWork& work) {
  // The work must be in place before the dialog starts, since its creation already reads the
  // units. Decisions are written straight into the caller's work as they are made, also in a
  // dialog that ends cancelled; only the result tells the two endings apart.
  L() = LimitDialogState{&work, {}};
  const int result = services::RunDialogInModalLevel(kLimitTemplate, owner, LimitingProcedure);
  L() = LimitDialogState{};
  // Any result other than acceptance, whatever its value, is returned as cancelled.
  return result == kLimitingAccepted ? kLimitingAccepted : kLimitingCancelled;
}

}  // namespace units
