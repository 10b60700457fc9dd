// The field editor by selection, as the user drives it: stepping values,
// typing a value for the caret element and giving it to the selected ones,
// the three layouts, the selection helpers and the walk to the next field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/distribution_counts.h"
#include "editors/editors.h"
#include "editors/field_cells.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// A field code whose value lies in a limit byte of the record, which the tests read and write
// directly.
constexpr int kPartialMaximum = 88;

// Opens every test with the first layout, no changes noted and no undo snapshots, so that what a
// test finds was made by its own editor run.
class FieldBySelectionTest : public EditorsTest {
 protected:
  void SetUp() override {
    EditorsTest::SetUp();
    services::pref::SetByte(kLayoutPreference, 0);
    model::Model().modifiedFlags = 0;
    model::ResetUndoSnapshots();
  }
  static int Teachers() { return model::ElementCountOfKind(model::kTeachers); }
  // Rows of the list follow the display order. This turns a teacher's index into its row, and
  // ElementAtOrderPosition goes the other way.
  static int RowOf(int teacher) { return model::OrderPositionOf(model::kTeachers, teacher); }
  // Returns the whole fixed width, trailing blanks included, because the record holds no
  // terminator after the abbreviation.
  static std::string Abbreviation(int teacher) {
    return std::string(reinterpret_cast<const char*>(model::TeacherRecord(teacher)), model::kAbbreviationLength);
  }
};

TEST_F(FieldBySelectionTest, StepsWrapAtEachFieldsOwnBounds) {
  struct Case {
    int kind, element, code, start, step, expected;
  };
  // Field 42 wraps between 0 and 48 and the gaps field between 0 and 252. The partial maximum goes
  // from 0 down to 48, and from a stored 96, above that bound, a step up also gives 0.
  const Case cases[] = {
      {model::kGroups, 0, 42, 48, 1, 0},       {model::kGroups, 0, 42, 0, -1, 48},
      {model::kTeachers, 1, kMaxGaps, 252, 1, 0}, {model::kTeachers, 1, kMaxGaps, 0, -1, 252},
      {model::kTeachers, 1, kPartialMaximum, 0, -1, 48},
      {model::kTeachers, 1, kPartialMaximum, 96, 1, 0},
  };
  for (const Case& c : cases) {
    const model::Record r = model::ElementRecordAt(c.kind, c.element);
    // The start value is written straight into the record, so that only the step itself goes
    // through the editor. Each field is stored in its own way.
    if (c.code == 42) {
      model::SetLowSixBits(r + 147, c.start);
    } else if (c.code == kPartialMaximum) {
      r[model::LimitFamilyByteOffset('X', 0)] = static_cast<std::uint8_t>(c.start);
    } else {
      // The same function stores and reads: a value is written, while -1 as the last argument only
      // returns the present one.
      model::ConditionValueByLetter(r, c.code, c.start);
    }
    ASSERT_TRUE(editors::StepFieldValue(c.kind, c.element, c.code, c.step));
    const int value = c.code == 42               ? (r[147] & 0x3F)
                      : c.code == kPartialMaximum ? r[model::LimitFamilyByteOffset('X', 0)]
                                                  : model::ConditionValueByLetter(r, c.code, -1);
    EXPECT_EQ(value, c.expected) << "field " << c.code << " from " << c.start << " by " << c.step;
  }
  EXPECT_FALSE(editors::StepFieldValue(model::kTeachers, 1, 3, 1));  // the name has no step
}

TEST_F(FieldBySelectionTest, AcceptingWithoutChangesKeepsTheFlagsAndATypedValueMarksThem) {
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption().rfind("Profesores: ", 0), 0u);
    d.Focus(1);
    d.Click(1);
  });
  // Accept returns 0 even when nothing was changed, so the flags are what tells whether the data
  // was touched.
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), 0);
  EXPECT_EQ(model::Model().modifiedFlags, 0);

  // Only the caret row: the typed value is stored without a question.
  platform::driver::ClearShownMessageBoxes();
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.Focus(200);
    d.PressKey(platform::key::kEnter);  // the edit over the value cell
    ASSERT_TRUE(d.Shown(1000));
    // The edit takes the colours of values not by default (shown in the
    // dialogs) unless it holds the neutral 252.
    services::pref::SetByte(services::pref::kViewTypeMasks + 4 * 4, 1 << 3);
    // Asks the dialog, as the system does before painting an edit, for the colours of control
    // 1000. A nonzero answer means that the dialog supplied its own.
    const auto painted = [&d] {
      platform::ControlColourInfo info;
      info.kind = platform::ControlColourKind::Edit;
      info.controlId = 1000;
      platform::Message colour;
      colour.id = platform::Msg::ControlColour;
      colour.controlColour = &info;
      return platform::SendMsg(d.Handle(), colour) != 0;
    };
    d.SetText(1000, "252");
    EXPECT_FALSE(painted());
    // SetText replaces the whole content, while Type sends characters one by one through the
    // edit's own filter, so the edit is emptied before typing.
    d.SetText(1000, "");
    d.Type(1000, "7");
    EXPECT_TRUE(painted());
    d.PressKey(platform::key::kEnter);  // stored
    EXPECT_FALSE(d.Shown(1000));
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), 0);
  EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(1), kMaxGaps, -1), 7);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  // The mask keeps only the data edit bits and requires all of them; other flags may be set as
  // well.
  EXPECT_EQ(model::Model().modifiedFlags & model::kDataEditFlags, model::kDataEditFlags);
}

