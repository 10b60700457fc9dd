// The choice of what to confirm when placing complete days and free half
// days.
#include <gtest/gtest.h>

#include "editors/data_window_dialogs.h"
#include "editors_fixture.h"
#include "platform/testing/dialog_script.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using PlacingConfirmationTest = EditorsTest;

TEST_F(PlacingConfirmationTest, YesAndNoNeedATickedBox) {
  OnDialog("PedirPonerDiComLibTLib", [](DialogDriver& d) {
    for (int box : {700, 701, 702}) d.Click(box);
    EXPECT_FALSE(d.Enabled(1));
    EXPECT_FALSE(d.Enabled(7));
    EXPECT_TRUE(d.Enabled(2));
    d.Click(701);
    d.Click(1);
  });
  EXPECT_EQ(editors::RunPedirPonerDiComLibTLib(platform::kNoWindow), 2 | 128);
  OnDialog("PedirPonerDiComLibTLib", [](DialogDriver& d) { d.Click(7); });
  EXPECT_EQ(editors::RunPedirPonerDiComLibTLib(platform::kNoWindow), 7);
}

}  // namespace
}  // namespace editorstest
