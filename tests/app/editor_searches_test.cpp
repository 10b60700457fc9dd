// The Buscar searches of the timetable editor: the teacher found shows in
// the other grid while the cursor stays; "Siguiente" repeats only a shown
// result; ignored teachers are never found; the stepping wraps past the
// element that stands for no teacher; the number of afternoons is asked once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "services/program_preferences.h"
#include "views/position_searches.h"
#include "views/teacher_classes_popup.h"

namespace apptest {
namespace {

class EditorSearchesTest : public apptest::EditorTest {
 protected:
  // Ana: two gaps on Monday; Luis: three; Pepe none.
  void OpenWithGaps() {
    const EntryWords ana{w_.room, w_.mat, w_.ana, {w_.groupA}};
    const EntryWords lui{w_.room, w_.len, w_.lui, {w_.groupB}};
    const EntryWords pep{w_.room, w_.len, w_.pep, {w_.groupA}};
    Open({UnitSpec(At(0, 0), {ana}), UnitSpec(At(0, 3), {ana}), UnitSpec(At(0, 1), {lui}), UnitSpec(At(0, 5), {lui}),
          UnitSpec(At(1, 0), {pep})},
         w_.groupA);
  }
  static std::vector<std::string> NotFoundBoxes() {
    std::vector<std::string> texts;
    for (const auto& b : platform::driver::ShownMessageBoxes()) {
      if (b.text == kNotFound) texts.push_back(b.text);
    }
    return texts;
  }
};

TEST_F(EditorSearchesTest, CtrlDigitFindsTheNextTeacherWithThatManyGapsAndShowsItInTheOtherGrid) {
  OpenWithGaps();
  views::EditorState& e = views::Editor();
  ClickCell(2, 2);
  const int cursorDay = e.cursorDay;
  const int cursorPeriod = e.cursorPeriod;
  Key('3', platform::mod::kControl);
  EXPECT_EQ(e.searchResultKind, model::kTeachers);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.lui);  // exactly three gaps
  EXPECT_EQ(e.currentElement, w_.groupA);
  EXPECT_EQ(e.cursorDay, cursorDay);
  EXPECT_EQ(e.cursorPeriod, cursorPeriod);
  platform::RepaintNow(Child(views::OtherGrid()));
  EXPECT_EQ(e.secondKind, model::kTeachers);
  EXPECT_EQ(e.secondElement, w_.lui);

  // From the last teacher the search goes on at position 1, not at "no teacher".
  Key('2', platform::mod::kControl);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.ana);
  EXPECT_TRUE(NotFoundBoxes().empty());

  // "Siguiente" repeats the search while its result is shown, and not after
  // "Terminar búsqueda".
  Command(1613);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.lui);
  Command(1631);
  EXPECT_EQ(e.searchResultKind, -1);
  Command(1613);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.lui);
  EXPECT_EQ(e.searchResultKind, -1);
}

TEST_F(EditorSearchesTest, WithEveryTeacherIgnoredEveryTeacherSearchFindsNothing) {
  OpenWithGaps();
  for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) model::TeacherRecord(t)[168] |= 0x80;
  views::EditorState& e = views::Editor();
  for (int command : {1617, 1616, 1619, 701, 1633, 1634, 1620, 1622, 1630}) {
    platform::driver::ClearShownMessageBoxes();
    Command(command);
    EXPECT_EQ(NotFoundBoxes().size(), 1u) << command;
    EXPECT_EQ(e.searchResultKind, -1) << command;
  }
}

TEST_F(EditorSearchesTest, TheNumberOfAfternoonsIsAskedOnceAndCtrlZeroSearchesAgainWithIt) {
  w_ = apptest::NewWeek(4);  // periods 4 to 6 are afternoon periods
  const EntryWords ana{w_.room, w_.mat, w_.ana, {w_.groupA}};
  const EntryWords lui{w_.room, w_.len, w_.lui, {w_.groupB}};
  const EntryWords pep{w_.room, w_.len, w_.pep, {w_.groupA}};
  Open({UnitSpec(At(0, 4), {ana}), UnitSpec(At(1, 4), {lui}), UnitSpec(At(2, 5), {lui}), UnitSpec(At(3, 4), {pep}),
        UnitSpec(At(4, 5), {pep}), UnitSpec(At(0, 0), {pep})},
       w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  views::EditorState& e = views::Editor();
  platform::driver::OnDialog("PideNumeroEntre", [](platform::driver::DialogDriver& d) {
    d.SetText(31, "2");
    d.Click(1);
  });
  Command(1635);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.lui);
  Key('0', platform::mod::kControl);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.pep);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());

  // From Pepe, the next teacher without any morning class: the first one
  // in list order (a teacher of the school without classes), then Ana.
  platform::driver::OnDialog("PideNumeroEntre", [](platform::driver::DialogDriver& d) {
    d.SetText(31, "0");
    d.Click(1);
  });
  Command(1636);
  const int first = model::ElementAtOrderPosition(model::kTeachers, 1);
  ASSERT_NE(first, w_.ana);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], first);
  model::TeacherRecord(first)[168] |= 0x80;  // ignored in searches
  Key('0', platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.ana);
}

