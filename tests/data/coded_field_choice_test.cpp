// The choice dialogs of the coded fields as the data window's field buttons
// open them: the chosen types replace, are added to or are taken from the
// field; the level and the second level; the staggering kinds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "editors/editors.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/records/data_flags.h"
#include "platform/testing/dialog_script.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "ui/work_window_kinds.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using CodedFieldChoiceTest = DataWindowTest;

TEST_F(CodedFieldChoiceTest, TypesAreReplacedAddedOrRemoved) {
  ASSERT_TRUE(Open(model::kGroups));
  // The record is a view on the model's own data, so reading it after a dialog shows what that
  // dialog stored.
  const model::Record r = model::GroupRecord(1);
  model::SetTypeBits(r, 0x000B);  // types 0, 1 and 3
  struct Case {
    std::vector<int> rows;
    int button;
    int expected;
  };
  // The cases build on one another and their order matters: 0x0B without bits 0 and 3 is 0x02,
  // with bit 5 added it is 0x22, and replacing it with bits 2 and 4 gives 0x14.
  const Case cases[] = {
      {{0, 3}, 502, 0x0002},  // "Quitar"
      {{5}, 501, 0x0022},     // "Añadir"
      {{2, 4}, 500, 0x0014},  // "Aceptar: Sustituir"
  };
  for (const Case& c : cases) {
    PressFieldButton(model::kGroups, 1, 5, [&c](DialogDriver& d) {
      EXPECT_EQ(d.Rows(200).size(), 16u);
      // A row's number is its bit's number. The first click starts a new selection; the later
      // ones, passed true, add to it.
      d.ClickRow(200, c.rows[0]);
      for (std::size_t i = 1; i < c.rows.size(); ++i) d.ClickRow(200, c.rows[i], true);
      d.Click(c.button);
    }, "ElijaTipos");
    EXPECT_EQ(model::TypeBits(r), c.expected) << c.button;
  }
  // Cancel keeps the types.
  PressFieldButton(model::kGroups, 1, 5, [](DialogDriver& d) { d.Click(2); }, "ElijaTipos");
  EXPECT_EQ(model::TypeBits(r), 0x0014);
}

// Four states follow one another on the same subject: no second level, a level chosen, a second
// level added, and the second level removed with the first one kept.
TEST_F(CodedFieldChoiceTest, LevelAndSecondLevel) {
  ASSERT_TRUE(Open(model::kSubjects));
  const int subject = 2;
  PressFieldButton(model::kSubjects, subject, 4, [](DialogDriver& d) {
    EXPECT_NE(d.Caption().find("Elija nivel de "), std::string::npos);
    EXPECT_FALSE(d.Enabled(109));  // no second level yet
    // The double click both selects the row and accepts the dialog, so no button is needed.
    d.DoubleClickRow(200, 7);
  }, "ElijaNivel0");
  EXPECT_EQ(model::ElementLevel(model::kSubjects, subject), 7);

  PressFieldButton(model::kSubjects, subject, 4, [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{7});
    // The row clicked goes to the second level because of the button used, so the first level
    // stays 7 although its row is no longer selected.
    d.ClickRow(200, 5);
    d.Click(108);  // "Poner 2º nivel"
  }, "ElijaNivel0");
  EXPECT_EQ(model::ElementLevel(model::kSubjects, subject), 7);
  EXPECT_EQ(model::ElementSubLevel(model::kSubjects, subject), 5);

  PressFieldButton(model::kSubjects, subject, 4, [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(109));
    // Levels are shown one higher than they are stored: 5 appears as 6.
    EXPECT_NE(d.Text(102).find("6-"), std::string::npos);
    d.Click(109);  // "Quitar 2º nivel"
  }, "ElijaNivel0");
  // A second level of -1 means none; 0 could not say so, as it is a level itself.
  EXPECT_EQ(model::ElementSubLevel(model::kSubjects, subject), -1);
  EXPECT_EQ(model::ElementLevel(model::kSubjects, subject), 7);
}

