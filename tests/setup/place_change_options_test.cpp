// The options of "Poner/Cambiar" driven as the user drives them: the stored
// parameter sets of the settings file, the advanced dialog's fields, boxes
// and question, and what a kept choice clears and applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/run_parameter_fields.h"
#include "files/settings_file.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "setup/option_dialog_mechanics.h"
#include "setup/setup.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/setup/conditions_fixture.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;

// Byte offset of the custom sets in the settings file. Slot k starts at kCustomSets + k * kSetSize
// and belongs to button 200 + k of the simple dialog, so slot 1 is at 22671 and is loaded with
// 201.
constexpr int kCustomSets = 22579;
// Bytes in one parameter set. The tests rely on three places in it: byte 64, where 255 marks an
// empty slot, the gap limit record from byte 88, and that record's flags in byte 91, the last one.
constexpr int kSetSize = 92;

using conditions_test::ClearRunParameters;

using conditions_test::OnDialog;

// Gives each test its own copy of the default settings file, so sets written by a test never reach
// the shared original or the next test. Selection, run parameters, gap limit applier and dialog
// scripts are global, hence reset on both sides of a test.
class PlaceChangeOptions : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    const fs::path settings = folder_ / files::kSettingsFileName;
    fs::copy_file(test_paths::DefaultSettings(), settings, fs::copy_options::overwrite_existing);
    ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
    const fixtures::MathSchool s = fixtures::NewMathSchool(4);
    group_ = s.groupA;
    model::ClearPlacingSelection();
    ClearRunParameters();
    services::ShellState().preferences.fill(0);
    // The callback holds this, so TearDown has to unhook it before the fixture is destroyed; a
    // later run would otherwise write into a dead vector.
    setup::SetGapLimitApplier([this](const model::TeacherGapLimitRequest& r) { applied_.push_back(r); });
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
  }
  // Checks for dialogs that opened without a script before the scripts are cleared, and closes the
  // settings file while the scratch folder still exists, since members are destroyed only after
  // TearDown.
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    setup::SetGapLimitApplier(nullptr);
    model::ClearPlacingSelection();
    ClearRunParameters();
    files::CloseSettingsFile();
    KeptModelTest::TearDown();
  }
  // Reads from the settings file, not from the run's set in memory, so it shows what was really
  // saved. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
  static std::array<std::uint8_t, kSetSize> StoredSet(int offset) {
    std::array<std::uint8_t, kSetSize> set{};
    EXPECT_TRUE(files::ReadSettings(offset, set));
    return set;
  }
  // Must stay declared above folder_, which is a reference into it and is initialised in
  // declaration order.
  fixtures::ScratchFolder scratch_{"options"};
  const fs::path& folder_ = scratch_.path();
  int group_ = 0;
  std::vector<model::TeacherGapLimitRequest> applied_;
};

TEST_F(PlaceChangeOptions, TheDefaultSetsChooseHowTheGapLimitsAreRespected) {
  for (int k = 0; k < 4; ++k) {
    // Starts from 1, which is neither of the expected results 0 and 3, so a button that leaves the
    // condition alone fails for every k.
    model::SetCondition(model::kWordTeacherGapLimitsRespect, 1);
    OnDialog("PideIndefPonSimple", [k](DialogDriver& d) { d.Click(100 + k); });
    EXPECT_EQ(setup::RunPonerCambiarOptions(), 1);
    EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), k == 0 ? 0 : 3) << "Defecto " << k + 1;
    const auto stored = StoredSet(files::kDefaultRunParametersOffset + kSetSize * k);
    const auto set = files::RunParameterSet();
    // Compares bytes 0 to 72 only; the rest of the set, with the gap limit record at 88, is not
    // covered by this check.
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 73, set.begin())) << "Defecto " << k + 1;
  }
}

