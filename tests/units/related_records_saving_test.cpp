// Saving the listed blocks or units with the records tied to them: which
// records are added and in what order, what the user's answers do, and the
// file the units window writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/school_builder.h"
#include "units/selection/related_records_saving.h"
#include "units/units.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// 1 - 2 - 3 in a line, 4 tied to 1, 0 and 9 out of range, 5 alone.
const std::map<int, std::vector<int>> kTies = {{1, {2, 4, 0, 9}}, {2, {1, 3}}, {3, {2}}, {4, {1}}, {5, {}}};

// Looks the number up with at(), which throws for anything outside the table, so a walk that
// followed 0 or 9 instead of skipping them would fail the test.
std::vector<int> Tied(int n) { return kTies.at(n); }

// The list grows while it is walked from the front, so ties come in breadth first: 1 brings 2 and
// 4, and only then does 2 bring 3. Going deeper first would give 1, 2, 3, 4.
TEST(RelatedRecordsTest, TiedRecordsAreAddedInTheOrderMetUnlessTheUserGivesUp) {
  struct Case {
    const char* name;
    std::vector<int> start;
    // 0 adds the record asked about, 1 adds it and every later one without asking, and -1 gives
    // up.
    std::vector<int> answers;  // to the questions in turn
    // Empty when the user gives up: the whole list is dropped, even the 2 already accepted in that
    // case.
    std::optional<std::vector<int>> saved;
    std::vector<int> asked;
  };
  const Case cases[] = {
      {"each added", {1}, {0, 0, 0}, std::vector<int>{1, 2, 4, 3}, {2, 4, 3}},
      {"all after the first", {1}, {1}, std::vector<int>{1, 2, 4, 3}, {2}},
      {"given up", {1}, {0, -1}, std::nullopt, {2, 4}},
      {"already listed ones not asked", {3, 2, 5}, {0, 0}, std::vector<int>{3, 2, 5, 1, 4}, {1, 4}},
      {"nothing tied", {5}, {}, std::vector<int>{5}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> asked;
    std::size_t next = 0;
    // 5 is the highest record number, which is what puts the 9 tied to record 1 out of range.
    const auto saved = units::WithRelatedRecords(c.start, 5, Tied, [&](int n) {
      asked.push_back(n);
      // A question beyond the expected ones is answered with -1, so it shows up as a failed
      // comparison rather than a read past the answers.
      return next < c.answers.size() ? c.answers[next++] : -1;
    });
    EXPECT_EQ(saved, c.saved) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
  }
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Unit 1 is chained with 2 and incompatible with 3; 4 stands apart.
TEST_F(UnitsWindowTest, SavingTheListedUnitsAsksForTheirChainAndIncompatibleUnits) {
  const SevenElements s = NewSevenElementSchool();
  const auto unit = [&s](int subject, int link, std::vector<int> relations) {
    return fixtures::UnitSpec(model::kNotPlaced, {fixtures::EntryWords{s.room, subject, s.ana, {s.g1}}}, 0, link, std::move(relations));
  };
  // Units 1 and 2 link to each other, and units 1 and 3 name each other as incompatible.
  OpenOnUnits({unit(s.mat, 2, {3}), unit(s.mat, 1, {}), unit(s.len, -1, {1}), unit(s.len, -1, {})});
  units::AddUnitCriterion(0, 16, 1);
  // Only unit 1 may be listed here, so that units 2 and 3 can reach the file through the questions
  // alone.
  ASSERT_EQ(model::UnitSelectionList().count, 1);
  constexpr int kSaveListedUnits = 2753;

  platform::driver::ClearShownChoosers();
  std::vector<std::string> shown;
  OnDialog("GrabaUnidades", [&shown](DialogDriver& d) {
    shown.push_back(d.Text(120));
    d.Click(2);
  });
  Command(kSaveListedUnits);
  EXPECT_EQ(shown, std::vector<std::string>{"2"});
  EXPECT_TRUE(platform::driver::ShownChoosers().empty()) << "given up: no file asked for";

  const std::filesystem::path out = folder_ / "unidades.txt";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(out)});
  // One script serves one dialog, so the two questions of this run need two, in order: unit 2 is
  // taken with button 1 and unit 3 with button 101.
  OnDialog("GrabaUnidades", [&shown](DialogDriver& d) {
    shown.push_back(d.Text(120));
    d.Click(1);
  });
  OnDialog("GrabaUnidades", [&shown](DialogDriver& d) {
    shown.push_back(d.Text(120));
    d.Click(101);
  });
  Command(kSaveListedUnits);
  // The first "2" was left by the run that was given up; the list is not cleared between the runs.
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "2", "3"}));
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 3u) << "units 1, 2 and 3";
  // Units 1 and 2 hold the same class and differ only in link and relations, while unit 3 has
  // another subject.
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_NE(lines[0], lines[2]);
}

}  // namespace
}  // namespace unitstest