// A condition field shows how the run respects it, with the modes of its
// word; a field without one gives its place to the description.
TEST_F(FieldBySelectionTest, TheRunOptionListsTheModesOfTheFieldsWord) {
  // The value of the parameter word is the row selected in the option list: 1 selects the second
  // entry.
  model::SetParameterWord(2 * 60, 1);
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(2001), (std::vector<std::string>{"No", "Impr.débil", "Impresc.", "Siempre"}));
    EXPECT_EQ(d.SelectedRows(2001), std::vector<int>{1});
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), 0);

  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(2001));
    // With the option list hidden, the description reaches to the right edge the list would have
    // had.
    EXPECT_EQ(d.ItemRect(202).right, d.ItemRect(2001).right);
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, 3, 1), 0);
}

// A typed value runs the checks of its field: the distance of a multiple
// group warns that it does not count; the format of a subject is stored
// without the maximum repetition check.
TEST_F(FieldBySelectionTest, ATypedValueRunsTheChecksOfItsField) {
  ASSERT_EQ(model::SetMultipleGroup(1, 2), 1);
  // The 3 typed below as the format is one class of three periods, longer than this maximum, so
  // the repetition check would have something to report if it ran.
  model::SubjectRecord(1)[147] = 2;  // maximum repetition 2
  struct Case {
    int kind, code;
    const char* expected;  // the start of the message shown, or none
  };
  const Case cases[] = {
      {model::kGroups, 47, "Para grupos múltiples no influye"},
      {model::kSubjects, 20, nullptr},
  };
  for (const Case& c : cases) {
    platform::driver::ClearShownMessageBoxes();
    // One script serves both fields: it opens the edit on the caret row, types 3, stores it and
    // accepts.
    OnDialog("EditaCampoDatos", [](DialogDriver& d) {
      d.Focus(200);
      d.PressKey(platform::key::kEnter);
      ASSERT_TRUE(d.Shown(1000));
      d.SetText(1000, "");
      d.Type(1000, "3");
      d.PressKey(platform::key::kEnter);
      d.Focus(1);
      d.Click(1);
    });
    EXPECT_EQ(editors::EditFieldBySelection(main_, c.kind, c.code, 1), 0);
    const auto& shown = platform::driver::ShownMessageBoxes();
    if (c.expected == nullptr) {
      // The text after << is evaluated only when the check fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(shown.empty()) << c.code << ": " << shown.front().text;
    } else {
      // Other messages may come too; it is enough that one of those shown begins with the expected
      // words.
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&c](const auto& box) { return box.text.rfind(c.expected, 0) == 0; }))
          << c.code;
    }
  }
  // The typed 3 was stored as a single class of three periods, which counts as one session.
  EXPECT_EQ(model::CountFormatSessions(1), 1);
}

// A cell that names an element starts with its code in the normal colours,
// the rest marked when set; a subject's alternate days follow its number of
// sessions.
TEST_F(FieldBySelectionTest, CellsDrawTheNamedCodePlainAndTheSessionsFirst) {
  model::SetTutorGroup(1, 2);
  // Draws one row into a recording canvas and returns its last two pieces, which are the value
  // cell; the pieces before them belong to the other columns. With fewer than two pieces the
  // result stays empty and the size checks stop the test.
  const auto lastPieces = [this](int kind, int code, int element) {
    std::vector<platform::driver::DrawnText> pieces;
    OnDialog("EditaCampoDatos", [&](DialogDriver& d) {
      platform::driver::RecordingCanvas canvas(600, 30);
      d.DrawRow(200, model::OrderPositionOf(kind, element), {0, 0, 600, 20}, canvas.canvas(), element);
      const auto& texts = canvas.Texts();
      if (texts.size() >= 2) pieces.assign(texts.end() - 2, texts.end());
      d.Click(2);
    });
    editors::EditFieldBySelection(main_, kind, code, element);
    return pieces;
  };
  const platform::ColourRef plain = platform::SystemColour(platform::SysColour::WindowText);
  const platform::ColourRef marked = platform::SystemColour(platform::SysColour::HighlightText);
  const auto tutor = lastPieces(model::kTeachers, 76, 1);
  ASSERT_EQ(tutor.size(), 2u);
  EXPECT_EQ(tutor[0].text, std::string(reinterpret_cast<const char*>(model::GroupRecord(2)), model::kAbbreviationLength));
  // The code of the group keeps the normal text colour although the value is set; only the piece
  // after it takes the marked colour.
  EXPECT_EQ(tutor[0].textColour, plain);
  EXPECT_EQ(tutor[1].text, " 1-0");  // a group named, no co-tutor groups
  EXPECT_EQ(tutor[1].textColour, marked);
  const auto days = lastPieces(model::kSubjects, 23, 1);
  ASSERT_EQ(days.size(), 2u);
  // The number of sessions comes first, followed by a blank, and is the same count the model
  // gives.
  EXPECT_EQ(days[0].text, std::to_string(model::CountFormatSessions(1)) + " ");
}

