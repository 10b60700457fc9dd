// The options of "Quitar huecos con reponer" and of the preference
// reduction, driven as the user drives them: the numbers and their scroll
// bars, the sign filter, the help line, the group of teacher gap limits and
// each dialog's own boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/run_parameter_fields.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/undo/undo.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "setup/option_dialog_mechanics.h"
#include "setup/setup.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/setup/conditions_fixture.h"

namespace {

using platform::driver::DialogDriver;

using conditions_test::ClearRunParameters;

using conditions_test::OnDialog;

// Both give a view of the stored run parameters, not a copy: the tests write bytes through it
// before a dialog opens and read through it what the dialog kept.
auto RefillArea() { return files::RunArea(files::kRefillGapAreaOffset); }
auto PreferenceArea() { return files::RunArea(files::kPreferenceAreaOffset); }

// Runs each dialog against a small school with cleared run parameters. The limits a dialog wants
// applied to the teachers are caught in applied_ instead of being carried out, so a test can tell
// what was stored from what was requested.
class GapRunOptions : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    fixtures::NewMathSchool(4);
    ClearRunParameters();
    setup::SetGapLimitApplier([this](const model::TeacherGapLimitRequest& r) { applied_.push_back(r); });
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    // The applier captures this fixture, so it has to be taken out before the fixture goes away.
    setup::SetGapLimitApplier(nullptr);
    ClearRunParameters();
    KeptModelTest::TearDown();
  }
  std::vector<model::TeacherGapLimitRequest> applied_;
};

TEST_F(GapRunOptions, HeldArrowsStepFasterAndTheWheelAlwaysStepsOne) {
  struct Hold {
    int steps;
    int value;  // shown after the hold
  };
  // From 0: 15 single steps, then 2 from the 16th message, 3 from the 24th;
  // each release starts again at 1.
  const std::vector<Hold> holds = {{15, 15}, {1, 16}, {16, 33}, {24, 33 + 15 + 16 + 3}, {1, 68}};
  std::vector<std::string> shown;
  std::vector<std::string> wheeled;
  OnDialog("PideIndefQui", [&](DialogDriver& d) {
    for (const Hold& h : holds) {
      // A bar's number is its edit's plus 100, so 911 drives 811 and 912 drives 812; the flag true
      // steps the value up, false steps it down.
      platform::driver::HoldScrollArrow(platform::DialogItem(d.Handle(), 911), true, h.steps);
      shown.push_back(d.Text(811));
    }
    EXPECT_TRUE(d.Focused(811)) << "the bar moves the focus to its edit";
    platform::driver::HoldScrollArrow(platform::DialogItem(d.Handle(), 912), false, 3);
    EXPECT_EQ(d.Text(812), "0") << "clamped at the bottom of the range";
    d.Focus(800);
    // One notch of 120 is one step whatever came before, and the sign gives the direction: from 0
    // the edit shows 1, 2, 3 and then 2.
    for (int delta : {120, 120, 120, -120}) {
      platform::driver::Wheel(d.Handle(), {4, 4}, delta);
      wheeled.push_back(d.Text(800));
    }
    d.Click(2);
  });
  EXPECT_EQ(setup::RunPideIndefQui(), setup::kSaveCancelled);
  std::vector<std::string> expected;
  for (const Hold& h : holds) expected.push_back(std::to_string(h.value));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(wheeled, (std::vector<std::string>{"1", "2", "3", "2"}));
}

// In the preference reduction the wheel steps only the edits 800 to 806:
// with the focus on 807 or on the gap limits it changes nothing.
TEST_F(GapRunOptions, ThePreferenceReductionsWheelStepsOnlyItsCountEdits) {
  // The texts are gathered in the script and compared after the run. The size is asserted first
  // because a dialog that did not run would leave both vectors empty, and the indexing below needs
  // their elements.
  std::vector<std::string> before;
  std::vector<std::string> after;
  OnDialog("PideIndefPre", [&](DialogDriver& d) {
    for (const int edit : {806, 807, 811, 812}) {
      d.Focus(edit);
      before.push_back(d.Text(edit));
      platform::driver::Wheel(d.Handle(), {4, 4}, 120);
      after.push_back(d.Text(edit));
    }
    d.Click(2);
  });
  setup::RunPideIndefPre();
  ASSERT_EQ(before.size(), 4u);
  // 806 is the last edit the wheel reaches, so it alone gains one; the other three entries have to
  // be equal before and after.
  EXPECT_EQ(after[0], std::to_string(std::stoi(before[0]) + 1));
  EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()), std::vector<std::string>(before.begin() + 1, before.end()));
}

