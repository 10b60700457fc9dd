/*
 * Puts the scripts and recorders that replace user interaction in charge, and tells from the
 * environment whether a test is running.
 */
#include "platform/testing/driver.h"

#include <cstdlib>

#include "platform/testing/browser_requests.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include <cstring>

namespace platform::driver {

bool UnderTest() {
  const char* v = std::getenv("VAKO_TEST");
  // Only the exact text "1" counts; an unset variable or "true" gives false.
  return v != nullptr && std::strcmp(v, "1") == 0;
}

void InstallTestDriver() {
  InstallMessageBoxRecorder();
  InstallDialogScripts();
  InstallChooserScript();
  InstallBrowserRecorder();
  InstallPopupMenuRecorder();
}

}  // namespace platform::driver
