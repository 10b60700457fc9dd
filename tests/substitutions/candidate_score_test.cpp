// What frees a teacher to cover a class (substitute subjects, excursions,
// totally incompatible periods), how a candidate scores and compares, and
// the options dialog that ranks the criteria.
#include "model/records/element_record.h"
#include "substitution_school.h"
#include "substitutions/candidate_score.h"
#include "substitutions/excursion_cover.h"

namespace {

using namespace substitutiontest;
using substitutions::CandidateScore;
using substitutions::ScoreCandidate;
using substitutions::SubstituteValueAt;

class CandidateScoreTest : public SubstitutionTest {};

TEST_F(CandidateScoreTest, ExcursionsFreeAClassOnlyWhenAllItsGroupsAreAway) {
  Place({Class(0, 0, s_.maths, T(1), {G(0), G(1)}), Class(0, 1, s_.support, T(2), {G(2)})});
  fixtures::AddExcursion(kMonday, G(0), {0});
  fixtures::AddExcursion(kMonday, G(2), {1});
  fixtures::AddExcursion(fixtures::PackedDate(2024, 11, 11, 3), G(1), {0});  // same day, another weekday: erroneous
  fixtures::SetSubstituteSubjects({{s_.support, 4}});
  EXPECT_EQ(SubstituteValueAt(T(1), kMonday, 0), -1);  // no "Excursión" entry
  EXPECT_EQ(SubstituteValueAt(T(2), kMonday, 1), 4);
  fixtures::SetSubstituteSubjects({{s_.support, 4}, {model::kExcursionSubject, 1}});
  EXPECT_EQ(SubstituteValueAt(T(1), kMonday, 0), -1);  // 1B is not away
  EXPECT_EQ(SubstituteValueAt(T(2), kMonday, 1), 1);   // the excursion's order is the smaller
  fixtures::AddExcursion(kMonday, G(1), {0});
  substitutions::BuildExcursionCache(kMonday);
  EXPECT_EQ(SubstituteValueAt(T(1), kMonday, 0), 1);
  substitutions::BuildExcursionCache(kTuesday);  // a cache of another date is not used
  EXPECT_EQ(substitutions::IsGroupAway(G(1), kMonday, 0), 1);
  substitutions::FreeExcursionCache();
  fixtures::SetSubstituteSubjects({{s_.support, 4}, {model::kExcursionSubject, 6}});
  EXPECT_EQ(SubstituteValueAt(T(2), kMonday, 1), 4);
}

// A free teacher is valued by his classes at the totally incompatible
// periods: the best of them, unless one has no value.
TEST_F(CandidateScoreTest, IncompatiblePeriodsValueAFreeTeacher) {
  Place({Class(0, 3, s_.guard, T(3), {}), Class(0, 4, s_.support, T(3), {G(0)})});
  fixtures::SetSubstituteSubjects({{s_.guard, 3}, {s_.support, 5}});
  EXPECT_EQ(substitutions::IncompatiblePeriodOrder(T(3), kMonday, 2), -1);  // no such periods yet
  MakeIncompatible(2, {3, 4});
  EXPECT_EQ(substitutions::IncompatiblePeriodOrder(T(3), kMonday, 2), 3);
  EXPECT_EQ(SubstituteValueAt(T(3), kMonday, 2), 3);
  fixtures::SetSubstituteSubjects({{s_.guard, 3}});
  EXPECT_EQ(substitutions::IncompatiblePeriodOrder(T(3), kMonday, 2), -1);
  EXPECT_EQ(substitutions::IncompatiblePeriodOrder(T(3), fixtures::PackedDate(2024, 11, 16), 2), -1);  // Saturday
}

TEST_F(CandidateScoreTest, GroupWhereASubjectIsTaughtAlone) {
  fixtures::UnitSpec unit(model::MakePlacement(0, 0), {fixtures::EntryWords{0, s_.maths, T(1), {G(0), G(1)}},
                                                        fixtures::EntryWords{0, s_.language, T(2), {G(0)}}});
  Place({unit});
  EXPECT_EQ(substitutions::FindGroupWhereSubjectAlone(s_.maths), G(1));
  EXPECT_EQ(substitutions::FindGroupWhereSubjectAlone(s_.guard), -1);
  const int level = model::Level(model::GroupRecord(G(1)));
  model::SetLevel(model::GroupRecord(G(1)), model::kFictitiousLevel);
  EXPECT_EQ(substitutions::FindGroupWhereSubjectAlone(s_.maths), -1);
  model::SetLevel(model::GroupRecord(G(1)), level);
  fixtures::MakeMultipleGroup(G(1), 2);
  EXPECT_EQ(substitutions::FindGroupWhereSubjectAlone(s_.maths), -1);
}

class ScoreTest : public CandidateScoreTest {
 protected:
  // T1 teaches maths to 1A on Monday at period 0 and is absent; T2 is free
  // then; T3 gives support and T4 maths at period 1.
  void PlaceAbsentClass(std::vector<fixtures::UnitSpec> more = {}) {
    std::vector<fixtures::UnitSpec> units = {Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 1, s_.support, T(3), {G(1)}),
                                             Class(0, 1, s_.maths, T(4), {G(2)})};
    units.insert(units.end(), more.begin(), more.end());
    Place(units);
    fixtures::SetSubstituteSubjects({{s_.support, 4}});
  }
  int Score(int candidate, int period, CandidateScore& score) const {
    return ScoreCandidate(candidate, T(1), kMonday, period, score, 0);
  }
};