// The preference marks of an element show as the counts of its "?", "!" and
// "N" cells, a count of 0 left blank.
TEST_F(FieldBySelectionTest, PreferenceCellCountsTheMarks) {
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, 1);
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  // All cells are cleared first, because marks already in the sample data would be counted too.
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) model::SetGridMark(grid, day, period, model::kMarkBlank);
  }
  model::SetGridMark(grid, 0, 0, model::kMarkQuestion);
  model::SetGridMark(grid, 1, 2, model::kMarkQuestion);
  model::SetGridMark(grid, 2, 1, model::kMarkNo);
  std::string cell;
  OnDialog("EditaCampoDatos", [&](DialogDriver& d) {
    platform::driver::RecordingCanvas canvas(600, 30);
    d.DrawRow(200, 1, {0, 0, 600, 20}, canvas.canvas(), teacher);
    // The value is the last piece drawn in the row.
    if (!canvas.Texts().empty()) cell = canvas.Texts().back().text;
    d.Click(2);
  });
  editors::EditFieldBySelection(main_, model::kTeachers, 1, teacher);
  // Each mark takes four characters: two of "?" give "  2?", none of "!" leaves four blanks, and
  // one of "N" gives "  1N".
  EXPECT_EQ(cell, "  2?      1N");
}

// The unit totals of a group show in pieces of 4 characters: its number, the
// counts of each timetable type only when the day has two parts, the simple
// units only when the totals come from the units. The teachers together
// show a piece per condition, highlighted when its letter is marked.
TEST_F(FieldBySelectionTest, SummaryCellsShowTheirPieces) {
  // Returns every piece drawn for one element's row. The dialog is opened only to draw and is then
  // cancelled, so the data stays as it was.
  const auto cellTexts = [&](int kind, int code, int element) {
    std::vector<platform::driver::DrawnText> texts;
    OnDialog("EditaCampoDatos", [&](DialogDriver& d) {
      platform::driver::RecordingCanvas canvas(800, 30);
      d.DrawRow(200, model::OrderPositionOf(kind, element), {0, 0, 800, 20}, canvas.canvas(), element);
      texts = canvas.Texts();
      d.Click(2);
    });
    editors::EditFieldBySelection(main_, kind, code, element);
    return texts;
  };
  // Formats the cell as one whole text, from which the expected pieces are cut. The buffer starts
  // out blank and is read by length, so no terminator is relied on.
  const auto summary = [](int kind, int code, int element) {
    std::vector<char> text(60, ' ');
    model::FormatFieldValueText(kind, element, code, text.data(), model::FieldTextWidth(code), 1);
    return std::string(text.data(), 56);
  };
  const auto texts = [](const std::vector<platform::driver::DrawnText>& drawn) {
    std::vector<std::string> t;
    for (const auto& d : drawn) t.push_back(d.text);
    return t;
  };
  const int group = model::ElementAtOrderPosition(model::kGroups, 1);
  const int firstAfternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  // A first afternoon period of 3 splits the day in two, while one past the last period leaves a
  // single part. The day tables are derived from that word and must be rebuilt before the count is
  // right.
  const auto setHalves = [&](int halves) {
    model::SetParameterWord(model::kFirstAfternoonOffset, halves == 2 ? 3 : model::PeriodsPerDay() + 1);
    model::BuildDayTables();
    ASSERT_EQ(model::DayTables().dayHalfCount, halves);
  };
  // The state is kept because the test changes the current kind, which later tests would otherwise
  // inherit.
  const model::FieldsState kept = model::Fields();
  model::SetDataWindowKind(model::kGroups, false);  // the totals' source is the current kind's
  ASSERT_TRUE(model::AreUnitTotalsFromUnits());
  struct Case {
    int halves;
    bool fromUnits;
    std::vector<int> starts;
  };
  // The starts are offsets into the whole text, each taking four characters. One part from the
  // units shows 0 and 28, without units only 0, and two parts add 7, 14 and 21 between them.
  const Case cases[] = {{1, true, {0, 28}}, {1, false, {0}}, {2, true, {0, 7, 14, 21, 28}}};
  for (const Case& c : cases) {
    setHalves(c.halves);
    if (!c.fromUnits) model::ToggleTotalsFromBlocks(model::kGroups);
    const std::string whole = summary(model::kGroups, 11, group);
    std::vector<std::string> expected;
    for (int at : c.starts) expected.push_back(whole.substr(static_cast<std::size_t>(at), 4));
    EXPECT_EQ(texts(cellTexts(model::kGroups, 11, group)), expected) << c.halves << c.fromUnits;
    // The switch is a toggle, so a second call brings back the units as the source for the next
    // case.
    if (!c.fromUnits) model::ToggleTotalsFromBlocks(model::kGroups);
  }
  // The parameter word is restored first and the tables are rebuilt from it, in that order, before
  // the kind is put back.
  model::SetParameterWord(model::kFirstAfternoonOffset, firstAfternoon);
  model::BuildDayTables();
  model::SetDataWindowKind(kept.currentKind, kept.dataWindowOpen);

  const int teacher = model::ElementAtOrderPosition(model::kTeachers, 1);
  // This byte marks one condition of the teacher: the second piece becomes M2 and takes the
  // highlight, while the third, T0, stays plain.
  model::TeacherRecord(teacher)[188] = 2;
  const std::vector<platform::driver::DrawnText> together = cellTexts(model::kTeachers, 71, teacher);
  ASSERT_EQ(together.size(), 6u);
  EXPECT_EQ(together[1].text, "M2  ");
  EXPECT_EQ(together[1].textColour, platform::SystemColour(platform::SysColour::HighlightText));
  EXPECT_EQ(together[2].text, "T0  ");
  EXPECT_EQ(together[2].textColour, platform::SystemColour(platform::SysColour::WindowText));
}

