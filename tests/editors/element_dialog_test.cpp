// The element add and edit dialog, opened from the element chooser as the
// user does (Ctrl or Shift and a double click) and directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors_fixture.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "model/records/element_replacement.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "ui/notifications.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Gives each test the element editors registered and an editor state of its own, with helpers that
// act on the dialog as a user at the screen would.
class ElementDialogTest : public EditorsTest {
 protected:
  void SetUp() override {
    EditorsTest::SetUp();
    editors::RegisterElementEditors();
    // A fresh state drops what an earlier test left, such as an open dialog index or warnings
    // noted as already shown.
    editors::Editors() = editors::EditorState();
  }
  void TearDown() override {
    // The chooser reaches the element dialog through this pointer, so it is cleared before the
    // base class takes the data down.
    ui::Notifications().openElementDialog = nullptr;
    EditorsTest::TearDown();
  }

  // Reads the 35 bytes of the fixed-width name, which are padded with blanks, and drops the
  // padding. For an all-blank name find_last_not_of gives npos, npos + 1 is 0, and the result is
  // an empty string. The text is converted to UTF-8 to match the literals and the dialog texts.
  static std::string Name(int kind, int element) {
    std::string text(reinterpret_cast<const char*>(model::Name(model::ElementRecordAt(kind, element))), 35);
    text.erase(text.find_last_not_of(' ') + 1);
    return platform::Utf8From1252(text);
  }

  // The dialog active, as it is on the screen, so that the focus moves.
  static void Activate(DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    platform::DispatchPending();
  }
  // "Aceptar" clicked: the button takes the focus first.
  static void Accept(DialogDriver& d) {
    // The focus has to leave the edit being typed in before the click, since a scripted click
    // alone is not relied on to move it.
    d.Focus(1);
    d.Click(1);
  }
};

// The editor's script is registered inside the chooser's script, because the double click there
// opens the editor while the chooser is still running.
TEST_F(ElementDialogTest, CtrlDoubleClickInTheChooserEditsEscapeRestoresThenCloses) {
  const int teacher = 2;
  const std::string name = Name(model::kTeachers, teacher);
  int editorRuns = 0;
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    // The list shows the elements in their order, so the row is the order position and not the
    // element's index.
    const int row = model::OrderPositionOf(model::kTeachers, teacher);
    d.ClickRow(200, row);
    OnDialog("EditaAnadeProf", [&](DialogDriver& e) {
    Activate(e);
      ++editorRuns;
      EXPECT_EQ(e.Caption().rfind("Editar Profesor: ", 0), 0u) << e.Caption();
      EXPECT_NE(e.Caption().find(name), std::string::npos) << e.Caption();
      EXPECT_EQ(e.Text(403), name);
      e.Focus(403);
      e.SetText(403, "Otro nombre");
      e.PressKey(platform::key::kEscape);
      EXPECT_TRUE(e.IsOpen());
      EXPECT_EQ(e.Text(403), name);
      // The first Escape found a changed text and only put it back; with nothing left to restore,
      // the second one closes the dialog.
      e.PressKey(platform::key::kEscape);
      EXPECT_FALSE(e.IsOpen());
    });
    d.DoubleClickRow(200, row, true);
    d.Click(2);
  });
  platform::driver::ClearShownMessageBoxes();
  ui::ChooseElement(platform::kNoWindow, teacher, ui::kChooseAny, model::kTeachers, 0, 0);
  // The checks in the editor's script count for nothing if it never runs, so the runs are counted.
  EXPECT_EQ(editorRuns, 1);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());  // no change: no question
  EXPECT_EQ(Name(model::kTeachers, teacher), name);
  // An index of -1 means that no element dialog is open, which the next opening depends on.
  EXPECT_EQ(editors::Editors().elementDialogIndex, -1);
}

