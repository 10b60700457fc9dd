// Poner/Cambiar keeps its choices: on the fixture schools, written and
// loaded back as the generation benchmark loads them, a run with a fixed
// seed stopped after a fixed number of polls keeps the timetable whose
// fingerprint is written here (every unit's day, period and rooms). Work on
// the speed of the search must leave every value as it stands; a change of
// what the search decides changes them on purpose.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "files/files.h"
#include "runs/evaluation_memory.h"
#include "runs/panel_surface.h"
#include "runs/place_change_command.h"
#include "runs/run_poll.h"
#include "services/polling.h"
#include "setup/setup.h"
#include "tests/fixtures/loaded_back.h"
#include "tests/fixtures/placement_checksum.h"
#include "tests/fixtures/school_builder.h"
#include "tests/runs/poll_count_stop.h"
#include "tests/runs/run_settings.h"
#include "tests/runs/search_week.h"

namespace {

using runs_test::kNoTimeLimit;
using runs_test::PollsLeft;
using runs_test::StopWhenPollsRunOut;

class SearchChoices : public search_test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    settings_.emplace("vako_search_choices");
    ASSERT_TRUE(settings_->Opened());
  }
  void TearDown() override {
    settings_.reset();
    CommandTest::TearDown();
  }
  // Writes the school the model holds and loads it back.
  void WriteAndLoad() {
    const std::string path = settings_->PathOf("escuela.tod");
    ASSERT_TRUE(fixtures::WriteSchoolFile(path));
    ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, path), 1);
  }
  // The fingerprint of the timetable a run of the seed keeps after the polls.
  static std::string RunFor(std::uint32_t seed, int polls) {
    setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
    runs::UsePanelSurface(&runs::NullPanelSurface());
    PollsLeft() = polls;
    runs::RunHeadlessFor(kNoTimeLimit, StopWhenPollsRunOut);
    runs::PlaceChangeUnattended(seed);
    runs::EndHeadlessRun();
    EXPECT_EQ(fixtures::LoadBackFault(), "");
    return fixtures::PlacementChecksumText();
  }

  std::optional<runs_test::RunSettings> settings_;
};

enum class School { kSample, kSecondary, kRealSecondary, kDifferentDays };

void Build(School school) {
  switch (school) {
    case School::kSample: {
      fixtures::SchoolSize size = fixtures::SmallSchool(true);
      fixtures::BuildSchool(size);
      break;
    }
    case School::kSecondary: fixtures::BuildSecondarySchool(true); break;
    case School::kRealSecondary: fixtures::BuildRealSecondarySchool(1); break;
    case School::kDifferentDays: fixtures::BuildRealSecondarySchool(1, true); break;
  }
}

TEST_F(SearchChoices, EachSeedKeepsItsTimetable) {
  const struct {
    const char* name;
    School school;
    int polls;
    std::array<const char*, 3> checksums;  // seeds 1, 2 and 3
  } cases[] = {
      {"sample", School::kSample, 100000, {"de00ee4e", "a7e879b7", "0210fc2b"}},
      {"secondary", School::kSecondary, 300, {"b45ac9a3", "af5c6fe3", "4466b074"}},
      {"real secondary", School::kRealSecondary, 600, {"09fe0455", "84f7a71d", "08ff58e5"}},
      {"different days", School::kDifferentDays, 600, {"3007820f", "aa6dbe5c", "c041e43e"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.school);
    WriteAndLoad();
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      EXPECT_EQ(RunFor(seed, c.polls), c.checksums[seed - 1]) << "seed " << seed;
    }
  }
}

// The placing order keeps the evaluations of the pending chains from one
// step to the next: every answer it takes from memory is the one a fresh
// evaluation gives, on schools with chains, option bands over subgroups and
// multiple groups, guard duties, and a subject's classes on different days.
TEST_F(SearchChoices, KeptEvaluationsAgreeWithFreshOnes) {
  for (School school : {School::kSecondary, School::kRealSecondary, School::kDifferentDays}) {
    Build(school);
    WriteAndLoad();
    runs::EvaluationMemory::CheckAnswers(true);
    RunFor(2, 400);
    EXPECT_GT(runs::EvaluationMemory::AnswersFromMemory(), 0);
    EXPECT_EQ(runs::EvaluationMemory::WrongAnswers(), 0);
  }
}

}  // namespace