TEST_F(CodedFieldChoiceTest, SeveralLevelsAreMarkedForTheCaller) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  // After this loop the levels in use are 0 and 4 as first levels and 9 as a second level, which
  // are the rows button 109 must select.
  for (int s = 0; s < subjects; ++s) {
    model::SubjectRecord(s)[144] = static_cast<std::uint8_t>(s == 1 ? 4 : 0);
    model::SetElementSubLevel(model::kSubjects, s, s == 2 ? 9 : -1);
  }
  std::uint8_t* marks = model::ElementMarkArray();
  // The mark array is shared between choosers, so the dialog must clear what it finds. If this
  // mark stayed, 202 would turn up in the list below.
  marks[20] = 2;  // a mark left by an earlier chooser
  OnDialog("ElijaNivel2", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija niveles a duplicar");
    EXPECT_TRUE(d.SelectedRows(200).empty());
    d.Click(109);  // the levels that have elements, second levels too
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 4, 9}));
    // Row 30 is added to the three already selected, and the next click extends the range from
    // there to 33. That makes 0, 4, 9, 30, 31, 32 and 33, the seven that ChooseLevels returns.
    d.ClickRow(200, 30, true);
    d.ClickRow(200, 33, false, true);
    EXPECT_EQ(d.Text(100), "34");
    d.Click(110);
  });
  EXPECT_EQ(editors::ChooseLevels(platform::kNoWindow, model::kSubjects), 7);
  std::vector<int> marked;
  for (int level = 0; level < 64; ++level) {
    // Level and mark are packed into one number so that a single comparison checks both: 42 is
    // level 4 with mark 2, and 2 is level 0 with mark 2.
    if (marks[level] != 0) marked.push_back(level * 10 + marks[level]);
  }
  EXPECT_EQ(marked, (std::vector<int>{2, 42, 92, 302, 312, 322, 332}));

  OnDialog("ElijaNivel2", [](DialogDriver& d) { d.Click(2); });
  // Cancelling gives -1, which cannot be mistaken for a number of levels.
  EXPECT_EQ(editors::ChooseLevels(platform::kNoWindow, model::kSubjects), -1);
}

TEST_F(CodedFieldChoiceTest, TheTotalsWindowChoosesLevelsWithoutDuplicating) {
  // The dialog takes its caption from the kind of the work window. The same window is given
  // another kind for the call, and its own kind is put back at the end for the fixture's teardown.
  const platform::WindowHandle window = services::ShellState().workWindow;
  const int kind = services::WorkWindowKind();
  services::MakeWorkWindow(window, ui::kCrossTotalsWindowKind);
  OnDialog("ElijaNivel2", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija niveles");
    d.Click(2);
  });
  editors::ChooseLevels(platform::kNoWindow, model::kGroups);
  services::MakeWorkWindow(window, kind);
}

TEST_F(CodedFieldChoiceTest, TheCourseIsChosenAmongTheTimetablesCoursesOrNone) {
  // Two courses: code, name at 12, short name at 92.
  std::vector<std::uint8_t>& records = files::TimetableFile().courseRecords;
  // Two records of 100 bytes, filled with spaces so that the names need no padding of their own.
  // The short name runs from 92 to the end of the record, 8 characters, which is the width seen in
  // the rows below.
  records.assign(200, ' ');
  for (int c = 0; c < 2; ++c) {
    const std::string name = c == 0 ? "Primero de primaria" : "Segundo de primaria";
    const std::string shortName = c == 0 ? "1PRI" : "2PRI";
    std::copy(name.begin(), name.end(), records.begin() + 100 * c + 12);
    std::copy(shortName.begin(), shortName.end(), records.begin() + 100 * c + 92);
  }
  // The first word of the header holds the number of courses; it is set before the window opens,
  // and set back to 0 together with the records at the end.
  services::WriteI32(model::Model().header.data(), 2);
  ASSERT_TRUE(Open(model::kGroups));
  const model::Record r = model::GroupRecord(1);
  struct Case {
    int row;      // -1: Cancel
    int expected;
  };
  // The row is stored as the course's index, and the row after the last course stores -1. The
  // cancelled case comes second so that there is a chosen course, 1, for it to keep.
  for (const Case& c : {Case{1, 1}, Case{-1, 1}, Case{2, -1}}) {
    PressFieldButton(model::kGroups, 1, 7, [&c](DialogDriver& d) {
      ASSERT_EQ(d.Rows(200), (std::vector<std::string>{"1PRI    : Primero de primaria", "2PRI    : Segundo de primaria",
                                                          "Sin curso"}));
      if (c.row < 0) {
        d.Click(2);
      } else {
        d.DoubleClickRow(200, c.row);
      }
    }, "ElijaCurso");
    EXPECT_EQ(model::GroupCourse(r), c.expected) << c.row;
  }
  records.clear();
  services::WriteI32(model::Model().header.data(), 0);
}

