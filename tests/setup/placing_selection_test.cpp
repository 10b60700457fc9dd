// The placing selection: which units a run takes, its summary line, its
// histories, and the dialogs of "Horarios > Selección a poner" driven as
// the user drives them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/settings_file.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/selection_state.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/key_hook.h"
#include "services/text_search.h"
#include "services/shell_state.h"
#include "setup/placing_history.h"
#include "setup/placing_summary.h"
#include "setup/setup.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/setup/conditions_fixture.h"
#include "platform/text1252.h"
#include "ui/element_row_texts.h"
#include "ui/hover_tip_texts.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;

// Exercises the model's placing selection and its dialogs against one small school of five units,
// rebuilt by the fixture before each test. Model tests set elements or criteria directly and
// compare the units taken with a list worked out by hand. Dialog tests queue their scripts by
// dialog name, then call setup::RunSelectionToPlace, which opens the dialogs and runs the scripts
// while it is still on the stack; values read there are kept in locals and checked after it
// returns. The selection, its history, the shell state and the search text are shared global
// state, so tests put back what they change.
constexpr int kSubjectCode = 0;  // unit criterion: the unit has the subject
constexpr int kPlaced = 0x0102;

using conditions_test::OnDialog;

// One criterion "the unit has subject s" as the placing selection's criteria.
void SetSubjectCriterion(std::uint8_t* state, int subject) {
  // The reset has to come first, because it would wipe the fields written below. Callers that
  // reuse one state also count on it to drop the second criterion left by their previous case.
  model::ResetSelectionState(state);
  state[model::kCriterionCodesOffset] = kSubjectCode;
  state[model::kCriterionJoinersOffset] = model::kJoinAnd;
  services::WriteI32(state + model::kCriterionValuesOffset, subject);
}

// Holds the school and the open settings file that the tests share. Indices into the model
// (subjects, groups) start at 0 and double as list rows in the dialogs, while units are numbered
// from 1.
class PlacingSelection : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    const fs::path settings = folder_ / files::kSettingsFileName;
    // The tests write to the settings file, so they work on a copy in the scratch folder and leave
    // the default settings as they are.
    fs::copy_file(test_paths::DefaultSettings(), settings, fs::copy_options::overwrite_existing);
    ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
    const fixtures::MathSchool s = fixtures::NewMathSchool(4);
    math_ = s.subject;
    groupA_ = s.groupA;
    groupB_ = s.groupB;
    language_ = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    // 1: MAT 1A placed; 2, 3: MAT 1B placed; 4: LEN without group; 5: LEN 1B.
    fixtures::SetUnits({fixtures::UnitSpec(kPlaced, {{0, math_, 0, {groupA_}}}),
                        fixtures::UnitSpec(kPlaced, {{0, math_, 0, {groupB_}}}),
                        fixtures::UnitSpec(0x0203, {{0, math_, 0, {groupB_}}}),
                        fixtures::UnitSpec(model::kNotPlaced, {{0, language_, 0, {}}}),
                        fixtures::UnitSpec(model::kNotPlaced, {{0, language_, 0, {groupB_}}})});
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::BuildDayTables();
    model::ClearPlacingSelection();
    // Building the school may have set flags; from zero, whatever a test finds here afterwards was
    // set by the code it ran.
    model::Model().modifiedFlags = 0;
    services::ShellState().preferences.fill(0);  // lists in element order, no counts
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    // Catches a dialog that opened although the test had queued no script for it. It must be read
    // before the scripts are cleared.
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    model::ClearPlacingSelection();
    // The file lies in the folder of scratch_, a member that is destroyed after TearDown, so it is
    // closed while that folder object still exists.
    files::CloseSettingsFile();
    KeptModelTest::TearDown();
  }
  static std::vector<int> UnitsInRun() {
    std::vector<int> units;
    for (int u = 1; u <= model::UnitCount(); ++u) {
      if (model::IsUnitInRun(u, nullptr)) units.push_back(u);
    }
    return units;
  }
  static std::string Summary(bool withCells = false) {
    std::string line;
    setup::FormatPlacingSelectionSummary(line, withCells);
    return line;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  fixtures::ScratchFolder scratch_{"placing"};
  // Refers into scratch_, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  const fs::path& folder_ = scratch_.path();
  int math_ = 0, language_ = 0, groupA_ = 0, groupB_ = 0;
};

