#pragma once
// ElijaProfUn: the teacher of a unit's class chosen among the teachers with
// how many classes of the subject each one gives, the classes of the
// teacher under the cursor, and the exchange of two teachers between the
// class of the unit and a class of the other teacher.
#include "model/lists/unit_entry.h"
#include "platform/types.h"
#include "units/dialogs/teacher_swap.h"

namespace units {

constexpr int kTeachersExchanged = -1;
constexpr int kTeacherNotChosen = -2;

// What the dialog shows about the edited class.
struct TeacherChoiceRecord {
  SubjectTeacherCounts counts;
  int subject = 0;
  int currentTeacher = 0;
  int firstGroup = -1;   // of the group list that applies to the entry, -1 none
  int unit = 0;
  int swapCount = 0;     // units of the unit's class that the current teacher could give up
  SwapFormat format{};
};

// Fills the record for the unit's entry, offers the teachers the unit may
// take (all of them with skipCellTest) and runs the dialog: the chosen
// teacher, kTeachersExchanged after the dialog exchanged two teachers (the
// data then marked changed, the entry flags refreshed), or
// kTeacherNotChosen.
int ChooseTeacherForEntry(platform::WindowHandle owner, int unit, model::ConstWords entry, bool skipCellTest);

}  // namespace units
