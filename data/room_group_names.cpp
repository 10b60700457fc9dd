// "Añadir al nombre el grupo(s) del aula..." of the rooms' window: the
// names of the groups whose room it is follow each chosen room's name.
#include <algorithm>
#include <cstring>
#include <string>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrAskRoomGroups = 4266;  // "¿Añadir al nombre del aula: Aula de...(grupos aula)?"
constexpr int kUndoRoomNames = 19;

std::string TrimmedName(model::ConstRecord r) {
  std::string name(reinterpret_cast<const char*>(model::Name(r)), model::kNameLength);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// The room's name followed by the names of its groups, cut to the field.
bool AppendGroupNames(int room) {
  std::string name = TrimmedName(model::RoomRecord(room));
  bool any = false;
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if (model::GroupRoom(model::GroupRecord(g)) != room) continue;
    name += any ? ", " : " ";
    name += TrimmedName(model::GroupRecord(g));
    any = true;
  }
  if (!any) return false;
  name.resize(model::kNameLength, ' ');
  std::memcpy(model::RoomRecord(room) + model::kNameOffset, name.data(), model::kNameLength);
  return true;
}

}  // namespace

void AppendGroupsToRoomNames() {
  if (W().kind != model::kRooms || ElementCount() <= W().firstMovable) return;
  if (services::AskYesNoById(kStrAskRoomGroups, services::kStyleQuestion) != platform::kAnswerYes) return;
  model::TakeUndoSnapshot(kUndoRoomNames, std::max(W().currentElement, 0));
  bool changed = false;
  for (int r = W().firstMovable; r < ElementCount(); ++r) {
    if (IsElementSelected(r) || r == W().currentElement) changed = AppendGroupNames(r) || changed;
  }
  if (!changed) return;
  model::Model().modifiedFlags |= model::kDataEditFlags;
  SyncListCursor();
  RefreshFieldControls(0);
  platform::InvalidateWindow(W().window, true);
}

}  // namespace data