// Elements and criteria add up rather than narrow each other: group 0 alone gives unit 1,
// criterion LEN gives 4 and 5, and together they give 1, 4 and 5. With neither, the run takes the
// whole timetable.
TEST_F(PlacingSelection, TheRunTakesTheSelectedElementsOrTheUnitsMeetingTheCriteria) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> elements;  // kind, index
    int criterionSubject;                       // -1: no criteria
    std::vector<int> units;
    std::string summary;
  };
  // The index one past the last real group stands for "no group", so it selects unit 4, whose
  // group list is empty.
  const int noGroup = 2;  // the group count
  const std::vector<Case> cases = {
      {"nothing", {}, -1, {1, 2, 3, 4, 5}, "Selección: Todo el horario"},
      {"Sin grupo", {{model::kGroups, noGroup}}, -1, {4}, "Selección: As-0 Gr-1 Au-0 Pr-0 Un-No"},
      {"criteria alone", {}, 1, {4, 5}, "Selección: As-0 Gr-0 Au-0 Pr-0 Un-Sí"},
      {"group and criteria", {{model::kGroups, 0}}, 1, {1, 4, 5}, "Selección: As-0 Gr-1 Au-0 Pr-0 Un-Sí"},
      {"subject", {{model::kSubjects, 0}}, -1, {1, 2, 3}, "Selección: As-1 Gr-0 Au-0 Pr-0 Un-No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::ClearPlacingSelection();
    for (const auto& [kind, index] : c.elements) model::SetElementInPlacingSelection(kind, index, true);
    // Subject 0 is a real subject, which is why the absence of criteria is written as -1 and the
    // test is for >= 0.
    if (c.criterionSubject >= 0) SetSubjectCriterion(model::PlacingCriteriaState().data(), c.criterionSubject);
    EXPECT_EQ(UnitsInRun(), c.units);
    EXPECT_EQ(Summary(), c.summary);
  }
  model::ClearPlacingSelection();
  model::SetElementInPlacingSelection(model::kGroups, 0, true);
  // The override wins over the selected group without removing it: group 0 alone would give unit
  // 1, yet the run and the summary both report the whole timetable.
  model::SetAllUnitsOverride(true);
  EXPECT_EQ(UnitsInRun(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Summary(), "Selección: Todo el horario");
  model::SetAllUnitsOverride(false);
}

// Bits 0 and 1 of the mask negate the first and second criterion, and 0x80 negates the folded
// result. For 0x81 with "o": not MAT gives 4 and 5, or LEN leaves 4 and 5, and turning that over
// gives 1, 2 and 3.
TEST_F(PlacingSelection, CriteriaFoldLeftToRightWithTheirNegations) {
  std::uint8_t* state = model::PlacingCriteriaState().data();
  struct Case {
    int negation;
    std::uint8_t joiner;
    std::vector<int> units;
  };
  // MAT, then LEN: "y" takes none, "o" takes both; the whole negation turns the result over.
  const std::vector<Case> cases = {{0, model::kJoinAnd, {}},
                                   {0, model::kJoinOr, {1, 2, 3, 4, 5}},
                                   {0x02, model::kJoinAnd, {1, 2, 3}},
                                   {0x80, model::kJoinAnd, {1, 2, 3, 4, 5}},
                                   {0x81, model::kJoinOr, {1, 2, 3}}};
  for (const Case& c : cases) {
    SetSubjectCriterion(state, math_);
    state[model::kCriterionCodesOffset + 1] = kSubjectCode;
    // Values are four bytes wide, so the second criterion's value starts 4 bytes on, whereas codes
    // and joiners take one byte each and move on by 1.
    services::WriteI32(state + model::kCriterionValuesOffset + 4, language_);
    state[model::kCriterionJoinersOffset + 1] = c.joiner;
    services::WriteU32(state + model::kNegationMaskOffset, static_cast<std::uint32_t>(c.negation));
    EXPECT_EQ(UnitsInRun(), c.units) << c.negation << " " << c.joiner;
  }
}

TEST_F(PlacingSelection, APushOfTheNewestSelectionChangesNothingAndAnotherMovesTheHistoryUp) {
  // Each element has a 16-bit word in which bit n says whether it belongs to the saved selection
  // of age n, bit 0 being the newest. Group A is thus in the newest and the oldest, "Sin grupo" in
  // the second newest.
  model::SetSavedPlacingSelectionWord(model::kGroups, groupA_, 0x8001);
  model::SetSavedPlacingSelectionWord(model::kGroups, 2, 0x0002);  // "Sin grupo"
  model::SetElementInPlacingSelection(model::kGroups, groupA_, true);
  // The current selection, group A alone, equals what the bits 0 describe, so the push is refused
  // and the words keep their values.
  EXPECT_FALSE(model::PushPlacingSelection(model::SavePlacingSelectionCopy()));
  EXPECT_EQ(model::SavedPlacingSelectionWord(model::kGroups, groupA_), 0x8001);
  model::SetElementInPlacingSelection(model::kGroups, 2, true);
  EXPECT_TRUE(model::PushPlacingSelection(model::SavePlacingSelectionCopy()));
  // The push shifts each word left and puts the current choice in bit 0. For group A, 0x8001 loses
  // its top bit, becomes 0x0002 and then 0x0003; for "Sin grupo", 0x0002 becomes 0x0004 and then
  // 0x0005.
  EXPECT_EQ(model::SavedPlacingSelectionWord(model::kGroups, groupA_), 0x0003);
  EXPECT_EQ(model::SavedPlacingSelectionWord(model::kGroups, 2), 0x0005);
  EXPECT_EQ(model::SavedPlacingSelectionWord(model::kGroups, groupB_), 0);
  EXPECT_TRUE(model::InSavedPlacingSelection(2, 2, model::kGroups));
}

TEST_F(PlacingSelection, ClearingKeepsTheCriteriaAtTheHeadOfTheirHistory) {
  // The saved selections to place as the settings file keeps them.
  constexpr std::int64_t kSavedToPlace = 13147;
  std::array<std::uint8_t, 2 * model::kSelectionStateBytes> before{};
  SetSubjectCriterion(before.data(), math_);
  SetSubjectCriterion(before.data() + model::kSelectionStateBytes, math_);
  // Both older records hold the same MAT criterion, so the cursor set in the first one alone tells
  // them apart. Without it, a second record that was left in place would pass for one that had
  // moved down.
  model::SetSelectionCursor(before.data(), 1);  // a stored cursor names a unit
  ASSERT_TRUE(files::WriteSettings(kSavedToPlace, before));
  SetSubjectCriterion(model::PlacingCriteriaState().data(), language_);
  model::SetElementInPlacingSelection(model::kSubjects, math_, true);
  setup::SaveAndClearPlacingSelection();
  EXPECT_FALSE(model::PlacingSelectionHasCriteria());
  EXPECT_FALSE(model::AnyElementInPlacingSelection());
  EXPECT_EQ(model::SavedPlacingSelectionWord(model::kSubjects, math_) & 1, 1);
  std::array<std::uint8_t, 2 * model::kSelectionStateBytes> after{};
  ASSERT_TRUE(files::ReadSettings(kSavedToPlace, after));
  std::uint8_t expected[model::kSelectionStateBytes];
  SetSubjectCriterion(expected, language_);
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + model::kSelectionStateBytes, expected));
  // The older records moved down by one.
  EXPECT_TRUE(std::equal(after.begin() + model::kSelectionStateBytes, after.end(), before.begin()));
}