TEST_F(FieldBySelectionTest, DayConditionsShowTheirTriplesAndAnImpossibleTeacherAnI) {
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, 1);
  const int other = model::ElementAtOrderPosition(model::kTeachers, 2);
  const auto cellTexts = [&](int code, int element) {
    std::vector<std::string> texts;
    OnDialog("EditaCampoDatos", [&](DialogDriver& d) {
      platform::driver::RecordingCanvas canvas(900, 30);
      d.DrawRow(200, RowOf(element), {0, 0, 900, 20}, canvas.canvas(), element);
      for (const auto& drawn : canvas.Texts()) texts.push_back(drawn.text);
      d.Click(2);
    });
    editors::EditFieldBySelection(main_, model::kTeachers, code, element);
    return texts;
  };
  // Picks single characters out of the formatted text; a negative position gives the blank between
  // two groups. The mask drops the top bit, so a marked "3" stored as hexadecimal B3 compares as
  // 33, the plain digit.
  const auto chars = [](const std::string& text, std::initializer_list<int> at) {
    std::vector<std::string> out;
    for (int i : at) out.push_back(i < 0 ? " " : std::string(1, static_cast<char>(text[static_cast<std::size_t>(i)] & 0x7F)));
    return out;
  };
  const model::FieldsState kept = model::Fields();
  model::SetDataWindowKind(model::kTeachers, true);
  // The totals fields read from this buffer, so it must exist before the teachers' entries are
  // written.
  ASSERT_TRUE(model::AllocateTotalsBuffer());
  // The estimated days sit in the upper four bits. In a week of 5 days this teacher gets 6, stored
  // as hexadecimal 60, and the other one 5, stored as 50, which still fits.
  model::TeacherTypeEntry(teacher)[0] = static_cast<std::uint8_t>((model::DayCount() + 1) << 4);
  model::TeacherTypeEntry(other)[0] = static_cast<std::uint8_t>(model::DayCount() << 4);
  const int firstAfternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  for (const int halves : {1, 2}) {
    model::SetParameterWord(model::kFirstAfternoonOffset, halves == 2 ? 3 : model::PeriodsPerDay() + 1);
    model::BuildDayTables();
    ASSERT_EQ(model::DayTables().dayHalfCount, halves);
    std::vector<char> buffer(60, ' ');
    model::FormatFieldValueText(model::kTeachers, teacher, 16, buffer.data(), model::FieldTextWidth(16), 1);
    const std::string whole(buffer.data(), 56);
    // With one part of the day the middle triple is left out and the total follows at 8; with two
    // parts there are four triples, at 0, 4, 8 and 12.
    const std::vector<std::string> expected =
        halves == 1 ? chars(whole, {0, 1, 2, -1, 8, 9, 10})
                    : chars(whole, {0, 1, 2, -1, 4, 5, 6, -1, 8, 9, 10, -1, 12, 13, 14});
    EXPECT_EQ(cellTexts(16, teacher), expected) << halves;
    // The first character is the number of days itself, one more than the week has, which ties the
    // text to the entry written above.
    EXPECT_EQ(expected[0], std::to_string(model::DayCount() + 1));
    // The printed line shows the same pieces.
    std::string printed;
    for (const std::string& piece : expected) printed += piece;
    // The expected text is cut after its last nonblank character, so that it can be compared with
    // the end of the printed line.
    printed.erase(printed.find_last_not_of(' ') + 1);
    // The lines come one for each teacher in display order, so the row picks out the teacher's
    // line.
    const std::string line = editors::FieldValueLines(model::kTeachers, 16, false)[static_cast<std::size_t>(RowOf(teacher))];
    EXPECT_EQ(line.substr(line.size() - printed.size()), printed) << halves;
    // Only one teacher is asked for, and the line at index 1 is the teacher's.
    const std::string row = editors::FieldTableLines(model::kTeachers, {16}, {teacher}, false, 200)[1];
    EXPECT_EQ(row.substr(row.size() - printed.size()), printed) << "the table of several fields prints the same pieces";
  }
  model::SetParameterWord(model::kFirstAfternoonOffset, firstAfternoon);
  // Built again from the restored word, so the checks that follow and later tests see the original
  // day.
  model::BuildDayTables();
  // More estimated class days than the week has: the totals end with "i".
  EXPECT_EQ(cellTexts(11, teacher).back(), "i");
  EXPECT_NE(cellTexts(11, other).back(), "i");
  const std::string line = editors::FieldValueLines(model::kTeachers, 11, false)[static_cast<std::size_t>(RowOf(teacher))];
  EXPECT_EQ(line.back(), 'i');
  model::FreeTotalsBuffer();
  model::SetDataWindowKind(kept.currentKind, kept.dataWindowOpen);
}

