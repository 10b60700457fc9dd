#pragma once
// A window class whose procedure records every message it gets, for the
// window layer's tests. A test may answer chosen messages itself.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/window.h"

namespace vako_test {

struct WindowRecorder {
  std::vector<platform::Message> seen;
  // Returns a result to answer the message instead of the default procedure.
  std::function<std::optional<std::intptr_t>(const platform::Message&)> answer;

  std::vector<platform::Msg> Ids(platform::WindowHandle window = platform::kNoWindow) const {
    std::vector<platform::Msg> ids;
    for (const auto& m : seen) {
      if (window == platform::kNoWindow || m.window == window) ids.push_back(m.id);
    }
    return ids;
  }
  std::vector<platform::Message> Of(platform::Msg id) const {
    std::vector<platform::Message> found;
    for (const auto& m : seen) {
      if (m.id == id) found.push_back(m);
    }
    return found;
  }
};

inline WindowRecorder& Recorder() {
  static WindowRecorder recorder;
  return recorder;
}

// Registers (once) the recording class and returns its name.
inline std::string RecordingClass(bool doubleClicks = false) {
  const std::string name = doubleClicks ? "PruebaDoble" : "Prueba";
  if (!platform::WindowClassRegistered(name)) {
    platform::WindowClass c;
    c.name = name;
    c.doubleClicks = doubleClicks;
    c.background = platform::Rgb(0, 0, 255);
    c.procedure = [](const platform::Message& m) -> std::intptr_t {
      Recorder().seen.push_back(m);
      if (Recorder().answer) {
        if (auto result = Recorder().answer(m)) return *result;
      }
      return platform::DefaultProcedure(m);
    };
    platform::RegisterWindowClass(c);
  }
  return name;
}

inline platform::WindowHandle MakeWindow(std::uint32_t style, platform::Rect rect,
                                         platform::WindowHandle parent = platform::kNoWindow, int id = 0,
                                         bool doubleClicks = false) {
  platform::WindowSpec spec;
  spec.className = RecordingClass(doubleClicks);
  spec.title = "Ventana de prueba";
  spec.style = style;
  spec.rect = rect;
  spec.parent = parent;
  spec.id = id;
  return platform::CreateAppWindow(spec);
}

// Starts each test with an empty record and no answers.
inline void ResetRecorder() {
  Recorder().seen.clear();
  Recorder().answer = nullptr;
}

}  // namespace vako_test
