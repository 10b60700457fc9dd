// AsignaGenAulasPr and its second layout AsignaGenAulasPr1: the room
// requests by teacher. A source room (a room that is no real room) makes
// the subjects and teachers with classes there eligible; the chosen
// subjects, teachers and target rooms add requests; the requests of the
// current subject, teacher or room show in their own list; they are saved
// and read as ".aap" files.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "reports/room_dialog_lists.h"
#include "services/dialog_layouts.h"
#include "reports/room_requests.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/wait_cursor.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace reports {
namespace room_requests_ui {
namespace {

using platform::Message;
using platform::WindowHandle;

// The list ids double as keys: KindOfList, LayoutOfList, EligibleBit and PartnerList derive an
// element kind, a layout, a mark bit and the opposite list from them, so a new list needs a case
// in each that it reaches.
constexpr int kSubjectList = 102;
constexpr int kRequestList = 202;
constexpr int kRequestCaret = 204;
constexpr int kTargetList = 302;
constexpr int kSourceList = 312;
constexpr int kTeacherList = 402;
constexpr int kDeleteButton = 309;
constexpr int kAddButton = 310;
constexpr int kSubjectPartners = 500;
constexpr int kTeacherPartners = 503;
constexpr int kAcceptBestCheck = 510;
constexpr int kBalanceCheck = 511;
constexpr int kBySubjectRadio = 800;
constexpr int kByTeacherRadio = 801;
constexpr int kFixedOrderRadio = 802;
constexpr int kRandomOrderRadio = 803;
constexpr int kDescription = 602;
constexpr int kSaveButton = 700;
constexpr int kLoadButton = 701;
constexpr int kAssignButton = 703;
constexpr int kLayoutButton = 11000;
constexpr int kSubjectLayout = 149;
constexpr int kRoomLayout = 151;
constexpr int kTeacherLayout = 152;
constexpr int kRequestColumnChars = 27;
// Both bits live in the same byte array, indexed by element number whatever the kind. Subject 7
// and teacher 7 share byte 7, which then holds 0x04 | 0x08 = 0x0C, so marks must be combined with
// OR and tested by bit.
constexpr int kEligibleSubject = 0x04;
constexpr int kEligibleTeacher = 0x08;
constexpr int kMarkedBytes = 512;
constexpr int kStrAbandonChanges = 6;
constexpr int kStrSaveRequests = 17656;
constexpr int kHelpTopic = 1188;
constexpr const char* kRequestMask = "*.aap";

struct RequestsDialog {
  // Set when a request is added or deleted, cleared by a successful save or load. Assign and
  // Cancel ask their question only while it is set.
  bool changed = false;
  bool reopen = false;
  // The element whose requests are listed now, kept so that the list can be refilled after
  // requests are added or deleted.
  int currentKind = -1;  // 0 subjects, 2 rooms, 3 teachers; -1 none
  int currentElement = -1;
  // The last element or room list to receive the focus. The search key and the layout commands act
  // on it, because they arrive without naming a list.
  int focused = kSubjectList;
};

RequestsDialog& State() {
  // One static object serves the run, so it outlives the window. A switch of layout closes one
  // window and opens another, and the unsaved-changes flag has to survive that.
  static RequestsDialog state;
  return state;
}

bool SecondLayout() { return services::InSecondLayout(kRequestsSecondLayout); }
WindowHandle List(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }
// Every id other than the subject and teacher lists falls through to rooms, which covers both the
// source and the target list.
int KindOfList(int control) { return control == kSubjectList ? model::kSubjects : control == kTeacherList ? model::kTeachers : model::kRooms; }
int LayoutOfList(int control) { return control == kSubjectList ? kSubjectLayout : control == kTeacherList ? kTeacherLayout : kRoomLayout; }
int EligibleBit(int control) { return control == kSubjectList ? kEligibleSubject : kEligibleTeacher; }
int PartnerList(int control) { return control == kSubjectList ? kTeacherList : kSubjectList; }

// Element numbers outside the array read as unmarked instead of reaching past it, so they count as
// ineligible.
std::uint8_t Mark(int element) { return element >= 0 && element < kMarkedBytes ? model::ElementMarkArray()[element] : 0; }

bool Eligible(int control, int element) { return (Mark(element) & EligibleBit(control)) != 0; }

// The room of an item of the room lists (its data is the room number).
int RoomOfItem(WindowHandle dialog, int list, int row) {
  // Room numbers start at 0, so "none" has to be -1. A list without a current row gives a negative
  // row, and that passes through here to ChosenSource, whose callers test for source < 0.
  return row < 0 ? -1 : static_cast<int>(platform::ListItemData(List(dialog, list), row));
}

int ChosenSource(WindowHandle dialog) { return RoomOfItem(dialog, kSourceList, platform::ListCurrent(List(dialog, kSourceList))); }

// Visits each class of a valid placed unit whose subject and teacher are
// real (no meeting subject, no fictitious element), standing in the room,
// with a real group from its entry on.
template <typename Visit>
void ForEachClassInRoom(int room, Visit visit) {
  // The visitor is called once per matching entry, so the same subject and teacher can come up
  // many times. Callers must tolerate repeats: marking and selecting do so naturally, and
  // InsertRequest refuses a request that is already there.
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0 || model::UnitCellInWorkingTimetable(unit) == model::kNoCell) continue;
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      if (e.room != room || e.teacher == 0 || model::SubjectFlag04(e.subject) != 0) return;
      if (model::IsFictitiousElement(model::kSubjects, e.subject) != 0 || model::IsFictitiousElement(model::kTeachers, e.teacher) != 0) return;
      bool real = false;
      // The walk starts at this entry, not at the unit's first one, and stops as soon as a real
      // group is found. EntryRoomForSubjectTeacher likewise wants a real group at or after the
      // matching entry before it reports a room.
      model::ForEachEntry(entry, [&](model::ConstWords later, const model::UnpackedUnitEntry&) {
        model::ForEachGroupOfEntry(later, [&](model::ConstWords, int g) { real = real || model::IsFictitiousElement(model::kGroups, g) == 0; });
        return !real;
      });
      if (real) visit(e);
    });
  }
}

