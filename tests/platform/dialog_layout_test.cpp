// Every dialog template as the window layer lays it out in the dialog font:
// no control's text is cut by its control, and no two check boxes or radio
// buttons overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/resources.h"
#include "platform/testing/dialog_fit.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"

namespace {

using namespace platform;

TEST(DialogLayout, NoTemplateCutsATextOrOverlapsItsBoxes) {
  std::vector<std::string> faults;
  int dialogs = 0;
  for (const auto& [name, dialog] : ResourceTemplates().dialogs) {
    driver::OnDialog(name, [&, templateName = dialog.name](driver::DialogDriver& d) {
      ++dialogs;
      for (const std::string& fault : driver::DialogLayoutFaults(d.Handle())) faults.push_back(templateName + ": " + fault);
      d.PressKey(key::kEscape);
    });
    RunModalDialog(name, kNoWindow, [](const Message&) -> std::intptr_t { return 0; });
    driver::ClearDialogScripts();
  }
  EXPECT_GT(dialogs, 300);
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
