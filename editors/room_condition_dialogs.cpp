// The rooms that stand in for one another (ElijaAulasEqu) and the next
// larger multiple room of a multiple room (ElijaAulaMayorQue).
#include <string>

#include "editors/condition_list.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/choice_family.h"
#include "editors/field_helpers.h"
#include "editors/model_counts.h"
#include "editors/room_conditions.h"
#include "editors/string_ids.h"
#include "model/model.h"
#include "model/relations/relations_multiple.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kStrEquivalentNotSeparated = 448;
constexpr int kStrOrdinaryNotLarger = 449;
constexpr int kEquivalentLayout = 20;
constexpr int kLargerLayout = 128;

// One list serves both dialogs, because a dialog procedure gets only the message and needs
// somewhere to find its data. RunListDialog fills it before each opening, so the two dialogs
// cannot be open at once.
ConditionList& RoomConditionList() {
  static ConditionList list;
  return list;
}

// The room being edited (the larger-room list does not mark it).
int& EditedConditionRoom() {
  static int room = 0;
  return room;
}

// ---- Equivalent rooms.

void ShowEquivalentCaret(WindowHandle dialog) {
  // A negative room means the caret is on no room, and the ring shown before is left in place.
  const int room = ShowConditionCaret(dialog, RoomConditionList());
  if (room >= 0) {
    platform::SetItemText(dialog, kRingLabel, RingText(model::kRooms, room, model::NextEquivalentRoom, RoomCount()));
  }
}

std::intptr_t EquivalentProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      OpenConditionList(dialog, RoomConditionList(), model::kRooms, EditedConditionRoom());
      // 2 is the bit for a chosen room, which MarkEquivalentChoice has given to the present
      // members of the ring, so they start out selected.
      SelectMarkedRows(dialog, RoomConditionList(), 2);
      ShowEquivalentCaret(dialog);
      return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, RoomConditionList().layout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawConditionRow(*m.drawItem, RoomConditionList());
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          // The selection is corrected before the caret's texts are refreshed.
          if (m.notifyCode == platform::notify::kListSelChange) KeepAllowedSelection(dialog, RoomConditionList());
          ShowEquivalentCaret(dialog);
          return 1;
        case 1:
        // Accepting writes the selected rows back to the marks, where FormEquivalentRing reads
        // them. Only a result above 0 makes ChooseEquivalentRooms act; cancelling gives -2.
        case kAcceptButton: ui::EndChoice(dialog, m.commandId, MarkChosenRows(dialog, RoomConditionList()) ? 1 : 0); return 1;
        case 2: ui::EndChoice(dialog, m.commandId, -2); return 1;
        default: ConditionListCommand(dialog, m, RoomConditionList()); return 1;
      }
    default: return 0;
  }
}

// The edited room and the list are stored before the dialog runs, because both procedures read
// them while handling Create. A dialog that could not be run gives -2, which both callers take as
// no choice.
int RunListDialog(const char* name, WindowHandle owner, int room, const ConditionList& list, int help,
                  platform::DialogProcedure procedure) {
  EditedConditionRoom() = room;
  RoomConditionList() = list;
  const int result = services::RunDialogWithHelp(name, owner, procedure, help);
  return result == platform::kDialogFailed ? -2 : result;
}

// The ring's members start at 7; every other ordinary room with the same
// associated multiple room may join.
void MarkEquivalentChoice(int room) {
  // The marks are bits: 1 for a room that may join, 2 for a chosen one, 4 for a member when the
  // dialog opened. The 4 lets FormEquivalentRing find a room that has since been deselected.
  std::uint8_t* marks = model::ElementMarkArray();
  for (int r = 0; r < RoomCount(); ++r) marks[r] = 0;
  marks[room] = 7;
  // The walk ends on returning to the starting room, on a room without a next one, or after
  // RoomCount() steps if the links never lead back.
  for (int r = model::NextEquivalentRoom(room), step = 0; r > 0 && r < RoomCount() && r != room && step < RoomCount();
       r = model::NextEquivalentRoom(r), ++step) {
    marks[r] = 7;
  }
  const int associated = model::GetAssociatedMultipleRoom(room);
  for (int r = 1; r < RoomCount(); ++r) {
    // Adds the bit and keeps the others, so a ring member stays at 7.
    if (model::GetRoomMaxClasses(r) == 0 && model::GetAssociatedMultipleRoom(r) == associated) marks[r] |= 1;
  }
}