// The last argument of OpenElementDialog chooses between editing the element (1) and adding one
// modelled on it (0). The result is 1 when the edit or the new element is kept and 0 when it is
// dropped.
TEST_F(ElementDialogTest, AnEditKeptWithAcceptAndAnAddAlwaysAsksOnCancel) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  OnDialog("EditaAnadeAula", [](DialogDriver& e) {
    Activate(e);
    EXPECT_EQ(e.Caption().rfind("Editar Aula: ", 0), 0u) << e.Caption();
    e.Focus(403);
    e.SetText(403, "Laboratorio");
    // Moving to another control first makes the dialog take the typed name as a finished entry.
    e.Focus(402);
    Accept(e);
  });
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kRooms, 3, 1), 1);
  EXPECT_EQ(Name(model::kRooms, 3), "Laboratorio");

  // Adding asks even without a change; Yes takes the new room away.
  OnDialog("EditaAnadeAula", [](DialogDriver& e) {
    Activate(e);
    EXPECT_EQ(e.Caption().rfind("Añadir aula: ", 0), 0u) << e.Caption();
    e.Click(2);
  });
  platform::driver::ClearShownMessageBoxes();
  // The answer has to be scripted before the dialog opens, because the question comes up while
  // OpenElementDialog is still running.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kRooms, 3, 0), 0);
  EXPECT_EQ(LastMessageText(), "¿Abandonar los cambios?");
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), rooms);

  // No keeps the new room, the last of its kind, a copy of its model.
  OnDialog("EditaAnadeAula", [](DialogDriver& e) {
    Activate(e); e.Click(2); });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kRooms, 3, 0), 1);
  // The new room's index is the old count, since indexes start at 0. The count is asserted first
  // because the next lines read that record.
  ASSERT_EQ(model::ElementCountOfKind(model::kRooms), rooms + 1);
  EXPECT_EQ(Name(model::kRooms, rooms), "Laboratorio");
  EXPECT_EQ(model::OrderPositionOf(model::kRooms, rooms), rooms);
}

TEST_F(ElementDialogTest, ANewGroupIsItsOwnRingWithWeightOneAndNoLinks) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  model::Record model0 = model::GroupRecord(1);
  // These writes go to the live model group, so a new group that was merely copied from it would
  // carry the nonzero bytes along.
  model0[150] = 3;
  model0[152] = 4;
  OnDialog("EditaAnadeGrup", [](DialogDriver& e) {
    Activate(e); Accept(e); });
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kGroups, 1, 0), 1);
  const model::ConstRecord added = model::GroupRecord(groups);
  EXPECT_EQ(model::GroupPartnerPlusOne(added), 0);
  EXPECT_EQ(model::GroupJoinedPlusOne(added, 0), 0);
  // The ring holds a plain index, so a group alone in its ring points to itself. The two links
  // above hold an index plus one, where 0 means none.
  EXPECT_EQ(model::GroupComplementaryNext(added), groups);
  // The bytes 00 00 80 3F, lowest first, are the single precision number 1.0, the weight in the
  // test's name.
  EXPECT_EQ(added[180], 0x00);
  EXPECT_EQ(added[181], 0x00);
  EXPECT_EQ(added[182], 0x80);
  EXPECT_EQ(added[183], 0x3F);
}

TEST_F(ElementDialogTest, ANewGroupGetsAnEmptySessionRowBeforeTheCommonRow) {
  files::TimetableFileState& file = files::TimetableFile();
  services::WriteU16(file.adminCodes.data() + files::kAcCodesActive, 1);
  services::WriteU16(file.adminCodes.data() + files::kAcSystem, files::kSessionMapSystem);
  const int groups = model::ElementCountOfKind(model::kGroups);
  // A row of the session map takes two bytes for each cell of the week.
  const std::size_t row = 2u * static_cast<std::size_t>(model::CellsPerWeek());
  file.sessionMap.assign(static_cast<std::size_t>(groups + 1) * row, 0);
  // The words are numbered from 1, so a row that moved, was overwritten or was cleared shows in
  // the comparisons below.
  for (std::size_t w = 0; 2 * w < file.sessionMap.size(); ++w) services::WriteU16(&file.sessionMap[2 * w], static_cast<std::uint16_t>(w + 1));
  const std::vector<std::uint8_t> before = file.sessionMap;
  OnDialog("EditaAnadeGrup", [](DialogDriver& e) {
    Activate(e);
    Accept(e);
  });
  ASSERT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kGroups, 1, 0), 1);
  const std::vector<std::uint8_t>& after = file.sessionMap;
  // The size is asserted before any slice is taken, because the helper below does not check that
  // its range lies inside the vector.
  ASSERT_EQ(after.size(), before.size() + row);
  const auto at = [](const std::vector<std::uint8_t>& m, std::size_t from, std::size_t bytes) {
    return std::vector<std::uint8_t>(m.begin() + static_cast<std::ptrdiff_t>(from), m.begin() + static_cast<std::ptrdiff_t>(from + bytes));
  };
  // This offset is where the common row began before the add and where the new group's row begins
  // after it. With 3 groups the common row moves from row 3 to row 4, and the new row takes row 3.
  const std::size_t groupBytes = static_cast<std::size_t>(groups) * row;
  EXPECT_EQ(at(after, 0, groupBytes), at(before, 0, groupBytes));            // every group's row kept
  EXPECT_EQ(at(after, groupBytes, row), std::vector<std::uint8_t>(row, 0));  // the new group's row empty
  EXPECT_EQ(at(after, groupBytes + row, row), at(before, groupBytes, row));  // the common row last

  // An add abandoned takes its session row away again.
  const std::vector<std::uint8_t> kept = file.sessionMap;
  OnDialog("EditaAnadeGrup", [](DialogDriver& e) {
    Activate(e);
    e.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kGroups, 1, 0), 0);
  EXPECT_EQ(file.sessionMap, kept);
  // The timetable file state is shared between tests, so the codes and the map are emptied again.
  file.adminCodes.fill(0);
  file.sessionMap.clear();
}

