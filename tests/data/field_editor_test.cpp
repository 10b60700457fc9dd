// The field editor behind the data window's field controls: typed values
// checked, clamped and stored, the warnings after a change, the fields that
// are not editable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::WindowHandle;

// Drives the field editor in two ways: TypeInto goes through the focus changes of the window's own
// controls, while ChooseInList hands the editor a notification from a list made for the purpose.
// GoToElement picks the element to edit and Current reads back its record.
class FieldEditorTest : public DataWindowTest {
 protected:
  // The field code doubles as the id of the child control, so a code finds its control directly.
  WindowHandle Field(int code) const { return platform::ChildById(window_, code); }

  // Focus on the field, its text replaced by what is typed, focus back on
  // the element list: the field editor stores it.
  void TypeInto(int code, const std::string& text) {
    const WindowHandle field = Field(code);
    // A failed assertion here leaves this helper, not the calling test, which goes on with its own
    // checks.
    ASSERT_NE(field, platform::kNoWindow) << code;
    platform::GiveFocus(field);
    // The pending messages of the focus change run before the text is replaced, so the editor has
    // seen the field gain the focus first.
    platform::DispatchPending();
    platform::SetWindowTitle(field, text);
    platform::GiveFocus(data::ListPaneHandle());
    platform::DispatchPending();
  }

  void GoToElement(int element) {
    data::SetCurrentElement(element);
    platform::DispatchPending();
  }

  // The record is looked up anew from the window's kind and current element, so it follows
  // GoToElement. The window must be open on the kind meant.
  model::Record Current() const {
    return model::ElementRecordAt(data::DataWindow().kind, data::DataWindow().currentElement);
  }

  // A drop-down list of the field that the window does not show, its row
  // chosen and the list closed.
  void ChooseInList(int code, int row) {
    platform::ControlTemplate t;
    t.kind = platform::ControlKind::ComboBox;
    t.className = "COMBOBOX";
    t.id = code;
    t.style = platform::kStyleChild | platform::kComboDropDownList;
    // The list takes the field code as its id, as a control of the window would have.
    const WindowHandle combo = platform::CreateControl(window_, t, {0, 0, 60, 80});
    platform::ComboAddItem(combo, "No");
    platform::ComboAddItem(combo, "S\xC3\xAD");
    platform::SetComboCurrent(combo, row);
    // The editor is called directly with the kill-focus notification and the handle of this list.
    // The list is destroyed right after, so no second child with the same id stays in the window
    // for a later lookup.
    editors::DispatchFieldEditor(window_, code, platform::notify::kComboKillFocus, combo);
    platform::DestroyAppWindow(combo);
  }
};

TEST_F(FieldEditorTest, TypedNumbersAreClampedToTheFieldsRange) {
  struct Case {
    int kind;
    int code;
    const char* typed;
    int stored;
  };
  // Values outside the range go to its nearest end: 60 becomes 48, 9 becomes 7, -5 becomes 0 and
  // 300 becomes 252, while 120 stays. A leading blank is accepted, and "12x" counts as 12.
  const Case cases[] = {
      {model::kSubjects, 30, "60", 48}, {model::kSubjects, 26, "9", 7},    {model::kSubjects, 30, " -5", 0},
      {model::kTeachers, 140, "120", 120}, {model::kTeachers, 140, "300", 252}, {model::kGroups, 42, "12x", 12},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(c.kind));
    GoToElement(1);
    TypeInto(c.code, c.typed);
    int value = 0;
    switch (c.code) {
      case 26: value = model::SubjectDifficulty(Current()); break;
      case 30: value = model::SubjectMaxRepetition(Current()); break;
      case 42: value = model::GroupMaxDifficult(Current()); break;
      default: value = model::ConditionValueByLetter(Current(), c.code, -1); break;
    }
    EXPECT_EQ(value, c.stored) << c.code << " " << c.typed;
    // The control must show the stored number, not the typed text: after "60" it reads "48".
    EXPECT_EQ(platform::WindowTitle(Field(c.code)), std::to_string(c.stored)) << c.code;
    EXPECT_NE(model::Model().modifiedFlags & model::kDataEditFlags, 0);
    Close();
  }
}

TEST_F(FieldEditorTest, AnEmptyOrZeroFormatIsOneClass) {
  ASSERT_TRUE(Open(model::kSubjects));
  for (const char* typed : {"", "000", " 0"}) {
    GoToElement(2);
    // Every turn starts from a real format, one digit per block of classes: "23" adds up to 2 + 3
    // = 5. Without it the second and third turns would already find the single class left by the
    // turn before.
    TypeInto(20, "23");
    ASSERT_EQ(model::SumSubjectFormat(2), 5);
    TypeInto(20, typed);
    char text[20] = {};
    model::FormatSubjectFormatText(model::SubjectRecord(2), text);
    // The format text has 16 digits, here a 1 and fifteen zeros. The buffer of 20 starts zeroed,
    // so the string ends properly.
    EXPECT_EQ(std::string(text), "1000000000000000") << '"' << typed << '"';
  }
}

