// The packed condition words: the texts of their summary buttons and the
// small dialogs that edit them, driven as the user drives them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/records/teacher_conditions.h"
#include "platform/message.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "setup/condition_summaries.h"
#include "setup/summary_buttons.h"
#include "tests/fixtures/school_builder.h"
#include "tests/setup/conditions_fixture.h"

namespace {

using platform::driver::DialogDriver;

using conditions_test::OnDialog;

using conditions_test::SetWord;
using conditions_test::Word;

// Condition words pack numbers, options and row choices into one 16-bit value, and the tests here
// follow them into summary texts and through the dialogs that edit them. A dialog test stores a
// word, queues a script with OnDialog, then runs the dialog, which plays the script; the script
// has to be queued before the run. The outcome is read from the returned value or from the stored
// word, depending on the dialog. The fixture starts each dialog test with a fresh school and no
// scripts left over, and fails it if a dialog opened without one.
class PackedWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    fixtures::NewSchool(5, 8, 5);
    model::BuildDayTables();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
  }
};

TEST(SummaryTexts, ShowThePackedWords) {
  struct Case {
    std::string text, expected;
  };
  // In the letter texts a bit's number is its column: 0xC05 has bits 0, 2, 10 and 11, so "?", "m",
  // "s" and "9" stand in those columns with blanks between. The placing order keeps a list index
  // in the low byte and a number in the high byte: 515 is 0x203, index 3 and number 2, shown as
  // "4-2". The half-day and extremes maxima use one nibble per number, lowest first, so 0x521
  // reads 1, 2, 5.
  const std::vector<Case> cases = {
      {setup::FormatIgnoredTeacherMarks(0), "  -  -   - "},
      {setup::FormatIgnoredTeacherMarks(0x1 | 0x10 | 0x4 | 0x400 | 0x80 | 0x8), "?i-  -NIL-R"},
      {setup::FormatIgnoredTeacherMarks(0x2 | 0x200), "  -!I-   - "},  // "I" only without "i"
      {setup::FormatPlacingOrderText(515), "4-2"},
      {setup::FormatPlacingOrderText(0x7F0A), "Ningu-127"},
      {setup::FormatPlacingOrderText(0x000F), "Ningu-0"},  // an index past the list shows its last item
      {setup::FormatParameterBitLetters(7), "123 "},
      {setup::FormatParameterBitLetters(0xA), " 2 S"},
      {setup::FormatQuickRemovalLetters(0xC05), "? m       s9"},
      {setup::FormatRemovalMaximaLetters(0x803), "?!         c"},
      {setup::FormatMaxQuestionMarks(0xC5), "5sP"},
      {setup::FormatFreeHalfDayMaxima(0x73), "3M - 7T"},
      {setup::FormatExtremesMaxima(0x521), "1E-2P-5U"},
      {setup::FormatMoveCycleText(0x4000 | 25), "25-F"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST_F(PackedWordsTest, QuickRemovalAcceptedUnchangedClearsTheHighBits) {
  // The word is 0xF405: bits 0 and 2 are the selected rows, bit 10 is the check 335, and the top
  // four bits have no control, so they are gone from the accepted 0x405. The cast makes it the
  // negative value a signed 16-bit word holds.
  SetWord(29, static_cast<std::int16_t>(0xF000 | 0x400 | 0x005));
  OnDialog("ElijaQuitarRapidaPref", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 2}));
    EXPECT_TRUE(d.Checked(335));
    EXPECT_FALSE(d.Checked(336));
    d.Click(110);
  });
  EXPECT_EQ(setup::RunQuickRemovalDialog(platform::kNoWindow), 0x405);
}

TEST_F(PackedWordsTest, QuickRemovalShiftClickSelectsTheRange) {
  SetWord(29, 0);
  OnDialog("ElijaQuitarRapidaPref", [](DialogDriver& d) {
    d.ClickRow(200, 3);
    d.ClickRow(200, 6, false, true);
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{3, 4, 5, 6}));
    d.Click(110);
  });
  // Rows 3 to 6 give bits 3 to 6: 8 + 16 + 32 + 64 = 0x78.
  EXPECT_EQ(setup::RunQuickRemovalDialog(platform::kNoWindow), 0x78);
}

