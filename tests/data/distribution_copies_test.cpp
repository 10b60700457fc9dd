// "Añadir o quitar asignatura a reparto..." (Ctrl+R) in the subjects' data
// window: copies without teacher of the current subject in its own
// department are added or taken away; the other copies stay.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

namespace driver = platform::driver;

constexpr int kDistributionCopies = 2548;
constexpr int kDepartment = 5;
constexpr int kSubjectDepartmentByte = 162;

class DistributionCopiesTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
    // Bit 7 of the department byte belongs to another setting and stays.
    model::SubjectRecord(s_.mat)[kSubjectDepartmentByte] = 0x80 | kDepartment;
  }
  // Ctrl+R on the subject, the number dialog answered by `answer`; what the
  // dialog showed first in its number box.
  std::string PressCtrlR(int subject, const std::function<void(driver::DialogDriver&)>& answer) {
    data::SetCurrentElement(subject);
    std::string shown;
    driver::OnDialog("PideNumeroNegEntre", [&](driver::DialogDriver& d) {
      shown = d.Text(800);
      answer(d);
    });
    platform::Message key;
    key.id = platform::Msg::KeyDown;
    key.key = 'R';
    key.modifiers = platform::mod::kControl;
    platform::ApplyAccelerator(window_, services::ShellState().workAccelerators, key);
    platform::DispatchPending();
    driver::ClearDialogScripts();
    return shown;
  }
  static std::vector<int> Pairs() {
    std::vector<int> words;
    for (int i = 0; i < model::RecountDistributionPairs(); ++i) {
      words.push_back(model::PairOwner(i));
      words.push_back(model::PairSubject(i));
    }
    return words;
  }
  // The copies of MAT without teacher in its department, and the other
  // pairs, each in table order.
  std::pair<std::vector<int>, std::vector<int>> Split(const std::vector<int>& pairs) const {
    std::pair<std::vector<int>, std::vector<int>> parts;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      auto& into = pairs[i] == Unassigned() && pairs[i + 1] == s_.mat ? parts.first : parts.second;
      into.insert(into.end(), {pairs[i], pairs[i + 1]});
    }
    return parts;
  }
  int Unassigned() const { return model::MakeOwnerWord(0, kDepartment); }
  int OfAna() const { return model::MakeOwnerWord(s_.ana, model::GetTeacherLevel(s_.ana)); }

  School s_{};
};

TEST_F(DistributionCopiesTest, TheNumberAddsOrTakesAwayCopiesWithoutTeacherInTheSubjectsDepartment) {
  struct Case {
    const char* typed;  // nullptr: "Cancelar"
    std::vector<int> unassignedAfter;  // the copies of MAT without teacher that remain, in table order
  };
  const Case cases[] = {
      {"2", {1, 1, 1}},   // two more beside the one there was
      {"-1", {}},         // the one there was goes
      {"-5", {}},         // no more than there are
      {"0", {1}},         // nothing changes
      {nullptr, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed == nullptr ? "Cancelar" : c.typed);
    fixtures::WriteWords(model::kDistributionPairTable, {OfAna(), s_.mat, Unassigned(), s_.len, Unassigned(), s_.mat, 0xFFFF});
    model::RecountDistributionPairs();
    model::SortDistributionPairs();
    const std::vector<int> othersBefore = Split(Pairs()).second;
    ASSERT_EQ(othersBefore.size(), 4u);
    ASSERT_TRUE(Open(model::kSubjects));
    model::Model().modifiedFlags = 0;
    const std::string initial = PressCtrlR(s_.mat, [&](driver::DialogDriver& d) {
      if (c.typed == nullptr) {
        d.Click(2);
        return;
      }
      d.SetText(800, c.typed);
      d.Click(1);
    });
    EXPECT_EQ(initial, "1");
    std::vector<int> expected;
    for (std::size_t i = 0; i < c.unassignedAfter.size(); ++i) expected.insert(expected.end(), {Unassigned(), s_.mat});
    EXPECT_EQ(Split(Pairs()), std::make_pair(expected, othersBefore));
    const bool changed = c.unassignedAfter.size() != 1;
    EXPECT_EQ((model::Model().modifiedFlags & model::kDataEditFlags) != 0, changed);
    EXPECT_EQ(model::SubjectRecord(s_.mat)[kSubjectDepartmentByte], 0x80 | kDepartment);
    Close();
  }
}

// A subject of no department of its own takes its copies in the group
// without department; with none there yet the number is from 1 to 99.
TEST_F(DistributionCopiesTest, ASubjectWithoutDepartmentTakesCopiesWithoutDepartment) {
  model::SubjectRecord(s_.len)[kSubjectDepartmentByte] = 64;  // none
  fixtures::WriteWords(model::kDistributionPairTable, {0xFFFF});
  ASSERT_TRUE(Open(model::kSubjects));
  EXPECT_FALSE(Greyed(kDistributionCopies));
  PressCtrlR(s_.len, [](driver::DialogDriver& d) {
    d.SetText(800, "-3");  // below the range: the dialog keeps it at 1
    d.Click(1);
  });
  EXPECT_EQ(Pairs(), (std::vector<int>{model::kNoOwnerWord, s_.len}));
}

// The high four bits of a pair's subject word are flags: a flagged copy is
// still a copy of the subject, counted and taken away with the others.
TEST_F(DistributionCopiesTest, AFlaggedCopyCountsAsACopyOfItsSubject) {
  const int flagged = 0x1000 | s_.mat;
  fixtures::WriteWords(model::kDistributionPairTable, {Unassigned(), s_.mat, Unassigned(), flagged, 0xFFFF});
  model::RecountDistributionPairs();
  ASSERT_TRUE(Open(model::kSubjects));
  PressCtrlR(s_.mat, [](driver::DialogDriver& d) {
    d.SetText(800, "-2");
    d.Click(1);
  });
  EXPECT_EQ(Pairs(), std::vector<int>{});
}

}  // namespace
}  // namespace datatest
