/*
 * Checks the started state of the application, how a colour value packs its bytes, and the message
 * box driver that records boxes and replays scripted answers.
 */
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/types.h"

TEST(Application, StartsHeadless) { EXPECT_TRUE(platform::ApplicationStarted()); }

// Red is the lowest byte and blue the third.
TEST(Types, ColourRefKeepsStoredByteOrder) {
  EXPECT_EQ(platform::Rgb(0x12, 0x34, 0x56), 0x00563412u);
  EXPECT_EQ(platform::RedOf(0x00563412u), 0x12);
  EXPECT_EQ(platform::BlueOf(0x00563412u), 0x56);
}

#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"

TEST(MessageBoxes, DriverRecordsAndAnswers) {
  using namespace platform;
  driver::ClearShownMessageBoxes();
  driver::ScriptMessageBoxAnswers({kAnswerNo});
  EXPECT_EQ(ShowMessageBox({kNoWindow, "¿Seguro?", "Pregunta", MsgIcon::Question, MsgButtons::YesNo, 1}),
            kAnswerNo);
  // Script exhausted: the default button answers.
  EXPECT_EQ(ShowMessageBox({kNoWindow, "x", "", MsgIcon::Stop, MsgButtons::YesNoCancel, 3}), kAnswerCancel);
  ASSERT_EQ(driver::ShownMessageBoxes().size(), 2u);
  // The second box had an empty caption; with the Stop icon it is recorded as "Error".
  EXPECT_EQ(driver::ShownMessageBoxes()[1].caption, "Error");
}
