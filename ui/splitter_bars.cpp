// The splitter bars of the work windows: the horizontal bar ProgHorDesplaz
// and the vertical bars ProgHorIDDesplaz of the editor and the file manager.
// A press records the bar as the one being dragged and gives the mouse to the work window, which
// moves the bar and lays itself out again on release.
#include "ui/splitter_bars.h"

#include "platform/window.h"
#include "services/shell_state.h"

namespace ui {
namespace {

std::intptr_t SplitterBarProc(const platform::Message& m) {
  if (m.id != platform::Msg::LeftButtonDown) return platform::DefaultProcedure(m);
  const platform::WindowHandle work = services::ShellState().workWindow;
  if (services::ShellState().draggedBar == 0 && work != platform::kNoWindow) {
    services::ShellState().draggedBar = platform::WindowId(m.window);
    platform::CaptureMouse(work);
  }
  return 0;
}

bool RegisterBar(const char* name, platform::CursorShape cursor, platform::ColourRef background) {
  if (platform::WindowClassRegistered(name)) return true;
  platform::WindowClass c;
  c.name = name;
  c.procedure = SplitterBarProc;
  c.cursor = cursor;
  c.background = background;
  return platform::RegisterWindowClass(c);
}

}  // namespace

bool RegisterSplitterBarClasses() {
  return RegisterBar("ProgHorDesplaz", platform::CursorShape::SizeNS, platform::SystemColour(platform::SysColour::Light3D)) &&
         RegisterBar("ProgHorIDDesplaz", platform::CursorShape::SizeWE, platform::SystemColour(platform::SysColour::Window));
}

}  // namespace ui