// The groups' dialog: row 0's element is shown below the list on a click.
std::string FirstRowDescription(DialogDriver& d) {
  // The second click takes back the choice made by the first, so reading the description leaves
  // the selection unchanged; the sorting test relies on this when it expects modifiedFlags to stay
  // 0.
  d.ClickRow(200, 0);
  d.ClickRow(200, 0);
  return d.Text(205);
}

TEST_F(PlacingSelection, GroupsSortByPlacedUnitsDescendingOnTheSecondPress) {
  std::vector<std::string> firsts;
  std::string placedCount;
  OnDialog("HazSelPoner", [&](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Selección de Grupos");
    d.Click(221);
    firsts.push_back(FirstRowDescription(d));
    d.Click(221);
    firsts.push_back(FirstRowDescription(d));
    placedCount = d.Text(803);
    d.Click(1);
  });
  setup::RunSelectionToPlace(model::kGroups);
  // The first press sorts ascending and puts group A first with its one placed unit. The second
  // puts group B first with two, units 2 and 3; its unit 5 is not placed and does not count.
  EXPECT_EQ(firsts, (std::vector<std::string>{ui::ElementDescription(model::kGroups, groupA_),
                                              ui::ElementDescription(model::kGroups, groupB_)}));
  EXPECT_EQ(placedCount, "2 (M:0-T:0-I:2)");
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(PlacingSelection, RowsChosenSurviveAVisitToTheUnitCriteria) {
  OnDialog("HazSelPoner", [&](DialogDriver& d) {
    // The group index serves as the row number because the fixture's preferences keep the list in
    // element order.
    d.ClickRow(200, groupA_);
    EXPECT_EQ(d.Text(111), "1");
    d.Click(104);
  });
  // Button 104 leads from the groups to the unit criteria and 101 leads back. Scripts for one
  // dialog name are used in the order queued, so the second "HazSelPoner" script below serves the
  // return visit.
  OnDialog("HazSelPoner1", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(111), "1");
    d.Click(101);
  });
  std::vector<int> rows;
  OnDialog("HazSelPoner", [&](DialogDriver& d) {
    rows = d.SelectedRows(200);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunSelectionToPlace(model::kGroups), 1);
  EXPECT_EQ(rows, std::vector<int>{groupA_});
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, groupA_));
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

