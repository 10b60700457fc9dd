// The "Pedir número" dialogs as the user answers them.
#include "services/number_dialogs.h"

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "platform/testing/dialog_script.h"
#include "services/modal_state.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class NumberDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    // Scripts not used up by an earlier test would otherwise answer the first dialog of this one.
    platform::driver::ClearDialogScripts();
  }
  // The bounds are shared state that the dialogs read, not an argument, so they must be set before
  // the dialog is asked for.
  static void Bounds(int low, int high) { services::NumberDialogBounds() = {low, high}; }
};

TEST_F(NumberDialogsTest, TypedNumbersAreClampedToTheBounds) {
  Bounds(1, 48);
  OnDialog("PideNumeroEntre", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Pedir número");
    EXPECT_EQ(d.Text(199), "(1-48)");
    EXPECT_EQ(d.Text(31), "48");  // the initial 60 clamped
    d.SetText(31, "");
    d.Type(31, "999");            // the field takes two characters
    EXPECT_EQ(d.Text(31), "99");
    // The window is activated and the field focused first, so that moving to button 2 is a real
    // loss of focus and triggers the clamping.
    platform::ActivateWindow(d.Handle());
    d.Focus(31);
    d.Focus(2);                   // leaving the field shows the clamped number
    EXPECT_EQ(d.Text(31), "48");
    d.Click(1);
  });
  EXPECT_EQ(services::AskNumberBetween(platform::kNoWindow, 60, 0), 48);

  Bounds(1, 10);
  // Both "0" and an empty field are raised to the lower bound 1. Cancelling gives -1 whatever was
  // typed, a value outside these bounds.
  const struct {
    const char* typed;
    int button;
    int result;
  } cases[] = {{"0", 1, 1}, {"7", 1, 7}, {"", 1, 1}, {"7", 2, -1}};
  for (const auto& c : cases) {
    // Capturing the row by reference is fine because the dialog runs and closes within the same
    // pass of the loop.
    OnDialog("PideNumeroEntre", [&c](DialogDriver& d) {
      d.SetText(31, c.typed);
      d.Click(c.button);
    });
    EXPECT_EQ(services::AskNumberBetween(platform::kNoWindow, 5, 0), c.result) << c.typed;
  }
}

TEST_F(NumberDialogsTest, QuestionTextAndDifferenceBox) {
  Bounds(0, 200);
  OnDialog("PideNumeroEntre", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(99), "Clave errónea");  // any existing string names the question
    d.Click(1);
  });
  // The last argument is the id of the question's string; the calls above pass 0 and have no
  // question.
  EXPECT_EQ(services::AskNumberBetween(platform::kNoWindow, 12, 168), 12);
  // Ticking box 201 adds 0x100 to the number, so 7 becomes 0x107. That is 263, beyond the upper
  // bound of 200, so the two parts stay apart.
  for (bool ticked : {true, false}) {
    OnDialog("PideBloUniSimples", [ticked](DialogDriver& d) {
      if (ticked) d.Click(201);
      d.SetText(31, "7");
      d.Click(1);
    });
    EXPECT_EQ(services::RunDialogInModalLevel("PideBloUniSimples", platform::kNoWindow,
                                              services::PideNumeroEntreDlgProc, 0x1FF),
              ticked ? 0x107 : 7);
  }
}

TEST_F(NumberDialogsTest, SignedNumberTakesOnlyDigitsAndMinusAndCancelGivesLowMinusOne) {
  Bounds(-5, 5);
  OnDialog("PideNumeroNegEntre", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(800), "-3");  // 0xFFFD taken as signed
    d.SetText(800, "");
    d.Focus(800);
    // The letters are refused one by one, which leaves "-4". SetText below puts in "-9" whole, and
    // it is clamped to -5 on accepting.
    d.Type(800, "-a4x");
    EXPECT_EQ(d.Text(800), "-4");
    d.SetText(800, "-9");
    d.Click(1);
  });
  // As a signed 16-bit number 0xFFFD is 65533 - 65536 = -3, which lies within the bounds.
  EXPECT_EQ(services::AskSignedNumberBetween(platform::kNoWindow, 0xFFFD, 0), -5);
  OnDialog("PideNumeroNegEntre", [](DialogDriver& d) { d.Click(2); });
  // -1 is a valid number between -5 and 5, so cancelling is told by one less than the lower bound,
  // -6.
  EXPECT_EQ(services::AskSignedNumberBetween(platform::kNoWindow, 0, 0), -6);
}

TEST_F(NumberDialogsTest, SimpleNumberTakesALabelOrAnInitialNumber) {
  OnDialog("PideNumeroEntre", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(99), "Clave errónea");
    d.SetText(31, "321");
    d.Click(1);
  });
  // A positive parameter is the id of the label's string, and a negative one, as -42 below, gives
  // the initial number 42. The result 321 comes back as typed, with no bounds set by this test.
  EXPECT_EQ(services::RunDialogInModalLevel("PideNumeroEntre", platform::kNoWindow, services::SimpleNumberDlgProc, 168),
            321);
  OnDialog("PideNumeroEntre", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), "42");
    d.Click(2);
  });
  EXPECT_EQ(services::RunDialogInModalLevel("PideNumeroEntre", platform::kNoWindow, services::SimpleNumberDlgProc, -42),
            -1);
}

}  // namespace
