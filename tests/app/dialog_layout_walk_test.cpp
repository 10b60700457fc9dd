// The dialogs as their own code lays them out on the sample school, opened
// as a user opens them: every control's text fits it in the font it is
// painted in, list rows are as tall as the font of their text, and no two
// shown controls lie over each other. (Every template as it stands, with no
// code of its own, is walked by the window layer's tests.)
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/testing/dialog_fit.h"
#include "screen_walks.h"

namespace {

using DialogLayoutWalkTest = apptest::SampleSchoolWalk;

TEST_F(DialogLayoutWalkTest, TextsFitRowsAreTallEnoughAndControlsLieApart) {
  std::vector<std::string> faults;
  std::vector<std::string> unreached;
  std::set<std::string> done;
  for (const apptest::WalkedDialog& entry : apptest::WalkedDialogs()) {
    if (!done.insert(entry.name).second) continue;
    const std::string why = apptest::RunOnDialog(main_, entry, [&](platform::driver::DialogDriver& d) {
      for (const std::string& fault : platform::driver::DialogLayoutFaults(d.Handle())) {
        faults.push_back(std::string(entry.name) + ": " + fault);
      }
      d.PressKey(platform::key::kEscape);
    });
    if (!why.empty()) unreached.push_back(std::string(entry.name) + ": " + why);
  }
  std::printf("laid out %zu dialogs\n", done.size() - unreached.size());
  for (const std::string& line : unreached) std::printf("  not reached: %s\n", line.c_str());
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