TEST_F(PlaceChangeOptions, AnEmptyCustomSlotBecomesLoadableOnceSaved) {
  std::array<std::uint8_t, kSetSize> empty{};
  // With 255 here the slot counts as empty and button 201 is grey. Saving writes 0 in its place,
  // which is what makes the slot loadable.
  empty[64] = 255;
  ASSERT_TRUE(files::WriteSettings(kCustomSets + kSetSize, empty));
  OnDialog("PideIndefPonSimple", [](DialogDriver& d) {
    EXPECT_TRUE(d.Focused(110)) << "Enter or Space lead to the advanced options";
    EXPECT_FALSE(d.Enabled(201));
    d.Click(110);
  });
  // The two buttons open the save dialog and the load dialog in turn. Saving has to come first,
  // because the load dialog expects 201 to be enabled already.
  OnDialog("PideIndefPon", [](DialogDriver& d) {
    d.SetText(800, "77");
    d.Click(996);
    d.Click(995);
    d.Click(2);
  });
  OnDialog("PideGuardarPonerCambiar", [](DialogDriver& d) { d.Click(101); });
  OnDialog("PideDefectoPonerCambiar", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(201));
    d.Click(2);
  });
  // The typed 77 is a change, so leaving with button 2 brings the question about abandoning it.
  // The run still ends with -1, although the slot has been written.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(setup::RunPonerCambiarOptions(), -1);
  const auto saved = StoredSet(kCustomSets + kSetSize);
  EXPECT_EQ(saved[64], 0);
  EXPECT_EQ(saved[0], 77);

  // Overwrites the value in memory with 5, so that the 77 expected at the end can only have come
  // from the saved slot.
  files::SetRunInt(files::RunParameterSet(), files::RunInt::MoveTimetableSeconds, 5);
  OnDialog("PideIndefPonSimple", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(201));
    d.Click(201);
  });
  EXPECT_EQ(setup::RunPonerCambiarOptions(), 1);
  EXPECT_EQ(files::RunInt32(files::RunInt::MoveTimetableSeconds), 77);
}

TEST_F(PlaceChangeOptions, TypedValuesAreClampedToTheirFields) {
  struct Case {
    int edit;
    const char* typed;
    int stored;
  };
  // Each value is cut to the nearest bound of its field instead of wrapping: 70000 in a 16-bit
  // field would wrap to 4464, but 32767 is kept. Below the range it works the same way, -5
  // becoming -1.
  const std::vector<Case> cases = {{821, "120", 99}, {820, "300", 255}, {829, "70000", 32767}, {801, "-5", -1},
                                   {811, "300", 252}, {812, "999", 252}, {849, "9", 0}};
  OnDialog("PideIndefPon", [&](DialogDriver& d) {
    for (const Case& c : cases) d.SetText(c.edit, c.typed);
    // In this dialog 110 accepts and the call returns 0, whereas in the simple dialog the same
    // number leads to the advanced options.
    d.Click(110);
  });
  EXPECT_EQ(setup::RunPideIndefPon(), 0);
  const auto set = files::RunParameterSet();
  for (const Case& c : cases) {
    const files::RunField* f = files::FieldOfControl(files::PlaceChangeFields(), c.edit);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(files::ReadRunField(set, *f), c.stored) << c.edit << " " << c.typed;
  }
}

TEST_F(PlaceChangeOptions, OneSelectedElementTicksTheThreeNotConsideredBoxes) {
  model::SetElementInPlacingSelection(model::kGroups, group_, true);
  OnDialog("PideIndefPon", [](DialogDriver& d) {
    for (int box : {716, 717, 718}) EXPECT_TRUE(d.Checked(box)) << box;
    // rfind with start position 0 can match only at the beginning, so this is a test for the
    // prefix.
    EXPECT_EQ(d.Text(99).rfind("Selección:", 0), 0u) << d.Text(99);
    EXPECT_TRUE(d.Enabled(97));
    EXPECT_FALSE(d.Enabled(98));
    d.Click(2);
  });
  EXPECT_EQ(setup::RunPideIndefPon(), -1);
}