// The growth of the subject table is made to fail, so the add returns 0 before any dialog shows.
// No script is registered for it, and a dialog opened all the same would be reported at teardown.
TEST_F(ElementDialogTest, AFailedAddLeavesTheDialogFreeToOpenAgain) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  model::InjectTableGrowthFault(model::kSubjects);
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kSubjects, 1, 0), 0);
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), subjects);
  EXPECT_EQ(editors::Editors().elementDialogIndex, -1);
  EXPECT_TRUE(editors::CanOpenElementDialog());
  bool opened = false;
  OnDialog("EditaAnadeAsig", [&](DialogDriver& e) {
    Activate(e);
    opened = true;
    Accept(e);
  });
  // This opening edits an existing subject, so it needs no growth of the table; it shows only that
  // the failed add did not leave the dialog marked as open.
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kSubjects, 1, 1), 1);
  EXPECT_TRUE(opened);
}

TEST_F(ElementDialogTest, TeacherOneAndBadRequestsAreRefused) {
  // Index 0 is the teacher the user knows as number 1, as the message counts from 1.
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kTeachers, 0, 1), 0);
  EXPECT_EQ(LastMessageText(), "El aula 1 y el profesor 1 no son editables");
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, 4, 0, 1), 0);
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kSubjects, 999, 1), 0);
}

TEST_F(ElementDialogTest, ReplacingAnElementOfItsKindClosesTheDialog) {
  // The script uses teachers up to index 3 and subject 1, which need at least 4 teachers and 2
  // subjects.
  ASSERT_GE(model::ElementCountOfKind(model::kTeachers), 4);
  ASSERT_GE(model::ElementCountOfKind(model::kSubjects), 2);
  std::vector<std::uint8_t> merged;
  OnDialog("EditaAnadeProf", [&](DialogDriver& e) {
    // The unsaved text would normally bring the question about abandoning changes; the replacement
    // has to close the dialog without it.
    e.SetText(403, "Otro nombre");
    model::ReplaceElementReferences(model::kSubjects, 1, 0);
    EXPECT_TRUE(e.IsOpen()) << "another kind";
    model::ReplaceElementReferences(model::kTeachers, 3, 2);
    const model::ConstRecord r = model::TeacherRecord(2);
    // The bytes are copied at once, because the record points into the live table and would show
    // any later change too.
    merged.assign(r, r + model::RecordSize(model::kTeachers));
    EXPECT_FALSE(e.IsOpen());
  });
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kTeachers, 2, 1), 0);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty()) << "nothing to abandon";
  const model::ConstRecord r = model::TeacherRecord(2);
  // If closing the dialog restored the record as it was on opening, the merge would be undone and
  // these bytes would differ.
  EXPECT_EQ(std::vector<std::uint8_t>(r, r + model::RecordSize(model::kTeachers)), merged) << "nothing put back";
}

