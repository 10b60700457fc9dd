// Blocks whose units were generated: the warning before one is changed, the
// mark and the closing count of a command that changed some, and the
// deletion of a block's units with the saved unit selections following it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/class_teacher_window.h"
#include "blocks/window/blocks_window.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Checks what happens to blocks that already have generated units when something changes them or
// deletes those units. A BlockChangeScope asks through Allow before a change, collects the changed
// blocks through Changed, and shows a closing count when its life ends. The tests give units to
// blocks with SetGeneratedUnits, whose list holds the generating block of unit 1, 2 and so on. The
// deletion test also writes a saved selection to the settings file and injects faults, to see that
// the selection still fits the units that remain.
constexpr const char* kWarning = "AvisoGeneradasUnidades";
constexpr int kContinue = 6;
constexpr int kStopWarning = 7;
constexpr int kCancel = 2;
constexpr int kCodeUnitsFrom = 15;
// The unit index is rebuilt once before the deletions and three times by
// the deletion of each unit.
constexpr int kRebuildsBeforeTheThirdDeletion = 1 + 2 * 3;

class GeneratedUnitsTest : public BlocksWindowTest {
 protected:
  void SetUp() override {
    BlocksWindowTest::SetUp();
    BuildSchool();
    // The warning opens only while this switch is on. Scripts are cleared as well, so that a
    // leftover one cannot answer a warning the test did not expect.
    model::SetParameterWord(model::kWarningsSwitchOffset, 1);
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    BlocksWindowTest::TearDown();
  }
  // The scope is a temporary that ends with the call. No block is reported to it as changed, so it
  // closes without a message, and a stop chosen in one call must be remembered outside it.
  static bool Allowed(int block) { return blocks::BlockChangeScope().Allow(block); }
  static std::vector<std::string> Unscripted() { return platform::driver::UnscriptedDialogs(); }
};

// Answers the warning with a button after reading what it says.
void AnswerWarning(int button, std::string* text = nullptr, std::string* window = nullptr, bool* cancelFocused = nullptr) {
  // The pointers are captured by value and written when the warning opens, so the variables behind
  // them have to live until then. A null pointer skips that reading.
  OnDialog(kWarning, [=](DialogDriver& d) {
    if (text != nullptr) *text = d.Text(99);
    if (window != nullptr) *window = d.Text(100);
    if (cancelFocused != nullptr) *cancelFocused = d.Focused(kCancel);
    d.Click(button);
  });
}

TEST_F(GeneratedUnitsTest, TheWarningComesForABlockWithUnitsUntilTheUserStopsItForTheVisit) {
  // Block 1 made both units, so block 2 has none and can serve as the case without a warning.
  SetGeneratedUnits({1, 1});
  ASSERT_TRUE(Open());
  std::string text;
  std::string window;
  bool cancelFocused = false;
  AnswerWarning(kContinue, &text, &window, &cancelFocused);
  EXPECT_TRUE(Allowed(1));
  EXPECT_EQ(text, services::LoadResString(blocks::kStrBlockHasUnits));
  EXPECT_EQ(window, "Pulse cancelar mensaje para continuar y no dar este mensaje hasta entrar de nuevo en Bloques");
  EXPECT_TRUE(cancelFocused);

  // No script is waiting at this point, so a warning for block 2 would turn up among the
  // unscripted dialogs checked below.
  EXPECT_TRUE(Allowed(2)) << "block 2 generated no unit";
  AnswerWarning(kCancel);
  EXPECT_FALSE(Allowed(1));
  // Continue let only one change through, which is why the warning came again for the Cancel. This
  // button allows the change and also silences the warning, so the second call needs no script.
  AnswerWarning(kStopWarning);
  EXPECT_TRUE(Allowed(1));
  EXPECT_TRUE(Allowed(1)) << "stopped for every block until the window opens again";
  EXPECT_TRUE(Unscripted().empty());

  // Opening the window again must undo the stop. The Cancel that follows can refuse the change
  // only if the warning really appears.
  Close();
  ASSERT_TRUE(Open());
  AnswerWarning(kCancel);
  EXPECT_FALSE(Allowed(1)) << "the window opened again, the warning is back";
  model::SetParameterWord(model::kWarningsSwitchOffset, 0);
  EXPECT_TRUE(Allowed(1));
  EXPECT_TRUE(Unscripted().empty()) << "with the warnings switch off nothing opens";
}