TEST_F(FieldBySelectionTest, TypedAbbreviationGivesOnlyTheChangedCharactersWithCambios) {
  // The rows used are 1 to 4, and row 0 stays out, which takes five teachers.
  ASSERT_GE(Teachers(), 5);
  std::vector<std::string> before;
  for (int t = 0; t < Teachers(); ++t) before.push_back(Abbreviation(t));
  const int caret = model::ElementAtOrderPosition(model::kTeachers, 1);
  std::vector<int> others;
  for (int row = 2; row <= 4; ++row) others.push_back(model::ElementAtOrderPosition(model::kTeachers, row));
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.ClickRow(200, 2);
    d.ClickRow(200, 3, true);
    d.ClickRow(200, 4, true);
    // The last click adds row 1 and puts the caret there, so Enter edits that row while all four
    // stay selected.
    d.ClickRow(200, 1, true);
    EXPECT_EQ(d.Text(204), "4");
    d.PressKey(platform::key::kEnter);
    d.SetText(1000, "");
    d.Type(1000, "abc");
    d.PressKey(platform::key::kEnter);
    d.Focus(1);
    d.Click(1);
  });
  // This dialog asks how the value goes to the other selected rows, and runs from the Enter that
  // stores it.
  OnDialog("PrefeSelec", [](DialogDriver& d) { d.Click(101); });  // "Cambios"
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, 2, caret), 0);
  const std::string now = Abbreviation(caret);
  // The letters are stored as capitals and the rest of the width is filled with blanks.
  EXPECT_EQ(now, "ABC  ");
  for (int t : others) {
    std::string expected = before[static_cast<std::size_t>(t)];
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Only positions that changed in the caret's abbreviation are copied. If it went from "ABX
      // " to "ABC  ", a teacher with "LMN  " would become "LMC  ".
      if (now[i] != before[static_cast<std::size_t>(caret)][i]) expected[i] = now[i];
    }
    EXPECT_EQ(Abbreviation(t), expected) << "teacher " << t;
  }
}

TEST_F(FieldBySelectionTest, F11CyclesTheLayoutsKeepingSelectionAndCaret) {
  std::vector<std::string> seen;
  // The two middle layouts share this script: each must open with rows 2 and 3 selected and the
  // caret on the fourth row, and then asks for the next layout.
  auto step = [&seen](DialogDriver& d) {
    seen.push_back(d.TemplateName());
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{2, 3}));
    EXPECT_EQ(d.Text(201), "4");
    d.Click(11000);
  };
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.ClickRow(200, 2);
    d.ClickRow(200, 3, true);
    d.Click(11000);
  });
  OnDialog("EditaCampoDatos1", step);
  OnDialog("EditaCampoDatos2", step);
  OnDialog("EditaCampoDatos", [&seen](DialogDriver& d) {
    seen.push_back(d.TemplateName());
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{2, 3}));
    // Button 2 works in two stages: while rows are selected it only clears them, and the next
    // click closes the editor.
    d.Click(2);  // rows selected: only deselects
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.SelectedRows(200).empty());
    d.Click(2);
  });
  // One call lasts through all the layouts, since each change closes one dialog and opens the next
  // inside it.
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), -1);
  EXPECT_EQ(seen, (std::vector<std::string>{"EditaCampoDatos1", "EditaCampoDatos2", "EditaCampoDatos"}));
}

TEST_F(FieldBySelectionTest, TeacherZeroIsNeverSelectedAndSiguienteWrapsToTheFirstField) {
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.Click(150);  // "&Todos"
    const std::vector<int> all = d.SelectedRows(200);
    ASSERT_FALSE(all.empty());
    // The selected rows come in ascending order, so the first one tells whether row 0 is among
    // them.
    EXPECT_NE(all.front(), 0);
    // A second click on the same button clears the selection, so inverting starts from no rows and
    // must still leave out row 0.
    d.Click(150);
    d.Click(503);  // "Invertir selección"
    EXPECT_NE(d.SelectedRows(200).front(), 0);
    d.Click(150);
    d.Click(150);
    d.Click(499);  // "Siguiente" from the last offered field
  });
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Profesores: Abrev.");
    d.Click(2);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, 11, 1), -1);
}

// The next field opens with the caret on element 1 wherever the order puts
// it; the previous one on the first row.
TEST_F(FieldBySelectionTest, SiguienteStartsOnElementOneAndAnteriorOnTheFirstRow) {
  // Swaps two order slots so that element 1 lies on row 2. A caret placed on row 1 out of habit
  // would then show 2 instead of 3.
  model::SetOrderSlotAt(model::kTeachers, 1, 2);
  model::SetOrderSlotAt(model::kTeachers, 2, 1);
  ASSERT_EQ(RowOf(1), 2);
  OnDialog("EditaCampoDatos", [](DialogDriver& d) { d.Click(499); });
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    // The caret field counts rows from 1, so row 2 shows as 3.
    EXPECT_EQ(d.Text(201), "3");
    d.Click(498);
  });
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(201), "1");
    d.Click(2);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), -1);
}

