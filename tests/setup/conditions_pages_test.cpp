// The general conditions pages as the user meets them: opened at a page,
// values typed and chosen, pages switched, defaults restored, labels
// searched and the changes kept or given up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/key_hook.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "tests/fixtures/school_builder.h"
#include "tests/setup/conditions_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;

using conditions_test::kHighlight;
using conditions_test::OnDialog;
using conditions_test::Texts;
using ConditionsPagesTest = conditions_test::ConditionsFixture;

using conditions_test::SetWord;
using conditions_test::Word;

// The colour inside a control of the dialog, away from its border.
platform::ColourRef ControlPixel(DialogDriver& d, int id) {
  // The rectangle is in screen coordinates and the pixel is read in the dialog's own, hence the
  // conversion. The point is 4 in from the right edge and 3 below the top, where a short text at
  // the left does not cover the background.
  const platform::Rect r = platform::WindowRect(platform::DialogItem(d.Handle(), id));
  const platform::Point inside = platform::ToClient(d.Handle(), {r.right - 4, r.top + 3});
  return platform::driver::WindowPixel(d.Handle(), inside);
}

// Every condition word from 0 to 92 has its help line, ending with its default.
TEST(ConditionHelpLines, EveryWordHasItsHelpLine) {
  // The help line of word n is string 2000 + n, the same number as the control that edits the word
  // on the pages.
  ASSERT_EQ(platform::LoadResources(), "");
  for (int word = 0; word <= 92; ++word) EXPECT_FALSE(platform::LoadResString(2000 + word).empty()) << word;
  EXPECT_EQ(platform::LoadResString(2089), "Respetar máximos huecos2 (No)");
  EXPECT_EQ(platform::LoadResString(2004), "Última hora de la mañana que se considerará entre las primeras en Plib (0)");
}

// Control 2000 + n edits word n. Typed values reach the word when their control loses the focus,
// so the script moves on after each SetText; 101 is "Aceptar", and the run then returns 1 because
// something changed.
TEST_F(ConditionsPagesTest, AcceptKeepsTypedAndChosenValues) {
  OnDialog("CondicInic0", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Condiciones iniciales generales");
    EXPECT_EQ(d.Text(2010), "10");
    d.Focus(2010);
    d.SetText(2010, "25");
    EXPECT_EQ(d.Rows(2013), (std::vector<std::string>{"Mixto", "Sencillo", "Doble", "Ninguno"}));
    d.ChooseComboRow(2013, 2);
    d.Focus(2003);
    d.SetText(2003, "5000");  // above its maximum: clamped when it loses the focus
    d.Focus(2014);
    EXPECT_EQ(d.Text(2003), "999");
    d.Click(101);
  });
  EXPECT_EQ(setup::RunInitialConditionsDialogs(0), 1);
  EXPECT_EQ(Word(10), 25);
  EXPECT_EQ(Word(13), 2);
  EXPECT_EQ(Word(3), 999);
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
  // No page is being edited once the dialogs have closed.
  EXPECT_EQ(services::ShellState().editingContext, -1);
}

// A yes/no word is a choice of "No" and "Sí"; a packed word is not a list.
TEST_F(ConditionsPagesTest, YesNoWordsOfferNoAndSi) {
  // 0x0305 holds 3 and 5 in one word, 773 as a number, against a default of 515 (0x0203). Shown
  // and accepted without a change it must come back whole, and the run returns 0.
  SetWord(47, 0x0305);
  OnDialog("CondicInic0", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(2008), (std::vector<std::string>{"No", "Sí"}));
    EXPECT_EQ(d.SelectedRows(2011), std::vector<int>{1});
    // 160, 161 and 162 switch to the first, second and third page. Each page is a dialog of its
    // own, so this one closes and the script for the next one runs.
    d.Click(161);
  });
  OnDialog("CondicInic1", [](DialogDriver& d) {
    EXPECT_TRUE(d.Rows(2047).empty());
    EXPECT_EQ(ControlPixel(d, 2047) == kHighlight, true);  // 0x0305 is not the default 515
    d.Click(101);
  });
  EXPECT_EQ(setup::RunInitialConditionsDialogs(0), 0);
  EXPECT_EQ(Word(47), 0x0305);
}

