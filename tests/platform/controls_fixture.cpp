/*
 * Ties each host window to its object through the window's data value, so that one captureless
 * procedure serves every host: it logs what controls send, offers each message to the test's
 * answer, and leaves the rest to the default procedure.
 */
#include "controls_fixture.h"

namespace controls_test {

using namespace platform;

ControlHost::ControlHost() {
  WindowClass host;
  host.name = "PruebaControlesHost";
  host.procedure = [](const Message& m) -> std::intptr_t {
    // Null for messages that arrive before the constructor stores the pointer or after the
    // destructor clears it.
    auto* self = reinterpret_cast<ControlHost*>(WindowData(m.window));
    if (self != nullptr && m.control != kNoWindow) {
      self->told_.push_back({m.id, m.commandId, m.notifyCode, m.scrollCode, m.scrollPosition});
    }
    if (self != nullptr && self->answer) {
      // Zero means not handled, so an answer cannot itself return 0 as a final result.
      if (const std::intptr_t r = self->answer(m)) return r;
    }
    return DefaultProcedure(m);
  };
  if (!WindowClassRegistered(host.name)) RegisterWindowClass(host);
  WindowSpec spec;
  spec.className = host.name;
  spec.style = kStyleOverlappedWindow | kStyleVisible;
  spec.rect = {50, 50, 650, 450};
  window = CreateAppWindow(spec);
  SetWindowData(window, reinterpret_cast<std::intptr_t>(this));
}

ControlHost::~ControlHost() {
  // Cleared first, because destroying the window can send messages, and answer may refer to test
  // locals declared after the host and therefore already gone.
  SetWindowData(window, 0);
  DestroyAppWindow(window);
}

WindowHandle ControlHost::Make(ControlKind kind, std::uint32_t style, int id, const Rect& pixels,
                               const std::string& text) {
  ControlTemplate c;
  c.kind = kind;
  c.style = style | kStyleChild | kStyleVisible | kStyleTabStop;
  c.id = id;
  c.text = text;
  return CreateControl(window, c, pixels);
}

int ControlHost::Count(int id, int notifyCode) const {
  int n = 0;
  for (const Told& t : told_) n += t.id == Msg::Command && t.commandId == id && t.notifyCode == notifyCode;
  return n;
}

}  // namespace controls_test
