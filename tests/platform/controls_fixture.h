#pragma once
// A visible top-level window of ours that records what its controls tell it,
// and makes controls of template kinds on it.
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/message.h"
#include "platform/window.h"

namespace controls_test {

struct Told {
  platform::Msg id;
  int commandId;
  int notifyCode;
  platform::ScrollCode scrollCode;
  int scrollPosition;
};

class ControlHost {
 public:
  ControlHost();
  ~ControlHost();

  platform::WindowHandle Make(platform::ControlKind kind, std::uint32_t style, int id,
                              const platform::Rect& pixels = {10, 10, 210, 110}, const std::string& text = {});
  // Notifications (Command) with this control id and code so far.
  int Count(int id, int notifyCode) const;
  const std::vector<Told>& Messages() const { return told_; }
  void Forget() { told_.clear(); }

  platform::WindowHandle window = platform::kNoWindow;
  // Answers for the messages the host handles itself.
  std::function<std::intptr_t(const platform::Message&)> answer;

 private:
  std::vector<Told> told_;
};

}  // namespace controls_test