void MarkSourceRoomElements(WindowHandle dialog) {
  std::uint8_t* marks = model::ElementMarkArray();
  // The mark array belongs to the model and is shared, so it is wiped before use. The wipe comes
  // before the source test: without a chosen source room no subject or teacher stays eligible.
  std::fill(marks, marks + kMarkedBytes, 0);
  const int source = ChosenSource(dialog);
  if (source < 0) return;
  ForEachClassInRoom(source, [&](const model::UnpackedUnitEntry& e) {
    if (e.subject < kMarkedBytes) marks[e.subject] |= kEligibleSubject;
    if (e.teacher < kMarkedBytes) marks[e.teacher] |= kEligibleTeacher;
  });
}

std::vector<int> SelectedElements(WindowHandle dialog, int control) {
  std::vector<int> elements;
  for (const int row : SelectedListRows(List(dialog, control))) {
    // Rows of the subject and teacher lists are positions in the element order, not element
    // numbers, hence the translation. Rows past the element count have no element and are skipped.
    if (row < model::ElementCountOfKind(KindOfList(control))) elements.push_back(model::ElementAtOrderPosition(KindOfList(control), row));
  }
  return elements;
}

void UpdateAddRequestsButton(WindowHandle dialog) {
  // A request needs a subject, a teacher and a target room, so one empty selection is enough to
  // disable the button. The source room is not looked at here; AddRequests returns without effect
  // when none is chosen.
  const bool all = platform::ListSelectedCount(List(dialog, kSubjectList)) > 0 && platform::ListSelectedCount(List(dialog, kTeacherList)) > 0 &&
                   platform::ListSelectedCount(List(dialog, kTargetList)) > 0;
  platform::EnableItem(dialog, kAddButton, all);
}

void UpdateRequestButtons(WindowHandle dialog) {
  // Deleting depends on the rows selected in the visible list, while assigning depends on the
  // whole set of requests, including those that the current element hides.
  platform::EnableItem(dialog, kDeleteButton, platform::ListSelectedCount(List(dialog, kRequestList)) > 0);
  platform::EnableItem(dialog, kAssignButton, !RoomRequests().empty());
}

bool RequestOf(const RoomRequest& r, int kind, int element) {
  switch (kind) {
    case model::kSubjects: return r.subject == element;
    case model::kTeachers: return r.teacher == element;
    // A room that is no real room can only be a source and a usable one only a target, the same
    // split by which the two room lists are filled. One comparison per room is therefore enough.
    case model::kRooms: return model::IsUnusableRoom(element) != 0 ? r.source == element : r.target == element;
    default: return false;
  }
}

