#include "app/single_instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "services/shell_state.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr int kPollMs = 300;

struct InstanceState {
  int listener = -1;
};

InstanceState& State() {
  static InstanceState state;
  return state;
}

// An abstract socket address (no file to clean up), one per user.
sockaddr_un Address(socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = "vako-" + std::to_string(::getuid());
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}

void BringMainWindowToFront() {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  if (main == platform::kNoWindow) return;
  const platform::WindowHandle front = platform::LastActivePopup(main);
  platform::ShowWindowAs(front, platform::ShowMode::Normal);
  platform::BringToFront(front);
  platform::InvalidateWindow(front);
  platform::RepaintNow(front);
}

}  // namespace

bool AskRunningProgramToShow() {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  socklen_t length = 0;
  const sockaddr_un address = Address(length);
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  if (connected) ::send(fd, "show\n", 5, MSG_NOSIGNAL);
  ::close(fd);
  return connected;
}

void ListenForLaterStarts() {
  auto& state = State();
  if (state.listener >= 0) return;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  socklen_t length = 0;
  const sockaddr_un address = Address(length);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return;
  }
  state.listener = fd;
  platform::StartTimer(services::ShellState().mainWindow, kInstanceTimerId, kPollMs);
}

void PollLaterStarts() {
  const int listener = State().listener;
  if (listener < 0) return;
  bool asked = false;
  for (;;) {
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    ::close(client);
    asked = true;
  }
  if (asked) BringMainWindowToFront();
}

void StopListening() {
  auto& state = State();
  if (state.listener < 0) return;
  ::close(state.listener);
  state.listener = -1;
}

}  // namespace app
