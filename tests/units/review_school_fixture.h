#pragma once
// The small school of the unit review tests: two subjects, two groups, a
// room and two teachers after the "none" room and teacher, the units window
// over it and the undo buffers allocated.
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units_window_fixture.h"

namespace unitstest {

class ReviewSchoolTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    mat_ = fixtures::AddElement(model::kSubjects, "MAT", "Matematicas");
    len_ = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    g1_ = fixtures::AddOwnGroup("1A", "Primero A");
    g2_ = fixtures::AddOwnGroup("1B", "Primero B");
    fixtures::AddElement(model::kRooms, "-", "Sin aula");
    room_ = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui_ = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  }
  // The window opened on the units with every unit listed (the opening
  // check lists the units with a repeated teacher alone), and the boxes it
  // showed forgotten.
  void OpenListingAll(const std::vector<fixtures::UnitSpec>& units) {
    OpenOnUnits(units);
    Command(kCmdAllUnits);
    platform::driver::ClearShownMessageBoxes();
  }
  // A unit of one class, not placed, with its relation words.
  fixtures::UnitSpec Class(int subject, int teacher, std::vector<int> groups, std::vector<int> relations = {}, int link = -1) const {
    return fixtures::UnitSpec(model::kNotPlaced, {fixtures::EntryWords{room_, subject, teacher, std::move(groups)}}, 0, link,
                              std::move(relations));
  }
  int mat_ = 0, len_ = 0, g1_ = 0, g2_ = 0, room_ = 0, ana_ = 0, lui_ = 0;
};

}  // namespace unitstest