// The highlight follows the text in the control and not the stored word: "11" differs from the
// default 10 and is painted at once, while word 10 is still 10. Typing the default again takes the
// colour away.
TEST_F(ConditionsPagesTest, ATypedValueIsHighlightedBeforeItIsCommitted) {
  OnDialog("CondicInic0", [](DialogDriver& d) {
    EXPECT_NE(ControlPixel(d, 2010), kHighlight);
    d.Focus(2010);
    d.SetText(2010, "11");
    EXPECT_EQ(ControlPixel(d, 2010), kHighlight);
    EXPECT_EQ(Word(10), 10);  // not stored yet
    d.SetText(2010, "10");
    EXPECT_NE(ControlPixel(d, 2010), kHighlight);
    d.Click(101);
  });
  setup::RunInitialConditionsDialogs(0);
}

// The two scripts for "CondicInic0" are used in the order they were given: the first at the
// opening, the other on the return from the second page.
TEST_F(ConditionsPagesTest, ThePageKeepsItsPlaceAcrossPages) {
  platform::Rect first, moved, back;
  OnDialog("CondicInic0", [&](DialogDriver& d) {
    first = platform::WindowRect(d.Handle());
    d.Click(161);
  });
  OnDialog("CondicInic1", [&](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(161));
    EXPECT_TRUE(d.Enabled(160));
    // Moved away from the centre, so that a page that merely centred itself again would fail the
    // checks below.
    platform::PlaceWindow(d.Handle(), {40, 30});
    moved = platform::WindowRect(d.Handle());
    d.Click(160);
  });
  OnDialog("CondicInic0", [&](DialogDriver& d) {
    back = platform::WindowRect(d.Handle());
    d.Click(101);
  });
  setup::RunInitialConditionsDialogs(0);
  const platform::Rect screen = platform::WorkArea();
  EXPECT_NEAR((first.left + first.right) / 2, (screen.left + screen.right) / 2, 4);
  // The top edge and the horizontal centre are compared, not the left edge, so the check holds
  // even if the pages differ in width.
  EXPECT_EQ(back.top, moved.top);
  EXPECT_NEAR((back.left + back.right) / 2, (moved.left + moved.right) / 2, 2);
}

TEST_F(ConditionsPagesTest, CancelAsksToAbandonTheChanges) {
  // "Sí" comes first on purpose: it puts word 65 back to 1, the value the second round starts
  // from. Word 13 is set again in each round.
  for (int answer : {platform::kAnswerYes, platform::kAnswerNo}) {
    SetWord(13, 0);
    OnDialog("CondicInic0", [](DialogDriver& d) {
      d.ChooseComboRow(2013, 3);
      // The change to word 13 is made on a page that is left before "Cancelar" is clicked on
      // another. The answer decides for both pages together: 0 and 1 come back, or 3 and 7 stay.
      d.Click(162);
    });
    OnDialog("CondicInic2", [](DialogDriver& d) {
      d.Focus(2065);
      d.SetText(2065, "7");
      d.Click(102);
    });
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    model::Model().modifiedFlags = 0;
    const int changed = setup::RunInitialConditionsDialogs(0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"});
    EXPECT_EQ(changed, answer == platform::kAnswerYes ? 0 : 1);
    EXPECT_EQ(Word(13), answer == platform::kAnswerYes ? 0 : 3);
    EXPECT_EQ(Word(65), answer == platform::kAnswerYes ? 1 : 7);
    EXPECT_EQ(model::Model().modifiedFlags != 0, answer == platform::kAnswerNo);
  }
}

// Days x periods stay within 252: the word just typed gives way, and once
// the periods changed "Cancelar" and Escape no longer give the pages up.
TEST_F(ConditionsPagesTest, ChangingTheWeekIsFinal) {
  // With 40 periods, 7 days would be 280 cells, above 252, so the days just typed drop to 6 (240).
  // The 30 periods typed next make 180 and are kept.
  SetWord(1, 40);
  OnDialog("CondicInic0", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(102));
    d.Focus(2000);
    d.SetText(2000, "7");
    d.Focus(2001);
    EXPECT_EQ(d.Text(2000), "6");
    d.SetText(2001, "30");
    d.Focus(2002);
    // The change of periods takes effect when 2001 loses the focus; from then on the button is
    // disabled, and it stays so on the next page.
    EXPECT_FALSE(d.Enabled(102));
    d.PressKey(platform::key::kEscape);
    EXPECT_TRUE(d.IsOpen());
    d.Click(161);
  });
  OnDialog("CondicInic1", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(102));
    d.Click(101);
  });
  EXPECT_EQ(setup::RunInitialConditionsDialogs(0), 1);
  EXPECT_EQ(Word(0), 6);
  EXPECT_EQ(Word(1), 30);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