// The warning names the window the change comes from: the class-teacher
// window by the mode it shows.
TEST_F(GeneratedUnitsTest, TheWarningNamesTheClassTeacherWindowByItsMode) {
  SetGeneratedUnits({1});
  const std::string lead = "Pulse cancelar mensaje para continuar y no dar este mensaje hasta entrar de nuevo en ";
  for (const auto& [mode, name] : {std::pair{blocks::kTeacherClassesMode, "Clases de profesores"},
                                   std::pair{blocks::kSubjectTeachersMode, "Profesores de las asignaturas"}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(blocks::OpenClassTeacherWindow(mode), 1);
    platform::DispatchPending();
    std::string window;
    AnswerWarning(kContinue, nullptr, &window);
    EXPECT_TRUE(Allowed(1));
    EXPECT_EQ(window, lead + name);
    // The window is closed at the end of each pass so that the next mode opens a new one.
    blocks::CloseClassTeacherWindow();
  }
}

TEST_F(GeneratedUnitsTest, ACommandThatChangedBlocksCountsAndMarksThoseWithUnits) {
  SetGeneratedUnits({1, 2});
  {
    blocks::BlockChangeScope scope;
    // Block 1 is reported twice and block 3 has no units, so four reports give a count of 2.
    for (int block : {1, 2, 3, 1}) scope.Changed(block);
    EXPECT_EQ(scope.Count(), 2);
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{"2 de los bloques modificados tienen unidades generadas.\nPara que los "
                                              "cambios sean válidos tendrá que generar de nuevo sus unidades."});
  for (int block : {1, 2, 3}) {
    // Blocks 1 and 2 must carry the mark, and block 3 must not, although it was reported as
    // changed too.
    EXPECT_EQ((model::WordAt(model::BlockSecondRecordAt(block), 0) & model::kBlockMarkM) != 0, block != 3) << block;
  }
  EXPECT_NE(model::Model().modifiedFlags & model::kDataEditFlags, 0);
  platform::driver::ClearShownMessageBoxes();
  { blocks::BlockChangeScope untouched; }
  // A count of zero must stay silent, just like a scope to which no block was reported.
  blocks::ReportChangedBlocksWithUnits(0);
  EXPECT_TRUE(Texts().empty());

  EXPECT_EQ(model::AnyBlockHasGeneratedUnits(1), 1);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], services::LoadResString(352) + "\n" + services::LoadResString(5312));
  SetGeneratedUnits({});
  EXPECT_EQ(model::AnyBlockHasGeneratedUnits(1), 0);
}

TEST_F(GeneratedUnitsTest, AQueryOfARangeOfUnitsTellsABlockWithoutUnitsFromOneWithUnitsElsewhere) {
  // Block 1 made units 1 to 11 and block 2 made unit 12, so a range ending at 10 misses block 2's
  // only unit.
  SetGeneratedUnits({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
  // The result is 1 for a block without any units as well as for one with a unit in the range. A
  // caller cannot take 1 as proof that a unit exists; 0 here means that the block's units lie
  // elsewhere.
  EXPECT_EQ(model::BlockHasGeneratedUnitIn(3, 0, 10), 1) << "block 3 generated nothing";
  EXPECT_EQ(model::BlockHasGeneratedUnitIn(2, 0, 10), 0) << "block 2's unit is 12";
  EXPECT_EQ(model::BlockHasGeneratedUnitIn(2, 1, 10), 0);
  EXPECT_EQ(model::BlockHasGeneratedUnitIn(2, 11, 20), 1);
}

// The units' saved selection of the settings file: record 0 lists the units
// from `from` on, its cursor on unit `cursor`.
std::vector<std::uint8_t> UnitSelectionRecord(int from, int cursor) {
  // Starts from an empty selection and fills in a single criterion, so the bytes can be compared
  // whole with the record read back from the file.
  model::SelectionStateBytes record = model::EmptySelectionState();
  record[model::kCriterionCodesOffset] = kCodeUnitsFrom;
  record[model::kCriterionJoinersOffset] = model::kJoinAnd;
  model::SetCriterionValue(record.data(), 0, from);
  model::SetSelectionCursor(record.data(), cursor);
  return {record.begin(), record.end()};
}

TEST_F(GeneratedUnitsTest, DeletingTheUnitsOfABlockKeepsTheSavedUnitSelectionsOnTheSameUnits) {
  const int recordBytes = static_cast<int>(model::kSelectionStateBytes);
  struct Case {
    const char* what;
    int rebuildsBeforeFault;  // -1: the unit index never fails
    bool readFails;
    int result;
    int unitsLeft;
    std::vector<std::uint8_t> saved;  // record 0 in the file afterwards
  };
  // Block 2 made units 1, 3 and 5 of six, and the selection starts at unit 6. Each deletion before
  // it moves it down by one: three deletions leave it on 3, two leave it on 4. If the selections
  // cannot be read, nothing is deleted and it stays on 6.
  const std::vector<Case> cases = {
      {"every unit deleted", -1, false, 1, 3, UnitSelectionRecord(3, 3)},
      {"the index fails after the second deletion", kRebuildsBeforeTheThirdDeletion, false, 0, 4, UnitSelectionRecord(4, 4)},
      {"the selections cannot be read", -1, true, 0, 6, UnitSelectionRecord(6, 6)},
  };
  for (const Case& c : cases) {
    // Units and saved record are written anew for each case, since the previous one may have
    // changed both.
    SetGeneratedUnits({2, 1, 2, 1, 2, 1});
    WriteSettingsBytes(files::kUnitSelectionsOffset, UnitSelectionRecord(6, 6));
    platform::driver::ClearShownMessageBoxes();
    // The faults are armed only after the setup, which would otherwise use them up itself, and
    // removed before the file is read back for the comparison.
    model::InjectUnitIndexFault(c.rebuildsBeforeFault);
    if (c.readFails) platform::driver::InjectSeekFault(1);
    EXPECT_EQ(blocks::DeleteGeneratedUnitsOfBlock(2), c.result) << c.what;
    platform::driver::ClearFileFault();
    model::InjectUnitIndexFault(-1);
    EXPECT_EQ(model::UnitCount(), c.unitsLeft) << c.what;
    EXPECT_EQ(SettingsBytes(files::kUnitSelectionsOffset, recordBytes), c.saved) << c.what;
    EXPECT_EQ(Texts().size(), c.result == 1 ? 0u : 1u) << c.what << ": the failure is told";
    // After a failure some units of block 2 may remain, so only a complete deletion can promise
    // that the units left all belong to block 1.
    if (c.result != 1) continue;
    for (int u = 1; u <= model::UnitCount(); ++u) EXPECT_EQ(model::GeneratingBlockOf(u), 1) << c.what;
  }
}

}  // namespace
}  // namespace blockstest