TEST_F(GapRunOptions, TypedNumbersAreFilteredAndClampedWhenKept) {
  struct Case {
    const char* number;
    const char* maximum;
    int storedNumber;
    int storedMaximum;
  };
  // Typed key by key: 811 takes four characters with a sign, 812 three digits.
  for (const Case c : {Case{"300", "999", 252, 252}, Case{"-3000", "7", -252, 7}, Case{"-+ a5", "-x1234", -5, 123}}) {
    OnDialog("PideIndefQui", [&](DialogDriver& d) {
      d.SetText(811, "");
      d.Focus(811);
      d.Type(811, c.number);
      d.SetText(812, "");
      d.Focus(812);
      d.Type(812, c.maximum);
      d.Click(1);
    });
    EXPECT_EQ(setup::RunPideIndefQui(), setup::kSaveNone);
    const auto record = files::AreaGapLimitRecord(RefillArea());
    EXPECT_EQ(files::GapLimitNumber(record), c.storedNumber) << c.number;
    EXPECT_EQ(files::GapLimitMaximum(record), c.storedMaximum) << c.maximum;
  }
}

TEST_F(GapRunOptions, TheGapLimitBoxesExcludeEachOtherAndDecideWhatIsApplied) {
  // This view is kept across all three runs below, so each later read of it shows what the latest
  // dialog stored.
  auto record = files::AreaGapLimitRecord(RefillArea());
  record[files::kGapLimitFlagsOffset] = files::kGapLimitUnselectedBit | 0x40;  // 741 ticked, a foreign bit kept
  files::SetRunByte(files::RunParameterSet(), files::RunByte::NotConsidered, files::kIgnoreFirstToPlace);
  OnDialog("PideIndefQui", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(741));
    // Ticking 740 clears 741, and only the bit of the box left ticked is stored; the foreign bit
    // 0x40 belongs to no box here and has to survive every save.
    d.Click(740);
    EXPECT_FALSE(d.Checked(741));
    d.Click(711);
    d.SetText(811, "-4");
    d.Click(1);
  });
  setup::RunPideIndefQui();
  ASSERT_EQ(applied_.size(), 1u);
  const model::TeacherGapLimitRequest& r = applied_[0];
  EXPECT_EQ(r.way, 2);
  // The typed -4 and the untouched maximum both reach the applier as 252, whereas the third run,
  // made with 741 ticked, passes its -3 and 30 on as they are.
  EXPECT_EQ(r.number, 252);
  EXPECT_EQ(r.maximum, 252);
  EXPECT_EQ(r.flags, 256 + 1);
  EXPECT_EQ(r.options, files::kGapLimitPossibleBit | files::kGapLimitIgnoreLoneBit | 0x40);
  EXPECT_EQ(files::GapLimitFlags(record), files::kGapLimitPossibleBit | files::kGapLimitIgnoreLoneBit | 0x40);

  // Emptied so that the next check counts the requests of the next run alone.
  applied_.clear();
  OnDialog("PideIndefQui", [](DialogDriver& d) {
    // 740 opens ticked from the first run, so this click clears it. With neither box ticked
    // nothing is applied, but the numbers, the other flags and the choice in 2060 are still
    // stored.
    d.Click(740);  // unticked: neither box
    d.SetText(811, "9");
    d.SetText(812, "30");
    d.ChooseComboRow(2060, 2);
    d.Click(1);
  });
  setup::RunPideIndefQui();
  EXPECT_TRUE(applied_.empty());
  EXPECT_EQ(files::GapLimitFlags(record), files::kGapLimitIgnoreLoneBit | 0x40);
  EXPECT_EQ(files::GapLimitNumber(record), 9);
  EXPECT_EQ(files::GapLimitMaximum(record), 30);
  EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), 2);

  OnDialog("PideIndefQui", [](DialogDriver& d) {
    d.Click(741);
    d.SetText(811, "-3");
    d.Click(1);
  });
  setup::RunPideIndefQui();
  ASSERT_EQ(applied_.size(), 1u);
  EXPECT_EQ(applied_[0].number, -3);
  EXPECT_EQ(applied_[0].maximum, 30);
}