// The words of the week, 0 to 2, keep their 6, 8 and 5, while words 10 and 13 go back to their
// defaults 10 and 0.
TEST_F(ConditionsPagesTest, DefaultsOfPageZeroKeepTheWeek) {
  SetWord(0, 6);
  SetWord(1, 8);
  SetWord(2, 5);
  SetWord(10, 30);
  SetWord(13, 3);
  OnDialog("CondicInic0", [](DialogDriver& d) {
    d.Click(108);
    EXPECT_EQ(d.Text(2010), "10");
    EXPECT_EQ(d.SelectedRows(2013), std::vector<int>{0});
    d.Click(101);
  });
  // One answer for each of the two questions, in the order they appear. They are given before the
  // run, since the dialogs run to their end inside it.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  setup::RunInitialConditionsDialogs(0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Condiciones iniciales generales\n¿Poner valores por defecto?",
                                                "¿Está seguro?"}));
  EXPECT_EQ(Word(0), 6);
  EXPECT_EQ(Word(1), 8);
  EXPECT_EQ(Word(2), 5);
  EXPECT_EQ(Word(10), 10);
  EXPECT_EQ(Word(13), 0);
}

TEST_F(ConditionsPagesTest, FewGapsDefaultsOfPageTwoAreNotHighlighted) {
  OnDialog("CondicInic2", [](DialogDriver& d) {
    d.Click(108);
    // The colours must be read while the page is open. After the button, words 66, 71 and 84 hold
    // 5, 0 and 0, and this set must count as unchanged for the highlight.
    for (int id : {2066, 2071, 2084}) EXPECT_NE(ControlPixel(d, id), kHighlight) << id;
    d.Click(101);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  setup::RunInitialConditionsDialogs(2);
  EXPECT_EQ(Texts().back(), "¿Poner los valores de cuando quedan pocos huecos?");
  EXPECT_EQ(Word(66), 5);
  EXPECT_EQ(Word(71), 0);
  EXPECT_EQ(Word(84), 0);
}

TEST_F(ConditionsPagesTest, TheSignedCyclesTakeOnlyDigitsAndMinus) {
  OnDialog("CondicInic2", [](DialogDriver& d) {
    d.Focus(2080);
    d.SetText(2080, "");
    // Type sends the text key by key, so the control can refuse single characters: the "a", the
    // blank and the "x" are dropped and "-12" is left.
    d.Type(2080, "-a 1x2");
    EXPECT_EQ(d.Text(2080), "-12");
    // Leaving the control stores the value, and a negative one must not be raised to zero on the
    // way.
    d.Focus(2081);
    EXPECT_EQ(d.Text(2080), "-12");
    d.Click(101);
  });
  setup::RunInitialConditionsDialogs(2);
  EXPECT_EQ(Word(80), -12);
}

TEST_F(ConditionsPagesTest, TheSearchFindsALabelAndWrapsOnce) {
  OnDialog("CondicInic0", [](DialogDriver& d) {
    // Starts behind the label sought, so the search has to pass the end of the page and begin
    // again at the top to reach 2010.
    d.Focus(2025);
    d.Click(999);
    EXPECT_TRUE(d.Focused(2010));  // "Minutos entre copias de seguridad:", after wrapping
    d.Click(999);
    d.Click(101);
  });
  OnDialog("BuscarCad", [](DialogDriver& d) {
    d.Type(101, "copias");
    d.Click(1);
  });
  // Serves the second click on 999. No label has this text, so after one turn the search must stop
  // with the message instead of going round for ever.
  OnDialog("BuscarCad", [](DialogDriver& d) {
    d.SetText(101, "");
    d.Type(101, "ninguna etiqueta");
    d.Click(1);
  });
  setup::RunInitialConditionsDialogs(0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No se encuentra"});
}

// Enter on a condition moves the focus on, which keeps the value typed;
// Enter on "Cancelar" gives the page up (after the abandon question), on
// "Aceptar" keeps it. F2 searches the labels as "Buscar(f2)" does.
TEST_F(ConditionsPagesTest, EnterMovesOnOrEndsThePageAndF2Searches) {
  // Bound to the scope, so the hook is removed however the test is left and does not act on the
  // tests that follow.
  struct KeyHook {
    KeyHook() { services::InstallMessageFilterHook(); }
    ~KeyHook() { services::RemoveMessageFilterHook(); }
  } hook;  // the program's key hook, which turns F2 into the search command
  for (const int button : {102, 101}) {
    // The round that ends with "Aceptar" stores 12, so each round sets its own starting value.
    SetWord(10, 10);
    bool openAfterEnter = false;
    bool foundByF2 = false;
    OnDialog("CondicInic0", [&](DialogDriver& d) {
      d.Focus(2010);
      d.SetText(2010, "12");
      d.PressKey(platform::key::kEnter);
      openAfterEnter = d.IsOpen();
      // If Enter had closed the page, there would be no controls left to drive; the flag is
      // checked after the run.
      if (!openAfterEnter) return;
      EXPECT_FALSE(d.Focused(2010));
      EXPECT_EQ(Word(10), 12);
      d.Focus(2025);
      d.PressKey(platform::key::kF2);
      // F2 arrives as a command; the messages waiting are handled first, so that the search has
      // run before the focus is read.
      platform::DispatchPending();
      foundByF2 = d.Focused(2010);
      d.Focus(button);
      d.PressKey(platform::key::kEnter);
    });
    OnDialog("BuscarCad", [](DialogDriver& d) {
      d.SetText(101, "");
      d.Type(101, "copias");
      d.Click(1);
    });
    // Only "Cancelar" asks. By then 12 is already stored, so "Sí" has to bring the 10 back.
    if (button == 102) platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    const int result = setup::RunInitialConditionsDialogs(0);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(foundByF2);
    EXPECT_EQ(result, button == 101 ? 1 : 0) << button;
    EXPECT_EQ(Word(10), button == 101 ? 12 : 10) << button;
  }
  // One question over both rounds: "Aceptar" asked nothing.
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"});
}

// Back from a search the page takes F2 again: the search dialog hands the
// key hook back to the page that opened it.
TEST_F(ConditionsPagesTest, F2SearchesAgainAfterASearch) {
  struct KeyHook {
    KeyHook() { services::InstallMessageFilterHook(); }
    ~KeyHook() { services::RemoveMessageFilterHook(); }
  } hook;
  std::vector<bool> found;
  OnDialog("CondicInic0", [&](DialogDriver& d) {
    for (int search = 0; search < 2; ++search) {
      // Back to 2025 before each F2, so that finding the focus on 2010 proves a new search and is
      // not left from the one before. If the hook were not handed back, the second entry of found
      // would be false.
      d.Focus(2025);
      d.PressKey(platform::key::kF2);
      platform::DispatchPending();
      found.push_back(d.Focused(2010));
    }
    d.Click(101);
  });
  // A script serves one opening of the dialog, so two searches need two.
  for (int search = 0; search < 2; ++search) {
    OnDialog("BuscarCad", [](DialogDriver& d) {
      d.SetText(101, "");
      d.Type(101, "copias");
      d.Click(1);
    });
  }
  setup::RunInitialConditionsDialogs(0);
  EXPECT_EQ(found, (std::vector<bool>{true, true}));
}

// "Recuperar *.tod" gives the open data up: the save question comes first.
TEST_F(ConditionsPagesTest, LoadingATimetableAsksToSaveFirst) {
  // 33 marks the open data: had a timetable been loaded in its place, this value would not be
  // expected to survive.
  SetWord(10, 33);
  OnDialog("CondicInic0", [](DialogDriver& d) {
    d.Click(106);
    EXPECT_TRUE(d.Enabled(102));
    d.Click(101);
  });
  // Unsaved changes, without which there would be no reason to ask. "Cancelar" as the answer stops
  // the loading and leaves the page open and its own "Cancelar" enabled.
  model::Model().modifiedFlags = 0x3FB;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  setup::RunInitialConditionsDialogs(0);
  // ASSERT and not EXPECT, because the next line takes the first text and there must be one.
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_NE(Texts()[0].find("¿Grabar?"), std::string::npos);
  EXPECT_EQ(Word(10), 33);
}

}  // namespace