// Refills the request list with the requests of an element (kind -1: none).
void ShowRoomRequestsOf(WindowHandle dialog, int kind, int element) {
  // Remembered first, so that deleting or adding can later refill the list for the same element.
  // Kind -1 matches no request and leaves the list empty.
  State().currentKind = kind;
  State().currentElement = element;
  const WindowHandle list = List(dialog, kRequestList);
  platform::ListReset(list);
  const std::vector<RoomRequest>& requests = RoomRequests();
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (kind < 0 || !RequestOf(requests[i], kind, element)) continue;
    char code[16] = {};
    model::FormatCodeLevel(model::kSubjects, requests[i].subject, code);
    // The item data is the request's index in RoomRequests, which is valid only until that vector
    // changes. Anything that inserts, erases or loads requests must call this method again, or the
    // rows would point at other requests. The text is not what is painted; DrawRequest works from
    // the index.
    platform::ListAddItem(list, platform::Utf8From1252(std::string(1, code[0])) + std::to_string(i), static_cast<std::intptr_t>(i));
  }
  UpdateRequestButtons(dialog);
}

void FillSourceTargetRoomLists(WindowHandle dialog) {
  for (const int control : {kSourceList, kTargetList}) {
    platform::ListReset(List(dialog, control));
    platform::SetListItemHeight(List(dialog, control), ui::ListRowHeight(kRoomLayout));
  }
  const bool names = ui::ListShowsNames(kRoomLayout);
  for (int room = 0; room < model::ElementCountOfKind(model::kRooms); ++room) {
    char text[64] = {};
    if (names) model::FormatNameLevel(model::kRooms, room, text);
    else model::FormatCodeLevel(model::kRooms, room, text);
    const std::string item = platform::Utf8From1252(std::string(1, text[0])) + std::to_string(room);
    // Each room goes to exactly one of the two lists. Rows are therefore not room numbers, and the
    // item data is the only link from a row back to its room.
    platform::ListAddItem(List(dialog, model::IsUnusableRoom(room) != 0 ? kSourceList : kTargetList), item, room);
  }
}

// The inverse of FlagsOfControls; a new flag has to be added to both. The partner boxes look
// crossed but are not: the box of the subject list stands for selecting the partner teachers, and
// the box of the teacher list for the partner subjects.
void SetFlagControls(WindowHandle dialog, int flags) {
  platform::CheckRadioItem(dialog, kBySubjectRadio, kByTeacherRadio, (flags & kRequestsByTeacher) != 0 ? kByTeacherRadio : kBySubjectRadio);
  platform::CheckRadioItem(dialog, kFixedOrderRadio, kRandomOrderRadio,
                           (flags & kRequestsRandomOrder) != 0 ? kRandomOrderRadio : kFixedOrderRadio);
  services::SetItemChecked(dialog, kAcceptBestCheck, (flags & kRequestsAcceptBest) != 0);
  services::SetItemChecked(dialog, kBalanceCheck, (flags & kRequestsBalance) != 0);
  services::SetItemChecked(dialog, kSubjectPartners, (flags & kRequestsPartnerTeachers) != 0);
  services::SetItemChecked(dialog, kTeacherPartners, (flags & kRequestsPartnerSubjects) != 0);
}

int FlagsOfControls(WindowHandle dialog) {
  // Built up from zero, so a bit that no control shows is not carried over from the flags the
  // dialog was opened with.
  int flags = 0;
  if (services::IsItemChecked(dialog, kByTeacherRadio)) flags |= kRequestsByTeacher;
  if (services::IsItemChecked(dialog, kAcceptBestCheck)) flags |= kRequestsAcceptBest;
  if (services::IsItemChecked(dialog, kBalanceCheck)) flags |= kRequestsBalance;
  if (services::IsItemChecked(dialog, kRandomOrderRadio)) flags |= kRequestsRandomOrder;
  if (services::IsItemChecked(dialog, kSubjectPartners)) flags |= kRequestsPartnerTeachers;
  if (services::IsItemChecked(dialog, kTeacherPartners)) flags |= kRequestsPartnerSubjects;
  return flags;
}