TEST_F(FieldEditorTest, ListFieldsStoreTheirBit) {
  ASSERT_TRUE(Open(model::kSubjects));
  GoToElement(1);
  ChooseInList(32, 1);  // "Sí"
  // The stored bit has the opposite sense to the list: row 1, "Sí", clears it and row 0 sets it.
  // Field 21 below stores its choice directly.
  EXPECT_FALSE(model::KindFlag(Current(), model::kNotPlacedOnlyBit));
  ChooseInList(32, 0);  // "No"
  EXPECT_TRUE(model::KindFlag(Current(), model::kNotPlacedOnlyBit));
  ChooseInList(21, 1);
  EXPECT_TRUE(model::SubjectComplementary(Current()));
}

TEST_F(FieldEditorTest, AnAbbreviationForABlankNameFillsTheNameOnce) {
  ASSERT_TRUE(Open(model::kSubjects));
  GoToElement(3);
  // Blank means filled with spaces over the whole width of the name, which is the state that lets
  // the abbreviation be copied into it.
  model::SetTextField(Current(), model::kNameOffset, model::kNameLength, std::string(35, ' ').c_str());
  model::Model().modifiedFlags = 0;
  TypeInto(2, "Fis");
  // The record keeps both texts padded with spaces, so three letters compare as five characters,
  // while the control shows "Fis" without the padding.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Abbreviation(Current())), 5), "Fis  ");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Name(Current())), 5), "Fis  ");
  EXPECT_EQ(platform::WindowTitle(Field(3)), "Fis");
  model::Model().modifiedFlags = 0;
  // Typing the same abbreviation again is no change, so the flags cleared just before must stay at
  // zero.
  TypeInto(2, "Fis");
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(FieldEditorTest, LongTextsAreCutAtTheFieldsWidth) {
  ASSERT_TRUE(Open(model::kRooms));
  GoToElement(2);
  // The code is kept aside to show that the 15 characters beyond the name's width of 35 do not end
  // up in it.
  const std::string code(reinterpret_cast<const char*>(model::Code(Current())), 16);
  TypeInto(3, std::string(50, 'x'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Name(Current())), 35), std::string(35, 'x'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Code(Current())), 16), code);
}