TEST_F(GapRunOptions, TheHelpLineFollowsTheFocus) {
  OnDialog("PideIndefPre", [](DialogDriver& d) {
    d.Focus(801);
    EXPECT_EQ(d.Text(26001), "Número de veces que se quitan unidades con elementos comunes con la unidad que se está cambiando");
    d.Focus(990);
    EXPECT_EQ(d.Text(26001), "") << "a control without a string empties the line";
    d.Focus(602);
    EXPECT_EQ(d.Text(26001), "No");
    d.Focus(26001);
    EXPECT_FALSE(d.Focused(26001)) << "the line passes the focus on";
    d.Click(2);
  });
  setup::RunPideIndefPre();
}

// A help string longer than its line shows from its start, as the same
// line showing only the string's first words does.
TEST_F(GapRunOptions, ALongHelpStringShowsItsStart) {
  OnDialog("PideArchivoIndef", [](DialogDriver& d) {
    const platform::WindowHandle line = platform::DialogItem(d.Handle(), 26001);
    d.Focus(741);
    const std::string help = d.Text(26001);
    ASSERT_EQ(help.rfind("Se limitarán los huecos a sus unidades", 0), 0u) << help;
    // Both pictures are taken of the same control in the same font, so where the two strings agree
    // the pixels must agree too.
    const platform::driver::ScreenCapture whole = platform::driver::CaptureShown(line);
    platform::SetItemText(d.Handle(), 26001, "Se limitarán los huecos");
    const platform::driver::ScreenCapture start = platform::driver::CaptureShown(line);
    // An empty picture would give the loop nothing to compare and let the count of differences
    // pass as 0.
    ASSERT_FALSE(whole.Empty());
    ASSERT_EQ(whole.width, start.width);
    int differing = 0;
    for (int y = 0; y < whole.height; ++y) {
      // Only the left fifth is compared: further right the short string ends and the long one goes
      // on, so a difference there would say nothing about where the line starts.
      for (int x = 0; x < whole.width / 5; ++x) differing += whole.At({x, y}) != start.At({x, y}) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "the line shows another part of the string than its start";
    d.Click(2);
  });
  setup::RunPideArchivoIndef();
}

// Box 600 + i stands for bit i of byte 49. Clearing the last ticked box ticks the next one, going
// round: 1 becomes 2, 2 becomes 4, 4 becomes 1. A stored 0 ends as a stored 4 does, with 602
// clicked giving 1. While another box remains ticked a click is a plain change: 3 without 600 is
// 2, and 1 with 602 is 5.
TEST_F(GapRunOptions, TheBoxesOfIntentarBajarAreNeverAllClear) {
  struct Case {
    int stored;
    int clicked;
    int bits;
  };
  for (const Case c : {Case{0, 602, 1}, Case{1, 600, 2}, Case{2, 601, 4}, Case{4, 602, 1}, Case{3, 600, 2},
                       Case{1, 602, 5}}) {
    RefillArea()[49] = static_cast<std::uint8_t>(c.stored);
    OnDialog("PideIndefQui", [&](DialogDriver& d) {
      d.Click(c.clicked);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Checked(600 + i), ((c.bits >> i) & 1) != 0) << c.stored << " " << c.clicked;
      // The dialog is left by button 2 and the byte has changed all the same: these boxes are
      // stored without waiting for button 1.
      d.Click(2);
    });
    setup::RunPideIndefQui();
    EXPECT_EQ(RefillArea()[49], c.bits) << "stored " << c.stored << ", clicked " << c.clicked;
  }
}

TEST_F(GapRunOptions, TheRefillDialogKeepsItsChoicesAndTakesItsUndoStep) {
  RefillArea()[48] = 7;  // out of range: "Todos"
  // The undo step checked at the end needs its buffers, which have to exist before the dialog is
  // accepted.
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  OnDialog("PideIndefQui", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(702));
    EXPECT_EQ(d.Rows(890), (std::vector<std::string>{"Último", "Mín.I", "Mín.II", "Mín.III"}));
    d.ChooseComboRow(890, 3);
    // Texts set whole do not pass the key filter, so the limits apply when the field is saved: -7
    // is raised to -1 and 1234567 is lowered to 999999.
    d.SetText(801, "-7");
    d.SetText(810, "1234567");
    d.Click(701);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunPideIndefQui(), setup::kSaveMinima);
  EXPECT_EQ(RefillArea()[50], 3);
  EXPECT_EQ(files::ReadRunField(RefillArea(), *files::FieldOfControl(files::RefillGapFields(), 801)), -1);
  EXPECT_EQ(files::ReadRunField(RefillArea(), *files::FieldOfControl(files::RefillGapFields(), 810)), 999999);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 57);
}