std::intptr_t OnCreate(WindowHandle dialog, int flags) {
  if (SecondLayout()) services::PlaceDialogNearOwner(dialog);
  else services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kHelpTopic;
  for (const int control : {kSubjectList, kTeacherList}) {
    platform::SetListItemHeight(List(dialog, control), ui::ListRowHeight(LayoutOfList(control)));
    ui::FillElementList(List(dialog, control), KindOfList(control), LayoutOfList(control));
    ShowSelectedCount(dialog, control);
  }
  FillSourceTargetRoomLists(dialog);
  // Runs after the room lists are filled, since it reads the chosen source from them, and it
  // replaces whatever marks were left in the shared array before the element lists are painted
  // from them.
  MarkSourceRoomElements(dialog);
  platform::EnableItem(dialog, kAddButton, false);
  SetFlagControls(dialog, flags);
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  platform::SetListColumnWidth(List(dialog, kRequestList), kRequestColumnChars * std::max(1, fonts.fixedCharWidth));
  ShowRoomRequestsOf(dialog, -1, -1);
  platform::EnableItem(dialog, kDeleteButton, false);
  platform::EnableItem(dialog, kAssignButton, !RoomRequests().empty());
  return 0;
}

void RepaintElementLists(WindowHandle dialog) {
  // Whether a row is drawn grey depends on the marks, which the list controls know nothing about.
  // After the marks change, both lists have to be told to paint again.
  platform::RedrawList(List(dialog, kSubjectList));
  platform::RedrawList(List(dialog, kTeacherList));
}

// Selects in the other list every partner of the element: the teachers of
// its classes in the source room, or the subjects.
void SelectPartnerElements(WindowHandle dialog, int control, int element) {
  const int source = ChosenSource(dialog);
  if (source < 0) return;
  const int partnerList = PartnerList(control);
  const WindowHandle list = List(dialog, partnerList);
  ForEachClassInRoom(source, [&](const model::UnpackedUnitEntry& e) {
    const int own = control == kSubjectList ? e.subject : e.teacher;
    if (own != element) return;
    const int partner = control == kSubjectList ? e.teacher : e.subject;
    // This only adds to the selection: partners of elements chosen earlier stay selected, and a
    // partner met in several classes is simply selected again. The row comes from the order
    // position, as the list is filled in element order.
    platform::SetListSelected(list, model::OrderPositionOf(KindOfList(partnerList), partner), true);
  });
}

// Ineligible elements cannot stay selected.
void DropIneligible(WindowHandle dialog, int control) {
  for (const int row : SelectedListRows(List(dialog, control))) {
    const int kind = KindOfList(control);
    // The row is checked against the element count before it is translated, so a row without an
    // element is deselected and never looked up.
    if (row >= model::ElementCountOfKind(kind) || !Eligible(control, model::ElementAtOrderPosition(kind, row))) {
      platform::SetListSelected(List(dialog, control), row, false);
    }
  }
}

void OnElementList(WindowHandle dialog, int control, int notify) {
  const int kind = KindOfList(control);
  if (notify == platform::notify::kListSetFocus) {
    State().focused = control;
    ui::ShowListCountCaptionFor(dialog, LayoutOfList(control), false, kind);
    return;
  }
  if (notify != platform::notify::kListSelChange) return;
  const WindowHandle list = List(dialog, control);
  const int row = platform::ListCaret(list);
  if (row < 0 || row >= model::ElementCountOfKind(kind)) return;
  const int element = model::ElementAtOrderPosition(kind, row);
  platform::SetItemText(dialog, kDescription, DescribedElement(kind, element));
  ui::ShiftSelectRange(dialog, row, control);
  // Must follow the range selection, because a range made with Shift can sweep over greyed rows
  // between its ends, and a single click can land on one.
  DropIneligible(dialog, control);
  const int partnerCheck = control == kSubjectList ? kSubjectPartners : kTeacherPartners;
  // The caret row may just have been deselected as ineligible, so its selection is tested again
  // before partners are added. Clicking a greyed element thus still shows its description and its
  // requests but brings in no partners.
  if (platform::ListSelected(list, row) && services::IsItemChecked(dialog, partnerCheck)) {
    SelectPartnerElements(dialog, control, element);
    DropIneligible(dialog, PartnerList(control));
  }
  ShowSelectedCount(dialog, kSubjectList);
  ShowSelectedCount(dialog, kTeacherList);
  ShowRoomRequestsOf(dialog, kind, element);
  UpdateAddRequestsButton(dialog);
}

