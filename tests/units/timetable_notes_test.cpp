// The notes on the timetables of the elements: NotasHorario opened from the
// units window, and what it writes into the notes table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/timetable_notes.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The first number is a command of the units window; the others are buttons of the notes dialog.
constexpr int kCmdCursorNotes = 1354;
constexpr int kAddNote = 198;
constexpr int kDeleteAll = 298;
constexpr int kAcceptNotes = 110;

// Every note made here stands at the same day and period, so the tests tell notes apart by their
// text and element.
units::TimetableNote Note(int kind, int element, const std::string& text) {
  units::TimetableNote note;
  note.kind = kind;
  note.element = element;
  note.day = 1;
  note.period = 2;
  note.text = text;
  return note;
}

// Keeps the order of the notes, so a comparison also checks that they were not rearranged.
std::vector<std::string> TextsOf(const std::vector<units::TimetableNote>& notes) {
  std::vector<std::string> texts;
  for (const units::TimetableNote& n : notes) texts.push_back(n.text);
  return texts;
}

class TimetableNotesTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
    // The unit has ANA as its teacher, so the cursor can stand on her when the notes are opened.
    fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{s_.room, s_.mat, s_.ana, {s_.g1}}})});
    // Building the school may leave its own marks of change, so they are cleared for the test that
    // checks what the dialog sets. The undo buffers are needed by the test that reads the last
    // undo slot.
    model::Model().modifiedFlags = 0;
    model::AllocateUndoBuffers();
  }
  // NotasHorario over the notes of ANA, from the cursor on her.
  void OpenAnasNotes(platform::driver::DialogScript script) {
    ASSERT_TRUE(Open());
    OnItem(1, model::kItemTeacher);
    // The script has to be in place before the command, which opens the dialog at once.
    OnDialog("NotasHorario", std::move(script));
    Command(kCmdCursorNotes);
  }
  SevenElements s_{};
};

TEST_F(TimetableNotesTest, ANoteWithoutCellIsStoredWithDay254AndShownAsNoCell) {
  std::string caption;
  OpenAnasNotes([&caption](DialogDriver& d) {
    caption = d.Caption();
    // With no notes in the list there is nothing to delete, so both buttons are disabled.
    EXPECT_FALSE(d.Enabled(299));
    EXPECT_FALSE(d.Enabled(298));
    d.Click(kAddNote);
    d.Click(kAcceptNotes);
  });
  EXPECT_EQ(caption.rfind("Notas al horario de ", 0), 0u);
  const std::uint8_t* table = model::TableData(model::kTimetableNoteTable);
  // Stops the test here, because the bytes of the table are read next.
  ASSERT_NE(table, nullptr);
  // The first byte counts the bytes after it: the kind, two for the element, the day, the period
  // and the end of the text, 6 for an empty note. Day 254 means no cell.
  EXPECT_EQ(std::vector<int>(table, table + 7), (std::vector<int>{6, model::kTeachers, s_.ana, 0, 254, 0, 0}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 162);
  // The undo value packs the kind above the lowest 12 bits and the element into them.
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).value, model::kTeachers * 4096 + s_.ana);

  std::vector<std::string> rows;
  OnDialog("NotasHorario", [&rows](DialogDriver& d) {
    rows = d.Rows(200);
    d.Click(2);
  });
  Command(kCmdCursorNotes);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find(" 0-0 "), std::string::npos);
}

