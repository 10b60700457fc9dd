// The element selection dialog as the commands open it and the user drives it.
#include "ui/element_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "platform/testing/message_boxes.h"
#include "school_fixture.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"
#include "ui/notifications.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using uitest::kList;
// The rows of this list stand for the bits of an element's type word: rows 0 and 2 together make
// 5.
constexpr int kTypes = 400;

// The tests register a dialog script, run the dialog through Run and then read the result from the
// element marks, which the model shares with the dialog.
class ElementSelectionTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    // The shell state is global, so a purpose or flag left by an earlier test would change how the
    // dialog behaves. The flags include the one that tells that a selection dialog is open.
    services::ShellState().dialogPurposeCode = 0;
    services::ShellState().programFlags = 0;
  }
  // The purpose reaches the dialog through the shell state, so it is set before the call. The
  // result is normally the number of chosen rows, or -1 when the dialog is cancelled; some
  // purposes return something else, as PurposeRules shows.
  static int Run(int purpose, int init = ui::kOfferAll, int kind = model::kSubjects) {
    services::ShellState().dialogPurposeCode = purpose;
    return ui::RunHazSelImpresion(platform::kNoWindow, "Selección de asignaturas", init, kind);
  }
  // Goes through the real elements only. The extra "no group" row has its mark just after the last
  // group and is not reported here.
  static std::vector<int> Chosen(int kind = model::kSubjects) {
    std::vector<int> chosen;
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      if (model::ElementMarkArray()[e] & ui::kMarkChosen) chosen.push_back(e);
    }
    return chosen;
  }
};

TEST_F(ElementSelectionTest, ExclusiveTypesMatchTheWholeTypeWord) {
  // In bits these are 101, 001, 111 and 100, and the criterion picked below is 101. The exclusive
  // search wants the same word and finds subject 0 only; the other one wants any common bit and
  // finds all four.
  const int words[] = {5, 1, 7, 4};
  for (int s = 0; s < 4; ++s) model::SetTypeBits(model::SubjectRecord(s), words[s]);
  // The exclusive run comes first: if its box stayed ticked for the next dialog, the second run
  // would find 1 subject instead of 4.
  for (bool exclusive : {true, false}) {
    OnDialog("HazSelImpresion", [&](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Selección de asignaturas");
      EXPECT_FALSE(d.Enabled(500)) << "nothing to select by yet";
      d.ClickRow(kTypes, 0);
      d.ClickRow(kTypes, 2);
      if (exclusive) d.Click(499);
      d.Click(500);
      EXPECT_TRUE(d.SelectedRows(kTypes).empty()) << "the criteria are cleared";
      d.Click(1);
    });
    const int expected = exclusive ? 1 : 4;
    EXPECT_EQ(Run(0), expected);
    EXPECT_EQ(Chosen(), exclusive ? std::vector<int>{0} : (std::vector<int>{0, 1, 2, 3}));
  }
}

// The types show whole: short names side by side in two columns, a long one
// a column at a time; no column ends past the list's edge ("p: Primer").
TEST_F(ElementSelectionTest, TypesShowWholeInTheirColumns) {
  for (const std::string name : {"Primero", "Un tipo de nombre bastante largo"}) {
    SCOPED_TRACE(name);
    // The label is that of the last of the subjects' sixteen types, shown in row 15, so the last
    // column is the one put to the test.
    ASSERT_EQ(model::SetLabel(model::kSubjects * model::kLabelsPerKind + model::kTypeLabelSlot + 15, name, nullptr), 1);
    const bool shortNames = name.size() < 10;
    OnDialog("HazSelImpresion", [shortNames](DialogDriver& d) {
      const platform::WindowHandle list = platform::DialogItem(d.Handle(), kTypes);
      const int inside = platform::ClientRect(list).Width();
      for (int row = 0; row < 16; ++row) {
        const platform::Rect r = platform::ListItemRect(list, row);
        // Columns that start beyond the list's edge are only reached by scrolling and may lie
        // outside; one that starts inside must also end inside.
        if (r.Width() > 0 && r.left < inside) {
          EXPECT_LE(r.right, inside) << "type " << row << " is cut";
        }
      }
      if (shortNames) {
        EXPECT_LT(platform::ListItemRect(list, 15).right, inside) << "the second column in sight";
      }
      d.Click(2);
    });
    Run(0);
  }
}