TEST_F(PackedWordsTest, RemovalMaximaKeepOptionsAndClampNumbers) {
  // The low bits hold the row's number and a higher bit its option: 0x105 is 5 with the option of
  // 0x100. Word 31 has one bit per row with a number above zero, counted from word 135, so 0x5
  // stands for rows 135 and 137.
  SetWord(135, 0x105);
  SetWord(137, 0x403);
  SetWord(31, 0x5);
  OnDialog("PermitirQuitarDialogo", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(135), "5");
    EXPECT_TRUE(d.Checked(435));
    d.SetText(135, "0");
    d.SetText(137, "0");
    d.Click(1);
  });
  EXPECT_EQ(setup::RunRemovalMaximaDialog(platform::kNoWindow), 1);
  // With both numbers at 0 the row bits go, while the options 0x100 and 0x400 stay in their words.
  EXPECT_EQ(Word(31), 0);
  EXPECT_EQ(Word(135), 0x100);
  EXPECT_EQ(Word(137), 0x400);

  OnDialog("PermitirQuitarDialogo", [](DialogDriver& d) {
    d.Focus(135);
    d.SetText(135, "16");
    // A number is clamped when its field loses the focus, so the text is read after the focus has
    // moved on. The limits differ by row: 15 for 135 and 7 for 137.
    d.Focus(137);
    EXPECT_EQ(d.Text(135), "15");
    d.SetText(137, "8");
    d.Focus(138);
    EXPECT_EQ(d.Text(137), "7");
    d.SetText(138, "");
    d.Type(138, "-x0");  // the number fields take digits only
    EXPECT_EQ(d.Text(138), "0");
    EXPECT_TRUE(d.Checked(537));
    d.Click(437);  // the first option unchecks the second
    EXPECT_FALSE(d.Checked(537));
    d.Click(1);
  });
  setup::RunRemovalMaximaDialog(platform::kNoWindow);
  EXPECT_EQ(Word(135), 0x10F);
  // The number 7 now goes with 0x100 in place of 0x400, as the two options of a row exclude each
  // other.
  EXPECT_EQ(Word(137), 0x107);
  EXPECT_EQ(Word(31), 0x5);
}

