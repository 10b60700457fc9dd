// The floating cell of the editor (ProgCasVerEdi): the window that follows
// the pointer while a unit is dragged. It hands the focus back to the
// editor; what it shows is painted by the move that owns it.
#include "platform/window.h"
#include "views/editor_panes.h"
#include "views/editor_state.h"

namespace views {
namespace {

constexpr const char* kCellClass = "ProgCasVerEdi";

std::intptr_t ProgCasVerEdiWndProc(const platform::Message& m) {
  if (m.id == platform::Msg::SetFocus && Editor().frame != platform::kNoWindow) {
    platform::GiveFocus(Editor().frame);
    return 0;
  }
  return platform::DefaultProcedure(m);
}

}  // namespace

bool RegisterFloatingCellClass() {
  if (platform::WindowClassRegistered(kCellClass)) return true;
  platform::WindowClass c;
  c.name = kCellClass;
  c.procedure = ProgCasVerEdiWndProc;
  return platform::RegisterWindowClass(c);
}

}  // namespace views