// Each selection dialog shows its own help topic, also on the way back from
// the unit criteria, not the topic of the command running.
TEST_F(PlacingSelection, EachDialogShowsItsOwnHelpTopicWhileACommandRuns) {
  services::ShellState().currentCommandId = 1046;
  const struct {
    const char* dialog;
    int button;
    int topic;
  } steps[] = {{"HazSelPoner", 104, 1130}, {"HazSelPoner1", 101, 17514}, {"HazSelPoner", 1, 1130}};
  std::vector<int> shown;
  for (const auto& step : steps) {
    // The script runs after this loop has ended, so the button is captured by value; shown
    // outlives the call and can be captured by reference. The topic is read while the dialog is
    // open, since the next dialog replaces it.
    OnDialog(step.dialog, [&shown, button = step.button](DialogDriver& d) {
      shown.push_back(services::ShellState().helpContextId);
      d.Click(button);
    });
  }
  setup::RunSelectionToPlace(model::kGroups);
  services::ShellState().currentCommandId = 0;
  // Stops here if a dialog failed to open or opened too often, as the loop below indexes steps by
  // the size of shown.
  ASSERT_EQ(shown.size(), std::size(steps));
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], steps[i].topic) << steps[i].dialog << " " << i;
}

// "Buscar (f2)" and F2 find an element by its name from the caret and
// choose its row as a click does.
TEST_F(PlacingSelection, TheSearchChoosesTheRowFound) {
  // Ties the hook to the scope, so it is removed however the test body ends and cannot see keys
  // pressed in later tests.
  struct KeyHook {
    KeyHook() { services::InstallMessageFilterHook(); }
    ~KeyHook() { services::RemoveMessageFilterHook(); }
  } hook;
  // Two searches are queued, "1B" for the button and "1A" for F2. Group A's row lies above the one
  // found first, so the second search also has to reach rows before the caret.
  for (const char* text : {"1B", "1A"}) {
    OnDialog("BuscarCad", [text](DialogDriver& d) {
      d.SetText(101, "");
      d.Type(101, text);
      d.Click(1);
    });
  }
  std::vector<int> afterButton;
  std::string description;
  OnDialog("HazSelPoner", [&](DialogDriver& d) {
    d.Click(999);
    afterButton = d.SelectedRows(200);
    description = d.Text(205);
    d.Focus(200);
    d.PressKey(platform::key::kF2);
    platform::DispatchPending();  // the key hook posts F2 to the dialog
    // The row found is added to the rows already chosen, hence two after the second search.
    EXPECT_EQ(d.Text(111), "2");
    d.Click(1);
  });
  setup::RunSelectionToPlace(model::kGroups);
  EXPECT_EQ(afterButton, std::vector<int>{groupB_});
  EXPECT_EQ(description, ui::ElementDescription(model::kGroups, groupB_));
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, groupA_));
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, groupB_));
  services::CurrentSearchText().clear();
}