// Answering No to the question keeps the typed 40, and Yes puts back the 0 from before. The dialog
// returns -1 both times, so a caller cannot tell the two apart by the result.
TEST_F(PlaceChangeOptions, CancellingAfterAChangeAsksWhetherToAbandonIt) {
  struct Case {
    int answer;
    int kept;
  };
  for (const Case c : {Case{platform::kAnswerNo, 40}, Case{platform::kAnswerYes, 0}}) {
    // The first pass leaves 40 behind; without this reset the second could not show that Yes
    // restores 0.
    ClearRunParameters();
    platform::driver::ClearShownMessageBoxes();
    OnDialog("PideIndefPon", [](DialogDriver& d) {
      d.Focus(805);
      d.SetText(805, "40");
      d.Focus(806);  // the edit left: its value is taken
      d.Click(2);
    });
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    EXPECT_EQ(setup::RunPideIndefPon(), -1);
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");
    EXPECT_EQ(files::RunInt32(files::RunInt::RefillRounds), c.kept);
  }
  OnDialog("PideIndefPon", [](DialogDriver& d) { d.Click(2); });
  // Drops the question shown in the loop, so the emptiness check below speaks only of the
  // untouched dialog.
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(setup::RunPideIndefPon(), -1);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty()) << "nothing changed, nothing asked";
}

// Of 703 and 704 the one clicked last wins and unticks the other. The choice between 728 and 729
// decides whether 732 is available, and ending on 728 leaves bit 0 of the gap limit mode clear.
TEST_F(PlaceChangeOptions, IndefiniteAndWithRefillExcludeEachOther) {
  OnDialog("PideIndefPon", [](DialogDriver& d) {
    d.Click(703);
    d.Click(704);
    EXPECT_FALSE(d.Checked(703));
    EXPECT_TRUE(d.Checked(704));
    d.Click(729);
    EXPECT_FALSE(d.Enabled(732)) << "no rebuilding with the totals";
    d.Click(728);
    EXPECT_TRUE(d.Enabled(732));
    d.Click(110);
  });
  EXPECT_EQ(setup::RunPideIndefPon(), 0);
  EXPECT_EQ(files::RunInt8(files::RunByte::ThenRemoveGaps), 0);
  EXPECT_EQ(files::RunInt8(files::RunByte::ThenRemoveGapsWithRefill), 1);
  EXPECT_EQ(files::RunInt8(files::RunByte::GapLimitMode) & 1, 0);
}

// Fills a slot with out-of-range bytes to show that loading clamps every field in the table, not
// just those typed in a dialog.
TEST_F(PlaceChangeOptions, AStoredCustomSetIsClampedAndItsGapLimitsApplied) {
  std::array<std::uint8_t, kSetSize> wild{};
  wild.fill(0xFF);
  // Has to differ from 255, or the slot would count as empty and button 200 could not load it.
  wild[64] = 1;
  wild[88 + 3] = files::kGapLimitUnselectedBit;
  ASSERT_TRUE(files::WriteSettings(kCustomSets, wild));
  model::SetCondition(model::kWordTeacherGapLimitsRespect, 0);
  OnDialog("PideIndefPonSimple", [](DialogDriver& d) { d.Click(200); });
  EXPECT_EQ(setup::RunPonerCambiarOptions(), 1);
  const auto set = files::RunParameterSet();
  for (const files::RunField& f : files::PlaceChangeFields()) {
    const int v = files::ReadRunField(set, f);
    EXPECT_GE(v, f.minimum) << f.control;
    EXPECT_LE(v, f.maximum) << f.control;
  }
  EXPECT_EQ(set[70], 1) << "a check byte is 0 or 1";
  EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), 3);
  ASSERT_EQ(applied_.size(), 1u);
  // The record's 0xFF bytes arrive as number -1 and maximum 252, the same ceiling that 300 and 999
  // meet in edits 811 and 812.
  EXPECT_EQ(applied_[0].number, -1);
  EXPECT_EQ(applied_[0].maximum, 252);
}

}  // namespace

