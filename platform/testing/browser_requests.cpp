/*
 * Replaces the opening of a browser with a list of requests that tests read back, and a switch
 * that makes each one fail.
 */
#include "platform/testing/browser_requests.h"

#include "platform/internal/os_hooks.h"

namespace platform::driver {
namespace {

std::vector<std::string>& Requests() {
  static std::vector<std::string> requests;
  return requests;
}

bool& Refusing() {
  static bool refusing = false;
  return refusing;
}

}  // namespace

void InstallBrowserRecorder() {
  SetBrowserRecorder([](std::string_view request) {
    Requests().emplace_back(request);
    return !Refusing();
  });
}

void RefuseBrowserRequests(bool refuse) { Refusing() = refuse; }

const std::vector<std::string>& BrowserRequests() { return Requests(); }

// The refusal switch keeps its setting; only the list is emptied.
void ClearBrowserRequests() { Requests().clear(); }

}  // namespace platform::driver
