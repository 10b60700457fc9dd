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
#include "views/search_dialogs.h"

namespace apptest {
namespace {

constexpr int kFixF = 0x8000;
constexpr const char* kNotFound = "No se encuentra";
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