// "Defecto" asks which rows go back to no removal: all of them, or those
// that no teacher is affected by (here every row but "Mañanas libres", which
// one teacher sets); "Cancelar" there changes nothing. The choice answers
// the mouse and the keys: the arrows move the check between the two rows,
// Enter takes the default "Aceptar" or the button with the focus, Escape and
// the title bar's close cancel.
TEST_F(PackedWordsTest, RemovalDefaultsForAllRowsOrTheUnaffectedOnes) {
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  model::ConditionValueByLetter(model::ElementRecordAt(model::kTeachers, teacher), 89, 2);
  enum Outcome { kCancelled, kAll, kUnaffected };
  // One line per Outcome, in its order, holding words 135, 138, 141 and 31. In the last, row 138
  // keeps 0x403 and its bit 3 in word 31, which gives 0x8; the bits 0 and 6 of the other two rows
  // are cleared.
  const std::array<std::array<int, 4>, 3> words = {{{0x305, 0x403, 0x102, 0x49}, {0, 0, 0, 0}, {0, 0x403, 0, 0x8}}};
  using platform::key::kDown, platform::key::kEnter, platform::key::kEscape, platform::key::kSpace, platform::key::kTab, platform::key::kUp;
  const auto keys = [](std::initializer_list<int> pressed) {
    // The numbers are copied into a vector that the returned function owns, because the array
    // behind an initializer_list ends with the call that made it.
    const std::vector<int> list(pressed);
    return [list](DialogDriver& d) {
      for (int k : list) d.PressKey(k);
    };
  };
  struct Case {
    const char* what;
    std::function<void(DialogDriver&)> answer;
    Outcome outcome;
  };
  // The arrows wrap round the two choices: Up from the first reaches the second, and Down twice
  // comes back to the first.
  const Case cases[] = {
      {"Cancelar clicked", [](DialogDriver& d) { d.Click(2); }, kCancelled},
      {"all clicked", [](DialogDriver& d) { d.Click(600); d.Click(1); }, kAll},
      {"unaffected clicked", [](DialogDriver& d) { d.Click(601); d.Click(1); }, kUnaffected},
      {"Enter", keys({kEnter}), kAll},
      {"Down, Enter", keys({kDown, kEnter}), kUnaffected},
      {"Down, Up, Enter", keys({kDown, kUp, kEnter}), kAll},
      {"Down, Down, Enter", keys({kDown, kDown, kEnter}), kAll},
      {"Up, Enter", keys({kUp, kEnter}), kUnaffected},
      {"Space, Enter", keys({kSpace, kEnter}), kAll},
      {"Down, Tab, Space", keys({kDown, kTab, kSpace}), kUnaffected},
      {"Down, Tab, Tab, Enter", keys({kDown, kTab, kTab, kEnter}), kCancelled},
      {"Escape", keys({kEscape}), kCancelled},
      {"closed from the title bar", [](DialogDriver& d) { platform::driver::CloseFromTitleBar(d.Handle()); }, kCancelled},
  };
  for (const Case& c : cases) {
    // All four words are set again for each case, since an earlier outcome may have zeroed them.
    SetWord(135, 0x305);
    SetWord(138, 0x403);
    SetWord(141, 0x102);
    SetWord(31, 0x49);
    OnDialog("PermitirQuitarDialogo", [](DialogDriver& d) {
      d.Click(108);
      d.Click(1);
    });
    OnDialog("CIPonerADefecto", [&c](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "¿Poner valores por defecto?");
      EXPECT_TRUE(d.Checked(600)) << "all values, at opening";
      EXPECT_TRUE(d.Focused(600)) << "the first choice has the focus";
      c.answer(d);
    });
    // The result is 1 even when the inner question is cancelled, because the outer dialog is still
    // accepted with its own button.
    EXPECT_EQ(setup::RunRemovalMaximaDialog(platform::kNoWindow), 1) << c.what;
    const std::array<int, 4> stored = {Word(135), Word(138), Word(141), Word(31)};
    EXPECT_EQ(stored, words[c.outcome]) << c.what;
  }
}

TEST_F(PackedWordsTest, QuestionMarksWithNoneDropTheLetters) {
  for (const char* number : {"0", "3"}) {
    SetWord(53, 0);
    OnDialog("PermitirInterrogaciones", [number](DialogDriver& d) {
      d.SetText(138, number);
      d.Click(335);
      d.Click(200);
      d.Click(1);
    });
    setup::RunQuestionMarksDialog(platform::kNoWindow);
    // With 3 the two checks add 0x40 and 0x80, giving 0xC3; with 0 the same checks store nothing.
    // The number is turned into a string because comparing two char pointers would compare
    // addresses.
    EXPECT_EQ(Word(53), std::string(number) == "0" ? 0 : 0xC3) << number;
  }
}

TEST_F(PackedWordsTest, IncompatibleSetsOfGroupsNeverMoveBetweenPeriods) {
  SetWord(62, 0xF);
  OnDialog("HorasIncompGP", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Respetar horas incompatibles de Grupos");
    EXPECT_FALSE(d.Shown(103));
    d.Click(1);
  });
  // The control for bit 3 is hidden for groups, and accepting turns 0xF into 7.
  EXPECT_EQ(setup::RunIncompatibleSetsDialog(platform::kNoWindow, 62), 7);  // bit 3 dropped

  SetWord(63, 0xF);
  OnDialog("HorasIncompGP", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Respetar horas incompatibles de Profesores");
    EXPECT_TRUE(d.Checked(103));
    d.Click(100);  // unchecking the first set unchecks the move between its periods
    EXPECT_FALSE(d.Checked(103));
    d.Click(1);
  });
  // Unchecking 100 takes away bit 0 and, with it, bit 3: 0xF - 1 - 8 = 6.
  EXPECT_EQ(setup::RunIncompatibleSetsDialog(platform::kNoWindow, 63), 6);
}