TEST_F(CodedFieldChoiceTest, StaggeringKindsAreAdded) {
  ASSERT_TRUE(Open(model::kSubjects));
  const model::Record r = model::SubjectRecord(1);
  // Bit 0 stands for row 0, which the dialog must show as selected.
  r[146] = 0x01;
  PressFieldButton(model::kSubjects, 1, 22, [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});
    EXPECT_EQ(d.Rows(201).size(), static_cast<std::size_t>(model::PeriodsPerDay() + 2));
    EXPECT_TRUE(d.Enabled(1999));  // in the subjects' data window
    // This click leaves row 0 unselected, so bit 0 can survive only because button 501 adds to the
    // stored field: 0x01 | 0x04 = 0x05.
    d.ClickRow(200, 2);
    d.Click(501);
  }, "ElijaEscalonamiento");
  EXPECT_EQ(r[146], 0x04 | 0x01);

}

TEST_F(CodedFieldChoiceTest, PositionAlternationAndModuleOfASubject) {
  ASSERT_TRUE(Open(model::kSubjects));
  const model::Record r = model::SubjectRecord(1);
  PressFieldButton(model::kSubjects, 1, 31, [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 8u);
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});
    d.ClickRow(200, 4);
    d.ChooseComboRow(2042, 3);  // "Siempre"
    d.Click(110);
  }, "ElijaPosAs0");
  // The position takes the low three bits of byte 156, so the other bits are masked out before
  // comparing.
  EXPECT_EQ(r[156] & 7, 4);
  EXPECT_EQ(model::ParameterWord(2 * 42), 3);

  // "Al" on a subject of more than three days is told it becomes "al".
  ASSERT_GT(model::CountFormatSessions(1), 3);
  // Emptied so that the count of one below stands for this dialog's notice alone.
  platform::driver::ClearShownMessageBoxes();
  PressFieldButton(model::kSubjects, 1, 23, [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200)[1], "al: alternada");
    d.ClickRow(200, 3);
    d.Click(108);  // "Respetar siempre..."
    d.ChooseComboRow(2004, 4);
    d.Click(110);
  }, "ElijaAltSeg");
  // 0x23 is 0x20 + 3, and row 3 was the one clicked. The mask keeps the byte's other bits out of
  // the comparison.
  EXPECT_EQ(r[145] & 0x23, 0x23);
  EXPECT_EQ(model::ParameterWord(2 * 40), 4);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_NE(LastMessageText().find("Al se cambiar"), std::string::npos);

  // With 7, the row "1", in every subject, a change to subject 1 alone decides whether another
  // module value exists.
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) model::SubjectRecord(s)[157] = 7;
  // The low digit is the row in list 100 and the high digit the row in list 200: 0x17 gives rows 7
  // and 1, and rows 4 and 2 are stored as 0x24.
  r[157] = 0x17;
  // The bytes were written directly, so the flags have to be worked out again before they are
  // read. The high digit 1 does not set byCategory; only the low digit counts.
  model::UpdateDataFlags();
  ASSERT_FALSE(model::ElementTotalsOptions().byCategory);
  PressFieldButton(model::kSubjects, 1, 35, [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(100), std::vector<int>{7});
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{1});
    EXPECT_FALSE(d.Enabled(500));  // nothing else selected
    d.ClickRow(100, 4);   // "1/2"
    d.ClickRow(200, 2);   // "Trimestre 2"
    EXPECT_FALSE(d.Checked(500));
    d.Click(110);
  }, "PideValorPeriodo");
  EXPECT_EQ(r[157], 0x24);
  EXPECT_TRUE(model::ElementTotalsOptions().byCategory);  // a module value other than "1" now exists
  // Going back to "1" must clear the flag again, so the dialog has to look at all subjects afresh
  // and not merely set it.
  PressFieldButton(model::kSubjects, 1, 35, [](DialogDriver& d) {
    d.ClickRow(100, 7);  // "1"
    d.Click(110);
  }, "PideValorPeriodo");
  EXPECT_FALSE(model::ElementTotalsOptions().byCategory);
}

