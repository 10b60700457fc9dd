#pragma once
// The steps the room commands of the selection share: the refusals before
// the room is asked, the room chosen, the question about the rooms the
// classes already have, and the test of each unit against the chosen room.
#include "model/lists/unit_entry.h"

namespace units {

// False after the message that refuses the command: 183 without an
// element criterion, 182 while the units list hides the rooms.
bool RoomCommandAllowed(bool hasElementCriterion);
// The rooms list's current room.
int CurrentRoom();
// Where the room chooser starts for the criterion's element: a group's own
// room when it has one, else the current room.
int InitialRoomFor(int kind, int element);
// The room chosen in the room chooser (with the chooser's context and the
// command's purpose), starting at `initial`; negative when cancelled.
int ChooseRoomForSelection(int initial, int context, int purpose);

// "¿Sustituir aulas anteriores?", asked at most once in a command.
class ReplaceRoomsQuestion {
 public:
  // Whether an entry that has a real room may lose it; sets `cancelled`
  // when the user cancels the command.
  bool Allows(bool& cancelled);

 private:
  int answer_ = 0;  // 0 not asked
};

// The chooser's options for a group criterion: "dobles grupo
// (grupos=profesores)" and "mixtas grupo (grupos<profesores)".
struct GroupRoomOptions {
  bool doubles = false;
  bool mixed = false;
};
GroupRoomOptions ChosenGroupRoomOptions();
// A group criterion gives a room only to the classes the options allow:
// both options on, the group in fewer than two taught classes of the
// entries, or the real groups against the taught classes (as many or more
// groups: "dobles", fewer: "mixtas").
bool GroupRuleAllows(model::ConstWords entries, int group, GroupRoomOptions options);

// Whether the unit is valid, the room is offered to it at its cell and,
// when it is placed, the room has no availability mark there.
bool RoomFitsUnit(int unit, int room);
// Whether a group of the entries from this one on is not a multiple group.
bool HasOrdinaryGroupFrom(model::ConstWords entry);
// Notice 4944 when a class had to keep its room.
void ReportRoomsKept(bool kept);

}  // namespace units