// "Borrar todos" and "Aceptar" take away the notes of ANA only; the other
// notes keep their order.
TEST_F(TimetableNotesTest, DeletingAllRemovesOnlyTheShownElementsNotes) {
  // Element -1 stands for the whole kind, so this replaces the notes of all the teachers at once
  // and leaves other kinds alone.
  units::ReplaceTimetableNotes(model::kTeachers, -1,
                               {Note(model::kTeachers, s_.ana, "a1"), Note(model::kTeachers, s_.lui, "l1"), Note(model::kTeachers, s_.ana, "a2")});
  units::ReplaceTimetableNotes(model::kGroups, -1, {Note(model::kGroups, s_.g1, "g1")});
  OpenAnasNotes([](DialogDriver& d) {
    // The list has two of the three teacher notes: the one of LUI is filtered out of view but must
    // survive the rewriting.
    EXPECT_EQ(d.Rows(200).size(), 2u);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    d.Click(kDeleteAll);
    d.Click(kAcceptNotes);
  });
  EXPECT_EQ(TextsOf(units::ReadTimetableNotes(model::kTeachers, -1)), (std::vector<std::string>{"l1"}));
  EXPECT_EQ(TextsOf(units::ReadTimetableNotes(model::kGroups, -1)), (std::vector<std::string>{"g1"}));
  // Compares with the whole mask, so every flag in it must be set, not just one.
  EXPECT_EQ(model::Model().modifiedFlags & model::kDataEditFlags, model::kDataEditFlags);
}

// The text is counted in its stored bytes: 246 bytes with accents make a
// record of 252 and come back unchanged.
TEST_F(TimetableNotesTest, ALongNoteWithAccentsKeepsItsBytes) {
  // 240 plain letters and 6 accented ones of one byte each make 246. With the 6 bytes that an
  // empty note already needs, the length byte is 252, close to the 255 it can hold.
  std::string text(240, 'a');
  text += "\xE1\xE9\xED\xF3\xFA\xF1";
  ASSERT_EQ(text.size(), 246u);
  units::ReplaceTimetableNotes(model::kTeachers, -1, {Note(model::kTeachers, s_.ana, text)});
  OpenAnasNotes([](DialogDriver& d) { d.Click(kAcceptNotes); });
  EXPECT_EQ(model::TableData(model::kTimetableNoteTable)[0], 252);
  const std::vector<units::TimetableNote> notes = units::ReadTimetableNotes(model::kTeachers, s_.ana);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].text, text);
}

// A record whose day lies past the week (a damaged or older file) shows as
// "0-0" and is written back as a note without cell.
TEST_F(TimetableNotesTest, ANoteOnADayPastTheWeekIsRewrittenWithoutCell) {
  // Written straight into the table because the dialog would not produce such a day. The 7 counts
  // the bytes after it: kind, element in two, day 200, period 3, the letter x and the closing
  // zero.
  const std::vector<std::uint8_t> record{7, static_cast<std::uint8_t>(model::kTeachers), static_cast<std::uint8_t>(s_.ana), 0, 200, 3, 'x', 0};
  std::uint8_t* table = model::GrowTable(model::kTimetableNoteTable, static_cast<int>(record.size()), 0);
  ASSERT_NE(table, nullptr);
  std::copy(record.begin(), record.end(), table);
  std::vector<std::string> rows;
  OpenAnasNotes([&rows](DialogDriver& d) {
    rows = d.Rows(200);
    d.Click(kAcceptNotes);
  });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find(" 0-0 "), std::string::npos);
  // The table is fetched again since writing the notes may have moved it. Day 200 has become 254,
  // and the period 3 is cleared along with it.
  table = model::TableData(model::kTimetableNoteTable);
  EXPECT_EQ(std::vector<int>(table + 4, table + 6), (std::vector<int>{254, 0}));
}

TEST_F(TimetableNotesTest, CancellingAChangeAndAnsweringNoStoresIt) {
  OpenAnasNotes([](DialogDriver& d) {
    d.Click(kAddNote);
    // The answer is prepared inside the script, just before the cancel that brings up the
    // question.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    d.Click(2);
  });
  // Answering No does not return to the dialog: it closes and the added note is stored as if it
  // had been accepted.
  EXPECT_EQ(units::ReadTimetableNotes(model::kTeachers, s_.ana).size(), 1u);
}

}  // namespace
}  // namespace unitstest