TEST_F(ElementDialogTest, TheFormatAndTheGridAreEditedInTheDialog) {
  OnDialog("EditaAnadeAsig", [](DialogDriver& e) {
    Activate(e);
    EXPECT_TRUE(e.Focused(420));
    // A format of zeros only reads back below as a 1 followed by fifteen zeros, so the subject is
    // not left without a class.
    e.SetText(420, "000");
    e.Focus(430);
    // The 60 typed here is stored as 48, the value expected below.
    e.SetText(430, "60");
    e.Focus(621);
    e.PressKey('N');
    // The mark typed before does not move the caret. Right goes from day 0 to day 1 in the same
    // period, where Space puts the question mark.
    e.PressKey(platform::key::kRight);
    e.PressKey(platform::key::kSpace);
    Accept(e);
  });
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kSubjects, 2, 1), 1);
  char text[20] = {};
  model::FormatSubjectFormatText(model::SubjectRecord(2), text);
  EXPECT_EQ(std::string(text), "1000000000000000");
  EXPECT_EQ(model::SubjectMaxRepetition(model::SubjectRecord(2)), 48);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(2)), 0, 0), model::kMarkNo);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(2)), 1, 0), model::kMarkQuestion);
}

TEST_F(ElementDialogTest, FormatEditsTakeOnlyDigitsThatFitTheDay) {
  // The characters accepted below depend on the length of the day, so the sample data must have
  // six periods.
  ASSERT_EQ(model::PeriodsPerDay(), 6);
  OnDialog("EditaAnadeAsig", [](DialogDriver& e) {
    Activate(e);
    e.SetText(420, "");
    e.Type(420, "1a0g9");  // "A" is worth 10 and "9" 9: more than six periods
    EXPECT_EQ(e.Text(420), "10");
    e.SetText(409, "");
    e.Type(409, "0203:");  // no "0" in the day formats
    EXPECT_EQ(e.Text(409), "23");
    Accept(e);
  });
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kSubjects, 2, 1), 1);
}

TEST_F(ElementDialogTest, ARunOfTheFormatLongerThanTheMaximumRepetitionIsReported) {
  OnDialog("EditaAnadeAsig", [this](DialogDriver& e) {
    Activate(e);
    e.Focus(430);
    e.SetText(430, "1");
    e.Focus(420);  // a repetition of 1 fits the format of single classes
    EXPECT_TRUE(LastMessageText().empty());
    e.SetText(420, "2");
    // Leaving the format with a class of two periods against a maximum of 1 breaks the limit. The
    // message is only a warning, as Accept still returns 1.
    e.Focus(430);  // a class of two periods
    Accept(e);
  });
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kSubjects, 2, 1), 1);
  EXPECT_EQ(LastMessageText(), "La asignatura tiene m\xC3\xA1s clases seguidas en formato que en M\xC3\xA1xima reiteraci\xC3\xB3n");
}

TEST_F(ElementDialogTest, ThePostButtonSetsTheTeachersPost) {
  const int teacher = 2;
  OnDialog("EditaAnadeProf", [](DialogDriver& e) {
    EXPECT_TRUE(e.Enabled(520));
    // The post dialog opens from the click on 520 and runs inside it, so its script must be in
    // place first.
    OnDialog("ElijaCargo0", [](DialogDriver& d) {
      // The row chosen is also the post stored, as the last check reads back 4.
      d.ClickRow(200, 4);
      d.Click(110);
    });
    e.Click(520);
    Accept(e);
  });
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kTeachers, teacher, 1), 1);
  EXPECT_EQ(model::TeacherPost(model::TeacherRecord(teacher)), 4);
}

TEST_F(ElementDialogTest, TheMultipleGroupButtonChecksTheGroupAfterItsDialog) {
  const int group = 1;
  model::GroupRecord(group)[147] = 2;  // at most two difficult classes a day
  // With every flag set, a check that respected them would stay silent; the message counted at the
  // end shows that they were cleared.
  editors::Editors().consistencyFlags = ~0;  // warnings already shown before
  platform::driver::ClearShownMessageBoxes();
  OnDialog("EditaAnadeGrup", [](DialogDriver& e) {
    EXPECT_TRUE(e.Enabled(443));
    OnDialog("PideGrupoMultiple", [](DialogDriver& d) {
      // Answering yes and typing 2 make the group multiple before the check that follows this
      // dialog runs.
      d.Click(601);
      d.SetText(31, "2");
      d.Click(110);
    });
    e.Click(443);
    Accept(e);
  });
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kGroups, group, 1), 1);
  EXPECT_EQ(model::GroupMultiple(model::GroupRecord(group)), 2);
  // The check runs with its warnings cleared: the limit of difficult
  // classes is reported for the new multiple group.
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
}

}  // namespace
}  // namespace editorstest
