#pragma once
// A record of the addresses and pages the program asked the browser to open.
#include <string>
#include <vector>

namespace platform::driver {

// Routes OpenInBrowser to the record (done by InstallTestDriver).
void InstallBrowserRecorder();
const std::vector<std::string>& BrowserRequests();
void ClearBrowserRequests();
// While set, a request is recorded but fails, as on a desktop without a
// browser or PDF viewer to start.
void RefuseBrowserRequests(bool refuse);

}  // namespace platform::driver
