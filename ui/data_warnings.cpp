/*
 * Runs two modal dialogs over a list of elements and keeps the switches that silence data
 * warnings. One dialog shows the elements a warning is about and lets the user continue or cancel;
 * the other flips the kType16 bit of the elements of a kind. Both read their message and kind from
 * the single object behind OpenWarningDialog(), which the Run functions fill before opening, so
 * one must not be started while the other is open. The switches are bits of one byte in the
 * timetable file's header.
 */
#include "ui/data_warnings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "files/timetable_state.h"
#include "model/fields/subgroup_behaviour.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_marks.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "ui/string_ids.h"
#include "ui/type_bits.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kMessageText = 100;
constexpr int kElementList = 2000;
constexpr int kWarningSilenceBox = 700;
constexpr int kWarningContinue = 1;
constexpr int kWarningCancel = 2;
constexpr int kWarningSwitchesByte = 10;  // of the print options block

// Columns in character widths: number, two halves of the code and level,
// the name and level.
constexpr int kNumberColumn = 4;
constexpr int kCodeColumn = 6;
constexpr int kNameColumn = 30;
// The code and level text is split into two halves of this many characters, each drawn in its own
// column.
constexpr int kCodeHalf = 5;
// The number of characters handed to the drawing call; kNameColumn sets the width of the cell
// separately.
constexpr int kNameShown = 35;

// What the open dialog is about: the string id of its message, 0 for the types dialog, and the
// kind of its elements.
struct WarningDialog {
  int messageId = 0;
  int kind = 0;
};
WarningDialog& OpenWarningDialog() {
  static WarningDialog dialog;
  return dialog;
}

// Returns a mask, not a bit number. Every message other than the two named here shares mask 2, so
// silencing one of those silences them all.
std::uint8_t SwitchBit(int messageId) {
  if (messageId == kWarnSingleGroupsWithGaps) return 1;
  return messageId == kWarnNameCase ? 4 : 2;
}
std::uint8_t& Switches() { return files::TimetableFile().header.printOptions[kWarningSwitchesByte]; }

void SetSwitchMask(std::uint8_t mask, bool on) {
  if (on) {
    Switches() |= mask;
  } else {
    // The complement is computed as an int and cast back to a byte: mask 2 becomes 0xFD, which
    // clears that switch and keeps the others.
    Switches() &= static_cast<std::uint8_t>(~mask);
  }
}

// Goes through every period of every day and stops at the first uncovered gap; a result other than
// 1 does not count as one.
bool GroupHasUncoveredGap(int group) {
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (model::IsUncoveredGroupGap(day, period, group) == 1) return true;
    }
  }
  return false;
}

// Decides both whether a warning is needed and which rows its list shows, so that the two agree.
// The gap warning works out its groups from the model; for other messages the caller must have set
// kChosenMark on the elements beforehand.
bool Qualifies(int messageId, int kind, int element) {
  if (messageId == kWarnSingleGroupsWithGaps) {
    // The scan of the whole week comes after the tests on kind and multiple group, so it is
    // skipped for groups that those rule out.
    return kind == model::kGroups && model::IsMultipleGroup(element) == 0 && GroupHasUncoveredGap(element) &&
           model::CheckSubgroupsOfGroup(element) == 0;
  }
  // The bound is tested first, so that an element beyond the mark array is never looked up in it.
  return element < model::kElementMarkArraySize && (model::ElementMarkArray()[element] & kChosenMark) != 0;
}

void FillWarningList(WindowHandle dialog) {
  const WarningDialog& d = OpenWarningDialog();
  const WindowHandle list = platform::DialogItem(dialog, kElementList);
  // The list leaves out elements that do not qualify, so a row's index is not its position. The
  // position travels as item data instead: if positions 1 and 4 qualify, rows 0 and 1 carry 1 and
  // 4 and show the numbers 2 and 5.
  for (int position = 0; position < model::ElementCountOfKind(d.kind); ++position) {
    const int element = model::ElementAtOrderPosition(d.kind, position);
    if (!Qualifies(d.messageId, d.kind, element)) continue;
    // The hidden text starts with the record's first character, so that
    // typing a letter jumps to the element.
    const char first = static_cast<char>(model::ElementRecordAt(d.kind, element)[0]);
    platform::ListAddItem(list, platform::Utf8From1252(std::string(1, first) + std::to_string(position)), position);
  }
}