TEST_F(FieldEditorTest, ARepeatedAbbreviationWarnsForGroupsNotSubjects) {
  ASSERT_TRUE(Open(model::kGroups));
  const std::string other(reinterpret_cast<const char*>(model::Abbreviation(model::GroupRecord(1))), 5);
  GoToElement(4);
  platform::driver::ClearShownMessageBoxes();
  // The record holds Windows-1252 bytes and the control takes UTF-8, hence the conversion. The
  // lower case shows that the comparison ignores case.
  TypeInto(2, platform::Utf8From1252(platform::LowerCase1252(other)));
  const auto& shown = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Aviso");
  // Finding the text at position 0 makes this a prefix test, since the message goes on with the
  // element concerned.
  EXPECT_EQ(shown[0].text.rfind("Repetición alfabética de abreviatura con elemento ", 0), 0u);
  Close();

  ASSERT_TRUE(Open(model::kSubjects));
  const std::string subject(reinterpret_cast<const char*>(model::Abbreviation(model::SubjectRecord(1))), 5);
  GoToElement(4);
  platform::driver::ClearShownMessageBoxes();
  TypeInto(2, platform::Utf8From1252(platform::LowerCase1252(subject)));
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

TEST_F(FieldEditorTest, AChangedFormatTellsTheBlocksThatHoldTheSubject) {
  fixtures::SetBlocks({{0, {{0, 1, 1, {0}}, {0, 1, 2, {1}}}, 0}});
  ASSERT_TRUE(Open(model::kSubjects));
  GoToElement(1);
  platform::driver::ClearShownMessageBoxes();
  TypeInto(20, "22");
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  // The last message is taken, as others may come before it.
  const std::string text = platform::driver::ShownMessageBoxes().back().text;
  EXPECT_EQ(text.rfind("Bloques con la asignatura ", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 3), ": 2");
  // The block is marked in its second record besides being named in the message. The same kind of
  // edit on subject 2 below brings no message.
  EXPECT_NE(model::WordAt(model::BlockSecondRecordAt(1), 0) & model::kBlockMarkM, 0);

  GoToElement(2);
  platform::driver::ClearShownMessageBoxes();
  TypeInto(20, "3");
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

TEST_F(FieldEditorTest, RoomOneAndTeacherOneAreNotEditable) {
  ASSERT_TRUE(Open(model::kTeachers));
  GoToElement(0);
  platform::driver::ClearShownMessageBoxes();
  // Giving the field the focus is enough to bring the message, with nothing typed, and the focus
  // is sent back to the element list. Subject 0 below has no such restriction and stores its 5.
  platform::GiveFocus(Field(3));
  platform::DispatchPending();
  EXPECT_EQ(LastMessageText(), "El aula 1 y el profesor 1 no son editables");
  EXPECT_EQ(platform::FocusedWindow(), data::ListPaneHandle());
  Close();

  ASSERT_TRUE(Open(model::kSubjects));
  GoToElement(0);
  platform::driver::ClearShownMessageBoxes();
  TypeInto(30, "5");
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(model::SubjectMaxRepetition(model::SubjectRecord(0)), 5);
}

TEST_F(FieldEditorTest, AMultipleGroupWarnsOnceOfDifficultClassesAndKeepsItsCountsWithinItsParts) {
  const int group = 2;
  const int extra = fixtures::MakeMultipleGroup(group, 3);
  // The count of 9 is deliberately above the three parts of the group. The edits below must bring
  // it down to 3.
  model::SetGridCount(model::ElementRecordAt(model::kGroups, extra), 0, 0, 9);
  ASSERT_TRUE(Open(model::kGroups));
  GoToElement(group);
  platform::driver::ClearShownMessageBoxes();
  TypeInto(42, std::to_string(model::PeriodsPerDay() - 2));
  // The second value differs from the first, so that both edits are real changes and each runs the
  // check.
  TypeInto(42, std::to_string(model::PeriodsPerDay() - 3));
  int notices = 0;
  for (const auto& box : platform::driver::ShownMessageBoxes()) {
    // Other messages may appear among these, so the notice is counted by its exact text.
    notices += box.text == "Para grupos múltiples no influye\nMáximas clases difíciles" ? 1 : 0;
  }
  EXPECT_EQ(notices, 2);  // once per check, and each typed value is one check
  EXPECT_EQ(model::GetGridCount(model::ElementRecordAt(model::kGroups, extra), 0, 0), 3);
}

// The notice changes nothing in the data: opening and closing the groups'
// window twice shows it once, at the first opening.
TEST_F(FieldEditorTest, TheDifficultClassesNoticeShowsOnceOverOpeningsAndClosingsOfTheGroups) {
  editors::ConsistencyMessageFlags() = 0;  // none shown yet in this run
  const int group = 2;
  fixtures::MakeMultipleGroup(group, 3);
  // The value is written straight into the record, so the notice comes from opening the window and
  // not from an edit.
  model::GroupRecord(group)[147] = 2;
  platform::driver::ClearShownMessageBoxes();
  std::vector<int> noticesAfter;
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_TRUE(Open(model::kGroups));
    Close();
    int notices = 0;
    for (const auto& box : platform::driver::ShownMessageBoxes()) {
      notices += box.text == "Para grupos múltiples no influye\nMáximas clases difíciles" ? 1 : 0;
    }
    // The shown messages are not cleared between turns, so the counts are running totals: 1 and 1
    // means once at the first opening and not again, while a repeat would give 1 and 2.
    noticesAfter.push_back(notices);
  }
  EXPECT_EQ(noticesAfter, (std::vector<int>{1, 1}));
}

TEST_F(FieldEditorTest, AChoiceClosedWithEnterMovesOnWithAceptarTheFocusStays) {
  platform::driver::ClearDialogScripts();
  services::pref::SetByte(404 + model::kTeachers, 3);  // Return moves east
  ASSERT_TRUE(Open(model::kTeachers));
  GoToElement(3);
  const int tutor = model::FieldCodeIndex(76, model::kTeachers);
  // Button 1 is reached with Enter and moves the field cursor on. Button 110 is clicked and leaves
  // the cursor on the tutor, with the focus back on the list.
  for (const int button : {1, 110}) {
    platform::driver::OnDialog("ElijaTutorPr", [button](platform::driver::DialogDriver& d) {
      platform::ActivateWindow(d.Handle());
      platform::DispatchPending();
      if (button == 1) {
        d.PressKey(platform::key::kEnter);
      } else {
        d.Click(button);
      }
    });
    // Enter goes on to the next field, the level, whose dialog opens in turn.
    if (button == 1) platform::driver::OnDialog("ElijaNivel0", [](platform::driver::DialogDriver& d) { d.Click(2); });
    // The field cursor is set by hand because the first turn leaves it on another field. Focus on
    // the control then opens the dialog.
    data::DataWindow().fieldCursor = tutor;
    platform::GiveFocus(Field(76));
    platform::DispatchPending();
    if (button == 1) {
      EXPECT_NE(data::DataWindow().fieldCursor, tutor);  // the next field
    } else {
      EXPECT_EQ(data::DataWindow().fieldCursor, tutor);
      EXPECT_EQ(platform::FocusedWindow(), data::ListPaneHandle());
    }
    // The focus goes back to the list so that the next turn's focus on the field is a real change.
    platform::GiveFocus(data::ListPaneHandle());
    platform::DispatchPending();
  }
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

}  // namespace
}  // namespace datatest