// Every room that was or is chosen leaves its ring; the chosen ones form a
// new ring in increasing room number, one alone staying out of any ring.
void FormEquivalentRing() {
  // All unlinking is finished before the first new link is made; done in one pass, unlinking a
  // later room could undo a link just set. The test for 6 takes in both the old members and the
  // newly chosen.
  const std::uint8_t* marks = model::ElementMarkArray();
  for (int r = 1; r < RoomCount(); ++r) {
    if ((marks[r] & 6) != 0) model::UnlinkEquivalentRoom(r);
  }
  int first = 0;
  int previous = 0;
  for (int r = 1; r < RoomCount(); ++r) {
    if ((marks[r] & 2) == 0) continue;
    // With 4, 9 and 12 chosen, this links 4 to 9 and 9 to 12, and the line after the loop closes
    // the ring from 12 to 4.
    if (previous > 0) model::SetRoomEquivalentNext(model::RoomRecord(previous), r);
    if (first == 0) first = r;
    previous = r;
  }
  // With a single chosen room both variables hold that room, and with none both are 0, so in
  // neither case is a link made.
  if (previous != first) model::SetRoomEquivalentNext(model::RoomRecord(previous), first);
}

// ---- Larger multiple room.

std::string ChainText(int room) {
  // Goes down to the smallest room first and then up by the larger links, so the text is the same
  // for every room of the chain. Both walks are limited to RoomCount() steps in case the links
  // loop.
  int smallest = room;
  for (int step = 0, smaller = model::FindSmallerRoom(room); smaller > 0 && step < RoomCount();
       smaller = model::FindSmallerRoom(smaller), ++step) {
    smallest = smaller;
  }
  std::string text;
  for (int r = smallest, step = 0; r > 0 && r < RoomCount() && step < RoomCount(); r = model::GetLargerRoom(r), ++step) {
    std::string abbreviation = ui::ElementAbbreviation(model::kRooms, r);
    // Padding to five characters keeps the signs evenly spaced: rooms A1 and B2 give "A1", three
    // spaces, "<B2" and three spaces.
    abbreviation.resize(5, ' ');
    text += (text.empty() ? "" : "<") + abbreviation;
  }
  return text;
}

// Rows without a mark are visible but cannot be chosen: landing on one removes the selection and
// leaves the labels as they were. The chain is shown only for a room with a maximum of classes, so
// choosing no larger room empties that label.
void ShowLargerCaret(WindowHandle dialog) {
  const WindowHandle list = ConditionListHandle(dialog);
  const int row = platform::ListCurrent(list);
  const int room = ConditionRowElement(RoomConditionList(), row);
  if (room >= 0 && !IsMarkedElement(room)) platform::SetListCurrent(list, -1);
  if (room < 0 || !IsMarkedElement(room)) return;
  platform::SetItemText(dialog, kUnderCaretLabel, DescribedElement(model::kRooms, room));
  platform::SetItemText(dialog, kRingLabel, model::GetRoomMaxClasses(room) > 0 ? ChainText(room) : std::string());
}

// The room on the current row, where 0 means no larger room. It is negative when no row is
// selected, which the callers take as no choice.
int AcceptLarger(WindowHandle dialog) {
  return ConditionRowElement(RoomConditionList(), platform::ListCurrent(ConditionListHandle(dialog)));
}