TEST_F(EditorSearchesTest, TheTeachersClassesPopupListsEachSubjectAndTheTotal) {
  const int ing = fixtures::AddElement(model::kSubjects, "ING", "Inglés");
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(2, 0), {EntryWords{w_.room, w_.len, w_.ana, {w_.groupB}}}),
        UnitSpec(At(3, 0), {EntryWords{w_.room, ing, w_.ana, {w_.groupB}}})},
       w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  Key(platform::key::kInsert, platform::mod::kControl);
  EXPECT_TRUE(views::TeacherClassesPopupOpen());
  EXPECT_EQ(views::CountTeacherSubjects(), 3);
  const std::vector<std::string> rows = views::TeacherClassesRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.back(), "T: 4");
}

TEST_F(EditorSearchesTest, TeachersBreakingTheirLimitsOrTheirDistanceBetweenDaysAreFound) {
  constexpr int kPeriodBands = 8730;
  const EntryWords ana{w_.room, w_.mat, w_.ana, {w_.groupA}};
  const EntryWords pep{0, w_.len, w_.pep, {w_.groupB}};
  // Ana teaches in the first period, band 1, on three days of five; Pepe
  // ends Monday and starts Tuesday.
  Open({UnitSpec(At(0, 0), {ana}), UnitSpec(At(1, 0), {ana}), UnitSpec(At(2, 0), {ana}), UnitSpec(At(0, 5), {pep}),
        UnitSpec(At(1, 0), {pep})},
       w_.groupA);
  model::Parameters()[kPeriodBands + 0] |= 0x04;
  model::TeacherRecord(w_.ana)[179] = 2;  // two free days in band 1: met
  model::TeacherRecord(w_.pep)[173] = 1;  // a period between Pepe's days
  ShowElement(model::kTeachers, w_.lui);
  views::EditorState& e = views::Editor();

  Command(1620);
  EXPECT_EQ(NotFoundBoxes().size(), 1u);
  model::TeacherRecord(w_.ana)[179] = 3;
  Command(1620);
  EXPECT_EQ(e.searchResultKind, model::kTeachers);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.ana);

  Key('Y', platform::mod::kControl | platform::mod::kShift);  // "Dist. clases prof." broken
  EXPECT_EQ(e.currentElement, w_.pep);
  Key('Y', platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(e.currentElement, w_.pep);  // no other teacher: the search answers nothing
}

TEST_F(EditorSearchesTest, ALimitWithPreferencesIsAMarkedCellNextToAClass) {
  // Ana and Luis both have a mark at Monday's fourth period; only Ana
  // teaches next to it.
  for (int t : {w_.ana, w_.lui}) model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(t)), 0, 3, 1);
  Open({UnitSpec(At(0, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(3, 0), {EntryWords{0, w_.len, w_.lui, {w_.groupB}}})},
       w_.groupA);
  ClickCell(0, 3);
  views::EditorState& e = views::Editor();
  e.searchResultElement[model::kTeachers] = w_.ana;  // Luis and Pepe are tested first
  Command(1632);
  EXPECT_EQ(e.searchResultKind, model::kTeachers);
  EXPECT_EQ(e.searchResultElement[model::kTeachers], w_.ana);
  EXPECT_TRUE(NotFoundBoxes().empty());
}

// "Extremas" looks at the cursor day of the teacher's first and last periods
// of the morning and, with an afternoon, of the afternoon and of the two
// halves of the day; 1625 wants one of the two bytes of such a word.
TEST_F(EditorSearchesTest, ExtremesAreTheTwoEndsOfAHalfOrOfATwoHalfDay) {
  struct Case {
    int firstAfternoon;  // 7: no afternoon
    std::vector<int> periods;
    int day;
    int command;
    bool found;
  };
  const Case cases[] = {
      {7, {0, 5}, 0, 1618, true},  {7, {1, 4}, 0, 1618, false}, {7, {0, 5}, 1, 1618, false},
      {4, {1, 4}, 0, 1618, true},  {4, {0, 3}, 0, 1618, true},  {7, {0}, 0, 1618, false},
      {7, {0}, 0, 1625, true},     {7, {2}, 0, 1625, false},
  };
  for (const Case& c : cases) {
    CloseEditor();
    w_ = apptest::NewWeek(c.firstAfternoon);
    std::vector<UnitSpec> units;
    for (int p : c.periods) units.push_back(UnitSpec(At(c.day, p), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}));
    Open(units, w_.groupA);
    ClickCell(0, 2);
    views::EditorState& e = views::Editor();
    e.searchResultElement[model::kTeachers] = w_.pep;
    e.searchResultKind = -1;
    platform::driver::ClearShownMessageBoxes();
    Command(c.command);
    const std::string label = std::to_string(c.firstAfternoon) + " " + std::to_string(c.periods.front()) + " " +
                              std::to_string(c.command);
    EXPECT_EQ(e.searchResultKind == model::kTeachers && e.searchResultElement[model::kTeachers] == w_.ana, c.found)
        << label;
    EXPECT_EQ(NotFoundBoxes().size(), c.found ? 0u : 1u) << label;
  }
}

TEST_F(EditorSearchesTest, TheClassesPlusGapsNumberIsKeptWithinItsRange) {
  OpenWithGaps();
  ShowElement(model::kTeachers, w_.pep);
  std::string shown;
  platform::driver::OnDialog("PideNumClaHue", [&](platform::driver::DialogDriver& d) {
    d.Click(50);  // "Número:"
    d.SetText(31, "300");
    shown = d.Text(31);
    d.Click(1);
  });
  Command(1719);
  EXPECT_EQ(shown, "252");
  EXPECT_EQ(services::pref::Byte(views::kPrefClassesPlusGapsNumber), 252);
  EXPECT_NE(services::pref::Byte(views::kPrefClassesPlusGaps) & 0x80, 0);
}

}  // namespace
}  // namespace apptest