TEST_F(ElementSelectionTest, ForcedAndNotOfferedElementsKeepTheirState) {
  std::uint8_t* marks = model::ElementMarkArray();
  // Run gets kKeepMarks below, so the dialog starts from these marks instead of offering
  // everything afresh.
  std::fill(marks, marks + model::kElementMarkArraySize, ui::kMarkOffered);
  marks[1] = ui::kMarkOffered | ui::kMarkChosen | ui::kMarkForced;
  marks[3] = 0;  // not offered
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(kList), std::vector<int>{1});
    d.ClickRow(kList, 1);
    EXPECT_EQ(d.SelectedRows(kList), std::vector<int>{1}) << "a click does not release a forced row";
    // Inverting must pass over both special rows: row 1 is forced and stays selected, row 3 is not
    // offered and stays clear.
    d.Click(503);  // "Invertir selección"
    std::vector<int> inverted = d.SelectedRows(kList);
    EXPECT_TRUE(std::find(inverted.begin(), inverted.end(), 1) != inverted.end());
    EXPECT_TRUE(std::find(inverted.begin(), inverted.end(), 3) == inverted.end());
    // Ticking and unticking drops whatever the inversion selected and leaves just the forced row,
    // a known start for the clicks that follow.
    d.Click(150);  // "&Todos" on
    d.Click(150);  // and off again
    EXPECT_EQ(d.SelectedRows(kList), std::vector<int>{1});
    d.ClickRow(kList, 3);
    EXPECT_EQ(d.SelectedRows(kList), std::vector<int>{1}) << "a row not offered stays clear";
    d.ClickRow(kList, 0);
    d.ClickRow(kList, 5, false, true);  // Shift range over the row not offered
    EXPECT_EQ(d.SelectedRows(kList), (std::vector<int>{0, 1, 2, 4, 5}));
    d.Click(1);
  });
  // The forced row counts as chosen: rows 0, 1, 2, 4 and 5 make 5.
  EXPECT_EQ(Run(0, ui::kKeepMarks), 5);
  EXPECT_EQ(Chosen(), (std::vector<int>{0, 1, 2, 4, 5}));
}

TEST_F(ElementSelectionTest, F11ReopensInTheOtherLayoutWithTheSameRows) {
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.ClickRow(kList, 2);
    d.ClickRow(kList, 6);
    // Closes this layout and opens the other one within the same Run call, which is why both
    // scripts are registered before it.
    d.Click(11000);
  });
  OnDialog("HazSelImpresion1", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(kList), (std::vector<int>{2, 6}));
    EXPECT_FALSE(d.Shown(111)) << "the larger layout lacks the standard layout's own options";
    // A second request while the dialog is open is refused without a dialog.
    EXPECT_EQ(ui::RunHazSelImpresion(platform::kNoWindow, "otra", 0, model::kRooms), -1);
    d.Click(1);
  });
  // One result comes back for both dialogs, with the rows chosen in the first one still counted.
  EXPECT_EQ(Run(0), 2);
  EXPECT_TRUE(services::pref::AnyBit(398, 0x10)) << "the subjects keep the larger layout";
  EXPECT_EQ(services::ShellState().programFlags & services::kStateSelectionDialogOpen, 0u);
}

TEST_F(ElementSelectionTest, PurposeRules) {
  // 170: unticking one box ticks the other.
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(10001) && d.Checked(10002));
    d.Click(10001);
    // With 10001 already off, this would leave neither box ticked, so the dialog has to tick one
    // again.
    d.Click(10002);
    EXPECT_TRUE(d.Checked(10001) || d.Checked(10002));
    d.ClickRow(kList, 0);
    d.Click(1);
  });
  const int added = Run(170);
  // The low 16 bits count the chosen rows; the two bits of 0x30000 above them tell about the
  // boxes, at least one of which must be set.
  EXPECT_EQ(added & 0xFFFF, 1);
  EXPECT_NE(added & 0x30000, 0);
  // 171: the number typed, even 0 with rows chosen.
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(2052), "5");
    d.ClickRow(kList, 0);
    d.ClickRow(kList, 1);
    // The typed number replaces the count of rows, so the result is 0 and not 2. A 0 here is an
    // accepted answer, unlike the -1 of a cancelled dialog.
    d.SetText(2052, "0");
    d.Click(1);
  });
  EXPECT_EQ(Run(171), 0);
  // 121: "Aceptar" with exactly two rows.
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.ClickRow(kList, 0);
    // The button is judged again after each click: off with one row, on with two, off with three.
    EXPECT_FALSE(d.Enabled(1));
    d.ClickRow(kList, 1);
    EXPECT_TRUE(d.Enabled(1));
    d.ClickRow(kList, 2);
    EXPECT_FALSE(d.Enabled(1));
    d.Click(2);
  });
  EXPECT_EQ(Run(121), -1);
}