TEST_F(PlacingSelection, CancellingAndKeepingTheChangesRecordsTheEarlierSelection) {
  model::SetElementInPlacingSelection(model::kGroups, groupB_, true);
  OnDialog("HazSelPoner", [&](DialogDriver& d) {
    d.ClickRow(200, groupA_);
    d.Click(2);
  });
  // Answering No to abandoning keeps the edit, so the call returns 1 as if accepted. What goes
  // into the history is the selection from before the dialog: bit 0 is set for group B and clear
  // for group A, which was added in it.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(setup::RunSelectionToPlace(model::kGroups), 1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Abandonar los cambios?"});
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, groupA_));
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, groupB_));
  EXPECT_EQ(model::SavedPlacingSelectionWord(model::kGroups, groupB_) & 1, 1);
  EXPECT_EQ(model::SavedPlacingSelectionWord(model::kGroups, groupA_) & 1, 0);
}

TEST_F(PlacingSelection, CancellingAndAbandoningPutsTheSelectionBack) {
  OnDialog("HazSelPoner", [&](DialogDriver& d) {
    d.ClickRow(200, groupA_);
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  // Answering Yes returns 0 and leaves no trace: neither the selection, the history nor the
  // modified flags differ from before the dialog opened.
  EXPECT_EQ(setup::RunSelectionToPlace(model::kGroups), 0);
  EXPECT_FALSE(model::AnyElementInPlacingSelection());
  EXPECT_EQ(model::SavedPlacingSelectionWord(model::kGroups, groupA_), 0);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(PlacingSelection, AnEmptySavedSelectionCountsNothingAndEmptiesTheSelection) {
  // Only bit 0 is set, so saved selection 0 holds one group and saved selection 1 is empty.
  model::SetSavedPlacingSelectionWord(model::kGroups, groupA_, 0x0001);
  model::SetElementInPlacingSelection(model::kGroups, groupB_, true);
  std::vector<std::string> counts;
  OnDialog("HazSelPoner", [&](DialogDriver& d) {
    // This click opens the saved selections and returns once that dialog's script has finished, so
    // the next line already sees the empty selection that replaced group B.
    d.Click(105);
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{});
    d.Click(1);
  });
  OnDialog("ElijaSelPonGuaAGAP", [&](DialogDriver& d) {
    d.ClickRow(802, 0);
    // Read before the next row is clicked, because the same field is then overwritten with the
    // count of the empty selection.
    const std::string first = d.Text(203);
    d.ClickRow(802, 1);
    counts = {first, d.Text(103), d.Text(203), d.Text(303), d.Text(403)};
    d.Click(1);
  });
  setup::RunSelectionToPlace(model::kGroups);
  EXPECT_EQ(counts, (std::vector<std::string>{"TS:1", "TS:0", "TS:0", "TS:0", "TS:0"}));
  EXPECT_FALSE(model::AnyElementInPlacingSelection());
}

// The saved selections' lists search as the other element dialogs do: a
// kind's button asks for the text and selects the row found; the layout bar
// follows the list searched, and the line below the lists shows the short
// description of the caret element.
TEST_F(PlacingSelection, TheSavedSelectionsSearchTheirListsAndTheLayoutFollowsTheList) {
  struct Shown {
    std::vector<int> groupRows, subjectRows;
    std::string description, groupCaption, subjectCaption;
  } shown;
  OnDialog("BuscarCad", [](DialogDriver& d) {
    d.SetText(101, "");  // the box starts with the last text searched
    d.Type(101, "1B");
    d.Click(1);
  });
  OnDialog("HazSelPoner", [](DialogDriver& d) {
    d.Click(105);
    d.Click(2);
  });
  OnDialog("ElijaSelPonGuaAGAP", [&](DialogDriver& d) {
    d.Click(991);
    shown.groupRows = d.SelectedRows(202);
    shown.description = d.Text(502);
    shown.groupCaption = d.Text(30998);
    // Queued from inside the running script, just before button 990 opens the search box again;
    // the script queued at the start was used up by button 991.
    OnDialog("BuscarCad", [](DialogDriver& search) {
      search.SetText(101, "");
      search.Type(101, "Lengua");
      search.Click(1);
    });
    d.Click(990);
    shown.subjectRows = d.SelectedRows(102);
    shown.subjectCaption = d.Text(30998);
    d.Click(2);
  });
  setup::RunSelectionToPlace(model::kGroups);
  EXPECT_EQ(shown.groupRows, std::vector<int>{groupB_});
  // The model returns its text in Windows-1252 while the dialog driver gives UTF-8, so it is
  // converted before comparing.
  EXPECT_EQ(shown.description, platform::Utf8From1252(ui::ElementShortDescription(model::kGroups, groupB_)));
  EXPECT_EQ(shown.groupCaption.rfind("Grupo", 0), 0u) << shown.groupCaption;
  EXPECT_EQ(shown.subjectRows, std::vector<int>{language_});
  EXPECT_EQ(shown.subjectCaption.rfind("Asignatura", 0), 0u) << shown.subjectCaption;
  services::CurrentSearchText().clear();  // the next search starts empty again
}

TEST_F(PlacingSelection, TheUnitCriteriaShowTheSavedSelectionAndTheRunTakesItsUnits) {
  std::uint8_t* saved = model::HeaderSelectionState(model::kUnitSelection2Offset).data();
  SetSubjectCriterion(saved, math_);
  const std::uint8_t groupCode = 1;
  // Builds MAT "y" 1A "o" 1B. Folded from the left this is (MAT and 1A) or 1B, which gives unit 1
  // plus 2, 3 and 5. Unit 5 is the telling one: it is LEN, and grouping the two groups first would
  // leave it out.
  for (int slot : {1, 2}) {
    saved[model::kCriterionCodesOffset + slot] = groupCode;
    saved[model::kCriterionJoinersOffset + slot] = slot == 1 ? model::kJoinAnd : model::kJoinOr;
    model::SetCriterionValue(saved, slot, slot == 1 ? groupA_ : groupB_);
  }
  std::string shown;
  OnDialog("HazSelPoner", [&](DialogDriver& d) { d.Click(104); });
  OnDialog("HazSelPoner1", [&](DialogDriver& d) {
    // Read before button 501 is pressed, so it shows the stored selection and not the criteria
    // being edited.
    shown = d.Text(201);
    d.Click(501);
    d.Click(1);
  });
  OnDialog("HazSelPoner", [&](DialogDriver& d) { d.Click(1); });
  setup::RunSelectionToPlace(model::kGroups);
  EXPECT_EQ(shown, " - Asig: MAT   y Grup: 1A    o Grup: 1B   ");  // five-character abbreviations
  EXPECT_EQ(shown, model::DescribeUnitSelection(saved));
  EXPECT_EQ(UnitsInRun(), (std::vector<int>{1, 2, 3, 5}));
  // Feeds the same criteria to the ordinary unit selection, to check that it lists the same units
  // in the same order as the placing run takes.
  std::copy_n(model::PlacingCriteriaState().begin(), 52, model::ActiveSelectionState().begin());
  ASSERT_NE(model::RebuildUnitSelection(), nullptr);
  std::vector<int> listed;
  // Units are numbered from 1, so 0 can mark the end of the list.
  for (int i = 0; model::SelectedItemAt(i) != 0; ++i) listed.push_back(model::SelectedItemAt(i));
  EXPECT_EQ(listed, UnitsInRun());
}

}  // namespace