void OnRoomList(WindowHandle dialog, int control, int notify) {
  if (notify == platform::notify::kListSetFocus) {
    State().focused = control;
    ui::ShowListCountCaptionFor(dialog, kRoomLayout, false, model::kRooms);
    return;
  }
  if (notify != platform::notify::kListSelChange) return;
  const int row = platform::ListCaret(List(dialog, control));
  const int room = RoomOfItem(dialog, control, row);
  if (room < 0) return;
  platform::SetItemText(dialog, kDescription, DescribedElement(model::kRooms, room));
  if (control == kTargetList) {
    ui::ShiftSelectRange(dialog, row, kTargetList);
    ShowSelectedCount(dialog, kTargetList);
  }
  ShowRoomRequestsOf(dialog, model::kRooms, room);
  // Eligibility follows the chosen source room, so the marks are rebuilt before the lists are
  // repainted below.
  MarkSourceRoomElements(dialog);
  if (control == kSourceList) {
    // The selected subjects and teachers were judged against the former source room, so they are
    // dropped instead of being carried over to a room where they may have no classes.
    DeselectList(dialog, kSubjectList);
    DeselectList(dialog, kTeacherList);
  }
  UpdateAddRequestsButton(dialog);
  RepaintElementLists(dialog);
}

void OnRequestList(WindowHandle dialog, int notify) {
  if (notify != platform::notify::kListSelChange) return;
  const WindowHandle list = List(dialog, kRequestList);
  const int row = platform::ListCaret(list);
  // The caret is shown counted from 1, so no caret (row -1) shows as 0.
  platform::SetItemInt(dialog, kRequestCaret, row + 1);
  // Without a row the index is set to the size of the list, one past the last request, so the
  // check on the next line fails and the description stays as it was.
  const std::size_t index = row < 0 ? RoomRequests().size() : static_cast<std::size_t>(platform::ListItemData(list, row));
  if (index < RoomRequests().size()) platform::SetItemText(dialog, kDescription, DescribedElement(model::kSubjects, RoomRequests()[index].subject));
  UpdateRequestButtons(dialog);
}

void DeleteSelectedRequests(WindowHandle dialog) {
  const WindowHandle list = List(dialog, kRequestList);
  std::vector<RoomRequest>& requests = RoomRequests();
  const std::vector<int> rows = SelectedListRows(list);
  // Goes from the last selected row to the first, because erasing a request moves all later ones
  // down by one. With requests 3 and 5 selected, erasing 3 first would turn 5 into 4 and the
  // stored index would hit the wrong request. This relies on the rows standing in rising index
  // order, as ShowRoomRequestsOf adds them.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    const std::size_t index = static_cast<std::size_t>(platform::ListItemData(list, *row));
    if (index < requests.size()) requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(index));
  }
  if (!rows.empty()) State().changed = true;
  // The item data still holds the indices from before the erasing, so the list is rebuilt at once.
  ShowRoomRequestsOf(dialog, State().currentKind, State().currentElement);
}

// Puts the request in its place (subject, teacher, target room); false when
// that subject, teacher and target room are already asked for.
bool InsertRequest(const RoomRequest& request) {
  std::vector<RoomRequest>& requests = RoomRequests();
  const bool present = std::any_of(requests.begin(), requests.end(), [&](const RoomRequest& r) {
    // The source room is left out of the comparison: a subject and teacher already asking for this
    // target from another source room count as present.
    return r.subject == request.subject && r.teacher == request.teacher && r.target == request.target;
  });
  if (present) return false;
  auto key = [](const RoomRequest& r) { return std::tuple{r.subject, r.teacher, r.target}; };
  // The binary search needs the vector to be in this order already, and inserting at the found
  // place keeps it so. Requests with one subject and teacher end up side by side, which matters
  // because GroupsOfRequests only joins neighbouring requests into a group.
  const auto place = std::upper_bound(requests.begin(), requests.end(), request,
                                      [&](const RoomRequest& a, const RoomRequest& b) { return key(a) < key(b); });
  requests.insert(place, request);
  return true;
}