TEST_F(FieldBySelectionTest, KeypadStepsTheCaretValueAndCancelCanAbandonTheChange) {
  model::ConditionValueByLetter(model::TeacherRecord(1), kMaxGaps, 252);
  model::Model().modifiedFlags = 0;
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.Focus(200);
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    // The key goes to the list itself, which has to hold the focus. Two presses take the value
    // from 252 to 0 and then to 1.
    platform::driver::PressKey(list, platform::key::kAdd);  // 252 wraps to 0
    platform::driver::PressKey(list, platform::key::kAdd);
    d.Click(2);
  });
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  // The result is -1 because Cancel closed the editor, even though the answer No kept the new
  // value.
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), -1);
  EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(1), kMaxGaps, -1), 1);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");

  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.Focus(200);
    platform::driver::PressKey(platform::DialogItem(d.Handle(), 200), platform::key::kSubtract);
    d.Click(2);
  });
  // This pass takes the 1 down to 0; Yes then restores the value the field had when the editor
  // opened, which is 1 and not the 252 from before.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), -1);
  EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(1), kMaxGaps, -1), 1);
}

TEST_F(FieldBySelectionTest, SiWithoutAGroupMakesEverySelectedTeacherATutorWithoutGroup) {
  ASSERT_TRUE(Open(model::kTeachers));
  const int caret = model::ElementAtOrderPosition(model::kTeachers, 1);
  const std::vector<int> others = {model::ElementAtOrderPosition(model::kTeachers, 2),
                                   model::ElementAtOrderPosition(model::kTeachers, 3)};
  // All three start as no tutors, so the value found at the end can only come from the dialog.
  for (int t : {caret, others[0], others[1]}) model::SetTutorGroup(t, model::kNotATutor);
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.ClickRow(200, 2);
    d.ClickRow(200, 3, true);
    // The caret ends on row 1, so the dialog opens for that teacher and the other two get the
    // value as selected rows.
    d.ClickRow(200, 1, true);
    d.PressKey(platform::key::kEnter);  // the tutorships of the caret teacher
    d.Focus(1);
    d.Click(1);
  });
  OnDialog("ElijaTutorPr", [](DialogDriver& d) {
    d.Click(601);  // "Sí", no group chosen
    d.Click(110);
  });
  // With more rows selected the editor asks before giving them the value.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, 76, caret), 0);
  for (int t : {caret, others[0], others[1]}) {
    EXPECT_EQ(model::TeacherTutorGroup(model::TeacherRecord(t)), model::kTutorWithoutGroup) << "teacher " << t;
  }
}

// The module value dialog offers "Poner a selección" for the rows selected
// in the editor's list, whatever the data window holds selected.
TEST_F(FieldBySelectionTest, TheModuleValueGoesToTheRowsSelectedInTheList) {
  ASSERT_TRUE(Open(model::kSubjects));
  const int caret = model::ElementAtOrderPosition(model::kSubjects, 1);
  const int other = model::ElementAtOrderPosition(model::kSubjects, 2);
  // Both start from 7, so a subject that was left out would not show the 4 expected at the end.
  for (int s : {caret, other}) model::SubjectRecord(s)[157] = 7;
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.ClickRow(200, 2);
    d.ClickRow(200, 1, true);
    d.PressKey(platform::key::kEnter);  // the module value of the caret subject
    d.Focus(1);
    d.Click(1);
  });
  OnDialog("PideValorPeriodo", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(500));
    // Choosing a value also checks the button that gives it to the selection and leaves 501 clear,
    // without a click on either. The row number is the value stored.
    d.ClickRow(100, 4);  // "1/2"
    EXPECT_TRUE(d.Checked(500));
    EXPECT_FALSE(d.Checked(501));
    d.Click(110);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kSubjects, 35, caret), 0);
  EXPECT_EQ(model::SubjectRecord(caret)[157], 4);
  EXPECT_EQ(model::SubjectRecord(other)[157], 4);
}

TEST_F(FieldBySelectionTest, ImprimirPrintsEveryElementWithTheValueToAPdfFile) {
  model::ConditionValueByLetter(model::TeacherRecord(1), kMaxGaps, 9);
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_campo_profesores.pdf";
  // A file from an earlier run would satisfy the size check below even if nothing were printed.
  std::filesystem::remove(pdf);
  services::PrintEngine().pdfFile = pdf;
  // Printing to a file starts switched off, so the script has to turn it on through the dialog's
  // own check box.
  services::PrintEngine().toPdf = false;
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.Click(978);
    d.Focus(1);
    d.Click(1);
  });
  // The font chooser is a system dialog, so its answer is scripted apart from the dialogs above
  // and before the print command needs it.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont()});
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101).rfind("Máx.hueco", 0), 0u);
    // A click toggles the box, so it is clicked only when it is not checked already.
    if (!d.Checked(120)) d.Click(120);  // "Imprimir a archivo PDF"
    d.Click(1);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), 0);
  // file_size throws when the file does not exist, so a missing file fails the test as well as an
  // empty one.
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  std::filesystem::remove(pdf);
  services::PrintEngine().toPdf = false;

  const std::vector<std::string> lines = editors::FieldValueLines(model::kTeachers, kMaxGaps, false);
  ASSERT_EQ(static_cast<int>(lines.size()), Teachers());
  const std::string& line = lines[static_cast<std::size_t>(RowOf(1))];
  // A line begins with the row number as the user counts it, from 1, and ends with the value.
  EXPECT_EQ(line.rfind(std::to_string(RowOf(1) + 1), 0), 0u);
  EXPECT_NE(line.find(Abbreviation(1).substr(0, 3)), std::string::npos);
  EXPECT_EQ(line.back(), '9');
}

