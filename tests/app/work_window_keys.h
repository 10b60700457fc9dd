#pragma once
// A key as the main loop gives it to the work window: through the work
// window's accelerator table, else to the window itself.
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/shell_state.h"

namespace apptest {

inline void PressWorkWindowKey(int key, unsigned modifiers = 0) {
  const platform::WindowHandle work = services::ShellState().workWindow;
  platform::Message down;
  down.id = platform::Msg::KeyDown;
  down.key = key;
  down.modifiers = modifiers;
  down.window = work;
  if (!platform::ApplyAccelerator(work, services::ShellState().workAccelerators, down)) platform::SendMsg(work, down);
  platform::DispatchPending();
}

}  // namespace apptest