TEST_F(CodedFieldChoiceTest, TheFollowingSubjectIsPairedOnBothSides) {
  ASSERT_TRUE(Open(model::kSubjects));
  const auto link = [](int subject) { return model::SubjectPosterior(model::SubjectRecord(subject)); };
  // A link holds the other subject's number plus one, which leaves 0 free for "no link". Bit
  // 0x8000 marks the second subject of a pair, so subject 4 comes first here and 5 after it.
  model::SetSubjectPosterior(model::SubjectRecord(4), 5 + 1);
  model::SetSubjectPosterior(model::SubjectRecord(5), (4 + 1) | 0x8000);
  // The list follows the display order, so subject numbers are turned into rows before clicking.
  const int pairedRow = model::OrderPositionOf(model::kSubjects, 5);
  const int freeRow = model::OrderPositionOf(model::kSubjects, 2);
  PressFieldButton(model::kSubjects, 1, 33, [&](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).back(), "No");
    d.DoubleClickRow(200, pairedRow);  // paired with another subject: refused
    EXPECT_TRUE(d.IsOpen());
    d.ClickRow(200, freeRow);
    d.Click(501);  // "Hora a hora"
    d.Click(110);
  }, "ElijaAsiPost");
  // Choosing subject 2 writes both records: 3 + 0x4000 = 0x4003 in subject 1, and 2 + 0x4000 +
  // 0x8000 = 0xC002 in subject 2. Bit 0x4000 is the "Hora a hora" choice. Subject 4 keeps its 6,
  // as the refused click changed nothing.
  EXPECT_EQ(link(1), (2 + 1) | 0x4000);
  EXPECT_EQ(link(2), (1 + 1) | 0x4000 | 0x8000);
  EXPECT_EQ(link(4), 6);

  const int subjects = model::ElementCountOfKind(model::kSubjects);
  PressFieldButton(model::kSubjects, 1, 33, [subjects, freeRow](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{freeRow});
    // Rows 0 to subjects - 1 are the subjects, so this is the row after them. It has to clear the
    // partner's link as well, or subject 2 would still point at subject 1.
    d.ClickRow(200, subjects);  // "No"
    d.Click(110);
  }, "ElijaAsiPost");
  EXPECT_EQ(link(1), 0);
  EXPECT_EQ(link(2), 0);
}

TEST_F(CodedFieldChoiceTest, MaximumGapsAreClampedToTheirRanges) {
  ASSERT_TRUE(Open(model::kTeachers));
  const model::Record r = model::TeacherRecord(3);
  PressFieldButton(model::kTeachers, 3, 81, [&r](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), std::to_string(r[158]));
    EXPECT_FALSE(d.Enabled(500));  // no other teacher selected
    // The field is one byte, so 300 stored as it is would become 44; it is held at 252 instead.
    // The 5 is within its range and goes in unchanged.
    d.SetText(31, "300");
    d.SetText(32, "5");
    d.ChooseComboRow(2060, 2);
    d.Click(110);
  }, "PideMxhu1");
  EXPECT_EQ(r[158], 252);
  EXPECT_EQ(r[206], 5);
  EXPECT_EQ(model::ParameterWord(2 * 60), 2);
}

TEST_F(CodedFieldChoiceTest, TheRoomOfAGroupAndTheGroupsOfARoom) {
  // Groups 0 and 1 share available cells: one room for both asks first.
  ASSERT_TRUE(Open(model::kGroups));
  const auto roomOf = [](int g) { return model::GroupRoom(model::GroupRecord(g)); };
  model::SetGroupRoom(model::GroupRecord(0), 2);
  model::SetGroupRoom(model::GroupRecord(1), 0);
  const int roomTwo = model::OrderPositionOf(model::kRooms, 2);
  // The answers are used in order, one for each click on 110 below: "No" to the first, "Yes" to
  // the second. The two boxes counted afterwards confirm that the question was asked again.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerYes});
  PressFieldButton(model::kGroups, 1, 39, [roomTwo](DialogDriver& d) {
    // Group 1 was given room 0, which stands for no room, so no row is selected.
    EXPECT_TRUE(d.SelectedRows(200).empty());
    d.ClickRow(200, roomTwo);
    d.Click(110);  // "No": the dialog stays open
    EXPECT_TRUE(d.IsOpen());
    d.Click(110);
  }, "ElijaAulaGr");
  EXPECT_EQ(roomOf(1), 2);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(model::ListCursorOf(model::kRooms), roomTwo);  // the rooms' list reopens on the room chosen

  // The groups of room 2: group 0 leaves it, group 3 takes it.
  Close();
  ASSERT_TRUE(Open(model::kRooms));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const int rowOf0 = model::OrderPositionOf(model::kGroups, 0);
  const int rowOf3 = model::OrderPositionOf(model::kGroups, 3);
  PressFieldButton(model::kRooms, 2, 62, [rowOf0, rowOf3](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200).size(), 2u);
    // Clicks passed true switch a row over: group 0 was selected and drops out, group 3 comes in.
    // Group 1 is not touched and must keep its room.
    d.ClickRow(200, rowOf0, true);
    d.ClickRow(200, rowOf3, true);
    d.Click(110);
  }, "ElijaGrupoAu");
  EXPECT_EQ(roomOf(0), 0);
  EXPECT_EQ(roomOf(1), 2);
  EXPECT_EQ(roomOf(3), 2);
  // The groups' list cursor follows the last row clicked, group 3, and not the group that left.
  EXPECT_EQ(model::ListCursorOf(model::kGroups), rowOf3);
}

}  // namespace
}  // namespace datatest
