// One running program per folder, over an abstract Unix socket of the user.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/os.h"

namespace platform {
namespace {

// Lets a later start of the program find the one already running. InstanceName turns the folder
// into a socket name, ListenAsInstance claims it, and AskInstanceToShow connects to it from the
// other process; the listener then counts the waiting connections with TakeInstanceAsks. The
// process keeps one listener, so StopListeningAsInstance must come before listening under another
// name.
struct InstanceState {
  int listener = -1;
  std::string name;
};

InstanceState& Instance() {
  static InstanceState state;
  return state;
}

// FNV-1a: the same folder gives the same name in every build of the program.
std::uint64_t FolderHash(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

// The abstract address of a name (a leading zero byte); none when too long.
std::optional<SocketAddress> AddressOf(std::string_view name) {
  SocketAddress a;
  // The leading zero byte takes one place, so a name may be at most one byte shorter than
  // sun_path.
  if (name.empty() || name.size() + 1 > sizeof(a.address.sun_path)) return std::nullopt;
  a.address.sun_family = AF_UNIX;
  std::memcpy(a.address.sun_path + 1, name.data(), name.size());
  // Each byte within the length is part of an abstract name, so the length stops right after the
  // last character; passing the whole structure's size would name another socket.
  a.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return a;
}

}  // namespace

std::string InstanceName(const std::filesystem::path& programFolder) {
  std::error_code error;
  // Links and dots are resolved so that two routes to one folder give the same name.
  std::filesystem::path folder = std::filesystem::weakly_canonical(programFolder, error);
  if (error) folder = std::filesystem::absolute(programFolder, error).lexically_normal();
  std::string text = folder.generic_string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(FolderHash(text)));
  return "vako-" + std::to_string(::getuid()) + "-" + hash;
}

bool ListenAsInstance(std::string_view name) {
  InstanceState& state = Instance();
  if (state.listener >= 0) return state.name == name;
  const std::optional<SocketAddress> a = AddressOf(name);
  if (!a) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The bind itself decides which program is first: it fails while another socket holds the name,
  // with no gap between checking and claiming.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&a->address), a->length) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return false;
  }
  state.listener = fd;
  state.name = name;
  return true;
}

bool AskInstanceToShow(std::string_view name) {
  const std::optional<SocketAddress> a = AddressOf(name);
  if (!a) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&a->address), a->length) == 0;
  // The listener counts the connection and does not read the text. MSG_NOSIGNAL keeps a listener
  // that has already closed its end from killing this program with SIGPIPE.
  if (connected) ::send(fd, "show\n", 5, MSG_NOSIGNAL);
  ::close(fd);
  return connected;
}

int TakeInstanceAsks() {
  const int listener = Instance().listener;
  if (listener < 0) return 0;
  int asks = 0;
  for (;;) {
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    // The listener does not block, so accept4 fails once the queue is empty and ends the loop.
    if (client < 0) break;
    ::close(client);
    ++asks;
  }
  return asks;
}

void StopListeningAsInstance() {
  InstanceState& state = Instance();
  if (state.listener < 0) return;
  ::close(state.listener);
  state = InstanceState();
}

}  // namespace platform