void AddRequests(WindowHandle dialog) {
  const int source = ChosenSource(dialog);
  if (source < 0) return;
  const services::WaitCursor wait;
  const std::vector<int> subjects = SelectedElements(dialog, kSubjectList);
  const std::vector<int> teachers = SelectedElements(dialog, kTeacherList);
  std::vector<int> targets;
  for (const int row : SelectedListRows(List(dialog, kTargetList))) targets.push_back(RoomOfItem(dialog, kTargetList, row));
  // Walks the classes that exist instead of pairing every selected subject with every selected
  // teacher. If subjects 3 and 4 and teachers 7 and 8 are selected, but the source room only holds
  // classes of 3 with 7 and 4 with 8, requests arise for two pairs, not four.
  ForEachClassInRoom(source, [&](const model::UnpackedUnitEntry& e) {
    if (std::find(subjects.begin(), subjects.end(), e.subject) == subjects.end()) return;
    if (std::find(teachers.begin(), teachers.end(), e.teacher) == teachers.end()) return;
    for (const int target : targets) {
      if (!InsertRequest({e.subject, e.teacher, source, target})) break;
      State().changed = true;
    }
  });
  // The source room stays chosen, so further requests from the same room can be added straight
  // away. The button is refreshed at the end because these three selections are now empty.
  for (const int control : {kSubjectList, kTargetList, kTeacherList}) DeselectList(dialog, control);
  ShowRoomRequestsOf(dialog, State().currentKind, State().currentElement);
  UpdateAddRequestsButton(dialog);
}

bool SaveRequests(WindowHandle dialog) {
  const bool saved = files::ChooseAndWriteFileByMask(dialog, kRequestMask, 0, RoomRequestFileBytes(RoomRequests())) == 1;
  // Cleared only when the file was really written. After a cancelled or failed save the requests
  // still count as changed.
  if (saved) State().changed = false;
  services::ShellState().activeDialog = dialog;
  return saved;
}

void LoadRequests(WindowHandle dialog) {
  files::FileHandle file = files::ChooseAndOpenFileByMask(dialog, kRequestMask, 0);
  services::ShellState().activeDialog = dialog;
  if (file == files::kNoFile) return;
  const std::optional<std::vector<std::uint8_t>> bytes = files::ReadOpenFileWhole(file, kLargestRoomRequestFile, {});
  // Closed before the result is examined, so the file is released whether or not the reading
  // succeeded.
  files::CloseFileChecked(file);
  if (!bytes || !ReadRoomRequestFile(*bytes, RoomRequests())) return;
  State().changed = false;
  // The rows shown until now hold indices into the former requests. Showing no element empties the
  // list and also brings the assign button into line with what was loaded.
  ShowRoomRequestsOf(dialog, -1, -1);
}

void EndRequests(WindowHandle dialog, int result) {
  services::ShellState().activeDialog = platform::kNoWindow;
  if (SecondLayout()) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, result);
}

