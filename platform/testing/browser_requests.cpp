#include "platform/testing/browser_requests.h"

#include "platform/internal/os_hooks.h"

namespace platform::driver {
namespace {

std::vector<std::string>& Requests() {
  static std::vector<std::string> requests;
  return requests;
}

}  // namespace

void InstallBrowserRecorder() {
  SetBrowserRecorder([](std::string_view request) {
    Requests().emplace_back(request);
    return true;
  });
}

const std::vector<std::string>& BrowserRequests() { return Requests(); }

void ClearBrowserRequests() { Requests().clear(); }

}  // namespace platform::driver