std::intptr_t OnCreateWarning(WindowHandle dialog) {
  services::CentreDialog(dialog);
  platform::SetItemText(dialog, kMessageText, services::LoadResString(OpenWarningDialog().messageId));
  // This is the same height that the MeasureItem answer gives; change both together.
  platform::SetListItemHeight(platform::DialogItem(dialog, kElementList), ElementLists().textHeight + 2);
  FillWarningList(dialog);
  return 1;
}

void DrawCell(platform::Canvas& canvas, platform::Rect cell, std::string_view bytes, unsigned align) {
  canvas.DrawText(cell, platform::Utf8From1252(bytes),
                  align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

void DrawWarningRow(const platform::DrawItemInfo& item) {
  // A negative item means there is no row to draw, as in an empty list.
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const int kind = OpenWarningDialog().kind;
  // The item data is the order position stored by FillWarningList; the model's order turns it back
  // into an element.
  const int position = static_cast<int>(item.itemData);
  const int element = model::ElementAtOrderPosition(kind, position);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  platform::Rect row = item.rect;
  row.bottom -= 1;  // one pixel between rows
  // A selected row skips the element's colours altogether, and one whose element has none falls
  // back to the window colours.
  if (selected || SetElementColours(canvas, kind, position, kViewDialogs) < 0) {
    services::SetSystemColours(canvas, selected ? 1 : 0);
    canvas.FillRect(row, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight
                                                                              : platform::SysColour::Window)));
  } else {
    canvas.FillRect(row, CurrentColourBrush());
  }
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int w = ElementLists().charWidth;
  int x = row.left;
  // Each call returns the next cell and moves x past it, so the order of the calls is the order of
  // the columns. With 8-pixel characters the cells start at 0, 32, 80 and 128 from the row's left
  // edge.
  auto column = [&](int characters) {
    const platform::Rect cell{x, row.top, x + characters * w, row.bottom};
    x += characters * w;
    return cell;
  };
  DrawCell(canvas, column(kNumberColumn), std::to_string(position + 1), platform::kTextCentre);
  char code[13];
  model::FormatCodeLevel(kind, element, code);
  // Characters 0 to 4 go here and 5 to 9 in the next column.
  DrawCell(canvas, column(kCodeColumn), std::string_view(code, kCodeHalf), platform::kTextLeft);
  DrawCell(canvas, column(kCodeColumn), std::string_view(code + kCodeHalf, kCodeHalf), platform::kTextLeft);
  char name[41];
  model::FormatNameLevel(kind, element, name);
  DrawCell(canvas, column(kNameColumn), std::string_view(name, kNameShown), platform::kTextLeft);
  // Puts the canvas back to opaque with the unselected colours before the focus frame is drawn.
  canvas.SetBackMode(platform::BackMode::Opaque);
  services::SetSystemColours(canvas, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(row);
}

void Continue(WindowHandle dialog) {
  // The check box is stored on continuing, whether set or clear; cancelling leaves the switch as
  // it was.
  SetDataWarningSilenced(OpenWarningDialog().messageId, services::IsItemChecked(dialog, kWarningSilenceBox));
  platform::EndDialog(dialog, 0);
}

std::intptr_t WarningProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateWarning(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ElementLists().textHeight + 2;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawWarningRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kWarningContinue) Continue(m.window);
      if (m.commandId == kWarningCancel) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

// ---- VerCambiarTipos16.

constexpr int kTypesCaret = 100;
constexpr int kTypesKindName = 101;
constexpr int kTypesList = 102;
constexpr int kTypesCount = 103;
constexpr int kTypesDescription = 502;
constexpr int kTypesSearch = 990;
constexpr int kTypesHelp = 1161;
constexpr int kTypesHelpContext = 31165;
constexpr int kFirstTypesListId = 167;
// Filling, measuring, drawing and the layout commands must all be given this same margin, or the
// row width and the extra columns would disagree.
constexpr int kTypesMargin = 11;  // character widths right of the element's columns

int TypesKind() { return OpenWarningDialog().kind; }
// Each kind has its own list layout: kinds 0 to 3 use the ids 167 to 170.
int TypesListId() { return kFirstTypesListId + TypesKind(); }
int TypesMargin() { return kTypesMargin * ElementLists().charWidth; }
// Takes an element number, not a row; callers holding a row convert it through the order first.
bool IsType16(int element) { return (model::TypeBits(model::ElementRecordAt(TypesKind(), element)) & kType16) != 0; }

void ShowType16Count(WindowHandle dialog) {
  int count = 0;
  // Counts from scratch in element order, which is enough for a total and saves keeping a counter
  // in step with the flips.
  for (int e = 0; e < model::ElementCountOfKind(TypesKind()); ++e) count += IsType16(e) ? 1 : 0;
  platform::SetItemText(dialog, kTypesCount, "T: " + std::to_string(count));
}

void FillTypesList(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kTypesList);
  platform::ListReset(list);
  platform::SetListItemHeight(list, ListRowHeight(TypesListId()));
  FillElementListWide(list, TypesKind(), TypesListId(), TypesMargin());
}