TEST_F(FieldBySelectionTest, EnterAfterATypedValueMovesDownAndEditsTheNextRow) {
  // The byte for the kind says where the caret goes after a stored value; it is put back to 0 at
  // the end, because preferences outlast the test.
  services::pref::SetByte(404 + model::kTeachers, 2);  // down
  const int first = model::ElementAtOrderPosition(model::kTeachers, 1);
  const int second = model::ElementAtOrderPosition(model::kTeachers, 2);
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.Focus(200);
    d.PressKey(platform::key::kEnter);
    d.SetText(1000, "");
    d.Type(1000, "5");
    d.PressKey(platform::key::kEnter);  // stored, the caret moves down, the edit opens again
    // The caret started on row 1, shown as 2, so 3 means it moved exactly one row down.
    EXPECT_EQ(d.Text(201), "3");
    ASSERT_TRUE(d.Shown(1000));
    d.SetText(1000, "");
    d.Type(1000, "6");
    d.PressKey(platform::key::kEnter);
    EXPECT_EQ(d.Text(201), "4");
    // With the edit open on the fourth row, button 2 closes the edit only. The dialog stays, and
    // what the two rows above stored is kept.
    d.Click(2);  // the edit closes without storing
    EXPECT_FALSE(d.Shown(1000));
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, first), 0);
  services::pref::SetByte(404 + model::kTeachers, 0);
  EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(first), kMaxGaps, -1), 5);
  EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(second), kMaxGaps, -1), 6);
}

TEST_F(FieldBySelectionTest, CtrlAndShiftClicksOnTheValueStepIt) {
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, 2);
  model::ConditionValueByLetter(model::TeacherRecord(teacher), kMaxGaps, 3);
  OnDialog("EditaCampoDatos", [teacher](DialogDriver& d) {
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    const platform::Rect row = platform::ListItemRect(list, 2);
    // Only clicks over the value column step it, so the point lies 4 pixels inside the right edge
    // and halfway down the row.
    const platform::Point value{row.right - 4, (row.top + row.bottom) / 2};
    platform::driver::Click(list, value, platform::driver::Button::Left, platform::mod::kControl);
    EXPECT_EQ(d.Text(201), "3");  // the click put the caret on the row
    EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(teacher), kMaxGaps, -1), 2);
    // Ctrl stepped the value from 3 down to 2, and two clicks with Shift bring it up to 4, the
    // number checked after the editor closes.
    platform::driver::Click(list, value, platform::driver::Button::Left, platform::mod::kShift);
    platform::driver::Click(list, value, platform::driver::Button::Left, platform::mod::kShift);
    EXPECT_TRUE(d.SelectedRows(200).empty());  // such clicks select nothing
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), 0);
  EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(teacher), kMaxGaps, -1), 4);
}

TEST_F(FieldBySelectionTest, OrdenarSortsTheListForThePassOnly) {
  std::vector<int> before;
  for (int row = 0; row < Teachers(); ++row) before.push_back(model::ElementAtOrderPosition(model::kTeachers, row));
  // The teacher is followed by index, since its row changes with the sorting.
  const int marked = before[2];
  OnDialog("EditaCampoDatos", [marked, &before](DialogDriver& d) {
    d.ClickRow(200, 2);
    d.Click(980);
    EXPECT_EQ(d.Rows(200).size(), static_cast<std::size_t>(Teachers()));  // refilled, not appended to
    EXPECT_NE(model::ElementAtOrderPosition(model::kTeachers, 2), marked);  // a new order
    const int row = RowOf(marked);
    // The selection and the caret belong to the teacher and not to the row, so both must be found
    // on its new row.
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{row});
    EXPECT_EQ(d.Text(201), std::to_string(row + 1));
    // The first click clears the selected row and the second closes the editor.
    d.Click(2);
    d.Click(2);
  });
  OnDialog("OrdenarDatosAGA", [](DialogDriver& d) {
    d.Click(301);  // descending
    const std::vector<std::string> rows = d.Rows(200);
    // The entry is looked up by its label, so the test does not depend on its place in the list of
    // sort fields.
    const auto abbreviation = std::find(rows.begin(), rows.end(), "Abrev.");
    ASSERT_NE(abbreviation, rows.end());
    d.DoubleClickRow(200, static_cast<int>(abbreviation - rows.begin()));
    d.Click(99);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kTeachers, kMaxGaps, 1), -1);
  // Closing the editor must put every teacher back on its earlier row, not only the one followed
  // above.
  for (int row = 0; row < Teachers(); ++row) {
    EXPECT_EQ(model::ElementAtOrderPosition(model::kTeachers, row), before[static_cast<std::size_t>(row)]);
  }
}

