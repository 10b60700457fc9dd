#pragma once
// A menu command sent to the timetable editor's frame, as its menu would send it.
#include "platform/message.h"
#include "platform/window.h"
#include "views/editor_state.h"

namespace views {

inline void SendEditorCommand(int id) {
  platform::Message c;
  c.id = platform::Msg::Command;
  c.commandId = id;
  platform::SendMsg(Editor().frame, c);
}

}  // namespace views