TEST_F(PackedWordsTest, MoveCycleOfZeroDropsMovingStrongly) {
  // Typed key by key: the cycle takes four characters at most.
  const struct {
    const char* typed;
    int word;
  } cases[] = {{"0", 0}, {"40", 0x4000 | 40}, {"123456", 0x4000 | 1234}};
  // The number sits below the flag 0x4000. "40" keeps the flag, "0" loses it, and of "123456" the
  // first four digits remain.
  for (const auto& c : cases) {
    SetWord(83, 0x4000 | 12);
    OnDialog("CicloMoverDialogo", [&c](DialogDriver& d) {
      EXPECT_EQ(d.Text(135), "12");
      EXPECT_TRUE(d.Checked(335));
      // Emptied first, because Type adds its characters to the text already there.
      d.SetText(135, "");
      d.Type(135, c.typed);
      d.Click(1);
    });
    EXPECT_TRUE(setup::RunMoveCycleDialog(platform::kNoWindow));
    EXPECT_EQ(Word(83), c.word) << c.typed;
  }
}

TEST_F(PackedWordsTest, PlacingOrderAcceptedUnchangedKeepsTheDefault) {
  SetWord(47, 515);
  OnDialog("OrdenPonerClases", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(2047), std::vector<int>{3});
    EXPECT_EQ(d.Text(135), "2");
    d.Click(1);
  });
  setup::RunPlacingOrderDialog(platform::kNoWindow);
  EXPECT_EQ(Word(47), 515);
  OnDialog("OrdenPonerClases", [](DialogDriver& d) {
    d.ChooseComboRow(2047, 10);
    d.SetText(135, "");
    d.Type(135, "3004");  // three characters at most
    d.Click(1);
  });
  setup::RunPlacingOrderDialog(platform::kNoWindow);
  // "3004" is cut to "300" and then lowered to 127. The shift binds before the "or", so the word
  // is 0x7F0A, which still fits a positive 16-bit value.
  EXPECT_EQ(Word(47), 10 | 127 << 8);
}

TEST_F(PackedWordsTest, IgnoredTeacherMarksAndConditions) {
  OnDialog("NoConsiderarProf", [](DialogDriver& d) {
    d.Click(102);  // N
    d.Click(302);  // "Imprescindible" for N
    d.Click(203);
    d.Click(200);  // "Impres.débil" of an unchecked row counts for nothing
    // Condition 36 is bit 4 of byte 4, as 36 = 4 * 8 + 4; that is the 0x10 found at header[669 +
    // 4].
    d.Click(104 + 36);  // Mx.Huecos
    d.Click(1);
  });
  EXPECT_EQ(setup::RunIgnoredTeacherMarksDialog(platform::kNoWindow), 1);
  EXPECT_EQ(Word(51), 0x4 | 0x400 | 0x80 | 0x8);
  EXPECT_EQ(model::Model().header[669 + 4], 0x10);
}

TEST_F(PackedWordsTest, HalfDayMaximaPackTheirNibbles) {
  SetWord(56, 0x0321);
  OnDialog("PermitirQuitarExDoPlibUlib", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(38), "Extremas dobles mañana: ");
    EXPECT_EQ(d.Text(140), "3");
    d.SetText(139, "9");
    d.Click(1);
  });
  // Field 139 is the second nibble, and 9 is lowered to 7 there: 0x0321 becomes 0x0371.
  EXPECT_EQ(setup::RunExtremesDialog(platform::kNoWindow, 56), 0x0371);
  OnDialog("PermitirQuitarMTlib", [](DialogDriver& d) {
    d.SetText(138, "4");
    d.SetText(139, "6");
    d.Click(1);
  });
  // The first field fills the low nibble and the second the next one, so 4 and 6 give 0x64.
  EXPECT_EQ(setup::RunFreeHalfDaysDialog(platform::kNoWindow, 55), 0x64);
}

}  // namespace