TEST_F(ElementSelectionTest, SavedSelectionMarksSelectAgain) {
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.ClickRow(kList, 3);
    d.ClickRow(kList, 4);
    // Registered from inside the outer script because button 502 opens this second dialog on top
    // of the first.
    OnDialog("PideNumeroSelec", [](DialogDriver& n) {
      n.Click(202);
    });
    d.Click(502);
    // The selection is cancelled, yet the mark saved before must remain; the checks after Run rely
    // on that.
    d.Click(2);
  });
  // Cleared just before the run so that the modified bits found afterwards can only come from
  // saving the mark.
  model::Model().modifiedFlags = 0;
  EXPECT_EQ(Run(0), -1);
  EXPECT_TRUE(model::TestElementMarkBit(2, 3, model::kSubjects));
  EXPECT_FALSE(model::TestElementMarkBit(2, 2, model::kSubjects));
  EXPECT_EQ(model::Model().modifiedFlags & 6, 6) << "the data are marked modified";
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    // Box 492 takes the saved mark as the criterion and button 500 applies it. The box is then
    // cleared, as the type criteria are.
    d.Click(492);
    d.Click(500);
    EXPECT_EQ(d.SelectedRows(kList), (std::vector<int>{3, 4}));
    EXPECT_FALSE(d.Checked(492));
    d.Click(1);
  });
  EXPECT_EQ(Run(0), 2);
}

TEST_F(ElementSelectionTest, TheNoGroupRowFollowsAllAndKeepsItsStateThroughASort) {
  // Answers the request for sort keys with success without opening another dialog, so the script
  // can go straight on after the sort.
  ui::Notifications().editSortKeys = [](platform::WindowHandle, int) { return true; };
  const int groups = model::ElementCountOfKind(model::kGroups);
  OnDialog("HazSelImpresion", [groups](DialogDriver& d) {
    ASSERT_EQ(d.Rows(kList).size(), static_cast<std::size_t>(groups + 1));
    d.Click(150);  // "&Todos"
    EXPECT_EQ(d.SelectedRows(kList).size(), static_cast<std::size_t>(groups + 1)) << "the extra row is offered";
    d.Click(980);  // "Ordenar"
    EXPECT_EQ(d.SelectedRows(kList).size(), static_cast<std::size_t>(groups + 1));
    d.Click(1);
  });
  // Purpose 160 adds the extra row to the groups, and it counts in the result like any other: all
  // groups plus one.
  EXPECT_EQ(Run(160, ui::kOfferAll, model::kGroups), groups + 1);
  // The extra row keeps its mark at the index right after the last group.
  EXPECT_NE(model::ElementMarkArray()[groups] & ui::kMarkChosen, 0);
}

// Shift or Ctrl with a double click opens an element dialog only while none
// is open; the hint line says so only then.
TEST_F(ElementSelectionTest, AddAndEditOnlyWhileNoElementDialogIsOpen) {
  // The hooks are global and one of them refers to a local counter, so they must not outlive the
  // test. The destructor clears them however the test ends.
  struct ClearHooks {
    ~ClearHooks() {
      ui::Notifications().openElementDialog = nullptr;
      ui::Notifications().canOpenElementDialog = nullptr;
    }
  } clearHooks;
  int opened = 0;
  ui::Notifications().openElementDialog = [&opened](platform::WindowHandle, int, int, bool) {
    ++opened;
    return -1;
  };
  for (const bool canOpen : {false, true}) {
    ui::Notifications().canOpenElementDialog = [canOpen] { return canOpen; };
    OnDialog("HazSelImpresion", [canOpen](DialogDriver& d) {
      EXPECT_EQ(d.Text(1102), canOpen ? "Añadir: May+doble clic - Editar: Ctr+doble clic" : "") << canOpen;
      // A double click with Shift held. It must call the hook only in the second run, which is why
      // the total below is 1 and not 2.
      d.DoubleClickRow(kList, 1, false, true);
      d.Click(2);
    });
    Run(0);
  }
  EXPECT_EQ(opened, 1);
}

// The dialog's list style is the current one only while it is open.
TEST_F(ElementSelectionTest, TheCallersListStyleIsCurrentAgainAfterwards) {
  // Values unlike the dialog's own, standing for a caller's list: they must be replaced while the
  // dialog is up, where the list is 86, and be back once Run has returned.
  ui::ElementLists().context = {2, 777, model::kTeachers};
  int shownStyle = 0;
  OnDialog("HazSelImpresion", [&shownStyle](DialogDriver& d) {
    shownStyle = ui::ElementLists().context.listId;
    d.Click(2);
  });
  Run(0);
  EXPECT_EQ(shownStyle, 86);
  EXPECT_EQ(ui::ElementLists().context.listId, 2);
  EXPECT_EQ(ui::ElementLists().context.controlId, 777);
}

