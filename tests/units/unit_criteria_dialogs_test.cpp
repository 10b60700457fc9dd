// The "Seleccionar" commands of the units window: the value dialogs, the
// criterion kind and the element marks a criterion rests on.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "units/units.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Control numbers of two dialogs: the row list belongs to "HazSelImpresion", while the three
// buttons and the negate box belong to "PideTipoSel".
constexpr int kElementRows = 200;
constexpr int kStartButton = 100;
constexpr int kAndButton = 101;
constexpr int kOrButton = 102;
constexpr int kNegateBox = 103;
constexpr int kCmdTeacher = 3405;
constexpr int kCmdCommonGroups = 3448;
constexpr int kCmdDoubleClasses = 3411;

// The element selection dialog with the first `count` rows chosen.
void ChooseFirstRows(int count) {
  // This only registers the answer; the dialog opens later, inside Command. The count is captured
  // by value because the handler runs after this function has returned.
  OnDialog("HazSelImpresion", [count](DialogDriver& d) {
    for (int row = 0; row < count; ++row) d.ClickRow(kElementRows, row);
    d.Click(1);
  });
}

// Scripts the dialog that asks how the new criterion joins those already there. The negate box is
// clicked before the button because the button ends the dialog. Like ChooseFirstRows, it must be
// called before the command.
void AnswerKind(int button, bool negate = false) {
  OnDialog("PideTipoSel", [button, negate](DialogDriver& d) {
    if (negate) d.Click(kNegateBox);
    d.Click(button);
  });
}

// Asks for the state again at each use, so a check after a command reads the selection as that
// command left it.
const std::uint8_t* Active() { return model::ActiveSelectionState().data(); }

TEST_F(UnitsWindowTest, TwoTeachersMakeAPairAndThreeAMarkedSelection) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const int first = model::ElementAtOrderPosition(model::kTeachers, 0);
  const int second = model::ElementAtOrderPosition(model::kTeachers, 1);
  const int third = model::ElementAtOrderPosition(model::kTeachers, 2);
  ChooseFirstRows(2);
  AnswerKind(kStartButton);
  Command(kCmdTeacher);
  ASSERT_EQ(model::CountCriteria(Active()), 1);
  EXPECT_EQ(model::CriterionCode(Active(), 0), model::kTeachers);
  // Two teachers fit into one value: the first index in the low 16 bits and the second index plus
  // one above them. Indexes 1 and 2 would give 1 | (3 << 16) = 0x30001.
  EXPECT_EQ(model::CriterionValue(Active(), 0), first | ((second + 1) << 16));

  // Three teachers no longer fit in a pair, so the criterion gets another code and the teachers
  // are marked in their own records, under mark bit 1. Start replaces the pair, which is why
  // criterion 0 is read again.
  ChooseFirstRows(3);
  AnswerKind(kStartButton, true);
  Command(kCmdTeacher);
  EXPECT_EQ(model::CriterionCode(Active(), 0), 83);
  EXPECT_EQ(model::CriterionValue(Active(), 0), 1);
  // The mask has one bit per criterion; 1 is bit 0, the only criterion here.
  EXPECT_EQ(model::NegationMask(Active()), 1u);
  for (int teacher : {first, second, third}) EXPECT_NE(model::TestElementMarkBit(1, teacher, model::kTeachers), 0);
  // A fourth teacher, not chosen in the dialog, shows that only the chosen ones are marked.
  EXPECT_EQ(model::TestElementMarkBit(1, model::ElementAtOrderPosition(model::kTeachers, 3), model::kTeachers), 0);
  Close();
}

TEST_F(UnitsWindowTest, CancellingTheKindAfterManyCommonGroupsLeavesTheirMarks) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::vector<int> before;
  // Takes the bit 0 marks of all groups beforehand, so the comparison at the end finds a mark
  // added as well as one lost, whatever the marks were at the start.
  for (int g = 0; g < groups; ++g) before.push_back(model::TestElementMarkBit(0, g, model::kGroups));
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    for (int row = 1; row <= 5; ++row) d.ClickRow(kElementRows, row);
    d.Click(1);
  });
  // Button 2 leaves the kind dialog without a choice, after the groups have already been chosen in
  // the dialog before it.
  AnswerKind(2);
  Command(kCmdCommonGroups);
  std::vector<int> after;
  for (int g = 0; g < groups; ++g) after.push_back(model::TestElementMarkBit(0, g, model::kGroups));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(model::HasCriteria(Active()));
  Close();
}

TEST_F(UnitsWindowTest, WithFiveCriteriaTheKindDialogOnlyStarts) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  // The first call starts the selection with joiner 0 and the other four add to it with joiner 1,
  // which makes five criteria.
  for (int n = 0; n < 5; ++n) units::AddUnitCriterion(n == 0 ? 0 : 1, 9, n % 2);
  // The checks in the handler count only if the dialog opens; this flag makes the test fail if it
  // never does.
  bool asked = false;
  OnDialog("PideTipoSel", [&](DialogDriver& d) {
    asked = true;
    EXPECT_EQ(d.Caption(), "Elija tipo de selección de unidades");
    EXPECT_TRUE(d.Enabled(kStartButton));
    EXPECT_FALSE(d.Enabled(kAndButton));
    EXPECT_FALSE(d.Enabled(kOrButton));
    d.Click(kStartButton);
  });
  Command(kCmdDoubleClasses);
  EXPECT_TRUE(asked);
  // Starting anew throws away the five criteria, so the count falls to one instead of staying at
  // five.
  EXPECT_EQ(model::CountCriteria(Active()), 1);
  EXPECT_EQ(model::CriterionCode(Active(), 0), 9);
  Close();
}

TEST_F(UnitsWindowTest, JoiningWithONegatesTheNewSlotOnly) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  // The first criterion is put in without negation, so the mask checked below can come only from
  // the joined one.
  units::AddUnitCriterion(0, 68, 1 | (3 << 16));
  AnswerKind(kOrButton, true);
  Command(kCmdDoubleClasses);
  ASSERT_EQ(model::CountCriteria(Active()), 2);
  EXPECT_EQ(model::CriterionJoiner(Active(), 1), 'o');
  // Bit 1 stands for the second slot: 1 << 1 = 2. A mask of 3 would mean that the first criterion
  // had been negated too.
  EXPECT_EQ(model::NegationMask(Active()), 2u);
  EXPECT_EQ(model::CriterionCode(model::UnitHistoryRecord(0).data(), 1), 9);
  Close();
}

}  // namespace
}  // namespace unitstest