namespace {

// Runs the same choice through the simple and the advanced dialog. The applier notes how many
// units are still placed when it is called, which reveals the order of clearing and applying.
TEST_F(PlaceChangeOptions, BorrarHorasNoFijasClearsBeforeTheGapLimitsAreApplied) {
  const fixtures::MathSchool s = fixtures::NewMathSchool(4);
  auto placedNow = [] {
    int placed = 0;
    for (int u = 1; u <= model::UnitCount(); ++u) placed += model::IsPlacedHeader(model::GetUnitPlacementWord(u)) ? 1 : 0;
    return placed;
  };
  std::vector<int> placedWhenApplied;
  // Replaces the fixture's recorder. It refers to locals of this test, so no run may follow once
  // the body has ended; TearDown unhooks it.
  setup::SetGapLimitApplier([&](const model::TeacherGapLimitRequest&) { placedWhenApplied.push_back(placedNow()); });
  for (const bool advanced : {false, true}) {
    // Placed afresh in each pass, because the previous pass has cleared the units and a count of 0
    // would then prove nothing.
    fixtures::SetUnits({fixtures::UnitSpec(0x0102, {{0, s.subject, 0, {s.groupA}}}),
                        fixtures::UnitSpec(0x0203, {{0, s.subject, 0, {s.groupB}}})});
    // Serves the advanced pass, which works on the set in memory. In the simple pass button 100
    // loads a stored set over it, so the flag is also written to the file below.
    files::SetGapLimitRecord(files::RunParameterSet())[files::kGapLimitFlagsOffset] = files::kGapLimitPossibleBit;
    OnDialog("PideIndefPonSimple", [advanced](DialogDriver& d) {
      if (advanced) {
        d.Click(110);
        return;
      }
      d.Click(709);
      d.Click(100);
    });
    OnDialog("PideIndefPon", [](DialogDriver& d) {
      d.Click(709);
      d.Click(1);
    });
    if (!advanced) {
      // "Defecto 1" brings its own record: keep the limits asked for.
      std::array<std::uint8_t, kSetSize> set = StoredSet(files::kDefaultRunParametersOffset);
      set[88 + 3] = files::kGapLimitPossibleBit;
      ASSERT_TRUE(files::WriteSettings(files::kDefaultRunParametersOffset, set));
    }
    placedWhenApplied.clear();
    EXPECT_EQ(setup::RunPonerCambiarOptions(), 1);
    EXPECT_EQ(placedNow(), 0) << (advanced ? "advanced" : "simple");
    // One element equal to 0 means the applier ran exactly once and found nothing placed. Had it
    // run before the clearing, the entry would be 2.
    EXPECT_EQ(placedWhenApplied, std::vector<int>{0}) << (advanced ? "advanced" : "simple");
  }
}

// Accepting either dialog takes the run's undo step before "Borrar horas NO
// fijas" clears; cancelling takes none.
TEST_F(PlaceChangeOptions, AcceptingTakesTheUndoStepAndCancellingTakesNone) {
  constexpr int kUndoPlaceChange = 56;
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  const fixtures::MathSchool s = fixtures::NewMathSchool(4);
  for (const int button : {2, 1}) {
    model::ResetUndoSnapshots();
    fixtures::SetUnits({fixtures::UnitSpec(0x0102, {{0, s.subject, 0, {s.groupA}}})});
    OnDialog("PideIndefPonSimple", [](DialogDriver& d) { d.Click(110); });
    OnDialog("PideIndefPon", [button](DialogDriver& d) {
      d.Click(709);
      d.Click(button);
    });
    // Ticking 709 counts as a change, so cancelling asks; Yes abandons it.
    if (button == 2) platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    setup::RunPonerCambiarOptions();
    const int newest = model::UndoSlotOfAge(0);
    if (button == 2) {
      // A negative slot means no step was taken at all; a step of another action would also be
      // accepted.
      EXPECT_TRUE(newest < 0 || model::UndoSlot(newest).action != kUndoPlaceChange);
      continue;
    }
    ASSERT_GE(newest, 0);
    EXPECT_EQ(model::UndoSlot(newest).action, kUndoPlaceChange);
    EXPECT_FALSE(model::IsPlacedHeader(model::GetUnitPlacementWord(1)));
    // The unit was placed, then cleared by accepting. Its return to placed shows that the snapshot
    // was taken before the clearing.
    ASSERT_EQ(model::RestoreUndoSnapshot(0), 0);
    EXPECT_TRUE(model::IsPlacedHeader(model::GetUnitPlacementWord(1)));
  }
}

TEST_F(PlaceChangeOptions, FocusOnAButtonDoesNotPressIt) {
  // Starts false, so the test also fails if the dialog never runs its script. The guard before the
  // last click avoids driving a dialog that a focus change has closed.
  bool open = false;
  OnDialog("PideIndefPon", [&](DialogDriver& d) {
    d.Focus(1);
    d.Focus(110);
    d.Focus(97);
    open = d.IsOpen();
    if (open) d.Click(2);
  });
  setup::RunPideIndefPon();
  EXPECT_TRUE(open);
}

TEST_F(PlaceChangeOptions, TheResultNameOrderKeepsEachCodeOnceAndNoStaleCodes) {
  // A view of the live codes, not a copy: the final check reads through it what the dialog wrote.
  // The list ends at the first 0.
  auto codes = files::ResultScoreCodes();
  std::fill(codes.begin(), codes.end(), 0);
  codes[0] = 3;
  codes[10] = 7;  // stale codes after the end of the list
  codes[11] = 8;
  files::SetTimetablesToMake(5);
  std::vector<std::string> boxes;
  OnDialog("PidePrefGrabarPC", [&](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 12u) << "two shifts: twelve codes";
    EXPECT_EQ(d.Rows(202), (std::vector<std::string>{"IC - ? centrales no fijas"}));
    EXPECT_EQ(d.Text(800), "5");
    // Row n of list 200 stands for code n + 1. From {3}, row 0 adds 1, its repeat is refused with
    // a message, and row 9 adds 10. Deleting the first entry then leaves {1, 10}.
    d.DoubleClickRow(200, 0);
    d.DoubleClickRow(200, 0);
    d.ClickRow(200, 9);
    d.Focus(200);
    d.PressKey(platform::key::kEnter);  // Enter in the codes appends, as a double click
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Rows(202).size(), 3u);
    d.ClickRow(202, 0);
    EXPECT_EQ(d.Text(201), "1");
    d.Click(203);
    EXPECT_EQ(d.Rows(202), (std::vector<std::string>{"HU - Huecos Min. III", "DC - Días completos"}));
    EXPECT_FALSE(d.Enabled(203));
    EXPECT_TRUE(d.SelectedRows(202).empty()) << "no row is drawn selected while \"Borrar\" is grey";
    d.SetText(800, "0");
    d.Click(99);
    EXPECT_TRUE(d.IsOpen()) << "No to the question keeps the dialog";
    d.SetText(800, "4");
    d.Click(99);
  });
  // Answers are used in order: Ok for the repeated code, No for zero timetables. The later 4 is
  // accepted without a question and becomes the return value.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk, platform::kAnswerNo});
  EXPECT_EQ(setup::RunPidePrefGrabarPC(), 4);
  for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) boxes.push_back(box.text);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Este campo está ya seleccionado",
                                             "El número de veces a empezar es 0\n¿Continuar?"}));
  // Accepting also zeroes the tail, so the old 7 and 8 are gone.
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.end()), (std::vector<int>{1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(files::TimetablesToMake(), 4u);
}

}  // namespace
