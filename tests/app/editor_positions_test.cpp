// The Posición searches of the timetable editor: the cell search goes on
// through the other elements and back to the starting element's cells
// before the cursor, says first when some periods are hidden, never finds
// an ignored element; the element searches follow "Descendente"; and the
// group view dialog keeps its rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "views/editor_grid_paint.h"
#include "views/highlighted_marks.h"
#include "views/search_dialogs.h"

namespace apptest {
namespace {

constexpr int kFixF = 0x8000;
constexpr const char* kNotAllPeriods = "No se están viendo todas las horas.\nSólo se busca en las horas viéndose.";

class EditorPositionsTest : public apptest::EditorTest {
 protected:
  // One fixed unit of group B at Monday's third period, the others unfixed.
  void OpenWithOneFixedUnit() {
    Open({UnitSpec(At(0, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupB}}}, kFixF),
          UnitSpec(At(1, 1), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}),
          UnitSpec(At(3, 4), {EntryWords{w_.room, w_.len, w_.pep, {w_.groupB}}})},
         w_.groupB);
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& b : platform::driver::ShownMessageBoxes()) texts.push_back(b.text);
    return texts;
  }
};

TEST_F(EditorPositionsTest, ACellSearchGoesRoundTheElementsBackToTheCellsBeforeTheCursor) {
  OpenWithOneFixedUnit();
  views::EditorState& e = views::Editor();
  ClickCell(3, 0);
  Key('F', platform::mod::kControl);  // "Unidad fija"
  EXPECT_EQ(e.currentElement, w_.groupB);
  EXPECT_EQ(e.cursorDay, 0);
  EXPECT_EQ(e.cursorPeriod, 2);
  EXPECT_TRUE(Texts().empty());

  // From the only fixed unit itself nothing else is found.
  Key('F', platform::mod::kControl);
  EXPECT_EQ(Texts(), std::vector<std::string>{kNotFound});
  EXPECT_EQ(e.cursorDay, 0);
  EXPECT_EQ(e.cursorPeriod, 2);
}

TEST_F(EditorPositionsTest, FromTheLastCellOfTheLastElementTheSearchGoesOnWithTheFirstAndSkipsIgnoredOnes) {
  Open({UnitSpec(At(1, 1), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}, kFixF),
        UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupB}}})},
       w_.groupB);
  views::EditorState& e = views::Editor();
  ClickCell(4, 5);
  Key('F', platform::mod::kControl);
  EXPECT_EQ(e.currentElement, w_.groupA);
  EXPECT_EQ(e.cursorDay, 1);
  EXPECT_EQ(e.cursorPeriod, 1);

  ShowGroup(w_.groupB);
  model::GroupRecord(w_.groupA)[168] |= 0x80;  // ignored in searches
  platform::driver::ClearShownMessageBoxes();
  Key('F', platform::mod::kControl);
  EXPECT_EQ(e.currentElement, w_.groupB);
  EXPECT_EQ(Texts(), std::vector<std::string>{kNotFound});
}

TEST_F(EditorPositionsTest, WithSomePeriodsHiddenTheSearchSaysItLooksOnlyAtTheShownOnes) {
  OpenWithOneFixedUnit();
  std::uint8_t* header = model::Model().header.data();
  services::WriteI32(header + model::kShownPeriodCountOffset, 5);
  views::RelayoutEditor();
  ClickCell(3, 0);
  Key('F', platform::mod::kControl);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts()[0], kNotAllPeriods);
  EXPECT_EQ(views::Editor().cursorPeriod, 2);
}

TEST_F(EditorPositionsTest, ElementSearchesFollowTheSearchDirectionAndWrap) {
  // Ana and Luis share a unit of two classes at Monday's first period.
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}, EntryWords{0, w_.len, w_.lui, {w_.groupB}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.pep, {w_.groupB}}})},
       w_.groupA);
  ShowElement(model::kTeachers, w_.lui);
  views::EditorState& e = views::Editor();
  ClickCell(0, 0);
  Key('O', platform::mod::kControl | platform::mod::kShift);  // "Doble cursor"
  EXPECT_EQ(e.currentElement, w_.ana);  // after Pepe, past the element that stands for no teacher
  Key(platform::key::kF8, platform::mod::kControl);           // "Descendente"
  EXPECT_EQ(e.searchDirection, -1);
  Key('O', platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(e.currentElement, w_.lui);  // backwards from Ana wraps to Pepe, then Luis
}