TEST_F(GapRunOptions, ThePreferenceBoxesFollowTheSchoolAndTheMask) {
  const std::vector<int> afternoonBoxes = {603, 605, 609, 610, 611, 616, 617};
  // Bits 0 to 17 belong to the boxes 600 to 617 and bit 30 to box 630, so this mask asks for every
  // box; those the school cannot use must open clear and disabled in spite of it.
  const std::uint32_t everything = 0x3FFFF | (1u << 30);
  files::WriteRunField(PreferenceArea(), {0, 44, files::FieldWidth::kInt32, INT32_MIN, INT32_MAX, 0},
                       static_cast<std::int32_t>(everything));
  PreferenceArea()[48] = 3;
  fixtures::NewMathSchool(7);  // one shift, no multiple group or room
  OnDialog("PideIndefPre", [&](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(701)) << "a stored 3 is \"hor_minf.tod\"";
    for (int box : afternoonBoxes) {
      EXPECT_FALSE(d.Checked(box)) << box;
      EXPECT_FALSE(d.Enabled(box)) << box;
    }
    EXPECT_FALSE(d.Enabled(614));
    EXPECT_FALSE(d.Enabled(615));
    EXPECT_TRUE(d.Checked(604));
    EXPECT_TRUE(d.Checked(630));
    // These three open ticked, so the clicks clear them. Box 630 depends on them and is disabled
    // once none is left, but keeps its tick.
    for (int box : {600, 601, 602}) d.Click(box);
    EXPECT_FALSE(d.Enabled(630)) << "only with ?, ! or N";
    // The six boxes still ticked. With the three above and the nine disabled ones they make up all
    // of 600 to 617, so button 1 has nothing to work on until 613 is ticked again; 630 alone does
    // not count.
    for (int box : {604, 606, 607, 608, 612, 613}) d.Click(box);
    EXPECT_FALSE(d.Enabled(1)) << "nothing left to reduce";
    d.Click(613);
    EXPECT_TRUE(d.Enabled(1));
    d.Click(700);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunPideIndefPre(), setup::kSaveNone);
  const auto mask = static_cast<std::uint32_t>(
      files::ReadRunField(PreferenceArea(), {0, 44, files::FieldWidth::kInt32, INT32_MIN, INT32_MAX, 0}));
  EXPECT_EQ(mask, 1u << 13 | 1u << 30) << "bit 30 goes with its box, the disabled boxes count as clear";
}

TEST_F(GapRunOptions, TheRemovalPermissionsOpenedFromThePreferencesLeaveNoEditingContext) {
  services::ShellState().editingContext = -1;
  // Starts at 0 so that a permissions dialog that did not open cannot pass for the expected 1001.
  int during = 0;
  OnDialog("PermitirQuitarDialogo", [&](DialogDriver& d) {
    during = services::ShellState().editingContext;
    d.Click(2);
  });
  OnDialog("PideIndefPre", [](DialogDriver& d) {
    // The permissions dialog runs to its end inside this click, so the context must already be
    // back at -1 when the preferences go on.
    d.Click(990);
    d.Click(2);
  });
  EXPECT_EQ(setup::RunPideIndefPre(), setup::kSaveCancelled);
  EXPECT_EQ(during, 1001);
  EXPECT_EQ(services::ShellState().editingContext, -1);
}