std::intptr_t LargerProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: {
      OpenConditionList(dialog, RoomConditionList(), model::kRooms, EditedConditionRoom());
      // May be 0, for a room without a larger one; the row for no larger room is then the one
      // looked up.
      const int larger = model::GetLargerRoom(EditedConditionRoom());
      if (larger < RoomCount()) platform::SetListCurrent(ConditionListHandle(dialog), model::OrderPositionOf(model::kRooms, larger));
      ShowLargerCaret(dialog);
      return 1;
    }
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, RoomConditionList().layout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawConditionRow(*m.drawItem, RoomConditionList());
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
            ShowLargerCaret(dialog);
          }
          // A double click accepts only if a room is still selected, because ShowLargerCaret has
          // just removed the selection from an unmarked row.
          if (m.notifyCode == platform::notify::kListDoubleClick && AcceptLarger(dialog) >= 0) {
            ui::EndChoice(dialog, m.commandId, AcceptLarger(dialog));
          }
          return 1;
        case 1:
        case kAcceptButton: ui::EndChoice(dialog, m.commandId, AcceptLarger(dialog)); return 1;
        case 2: ui::EndChoice(dialog, m.commandId, -1); return 1;
        default: ConditionListCommand(dialog, m, RoomConditionList()); return 1;
      }
    default: return 0;
  }
}

void MarkLargerChoice(int room) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int r = 0; r < RoomCount(); ++r) marks[r] = 0;
  // Room 0 is offered as the choice of having no larger room.
  marks[0] = 1;
  for (int r = 1; r < RoomCount(); ++r) {
    // A candidate must be another multiple room that is not yet the larger one of any room, so
    // that a room never has two smaller ones and the chains do not branch.
    if (r != room && model::GetRoomMaxClasses(r) > 0 && model::FindSmallerRoom(r) == 0 &&
        model::IsLargerRoomOf(r, room) == 0) {
      marks[r] = 1;
    }
  }
  const int larger = model::GetLargerRoom(room);
  // The present larger room fails the test above, as this very room is its smaller one. It is
  // marked separately so that the existing choice can be kept.
  if (larger < RoomCount()) marks[larger] = 1;
}

}  // namespace

// Only tells the user; neither the ring nor the separation is changed. It needs both conditions, a
// place in a ring and a nonzero separation field.
void WarnEquivalentAndSeparated(int room) {
  const model::Record r = model::RoomRecord(room);
  const int next = model::NextEquivalentRoom(room);
  if (next > 0 && next < RoomCount() && model::RoomField61(r) != 0) services::ShowNoticeById(kStrEquivalentNotSeparated);
}

// Multiple rooms are turned away before any mark is touched, since only ordinary rooms form these
// rings. The marks carry the choice both ways: they are set before the dialog, changed when it is
// accepted and then turned into links.
int ChooseEquivalentRooms(WindowHandle owner, int room) {
  if (model::GetRoomMaxClasses(room) != 0) {
    services::ShowNoticeById(kStrNotEquivalentSeparatedMultiple);
    return -2;
  }
  MarkEquivalentChoice(room);
  const int result = RunListDialog("ElijaAulasEqu", owner, room, {model::kRooms, kEquivalentLayout, 0, room, IsMarkedElement}, 31004,
                                   EquivalentProcedure);
  if (result > 0) {
    MarkModified();
    FormEquivalentRing();
  }
  // Cancelled or not, the ring is checked against the separation and the
  // totals are shown again.
  WarnEquivalentAndSeparated(room);
  RefreshElementTotals();
  return result;
}

// An ordinary room cannot have a larger one, so it is refused before the marks are changed.
// Otherwise returns the room chosen, 0 for none, or a negative value when nothing was chosen.
int ChooseLargerRoom(WindowHandle owner, int room) {
  if (model::GetRoomMaxClasses(room) == 0) {
    services::ShowErrorById(kStrOrdinaryNotLarger);
    return -1;
  }
  MarkLargerChoice(room);
  const int result =
      RunListDialog("ElijaAulaMayorQue", owner, room, {model::kRooms, kLargerLayout, 0, -1, IsMarkedElement}, 31137, LargerProcedure);
  // Cancelling or confirming the present larger room leaves here, so the data are not marked as
  // modified without a change.
  if (result < 0 || result == model::GetLargerRoom(room)) return result;
  MarkModified();
  // A result of 0 is stored like any other and takes the room's larger link away. The check of the
  // multiple rooms follows, as it has to see the new link.
  model::SetRoomNextLarger(model::RoomRecord(room), result);
  WarnEquivalentAndSeparated(room);
  int flags = 0;
  model::CheckMultipleRooms(&flags);
  return result;
}

}  // namespace editors
