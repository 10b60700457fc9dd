// "Añadir al nombre el grupo(s) del aula..." of the rooms' window: each
// chosen room's name goes on with "Aula de " and the abbreviations of the
// groups whose room it is, "1A.-1B", as long as they fit in the name.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrAskRoomGroups = 4266;  // "¿Añadir al nombre del aula: Aula de...(grupos aula)?"
constexpr int kStrRoomOf = 4267;         // "Aula de "
constexpr int kUndoRoomNames = 19;
constexpr int kFirstGroupRoomNeeded = 14;  // a blank, "Aula de " and an abbreviation
constexpr int kNextGroupRoomNeeded = 6;    // "-" and an abbreviation

// The length of the name up to its last character, with a "." written
// after that character when it is not one and the name has room for it.
int CloseNameWithPeriod(char* name) {
  int last = model::kNameLength - 1;
  while (last >= 0 && name[last] == ' ') --last;
  if (last < 0) return 0;
  if (name[last] != '.' && last < model::kNameLength - 1) name[++last] = '.';
  return last + 1;
}

// Adds the group to the room's name when it fits; the first group of a
// room brings "Aula de " before it, the others a "-". True when added.
bool AppendGroupToRoomName(int room, int group, bool extended, const std::string& roomOf) {
  char name[model::kNameLength];
  std::memcpy(name, model::RoomRecord(room) + model::kNameOffset, model::kNameLength);
  int length = CloseNameWithPeriod(name);
  const int needed = extended ? kNextGroupRoomNeeded : kFirstGroupRoomNeeded;
  if (length + needed >= model::kNameLength) return false;
  if (extended) {
    name[length++] = '-';
  } else {
    if (length != 0) ++length;
    const int written = std::min(static_cast<int>(roomOf.size()), model::kNameLength - model::kAbbreviationLength - length);
    std::memcpy(name + length, roomOf.data(), static_cast<std::size_t>(written));
    length += written;
  }
  std::memcpy(name + length, model::Abbreviation(model::GroupRecord(group)), model::kAbbreviationLength);
  std::memcpy(model::RoomRecord(room) + model::kNameOffset, name, model::kNameLength);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  return true;
}

bool RoomChosenForGroupNames(int room) {
  return room >= W().firstMovable && room < ElementCount() && (IsElementSelected(room) || room == W().currentElement);
}

}  // namespace

void AppendGroupsToRoomNames() {
  if (W().kind != model::kRooms || ElementCount() <= W().firstMovable) return;
  if (services::AskYesNoById(kStrAskRoomGroups, services::kStyleQuestion | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return;
  }
  model::TakeUndoSnapshot(kUndoRoomNames, std::max(W().currentElement, 0));
  const std::string roomOf = platform::Cp1252FromUtf8(services::LoadResString(kStrRoomOf));
  std::vector<bool> extended(static_cast<std::size_t>(ElementCount()));
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    const int room = model::GroupRoom(model::GroupRecord(g));
    if (room == 0 || !RoomChosenForGroupNames(room)) continue;
    const auto slot = static_cast<std::size_t>(room);
    if (AppendGroupToRoomName(room, g, extended[slot], roomOf)) extended[slot] = true;
  }
  SyncListCursor();
  RefreshFieldControls(0);
  platform::InvalidateWindow(W().window, true);
}

}  // namespace data