TEST_F(GapRunOptions, TheIndefiniteRunKeepsItsTimesChoicesAndLimits) {
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  OnDialog("PideArchivoIndef", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "hor_min?.tod");
    EXPECT_TRUE(d.Focused(101));
    EXPECT_EQ(d.Text(99), "Selección: Todo el horario");
    d.Focus(800);
    EXPECT_EQ(d.Text(26001), "Tiempo máximo para bajar a cada profesor el número de huecos en 1");
    d.SetText(800, "1000000");
    // Two steps on bar 907 bring edit 807 from 0 to 2, stored below as the second field. The bar
    // also moves the focus to its edit, which is why the help line changes without a call to
    // Focus.
    platform::driver::HoldScrollArrow(platform::DialogItem(d.Handle(), 907), true, 2);
    EXPECT_EQ(d.Text(26001), "Tiempo en segundos que deben pasar sin bajar los huecos para cambiar entre Quitar huecos indefinido y con reponer");
    d.ChooseComboRow(890, 2);
    d.Click(716);
    d.Click(740);
    // In this dialog button 100 accepts and makes the call return 1; the value is not one of the
    // save choices the other two dialogs answer with.
    d.Click(100);
  });
  EXPECT_EQ(setup::RunPideArchivoIndef(), 1);
  auto block = files::RunParameterBlock();
  const auto fields = files::IndefiniteGapFields();
  EXPECT_EQ(files::ReadRunField(block, fields[0]), 999999);
  EXPECT_EQ(files::ReadRunField(block, fields[1]), 2);
  EXPECT_EQ(block[files::kSwitchTimetableByte], 2);
  EXPECT_EQ(files::RunInt8(files::RunByte::NotConsidered), files::kIgnoreFirstToPlace);
  EXPECT_EQ(files::GapLimitFlags(files::AreaGapLimitRecord(files::RunArea(files::kIndefiniteAreaOffset))),
            files::kGapLimitPossibleBit);
  ASSERT_EQ(applied_.size(), 1u);
  EXPECT_EQ(applied_[0].flags, 256 + 1);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 58);
}

TEST_F(GapRunOptions, TheReportShowsTheCountsBeforeBesideThoseOfTheTimetableNow) {
  setup::UnmetPreferenceCounts before{};
  // Each kind gets a different count, 10 plus its index, so a count shown in the wrong place is
  // noticed: 117 must show 10 + 17 = 27. The numbering then jumps, and kind 18 with its 28 is at
  // 130. The counts of now follow the same plan one hundred higher, so kind 14 is at 214 and kind
  // 20 at 232.
  for (int i = 0; i < setup::kUnmetPreferenceKinds; ++i) before[static_cast<std::size_t>(i)] = 10 + i;
  const setup::UnmetPreferenceCounts now = setup::CountUnmetPreferenceKinds();
  OnDialog("PrefReduc", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(100), "10");
    EXPECT_EQ(d.Text(117), "27");
    EXPECT_EQ(d.Text(130), "28");
    EXPECT_EQ(d.Text(232), std::to_string(now[20]));
    EXPECT_EQ(d.Text(214), std::to_string(now[14]));
    d.Click(1);
  });
  setup::RunPrefReduc(before);
}

// The summary line stands out in the bold font: in the refill's options
// always, in the indefinite run's only while something is selected.
TEST_F(GapRunOptions, TheSummaryStandsOutInBoldWhenItSaysSomething) {
  services::ScreenFontSet& fonts = services::ShellState().fonts;
  const platform::Font kept = fonts.boldFont;
  // A stock font stands in for the bold one so that the summary's font can be recognised by
  // comparison. The font set is shared program state, hence the copy kept for putting back at the
  // end.
  fonts.boldFont = platform::StockFontOf(platform::StockFont::Fixed);
  auto summaryInBold = [&fonts](DialogDriver& d) {
    return platform::ControlUsesFont(platform::DialogItem(d.Handle(), 99), fonts.boldFont);
  };
  // Starts as the opposite of the first expected result, so a script that did not run would fail
  // the check; each later run overwrites it.
  bool bold = true;
  OnDialog("PideArchivoIndef", [&](DialogDriver& d) {
    bold = summaryInBold(d);
    d.Click(2);
  });
  setup::RunPideArchivoIndef();
  EXPECT_FALSE(bold) << "nothing selected";
  OnDialog("PideIndefQui", [&](DialogDriver& d) {
    bold = summaryInBold(d);
    d.Click(2);
  });
  setup::RunPideIndefQui();
  EXPECT_TRUE(bold);
  // The same dialog as in the first run, now with one group in the placing selection: that is the
  // only thing that should turn its summary bold.
  model::SetElementInPlacingSelection(model::kGroups, 0, true);
  OnDialog("PideArchivoIndef", [&](DialogDriver& d) {
    bold = summaryInBold(d);
    d.Click(2);
  });
  setup::RunPideArchivoIndef();
  EXPECT_TRUE(bold) << "a group selected";
  model::ClearPlacingSelection();
  fonts.boldFont = kept;
}

}  // namespace