TEST_F(ScoreTest, OnlyTeachersFreedByASubstituteClassAreCandidates) {
  PlaceAbsentClass();
  CandidateScore score{};
  for (int t = 0; t <= 6; ++t) EXPECT_EQ(ScoreCandidate(T(t), T(1), kMonday, 1, score, 0), 0) << t;  // no class of T1 there
  EXPECT_EQ(Score(T(2), 0, score), 0);  // free, but no incompatible periods
  MakeIncompatible(0, {1});
  EXPECT_EQ(Score(T(2), 0, score), 0);  // nothing at period 1
  EXPECT_EQ(Score(T(4), 0, score), 0);  // maths at period 1
  ASSERT_EQ(Score(T(3), 0, score), 2);
  EXPECT_EQ(score[0], 5);
  EXPECT_EQ(score[4], 0);
  EXPECT_EQ(score[5], 0);
}

// Byte 3 counts the groups of the absent class the candidate teaches in
// the week; bytes 1 and 2 compare level and type with the absent teacher.
TEST_F(ScoreTest, LevelTypeAndGroupBytes) {
  PlaceAbsentClass({Class(0, 0, s_.guard, T(5), {}), Class(2, 3, s_.language, T(5), {G(0)})});
  fixtures::SetSubstituteSubjects({{s_.support, 4}, {s_.guard, 0}});
  model::SetTypeBits(model::TeacherRecord(T(1)), 0x0003);
  model::SetTypeBits(model::TeacherRecord(T(5)), 0x0006);
  CandidateScore score{};
  ASSERT_EQ(Score(T(5), 0, score), 1);
  EXPECT_EQ(score, (CandidateScore{1, 1, 1, 1, 1, 0}));
  substitutions::SubstitutionOptionBytes()[0] = substitutions::kOptionClearTypeBits;
  ASSERT_EQ(Score(T(5), 0, score), 1);
  EXPECT_EQ(score[2], 1 + 13);
}

TEST_F(ScoreTest, SplitPartnerOfTheAbsentTeacher) {
  fixtures::UnitSpec split(model::MakePlacement(0, 2), {fixtures::EntryWords{0, s_.support, T(5), {}},
                                                         fixtures::EntryWords{0, s_.maths, T(1), {G(0)}}});
  PlaceAbsentClass({split});
  CandidateScore score{};
  ASSERT_EQ(Score(T(5), 2, score), 1);
  EXPECT_EQ(score[5], 1);
  EXPECT_EQ(substitutions::SplitPartnerAt(T(5), 2), T(1));
  EXPECT_EQ(substitutions::SplitPartnerAt(T(1), 2), 0);  // maths is no substitute subject
}

TEST_F(ScoreTest, ScoresCompareByTheRankedCriteria) {
  SetOrders({1, 0, 2, 6, 0});
  const CandidateScore a{3, 1, 2, 1, 1, 0};
  CandidateScore b = a;
  b[1] = 0;  // only an ignored criterion differs
  EXPECT_EQ(substitutions::CompareCandidateScores(a, b), 0);
  b[2] = 5;  // rank 2
  EXPECT_EQ(substitutions::CompareCandidateScores(a, b), -1);
  b[0] = 4;  // rank 1 first
  EXPECT_EQ(substitutions::CompareCandidateScores(a, b), 1);
  b[3] = 2;  // the required criterion before every rank
  EXPECT_EQ(substitutions::CompareCandidateScores(a, b), -1);
  b[5] = 1;
  SetOrders({1, 0, 2, 6, 0}, substitutions::kOptionSplitPartnerFirst);
  EXPECT_EQ(substitutions::CompareCandidateScores(a, b), -1);
  EXPECT_EQ(substitutions::CompareCandidateScores(b, a), 1);
}

// Giving criterion 3 the rank of criterion 1 hands criterion 1 the old rank
// of criterion 3; 0 and 6 take no rank from another. Cancelar puts the six
// option bytes back; Aceptar reads the print boxes.
TEST_F(CandidateScoreTest, OptionsDialogKeepsRanksApart) {
  SetOrders({1, 2, 3, 4, 5}, substitutions::kOptionChooseOnAdd);
  platform::driver::OnDialog("OpcionesSustit", [](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(100), std::vector<int>{1});
    EXPECT_EQ(d.Rows(201).size(), 6u);
    EXPECT_EQ(d.Rows(204).size(), 7u);
    d.ChooseComboRow(204, 2);
    EXPECT_EQ(d.SelectedRows(202), std::vector<int>{4});
    d.ChooseComboRow(203, 6);
    d.ChooseComboRow(101, 1);
    d.Click(2);
  });
  EXPECT_EQ(substitutions::EditSubstitutionOptions(platform::kNoWindow), -1);
  const std::uint8_t* bytes = substitutions::SubstitutionOptionBytes();
  EXPECT_EQ(std::vector<int>(bytes, bytes + 6), (std::vector<int>{1, 1, 2, 3, 4, 5}));

  model::Model().modifiedFlags = 0;
  platform::driver::OnDialog("OpcionesSustit", [](platform::driver::DialogDriver& d) {
    d.ChooseComboRow(204, 2);
    d.ChooseComboRow(203, 6);
    EXPECT_EQ(d.SelectedRows(202), std::vector<int>{4});
    EXPECT_EQ(d.SelectedRows(204), std::vector<int>{2});
    d.ChooseComboRow(100, 0);
    d.Click(105);
    d.Click(1);
  });
  EXPECT_EQ(substitutions::EditSubstitutionOptions(platform::kNoWindow), 1);
  EXPECT_EQ(std::vector<int>(bytes, bytes + 6), (std::vector<int>{0x20, 1, 4, 6, 2, 5}));
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

}  // namespace