void Assign(WindowHandle dialog) {
  // Cancel at this question keeps the dialog open, and No goes on with the requests unsaved; they
  // stay in RoomRequests either way.
  if (State().changed) {
    const int answer = services::AskYesNoCancelById(kStrSaveRequests, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return;
    if (answer == platform::kAnswerYes) SaveRequests(dialog);
  }
  // No room is assigned here. The dialog ends with the flags as its result, which
  // RunRoomRequestsDialog hands back to its caller.
  EndRequests(dialog, FlagsOfControls(dialog));
}

void Cancel(WindowHandle dialog) {
  if (State().changed &&
      services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
    return;
  }
  platform::EndDialog(dialog, -1);
}

void SwitchLayout(WindowHandle dialog) {
  services::ToggleSecondLayout(kRequestsSecondLayout);
  // Marks this ending as a change of layout and not an answer. There is no question about unsaved
  // changes, because the requests and the changed flag live outside the window and are still there
  // in the next one.
  State().reopen = true;
  platform::EndDialog(dialog, FlagsOfControls(dialog));
}

// The room lists filled again, the source room and the target rooms chosen
// as before.
void RefillRoomLists(WindowHandle dialog) {
  // Source and targets are read before the refill, which resets both lists. They are remembered as
  // room numbers and looked up again by item data, so the restored choice does not depend on rows
  // staying the same. A source of -1 matches no row and nothing becomes current.
  const int source = ChosenSource(dialog);
  std::vector<int> targets;
  for (const int row : SelectedListRows(List(dialog, kTargetList))) targets.push_back(RoomOfItem(dialog, kTargetList, row));
  FillSourceTargetRoomLists(dialog);
  for (int row = 0; row < platform::ListCount(List(dialog, kSourceList)); ++row) {
    if (RoomOfItem(dialog, kSourceList, row) == source) platform::SetListCurrent(List(dialog, kSourceList), row);
  }
  for (int row = 0; row < platform::ListCount(List(dialog, kTargetList)); ++row) {
    const bool chosen = std::find(targets.begin(), targets.end(), RoomOfItem(dialog, kTargetList, row)) != targets.end();
    platform::SetListSelected(List(dialog, kTargetList), row, chosen);
  }
  ShowSelectedCount(dialog, kTargetList);
}

// The element order of the kind chosen anew; the list refilled in it with
// the same elements selected.
void SortList(WindowHandle dialog, int control) {
  const int kind = KindOfList(control);
  // Must be read before the sort keys are edited: rows turn into elements through the element
  // order, and after the edit the same rows could stand for other elements.
  const std::vector<int> selected = SelectedElements(dialog, control);
  const auto& editSortKeys = ui::Notifications().editSortKeys;
  // Without a registered editor, or when it reports no change, the list and its selection are left
  // untouched.
  if (!editSortKeys || !editSortKeys(dialog, kind)) return;
  services::ShellState().activeDialog = dialog;
  if (control == kTargetList) {
    RefillRoomLists(dialog);
    return;
  }
  ui::FillElementList(List(dialog, control), kind, LayoutOfList(control));
  for (const int element : selected) platform::SetListSelected(List(dialog, control), model::OrderPositionOf(kind, element), true);
  ShowSelectedCount(dialog, control);
}

void Search(WindowHandle dialog, int control) {
  // A search started from the source list is carried out in the target list.
  const int list = control == kSourceList ? kTargetList : control;
  ui::SelectListItemByKey(dialog, list, KindOfList(list), true);
}

void LayoutCommand(WindowHandle dialog, int id) {
  const int control = State().focused;
  // Zero means that the id was no layout command for this list, so there is nothing to refresh.
  if (ui::HandleListLayoutCommandFor(dialog, id, LayoutOfList(control), true, KindOfList(control), control, 0) == 0) return;
  if (control == kSubjectList || control == kTeacherList) return;
  // Both room lists share one layout, and their row height and the choice between names and codes
  // are read only while they are filled. Whichever of the two had the focus, both are filled
  // again.
  RefillRoomLists(dialog);
}

std::intptr_t OnCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  switch (id) {
    case kSubjectList: case kTeacherList: OnElementList(dialog, id, m.notifyCode); return 1;
    case kTargetList: case kSourceList: OnRoomList(dialog, id, m.notifyCode); return 1;
    case kRequestList: OnRequestList(dialog, m.notifyCode); return 1;
    case kDeleteButton: DeleteSelectedRequests(dialog); return 1;
    case kAddButton: AddRequests(dialog); return 1;
    case kSaveButton: SaveRequests(dialog); return 1;
    case kLoadButton: LoadRequests(dialog); return 1;
    case kAssignButton: Assign(dialog); return 1;
    case 2: Cancel(dialog); return 1;
    case kLayoutButton: case ui::kLayoutKey: SwitchLayout(dialog); return 1;
    // The plain numbers below follow a pattern: 79x deselects, 89x sorts and 99x searches, and the
    // last digit is the element kind, 0 for subjects, 2 for rooms and 3 for teachers. For rooms
    // the target list is meant.
    case 790: DeselectList(dialog, kSubjectList); return 1;
    case 792: DeselectList(dialog, kTargetList); return 1;
    case 793: DeselectList(dialog, kTeacherList); return 1;
    case 890: SortList(dialog, kSubjectList); return 1;
    case 892: SortList(dialog, kTargetList); return 1;
    case 893: SortList(dialog, kTeacherList); return 1;
    case 990: Search(dialog, kSubjectList); return 1;
    case 992: Search(dialog, kTargetList); return 1;
    case 993: Search(dialog, kTeacherList); return 1;
    case ui::kSearchKey: Search(dialog, State().focused == kRequestList ? kSubjectList : State().focused); return 1;
    case ui::kNotesKey: ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    // Ids without a case of their own are offered to the layout of the last focused list, and the
    // message still counts as handled.
    default: LayoutCommand(dialog, id); return 1;
  }
}

