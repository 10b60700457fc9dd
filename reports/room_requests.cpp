// "Asignar aulas por profesores...": the command, the order of the requests
// and the request file.
#include "reports/room_requests.h"

#include <algorithm>
#include <memory>

#include "model/model.h"
#include "reports/room_bulk_assignment.h"
#include "services/busy_loop.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/progress_box.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"

namespace reports {
namespace {

constexpr int kStrAssignment = 17658;    // "Asignación"
constexpr int kStrAssigned = 4654;       // "Asignadas: "

// The box pointer is set only while the ProgressBox in AssignFromRequests is alive. Steps are
// counted with or without it.
struct RequestRun {
  services::ProgressBox* box = nullptr;
  int progress = 0;
};

RequestRun& Run() {
  static RequestRun run;
  return run;
}

// A random order of the elements of a kind: key[e] is element e's place.
std::vector<int> RandomKeys(int kind) {
  const int count = model::ElementCountOfKind(kind);
  std::vector<int> untaken(static_cast<std::size_t>(count));
  for (int e = 0; e < count; ++e) untaken[static_cast<std::size_t>(e)] = e;
  std::vector<int> keys(static_cast<std::size_t>(count));
  // Each place draws one element from those left, so every element gets exactly one place. With
  // three elements and draws 2, 0, 0, element 2 comes first, then 0, then 1, giving the keys 1, 2,
  // 0.
  for (int place = 0; place < count; ++place) {
    const auto at = untaken.begin() + services::RandomBelow(static_cast<int>(untaken.size()));
    keys[static_cast<std::size_t>(*at)] = place;
    untaken.erase(at);
  }
  return keys;
}

std::vector<int> OrderKeys(int kind) {
  const int count = model::ElementCountOfKind(kind);
  std::vector<int> keys(static_cast<std::size_t>(count));
  for (int e = 0; e < count; ++e) keys[static_cast<std::size_t>(e)] = model::OrderPositionOf(kind, e);
  return keys;
}

bool IsClassWithoutRealRoom(int room) { return model::IsUnusableRoom(room) != 0; }

// From the dialog to the end of the assignment, with the working timetable
// built.
void AssignFromRequests() {
  // Checked before the dialog, so nobody writes requests that could not be served.
  if (!HaveClassesAndRoomsToAssign(IsClassWithoutRealRoom)) return;
  RoomRequests().clear();
  IgnoreAssociatedMultipleRooms();
  const int flags = RunRoomRequestsDialog(kRequestsFirstFlags);
  // A negative value means the dialog was cancelled. Closing it without requests ends the command
  // just as quietly.
  if (flags < 0 || RoomRequests().empty()) return;
  if (!AskSaveBeforeRoomAssignment()) return;
  // Taken after the last question and before the first room is given, so a cancelled command
  // leaves no undo step.
  model::TakeUndoSnapshot(kTeacherRoomsUndoAction, 0);
  services::ShellStateData& shell = services::ShellState();
  bool ended = false;
  {
    services::ProgressBox box(shell.mainWindow, kStrAssignment, kStrAssigned);
    Run() = RequestRun{&box, 0};
    // Cleared before the run so an earlier stop cannot end it, and again afterwards so this one
    // does not reach later work.
    shell.stopFlag = 0;
    const services::WaitCursor wait;
    // A stopped sort skips the assignment entirely.
    ended = SortRoomRequests(flags) && AssignRequestedRooms(flags) == 0;
    // The box is destroyed at the end of this block, so the pointer to it must go first.
    Run().box = nullptr;
  }
  shell.stopFlag = 0;
  if (ended) services::ShowNoticeById(kStrRoomsAssigned);
}

}  // namespace

std::vector<RoomRequest>& RoomRequests() {
  static std::vector<RoomRequest> requests;
  return requests;
}

void StepRoomRequestProgress() {
  RequestRun& run = Run();
  ++run.progress;
  if (run.box != nullptr) run.box->ShowNumber(run.progress);
}

int RoomRequestProgress() { return Run().progress; }

bool SortRoomRequests(int flags) {
  const bool random = (flags & kRequestsRandomOrder) != 0;
  const bool teacherFirst = (flags & kRequestsByTeacher) != 0;
  // Only the leading key is shuffled; the other keeps the normal order. Requests of one subject,
  // or of one teacher, therefore stay together even in random order.
  const std::vector<int> subjectKeys = random && !teacherFirst ? RandomKeys(model::kSubjects) : OrderKeys(model::kSubjects);
  const std::vector<int> teacherKeys = random && teacherFirst ? RandomKeys(model::kTeachers) : OrderKeys(model::kTeachers);
  const std::vector<int> roomKeys = OrderKeys(model::kRooms);
  auto key = [&](const RoomRequest& r) {
    const int s = model::TableValue(subjectKeys, r.subject);
    const int t = model::TableValue(teacherKeys, r.teacher);
    const int room = model::TableValue(roomKeys, r.source);
    return teacherFirst ? std::tuple{t, s, room} : std::tuple{s, t, room};
  };
  std::vector<RoomRequest>& list = RoomRequests();
  // An insertion sort, which lets messages be pumped and progress shown between single requests.
  // Since upper_bound finds the place after equal keys, a new 4 added to 1, 4, 4 goes last and
  // ties keep their order.
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (services::PumpMessagesWhileBusy() != 0) {
      services::ShowNoticeById(kStrAssignmentCancelled);
      // Stopping between two insertions leaves the list partly sorted but with no request lost.
      return false;
    }
    StepRoomRequestProgress();
    const RoomRequest moved = list[i];
    const auto place = std::upper_bound(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), moved,
                                        [&](const RoomRequest& a, const RoomRequest& b) { return key(a) < key(b); });
    std::move_backward(place, list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    *place = moved;
  }
  return true;
}

// Stripping is undone on both paths, even when the tables could not be built. The tables are freed
// only after a build that returned 0, and only once the assignment has finished with them.
void RunTeacherRoomAssignment() {
  model::StripRepeatedBlockElements(model::kStripSave);
  if (model::BuildPlacementTables(1, 0) == 0) {
    AssignFromRequests();
    model::FreeBaseTables(true);
    model::FreePlacementTables();
    RoomRequests().clear();
  }
  model::RestoreBlockElements(1);
}

}  // namespace reports
