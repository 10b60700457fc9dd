// The list of substitutions: the records that meet the criteria, in the
// order of the five sort keys, and the order dialog.
#include <cstring>

#include "model/records/selection_state.h"
#include "platform/dialog.h"
#include "substitution_school.h"
#include "substitutions/substitution_order.h"

namespace {

using namespace substitutiontest;
using substitutions::ActiveSortKeys;

class SubstitutionListTest : public SubstitutionTest {
 protected:
  // Records 1-5: T1 on Monday, T2 on Tuesday, group 2A away on Monday, T2
  // on Monday (type 3), T1 on Tuesday.
  void SetUp() override {
    SubstitutionTest::SetUp();
    fixtures::AddAbsence(kMonday, T(1), {T(3)});
    fixtures::AddAbsence(kTuesday, T(2));
    fixtures::AddExcursion(kMonday, G(2), {0, 1});
    fixtures::AddAbsence(kMonday, T(2), {0, T(4)}, 3);
    fixtures::AddAbsence(kTuesday, T(1));
  }

  static std::uint8_t* Active() { return substitutions::SubstitutionList().active.data(); }
  static void AddCriterion(int slot, int code, int value, std::uint8_t joiner = model::kJoinAnd) {
    Active()[model::kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(code);
    services::WriteI32(Active() + model::kCriterionValuesOffset + 4 * slot, value);
    Active()[model::kCriterionJoinersOffset + slot] = joiner;
  }
  static void SetNegation(std::uint32_t mask) { services::WriteU32(Active() + model::kNegationMaskOffset, mask); }
  static void SetKeys(std::array<std::uint8_t, 5> keys) { std::memcpy(ActiveSortKeys(), keys.data(), keys.size()); }
};

TEST_F(SubstitutionListTest, WithoutCriteriaEveryRecordInSortOrder) {
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 5}));  // the default order is the order of entry
  SetKeys({1, 0x80, 2, 3, 4});                             // date first, descending
  EXPECT_EQ(Listed(), (std::vector<int>{2, 5, 1, 3, 4}));
  SetKeys({1, 2, 3, 0, 4});  // absent element first: teachers by position, excursions after them
  EXPECT_EQ(Listed(), (std::vector<int>{1, 5, 2, 4, 3}));
  SetKeys({1, 3, 4, 2, 0});  // type first: the excursion's 127 last
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 5, 4, 3}));
  EXPECT_EQ(substitutions::SubstitutionListPosition(3), 4);
  EXPECT_EQ(substitutions::SubstitutionAt(5), 0);
}

TEST_F(SubstitutionListTest, CriteriaFoldLeftToRightWithTheirNegations) {
  const int monday = static_cast<int>(model::DateWithoutWeekday(kMonday));
  AddCriterion(0, 7, monday);
  AddCriterion(1, 4, T(2));
  EXPECT_EQ(Listed(), (std::vector<int>{4}));     // T2's absences on Monday
  SetNegation(0x02);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));  // the other records of Monday
  SetNegation(0x80);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 5}));  // everything else

  SetNegation(0);
  AddCriterion(0, 4, T(5));                 // nobody: false
  AddCriterion(1, 18, 20, model::kJoinOr);  // or an excursion
  EXPECT_EQ(Listed(), (std::vector<int>{3}));
  AddCriterion(0, 5, T(4) | (T(3) + 1) << 16);  // a substitute of two
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 4}));
}

// Records shift under the references of criteria 9 and 10; an erroneous
// weekday is a fault of its own.
TEST_F(SubstitutionListTest, RecordAndDateFaultCriteria) {
  AddCriterion(0, model::kCriterionFromRecord, 2);
  AddCriterion(1, model::kCriterionUpToRecord, 4);
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 4}));
  fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 13, 0), T(3));  // a Wednesday stored as Monday
  AddCriterion(0, 11, 1);
  Active()[model::kCriterionCodesOffset + 1] = model::kNoCriterion;
  EXPECT_EQ(Listed(), (std::vector<int>{6}));
}

TEST_F(SubstitutionListTest, SortTextShowsTheFirstTwoKeys) {
  EXPECT_EQ(substitutions::SubstitutionSortText(ActiveSortKeys()), "Orden: A-Introd/A-Fecha");
  SetKeys({2, 0, 3, 0x81, 4});
  EXPECT_EQ(substitutions::SubstitutionSortText(ActiveSortKeys()), "Orden: A-Fecha/D-Profesor");
}

// Choosing priority 2 for "Tipo sustitución" while "Fecha" holds it gives
// "Fecha" the old priority of "Tipo sustitución"; Cancelar puts back the
// order parked in the header.
TEST_F(SubstitutionListTest, OrderDialogKeepsThePrioritiesAPermutation) {
  platform::driver::OnDialog("OrdenarSustit", [](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(257), std::vector<int>{1});
    d.ChooseComboRow(260, 1);
    EXPECT_EQ(d.SelectedRows(257), std::vector<int>{4});
    d.ChooseComboRow(256, 4);
    EXPECT_EQ(d.SelectedRows(257), std::vector<int>{0});
    d.Click(515);
    d.Click(513);
    d.Click(512);
    d.Click(1);
  });
  ASSERT_EQ(substitutions::SortSubstitutionsCommand(platform::kNoWindow), 1);
  const std::vector<std::uint8_t> taken(ActiveSortKeys(), ActiveSortKeys() + 5);
  EXPECT_EQ(taken, (std::vector<std::uint8_t>{4, 0x80, 2, 3, 1}));
  const std::uint8_t* parked = model::SubstitutionHeaderBytes() + model::kSubstitutionActiveStateOffset;
  EXPECT_EQ(std::vector<std::uint8_t>(parked + model::kSelectionSortKeysOffset, parked + model::kSelectionSortKeysOffset + 5), taken);
  EXPECT_EQ(Listed(), (std::vector<int>{5, 2, 1, 4, 3}));  // the latest date first, then by type

  platform::driver::OnDialog("OrdenarSustit", [](platform::driver::DialogDriver& d) {
    d.ChooseComboRow(256, 0);
    d.Click(2);
  });
  EXPECT_EQ(substitutions::SortSubstitutionsCommand(platform::kNoWindow), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(ActiveSortKeys(), ActiveSortKeys() + 5), taken);
}

// Stepping through a closed priority list with the arrows takes nothing
// until the focus leaves it: "Introducción" goes from 1 to 3 in one swap,
// with "Día semana" (which held 3) alone taking its old priority.
TEST_F(SubstitutionListTest, ArrowsInAClosedPriorityListSwapOnceWhenTheFocusLeaves) {
  platform::driver::OnDialog("OrdenarSustit", [](platform::driver::DialogDriver& d) {
    d.Focus(256);
    d.PressKey(platform::key::kDown);
    d.PressKey(platform::key::kDown);
    EXPECT_EQ(d.SelectedRows(256), std::vector<int>{2});
    EXPECT_EQ(d.SelectedRows(257), std::vector<int>{1}) << "nothing taken while the list keeps the focus";
    // The focus leaves the list.
    platform::SendMsg(d.Handle(), platform::CommandMessage(256, platform::notify::kComboKillFocus, platform::DialogItem(d.Handle(), 256)));
    EXPECT_EQ(d.SelectedRows(258), std::vector<int>{0});
    d.Click(1);
  });
  ASSERT_EQ(substitutions::SortSubstitutionsCommand(platform::kNoWindow), 1);
  EXPECT_EQ(std::vector<std::uint8_t>(ActiveSortKeys(), ActiveSortKeys() + 5), (std::vector<std::uint8_t>{2, 1, 0, 3, 4}));
}

}  // namespace
