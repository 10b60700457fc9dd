/*
 * Checks the texts, captions, icons, buttons and answers of the message box helpers against a
 * record of the boxes shown. A test scripts the answers it needs, calls a helper and then reads
 * the record. Both the script and the record outlast a test, so the fixture empties them before
 * each one. String 118 is "¿Continuar?" and string 3 is "¿Está seguro?", and the expected texts
 * are built from these two.
 */
#include "services/message_boxes.h"

#include <gtest/gtest.h>

#include "platform/resources.h"
#include "platform/testing/message_boxes.h"

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::driver::ClearShownMessageBoxes;
using platform::driver::ScriptMessageBoxAnswers;
using platform::driver::ShownMessageBoxes;

constexpr int kMissingId = 29999;  // no string in any table

class MessageBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    ClearShownMessageBoxes();
    // With no answers scripted, a box is answered by its default button; several tests below count
    // on that.
    ScriptMessageBoxAnswers({});
  }
};

TEST_F(MessageBoxesTest, ErrorByIdUsesBuiltInTextsBelowElevenAndTheTableAbove) {
  // Id 0 takes the built-in text and 118 the one from the string table, so one call of each covers
  // both sources.
  services::ShowErrorById(0);
  services::ShowErrorById(118);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  const auto& memory = ShownMessageBoxes()[0];
  EXPECT_EQ(memory.text, "No hay memoria");
  EXPECT_EQ(memory.caption, "Error");
  EXPECT_EQ(memory.icon, MsgIcon::Stop);
  EXPECT_EQ(memory.buttons, MsgButtons::Ok);
  EXPECT_EQ(ShownMessageBoxes()[1].text, "¿Continuar?");
  EXPECT_FALSE(services::MessageBoxUp());
}

TEST_F(MessageBoxesTest, MissingStringShowsNothing) {
  services::ShowErrorById(kMissingId);
  services::ShowNoticeById(kMissingId);
  // The added text "x" is not shown on its own when the string it belongs to is missing.
  services::ShowErrorByIdWithText(kMissingId, "x", '\n');
  // 0 tells the caller that no question was put.
  EXPECT_EQ(services::AskYesNoById(kMissingId, services::kStyleQuestion), 0);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(MessageBoxesTest, NoticesAndComposedTexts) {
  // The string comes first, then the separator, then the added text, which is kept as it is,
  // blanks included.
  services::ShowNoticeWithText(118, "/tmp/a b.tod", '\n');
  services::ShowErrorByIdWithText(3, "fin", ' ');
  EXPECT_EQ(services::AskOkCancelNoticeById(3), platform::kAnswerOk);
  ASSERT_EQ(ShownMessageBoxes().size(), 3u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "¿Continuar?\n/tmp/a b.tod");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Aviso");
  EXPECT_EQ(ShownMessageBoxes()[0].icon, MsgIcon::Information);
  EXPECT_EQ(ShownMessageBoxes()[1].text, "¿Está seguro? fin");
  EXPECT_EQ(ShownMessageBoxes()[1].caption, "Error");
  EXPECT_EQ(ShownMessageBoxes()[2].buttons, MsgButtons::OkCancel);
}

TEST_F(MessageBoxesTest, AskTwiceStopsAtTheFirstNo) {
  // A single answer is enough: after the first No the second question must not appear.
  ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(services::AskTwiceById(118), platform::kAnswerNo);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const auto& first = ShownMessageBoxes()[0];
  EXPECT_EQ(first.caption, "Pregunta");
  EXPECT_EQ(first.icon, MsgIcon::Question);
  EXPECT_EQ(first.buttons, MsgButtons::YesNo);
  // The second of the Yes and No buttons is No, so accepting the default declines.
  EXPECT_EQ(first.defaultButton, 2);

  ClearShownMessageBoxes();
  // Yes only leads on to the second question, whose No becomes the result of the whole call.
  ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerNo});
  EXPECT_EQ(services::AskTwiceById(118), platform::kAnswerNo);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  const auto& second = ShownMessageBoxes()[1];
  EXPECT_EQ(second.text, "¿Está seguro?");
  EXPECT_EQ(second.icon, MsgIcon::Exclamation);
  EXPECT_EQ(second.defaultButton, 2);
}

TEST_F(MessageBoxesTest, AskContinuePutsTheQuestionAfterTheSeparator) {
  struct Case {
    char separator;
    const char* expected;
  };
  for (const Case& c : {Case{' ', "¿Está seguro? ¿Continuar?"},
                        Case{'\n', "¿Está seguro?\n¿Continuar?"}}) {
    ClearShownMessageBoxes();
    ScriptMessageBoxAnswers({platform::kAnswerYes});
    // Only string 3 is passed; the helper itself adds "¿Continuar?" after the separator.
    EXPECT_EQ(services::AskContinueById(3, c.separator), platform::kAnswerYes);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, c.expected);
    EXPECT_EQ(ShownMessageBoxes()[0].defaultButton, 2);
  }
}

TEST_F(MessageBoxesTest, LinesVariantsComposeAndAnswerMissingMainString) {
  struct Case {
    bool withCancel;
    int secondId;
    const char* text;
    const char* expected;
    MsgButtons buttons;
  };
  // The order is free text, second string, main question, one to a line, and a second id of 0
  // means no second string. Without free text and second string the two variants differ: the one
  // with Cancel still begins with an empty line, "\n¿Continuar?", and the other does not.
  const Case cases[] = {
      {false, 0, "", "¿Continuar?", MsgButtons::YesNo},
      {false, 3, "/p", "/p\n¿Está seguro?\n¿Continuar?", MsgButtons::YesNo},
      {true, 0, "", "\n¿Continuar?", MsgButtons::YesNoCancel},
      {true, 3, "/p", "/p\n¿Está seguro?\n¿Continuar?", MsgButtons::YesNoCancel},
  };
  for (const Case& c : cases) {
    ClearShownMessageBoxes();
    const int answer = c.withCancel
                           ? services::AskYesNoCancelWithLines(118, services::kStyleQuestion, c.secondId, c.text)
                           : services::AskYesNoWithLines(118, services::kStyleQuestion, c.secondId, c.text);
    EXPECT_EQ(answer, platform::kAnswerYes);  // default button of style 0x20
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, c.expected);
    EXPECT_EQ(ShownMessageBoxes()[0].buttons, c.buttons);
    EXPECT_EQ(ShownMessageBoxes()[0].caption, "Pregunta");
  }
  ClearShownMessageBoxes();
  // A missing main string is answered with the refusing button of each variant, No or Cancel. A
  // missing second string gives 0 instead, even though the main one exists. No box appears in
  // these three calls.
  EXPECT_EQ(services::AskYesNoWithLines(kMissingId, services::kStyleQuestion, 3, "x"), platform::kAnswerNo);
  EXPECT_EQ(services::AskYesNoCancelWithLines(kMissingId, services::kStyleQuestion, 0, "x"), platform::kAnswerCancel);
  EXPECT_EQ(services::AskYesNoWithLines(118, services::kStyleQuestion, kMissingId, "x"), 0);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

}  // namespace