// A request: its subject (with its level), teacher, source and target
// rooms, each in its element's colours.
void DrawRequest(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.canvas == nullptr) return;
  const std::size_t index = static_cast<std::size_t>(item.itemData);
  // A repaint can meet a row whose index is no longer valid, for instance after requests were
  // erased but before the list is refilled. Such a row is skipped.
  if (index >= RoomRequests().size()) return;
  const RoomRequest& r = RoomRequests()[index];
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight : platform::SysColour::Window)));
  const int cw = std::max(1, services::ShellState().fonts.fixedCharWidth);
  const std::array<std::pair<int, int>, 4> fields = {{{model::kSubjects, r.subject}, {model::kTeachers, r.teacher},
                                                      {model::kRooms, r.source}, {model::kRooms, r.target}}};
  int x = item.rect.left + cw / 2;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const auto [kind, element] = fields[f];
    char text[16] = {};
    model::FormatCodeLevel(kind, element, text);
    // The subject takes 11 characters and the others 5, each followed by one blank column. With a
    // character width of 8 the fields start at 4, 100, 148 and 196 from the left edge. The counts
    // must stay within the 16 bytes of the text buffer, since that many are read whatever the
    // length of the code.
    const int chars = f == 0 ? 11 : 5;
    const int width = (chars + 1) * cw;
    platform::Rect r2{x, item.rect.top, x + width, item.rect.bottom};
    // Selection wins over the element's own colours, so that the row reads as one highlighted bar.
    // An element without colours falls back to the system ones.
    if (selected) services::SetSystemColours(canvas, 1);
    else if (ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ui::kViewDialogs) < 0) services::SetSystemColours(canvas, 0);
    canvas.DrawText(r2, platform::Utf8From1252(std::string(text, static_cast<std::size_t>(chars))),
                    platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
    x += width;
  }
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

void OnDrawItem(const platform::DrawItemInfo& item) {
  switch (item.controlId) {
    case kRequestList: DrawRequest(item); return;
    case kTargetList:
    case kSourceList: {
      if (item.item < 0) return;
      const int room = static_cast<int>(item.itemData);
      // The room lists hold only part of the rooms each, so the order position is worked out from
      // the room number. In the subject and teacher lists below, the row itself is the position.
      ui::DrawElementItemRect(item, model::kRooms, model::OrderPositionOf(model::kRooms, room), ui::kColourBySelection, ui::kViewDialogs,
                              ui::ListRowWord(kRoomLayout), 0);
      return;
    }
    default: {
      const int control = item.controlId;
      const int kind = KindOfList(control);
      // The range is tested first, so an empty list, drawn with item -1, never asks for the
      // element of a row that does not exist.
      const bool eligible = item.item >= 0 && item.item < model::ElementCountOfKind(kind) &&
                            Eligible(control, model::ElementAtOrderPosition(kind, item.item));
      ui::DrawElementItem(item, static_cast<unsigned>(kind), eligible ? ui::kColourBySelection : ui::kStyleGreyText, ui::kViewDialogs,
                          ui::ListRowWord(LayoutOfList(control)), 0);
    }
  }
}

void OnMeasureItem(platform::MeasureItemInfo& measure) {
  if (measure.controlId == kRequestList) {
    // One eighth more than the line height, multiplied before dividing to keep the fraction: 16
    // gives 144 / 8 = 18, while 20 gives 180 / 8 = 22, rounded down.
    measure.height = 9 * std::max(1, services::ShellState().fonts.fixedLineHeight) / 8;
    return;
  }
  ui::MeasureListItem(measure, LayoutOfList(measure.controlId), 0);
}

std::intptr_t AsignaGenAulasPrDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) OnMeasureItem(*m.measureItem);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) OnDrawItem(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace
}  // namespace room_requests_ui

int RunRoomRequestsDialog(int flags) {
  using namespace room_requests_ui;
  // Reset once here and not in OnCreate, which runs for each window: resetting there would lose
  // the unsaved-changes flag at a switch of layout.
  State() = RequestsDialog{};
  const int result = services::RunDialogInLayouts("AsignaGenAulasPr", kRequestsSecondLayout, AsignaGenAulasPrDlgProc, flags, State().reopen);
  // A dialog that could not be opened looks the same to the caller as a cancelled one, -1; other
  // results are the flags chosen.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace reports