TEST_F(ElementSelectionTest, AKindWithoutElementsGivesAnEmptyList) {
  // Replaces the fixture's school by one without subjects.
  fixtures::NewSchool(5, 6, 7);
  struct Case {
    int purpose;
    bool acceptEnabled;
  };
  // Purpose 0 does not let an empty choice be accepted, while purpose 150 does.
  for (const Case c : {Case{0, false}, Case{150, true}}) {
    OnDialog("HazSelImpresion", [c](DialogDriver& d) {
      EXPECT_TRUE(d.Rows(kList).empty());
      EXPECT_EQ(d.Enabled(1), c.acceptEnabled) << c.purpose;
      // Selecting all and inverting must cope with no rows at all and leave the count at 0.
      d.Click(150);
      d.Click(503);
      EXPECT_EQ(d.Text(204), "0");
      d.Click(2);
    });
    EXPECT_EQ(Run(c.purpose), -1);
  }
}

TEST_F(ElementSelectionTest, TheDialogShowsTheHelpTopicOfItsPurposeWhileACommandRuns) {
  // Opening a modal level puts the running command's topic in place; the
  // dialog's own topic must win while it is up.
  services::ShellState().currentCommandId = 1109;
  struct Case {
    int purpose;
    bool printEntry;
    int help;
  };
  // Purposes 5 and 30 go through the print entry, the others through the general one. Two purposes
  // may share a topic, as 0 and 30 do.
  const Case cases[] = {{0, false, 31028}, {104, false, 31003}, {110, false, 31082},
                        {108, false, 31059}, {5, true, 31027},   {30, true, 31028}};
  for (const Case& c : cases) {
    int shown = 0;
    OnDialog("HazSelImpresion", [&shown](DialogDriver& d) {
      // Read while the dialog is up, since its topic is only sure to be in place then. If the
      // script never ran, the 0 would match no case.
      shown = services::ShellState().helpContextId;
      d.Click(2);
    });
    // Set directly instead of through Run, because the print entry is another function and takes
    // no caption.
    services::ShellState().dialogPurposeCode = c.purpose;
    if (c.printEntry) {
      ui::RunHazSelImpresion1(platform::kNoWindow, ui::kOfferAll, model::kSubjects, 1);
    } else {
      ui::RunHazSelImpresion(platform::kNoWindow, "Selección", ui::kOfferAll, model::kSubjects);
    }
    EXPECT_EQ(shown, c.help) << c.purpose;
  }
  // SetUp does not reset the command, so it is cleared here for the tests that follow.
  services::ShellState().currentCommandId = 0;
}

TEST_F(ElementSelectionTest, TheElementsOfTheListedUnitsOrBlocksBecomeASelectionMark) {
  const auto s = fixtures::NewSmallSchoolAs<uitest::SmallSchool>("MAT", "Matemáticas");
  // The two units have no element in common, so an element taken from the wrong unit shows up in
  // the result.
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {{s.room, s.math, s.ana, {s.g1}}}),
                      fixtures::UnitSpec(model::kNotPlaced, {{0, s.guard, s.luis, {s.g2}}})});
  fixtures::SetBlocks({{0, {{0, s.guard, s.luis, {s.g1, s.g2}}}}});
  // Numbers in these lists start at 1: the entry stands for the first unit, the one with Ana and
  // the first group. The second value is the length of the list.
  model::EditableUnitSelectionList() = {{1}, 1};
  model::EditableBlockSelectionList() = {{1}, 1};
  model::SetElementMarkBit(2, s.luis, model::kTeachers, 1);  // not in the listed unit: it loses the mark
  struct Case {
    int table, kind;
    std::vector<int> marked;
  };
  // Table 6 takes the elements from the listed units and table 4 from the listed blocks. The block
  // holds both groups, so its case expects g1 and g2, while the unit gives g1 alone.
  const Case cases[] = {{6, model::kTeachers, {s.ana}}, {6, model::kGroups, {s.g1}},  {6, model::kSubjects, {s.math}},
                        {6, model::kRooms, {s.room}},   {4, model::kGroups, {s.g1, s.g2}}, {4, model::kTeachers, {s.luis}}};
  for (const Case& c : cases) {
    ui::MarkElementsOfSelection(c.table, c.kind, 2);
    std::vector<int> marked;
    for (int e = 0; e < model::ElementCountOfKind(c.kind); ++e) {
      if (model::TestElementMarkBit(2, e, c.kind) != 0) marked.push_back(e);
    }
    std::sort(marked.begin(), marked.end());
    // The marked elements are gathered in ascending order, but the fixture's numbers need not be
    // listed that way, so a sorted copy is compared.
    std::vector<int> expected = c.marked;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(marked, expected) << c.table << " " << c.kind;
  }
}

}  // namespace
