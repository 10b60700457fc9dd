/*
 * Checks and questions that a command giving a room to many classes goes through. The command is
 * first refused or allowed, then the room is asked for, and after that each unit and class is
 * tested against it. The answer about replacing rooms lives in an object that must last for the
 * whole command. RoomFitsUnit overwrites the shared element marks, so no caller can keep marks of
 * its own there across a call.
 */
#include "units/dialogs/room_command_steps.h"

#include <array>
#include <cstdint>

#include "model/lists/group_counts.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "units/dialogs/entry_room.h"
#include "units/links/unit_element_choice.h"

namespace units {
namespace {

constexpr int kStrNoElementCriterion = 183;
constexpr int kStrRoomsHidden = 182;
constexpr int kStrReplaceRooms = 29;
constexpr int kHideRoomsPreference = 82;

}  // namespace

bool RoomCommandAllowed(bool hasElementCriterion) {
  if (!hasElementCriterion) {
    services::ShowErrorById(kStrNoElementCriterion);
    return false;
  }
  if (services::pref::AnyBit(kHideRoomsPreference, 1)) {
    services::ShowNoticeById(kStrRoomsHidden);
    return false;
  }
  return true;
}

int CurrentRoom() { return model::ElementAtListCursor(model::kRooms); }

int InitialRoomFor(int kind, int element) {
  if (kind == model::kGroups) {
    const int own = model::GroupRoom(model::GroupRecord(element));
    // A number at or beyond the room count is not used as a starting point, and the current room
    // takes its place.
    if (own < model::ElementCountOfKind(model::kRooms)) return own;
  }
  return CurrentRoom();
}

int ChooseRoomForSelection(int initial, int context, int purpose) {
  services::ShellState().dialogPurposeCode = purpose;
  ui::ElementChooser().context = context;
  const int room = ui::ChooseElement(services::ShellState().workWindow, initial, ui::kChooseAny, model::kRooms, 0, -1);
  // The context belongs to this call alone. Left set, it would carry over to the next use of the
  // chooser.
  ui::ElementChooser().context = 0;
  return room;
}

bool ReplaceRoomsQuestion::Allows(bool& cancelled) {
  if (answer_ == 0) {
    answer_ = services::AskYesNoCancelById(kStrReplaceRooms, services::kStyleQuestion | services::kStyleSecondDefault);
  }
  // Set on every call from the remembered answer, so after a cancel each later call reports it
  // again without asking.
  cancelled = answer_ == platform::kAnswerCancel;
  return answer_ == platform::kAnswerYes;
}

GroupRoomOptions ChosenGroupRoomOptions() {
  return {ui::ChooserPreference(ui::kRoomsDoubleGroups), ui::ChooserPreference(ui::kRoomsMixedGroups)};
}

bool GroupRuleAllows(model::ConstWords entries, int group, GroupRoomOptions options) {
  if (options.doubles && options.mixed) return true;
  std::array<std::uint8_t, 256> counters{};
  model::CountGroupsOfUnit(entries, counters);
  // A group counted fewer than twice passes whatever the options say.
  if (group >= 0 && group < static_cast<int>(counters.size()) && counters[static_cast<std::size_t>(group)] < 2) return true;
  int groups = 0;
  int teachers = 0;
  int rooms = 0;
  model::CountRecordElements(entries, &groups, &teachers, &rooms, 0);
  // With 2 groups and 2 teachers the doubles option decides, with 1 group and 2 teachers the mixed
  // one.
  return groups >= teachers ? options.doubles : options.mixed;
}

bool RoomFitsUnit(int unit, int room) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) return false;
  MarkElementsAvailableForUnit(model::kRooms, unit, -1);
  if (model::ElementMarkArray()[room] == 0) return false;
  const int placement = model::GetUnitPlacementWord(unit);
  // An unplaced unit has no cell to look up, so being offered the room is enough.
  if (placement == model::kNotPlaced) return true;
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, room));
  return model::GetGridMark(grid, model::DayOfPlacement(placement), model::PeriodOfPlacement(placement)) == 0;
}

bool HasOrdinaryGroupFrom(model::ConstWords entry) {
  bool found = false;
  model::ForEachEntry(entry, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) { found = found || model::IsMultipleGroup(g) == 0; });
    // Returning false ends the walk at the first entry with an ordinary group.
    return !found;
  });
  return found;
}

void ReportRoomsKept(bool kept) {
  if (kept) services::ShowNoticeById(kStrRoomOverMaximum);
}

}  // namespace units