TEST_F(FieldBySelectionTest, DistributionNumbersAreAppliedOnlyWhenTheyDifferFromTheCounts) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const std::vector<int> two(static_cast<std::size_t>(subjects), 2);
  // The wanted numbers start equal to the counts they are compared with, so accepting at once
  // leaves nothing to apply and returns -1.
  editors::DistributionCounts() = {two, two, std::vector<int>(two.size(), 0)};
  const int caret = model::ElementAtOrderPosition(model::kSubjects, 0);
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Asignaturas: Elija número de cada asignatura (sin profesor en su departamento) a repartir");
    EXPECT_FALSE(d.Shown(498));
    EXPECT_FALSE(d.Shown(499));
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kSubjects, 139, caret), -1);  // nothing to apply

  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    d.Focus(200);
    d.PressKey(platform::key::kEnter);
    d.SetText(1000, "");
    d.Type(1000, "9999");
    d.PressKey(platform::key::kEnter);
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    // The counter stops at 9999 here, while the condition fields above go back to 0 after their
    // highest value.
    platform::driver::PressKey(list, platform::key::kAdd);  // clamped, not wrapped
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(editors::EditFieldBySelection(main_, model::kSubjects, 139, caret), 0);
  EXPECT_EQ(editors::WantedDistributionNumber(caret), 9999);
  EXPECT_EQ(editors::DistributionCellText(caret), "9999 0");

  // Leaving with Cancel asks; No keeps the numbers to apply, Yes drops them.
  for (int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    OnDialog("EditaCampoDatos", [](DialogDriver& d) { d.Click(2); });
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    EXPECT_EQ(editors::EditFieldBySelection(main_, model::kSubjects, 139, caret), answer == platform::kAnswerNo ? 0 : -1);
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");
  }
  // The counts are shared state and are emptied so that later tests do not find numbers waiting.
  editors::DistributionCounts() = {};
}

// Shift and a click on the value steps it up once; held past 200 ms the
// counters keep stepping until the button is let go, the other fields not.
TEST_F(FieldBySelectionTest, AHeldStepClickRepeatsOnTheCountersOnly) {
  constexpr int kTeachingDays = 31;
  struct Case {
    int code;
    std::uint32_t holdMs;
    int minSteps, maxSteps;
  } const cases[] = {
      {kMaxGaps, 150, 1, 1},        // let go before 200 ms: one step
      {kMaxGaps, 1000, 4, 5},       // held: a step about every 200 ms
      {kTeachingDays, 1000, 1, 1},  // no repeat on this row
  };
  // A held click may step up to 5 times from 0. A maximum of at least 6 keeps the value from
  // wrapping, so it can stand for the number of steps.
  ASSERT_GE(model::ConditionMaximum(kMaxGaps), 6);
  // Time moves only as the script lets it, so the steps do not depend on how fast the test runs.
  platform::driver::SetFixedClock(platform::LocalTime{2026, 3, 2, 0, 9, 0, 0, 0});
  const auto value = [](int code) {
    const model::Record r = model::TeacherRecord(1);
    // The gaps are read as a condition, while the teaching days are the low three bits of byte
    // 156.
    return code == kMaxGaps ? model::ConditionValueByLetter(r, code, -1) : r[156] & 7;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " held " << c.holdMs);
    model::Record r = model::TeacherRecord(1);
    model::ConditionValueByLetter(r, kMaxGaps, 0);
    // Clears only the three bits of the count and leaves the rest of the byte, which holds other
    // data.
    r[156] = static_cast<std::uint8_t>(r[156] & ~7);
    OnDialog("EditaCampoDatos", [&](DialogDriver& d) {
      const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
      const platform::Rect row = platform::ListItemRect(list, RowOf(1));
      const platform::Point onValue{row.right - 3, (row.top + row.bottom) / 2};
      // The release is scheduled before the press, because the press may keep stepping inside
      // MouseDown and return only once the button is let go.
      platform::driver::AfterFixedTime(c.holdMs, [list, onValue] {
        platform::driver::QueueMouseUp(list, onValue, platform::driver::Button::Left, platform::mod::kShift);
      });
      platform::driver::MouseDown(list, onValue, platform::driver::Button::Left, platform::mod::kShift);
      // Held for 1000 ms, the first step and one about every 200 ms after it give 4 or 5; the
      // range leaves room for the step at the very end.
      EXPECT_GE(value(c.code), c.minSteps);
      EXPECT_LE(value(c.code), c.maxSteps);
      // A row that does not repeat never waits for the button: the hand
      // lets go all the same.
      platform::driver::AdvanceFixedClock(c.holdMs);
      platform::DispatchPending();
      d.Click(2);
    });
    editors::EditFieldBySelection(main_, model::kTeachers, c.code, 1);
  }
  // The fixed clock holds for the whole process, so real time is given back before other tests
  // run.
  platform::driver::ReleaseFixedClock();
}

}  // namespace
}  // namespace editorstest