std::intptr_t OnTypesCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kTypesHelpContext;
  // Replaces the context shared by the element lists; RunVerCambiarTipos16 puts the former one
  // back when the dialog has closed.
  ElementLists().context = {TypesListId(), kTypesList, TypesKind()};
  ShowListCountCaptionFor(dialog, TypesListId(), false, TypesKind());
  FillTypesList(dialog);
  platform::SetItemText(dialog, kTypesKindName, services::LoadResString(kStrKindPlural + TypesKind()));
  ShowType16Count(dialog);
  return 1;
}

void ShowTypesRow(WindowHandle dialog, int row) {
  // Rejects the negative row of a list without a selection. The list shows all elements of the
  // kind, so here a row is also an order position.
  if (row < 0 || row >= model::ElementCountOfKind(TypesKind())) return;
  platform::SetItemInt(dialog, kTypesCaret, row + 1);
  platform::SetItemText(dialog, kTypesDescription,
                        platform::Utf8From1252(ElementShortDescription(TypesKind(), model::ElementAtOrderPosition(TypesKind(), row))));
}

// Room 0 and teacher 0 (none) keep their type.
void FlipType16(WindowHandle dialog, int row) {
  if (row < 0 || row >= model::ElementCountOfKind(TypesKind())) return;
  const int element = model::ElementAtOrderPosition(TypesKind(), row);
  if (element == 0 && (TypesKind() == model::kRooms || TypesKind() == model::kTeachers)) return;
  model::Record r = model::ElementRecordAt(TypesKind(), element);
  // The exclusive or flips this one bit and keeps the other type bits. It is written straight into
  // the model, so closing the dialog with Cancel does not take it back.
  model::SetTypeBits(r, model::TypeBits(r) ^ kType16);
  model::MarkDataModified();
  // The row's mark, unit count and colour all depend on the bit, so the list is painted again.
  platform::InvalidateWindow(platform::DialogItem(dialog, kTypesList));
  ShowType16Count(dialog);
}

void DrawTypesRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.canvas == nullptr || item.item >= model::ElementCountOfKind(TypesKind())) return;
  const int element = model::ElementAtOrderPosition(TypesKind(), item.item);
  const bool type16 = IsType16(element);
  // The units are counted just for elements with the bit, as the number is shown for no others.
  const int units = type16 ? model::CountUnitsWithElement(TypesKind(), element) : 0;
  // An element that has the bit and is used in units is drawn with colour choice 1 whether or not
  // its row is selected.
  DrawElementItem(item, static_cast<unsigned>(TypesKind()), units > 0 ? 1 : kColourBySelection, kViewDialogs,
                  ListRowWord(TypesListId()), TypesMargin());
  if (!type16) return;
  platform::Canvas& canvas = *item.canvas;
  const int w = ElementLists().charWidth;
  const int left = item.rect.left + ListColumnWidth(TypesListId());
  canvas.SetBackMode(platform::BackMode::Transparent);
  const unsigned flags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // The mark takes 3 of the margin's 11 character widths, right after the list's own columns, and
  // the count gets the rest.
  platform::Rect mark{left, item.rect.top, left + 3 * w, item.rect.bottom};
  canvas.DrawText(mark, "p", flags | platform::kTextRight);
  platform::Rect count{left + 3 * w, item.rect.top, item.rect.right, item.rect.bottom};
  canvas.DrawText(count, "TU:" + std::to_string(units), flags);
  canvas.SetBackMode(platform::BackMode::Opaque);
}