TEST_F(EditorPositionsTest, HighlightedMarksAreAskedAboutAndClearedAfterOneOfferToSave) {
  // Ana teaches inside her marks of Monday's periods 2-5, Luis inside his of
  // Tuesday's periods 3-5.
  Open({UnitSpec(At(0, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 3), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupB}}})},
       w_.groupA);
  const auto grid = [](int teacher) { return model::AvailabilityGrid(model::TeacherRecord(teacher)); };
  for (int p = 1; p <= 4; ++p) model::SetGridMark(grid(w_.ana), 0, p, 1);
  for (int p = 2; p <= 4; ++p) model::SetGridMark(grid(w_.lui), 1, p, 1);
  ShowElement(model::kTeachers, w_.ana);
  views::EditorState& e = views::Editor();

  // The cells shown green after the bounding cell, up to the first without a mark.
  e.greenRun = Cell(0, 2) + 1;
  EXPECT_EQ(views::HighlightedMarkFlag(w_.ana, 0, 2), 2);
  EXPECT_EQ(views::HighlightedMarkFlag(w_.ana, 0, 3), 1);
  EXPECT_EQ(views::HighlightedMarkFlag(w_.ana, 0, 4), 1);
  EXPECT_EQ(views::HighlightedMarkFlag(w_.ana, 0, 1), 0);
  e.greenRun = 0;

  // Cancel ends the search at Ana's class.
  ClickCell(0, 0);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  Command(2493);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("ANA", 0), 0u);
  EXPECT_NE(Texts()[0].find("\n¿Quitar las preferencias resaltadas en verde?"), std::string::npos);
  EXPECT_EQ(e.currentElement, w_.ana);
  EXPECT_EQ(e.cursorPeriod, 2);
  EXPECT_EQ(e.greenRun, 0);
  EXPECT_EQ(model::GetGridMark(grid(w_.ana), 0, 3), 1);

  // Yes twice: the save dialog is offered once, each run loses its marks.
  ClickCell(0, 0);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ClearShownChoosers();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  Command(2493);
  EXPECT_EQ(Texts().size(), 3u);  // Ana, Luis, then "No se encuentra"
  EXPECT_EQ(Texts().back(), kNotFound);
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 1u);
  EXPECT_EQ(NewestUndoAction(), 36);
  EXPECT_EQ(model::GetGridMark(grid(w_.ana), 0, 1), 1);
  EXPECT_EQ(model::GetGridMark(grid(w_.ana), 0, 2), 1);
  EXPECT_EQ(model::GetGridMark(grid(w_.ana), 0, 3), 0);
  EXPECT_EQ(model::GetGridMark(grid(w_.ana), 0, 4), 0);
  EXPECT_EQ(model::GetGridMark(grid(w_.lui), 1, 4), 0);
  EXPECT_EQ(model::GetGridMark(grid(w_.lui), 1, 2), 1);
  EXPECT_EQ(views::ElementCellValue(model::kTeachers, w_.ana, 0, 3), 0);  // the working timetable follows
}

TEST_F(EditorPositionsTest, UncheckingEveryMultipleGroupViewLeavesNumberSet) {
  OpenWithOneFixedUnit();
  services::pref::SetByte(views::kPrefGroupView, 0x01 | views::kGroupViewMinimum | views::kGroupViewFirstSubject);
  platform::driver::OnDialog("PideTipoVerGrupos", [](platform::driver::DialogDriver& d) {
    EXPECT_TRUE(d.Checked(100));
    d.Click(201);  // "Mínimo" off
    d.Click(202);  // "Primera asignatura unidades" off: none is left, "Número" comes on
    EXPECT_TRUE(d.Checked(200));
    d.Click(200);  // and off again
    d.Click(1);
  });
  Command(1821);
  EXPECT_EQ(services::pref::Byte(views::kPrefGroupView), 0x01 | views::kGroupViewNumber);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

}  // namespace
}  // namespace apptest