void OnTypesCommand(WindowHandle dialog, const platform::Message& m) {
  const WindowHandle list = platform::DialogItem(dialog, kTypesList);
  switch (m.commandId) {
    case kTypesList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
        ShowTypesRow(dialog, platform::ListCurrent(list));
      }
      // A double click first shows the row through the test above and then flips its type.
      if (m.notifyCode == platform::notify::kListDoubleClick) FlipType16(dialog, platform::ListCurrent(list));
      break;
    case kTypesSearch:
    case kSearchKey: SelectListItemByKey(dialog, kTypesList, TypesKind(), false); break;
    case kNotesKey: ToggleNotesEditor(); break;
    case kTypesHelp: services::ShowContextHelp(dialog); break;
    case kWarningContinue: platform::EndDialog(dialog, 1); break;
    case kWarningCancel: platform::EndDialog(dialog, -1); break;
    default:
      // Commands not handled above are passed on as possible layout changes of this list.
      HandleListLayoutCommandFor(dialog, m.commandId, TypesListId(), false, TypesKind(), kTypesList, TypesMargin());
      break;
  }
}

std::intptr_t TypesProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnTypesCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureListItem(*m.measureItem, TypesListId(), TypesMargin());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawTypesRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      OnTypesCommand(m.window, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunVerCambiarTipos16(WindowHandle owner, int kind) {
  // The mask keeps the kind within 0 to 3, which the list ids and string ids depend on.
  OpenWarningDialog() = {0, kind & 3};
  // Saved before the dialog opens, because its creation overwrites the context.
  const DialogListContext previous = ElementLists().context;
  const int result = services::RunDialogInModalLevel("VerCambiarTipos16", owner, TypesProcedure);
  ElementLists().context = previous;
  // Anything but the accept button, including a dialog that could not be run, counts as cancelled.
  return result == 1 ? 1 : -1;
}

bool DataWarningSilenced(int messageId) { return (Switches() & SwitchBit(messageId)) != 0; }

void SetDataWarningSilenced(int messageId, bool silenced) { SetSwitchMask(SwitchBit(messageId), silenced); }

// Takes a bit number where SwitchBit gives a mask: bit 2 is mask 4, the same switch that silences
// kWarnNameCase.
bool WarningSwitch(int bit) { return (Switches() & (1u << bit)) != 0; }

void SetWarningSwitch(int bit, bool on) { SetSwitchMask(static_cast<std::uint8_t>(1u << bit), on); }

// Opens the dialog without looking at the silencing switch, so callers test DataWarningSilenced
// first, as WarnSingleGroupsWithGaps does.
int RunDataWarningDialog(int messageId, int kind) {
  OpenWarningDialog() = {messageId, kind & 3};
  const services::ShellStateData& shell = services::ShellState();
  // The work window owns the dialog when there is one, otherwise the main window does.
  const WindowHandle owner = shell.workWindow != platform::kNoWindow ? shell.workWindow : shell.mainWindow;
  // Continue ends the dialog with 0; every other result, a failure to open included, becomes -1
  // and so stops the caller as Cancel would.
  return services::RunDialogInModalLevel("MensajeAvisosDatos", owner, WarningProcedure) == 0 ? 0 : -1;
}

// Returns 0 to go on, also when the warning is silenced or no group qualifies. The first group
// that qualifies opens the dialog, whose list repeats the test for all groups, so it has at least
// that one to show.
int WarnSingleGroupsWithGaps() {
  if (DataWarningSilenced(kWarnSingleGroupsWithGaps)) return 0;
  for (int group = 0; group < model::ElementCountOfKind(model::kGroups); ++group) {
    if (Qualifies(kWarnSingleGroupsWithGaps, model::kGroups, group)) {
      return RunDataWarningDialog(kWarnSingleGroupsWithGaps, model::kGroups);
    }
  }
  return 0;
}

}  // namespace ui
