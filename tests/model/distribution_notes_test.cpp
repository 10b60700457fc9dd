// The notes of the distribution: lookups on the walked table, the clean-up
// of duplicate and orphaned notes, removal by department and the texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace {

using model::MakeOwnerWord;

// Checks notes kept as packed records: a length byte, the owner and item words with the low byte
// first, then the text, with a zero byte after the last note. The fixture builds these bytes by
// hand from NoteSpec values, so a test can store duplicates and orphans, run a clean-up and
// compare the texts that survive. Whether a note is an orphan depends on the distribution pairs,
// so that test sets both tables first. Ordinals count notes in table order, while the decoding
// calls take byte offsets.
struct NoteSpec {
  int owner;
  int item;
  std::string text;
};

class DistributionNotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    maths = fixtures::AddSubject("MAT", {1, 1, 1});
    language = fixtures::AddSubject("LEN", {1, 1});
    model::SetLevel(model::SubjectRecord(maths), 0);
    model::SetLevel(model::SubjectRecord(language), 1);
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    // A teacher's level is the department: Ana is in department 2, bit 2 of the department masks.
    model::SetLevel(model::TeacherRecord(ana), 2);
    platform::driver::InstallMessageBoxRecorder();
    platform::driver::ClearShownMessageBoxes();
  }

  // The length byte counts the 5 bytes before the text too, so a text may have at most 250 bytes;
  // "uno" gives a length of 8.
  static void SetNotes(const std::vector<NoteSpec>& notes) {
    std::vector<std::uint8_t> bytes;
    for (const NoteSpec& n : notes) {
      bytes.push_back(static_cast<std::uint8_t>(5 + n.text.size()));
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(n.owner), static_cast<std::uint8_t>(n.owner >> 8),
                                 static_cast<std::uint8_t>(n.item), static_cast<std::uint8_t>(n.item >> 8)});
      bytes.insert(bytes.end(), n.text.begin(), n.text.end());
    }
    bytes.push_back(0);
    std::memcpy(model::AllocateTable(model::kDistributionNoteTable, static_cast<int>(bytes.size())), bytes.data(), bytes.size());
  }
  static void SetPairs(const std::vector<int>& words) {
    std::vector<int> all = words;
    all.push_back(0xFFFF);
    fixtures::WriteWords(model::kDistributionPairTable, all);
    model::RecountDistributionPairs();
    model::SortDistributionPairs();
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int n = 0; n < model::NoteCount(); ++n) texts.push_back(model::DecodeNote(model::NoteOffsetOfOrdinal(n), false));
    return texts;
  }

  int maths = 0, language = 0, ana = 0;
};

TEST_F(DistributionNotesTest, EmptyTableIsOneZeroByteAndEveryLookupFails) {
  model::ResetDataModel(0);
  EXPECT_EQ(model::NoteTableLength(), 1);
  EXPECT_EQ(model::TableData(model::kDistributionNoteTable)[0], 0);
  int ordinal = -1;
  // FindNote writes the ordinal even when it finds nothing: the -1 becomes 0.
  EXPECT_EQ(model::FindNote(0, model::kHeadingNote, &ordinal), -1);
  EXPECT_EQ(ordinal, 0);
  EXPECT_EQ(model::FindNoteOrdinal(0, model::kHeadingNote), -1);
  EXPECT_EQ(model::NoteOffsetOfOrdinal(0), -1);
  EXPECT_EQ(model::FindFirstNoteOfDepartment(0), -1);
  EXPECT_EQ(model::GetNoteOwner(0, nullptr, nullptr), -1);
}

TEST_F(DistributionNotesTest, OfThreeNotesWithOneKeyTheLastStaysAndTheFirstIsListedTwice) {
  const int heading = MakeOwnerWord(0, 1);
  SetNotes({{heading, model::kHeadingNote, "uno"}, {heading, 4201, "otra"}, {heading, model::kHeadingNote, "dos"},
            {heading, model::kHeadingNote, "tres"}});
  std::vector<int> listed;
  EXPECT_EQ(model::RemoveDuplicateNotes([&](const std::vector<int>& ordinals) { listed = ordinals; }), 2);
  // Ordinal 0 is listed once for each of its two later copies and ordinal 2 once for the last; the
  // result counts the two notes removed, not the three listed.
  EXPECT_EQ(listed, (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"otra", "tres"}));
  EXPECT_EQ(model::FindNoteOrdinal(heading, model::kHeadingNote), 1);
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
}

TEST_F(DistributionNotesTest, OrphanNotesGoWhenNoPairSupportsThem) {
  const int department = MakeOwnerWord(0, 2);
  SetPairs({MakeOwnerWord(0, 2), maths});
  SetNotes({{ana, model::kTeacherRowNote, "fila profesor"},
            {ana, maths, "celda profesor"},
            {department, maths, "celda nivel"},
            {department, language, "sin copia"},
            {department, model::kLevelNoteBase + 0, "nivel 0"},
            {department, model::kLevelNoteBase + 1, "nivel 1"},
            {department, model::kHeadingNote, "cabecera"}});
  std::vector<int> listed;
  EXPECT_EQ(model::RemoveOrphanNotes([&](const std::vector<int>& ordinals) { listed = ordinals; }), 3);
  // The one pair gives department 2 maths, a subject of level 0. Ana's cell (1), the language cell
  // (3) and the level 1 note (5) have no pair behind them, while the row and heading notes stay.
  EXPECT_EQ(listed, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"fila profesor", "celda nivel", "nivel 0", "cabecera"}));
  // The teacher's subject note stays while the teacher has the subject.
  SetPairs({MakeOwnerWord(ana, 2), maths});
  // Ana's pair also supports the department's own maths note, though no pair without a teacher is
  // left.
  SetNotes({{ana, maths, "celda profesor"}, {department, maths, "celda nivel"}});
  EXPECT_EQ(model::RemoveOrphanNotes(nullptr), 0);
}

TEST_F(DistributionNotesTest, NotesOfMissingElementsAreDropped) {
  // Neither teacher 400 nor subject 3000 exists; the heading note names no element, so it stays.
  SetNotes({{400, model::kTeacherRowNote, "profesor que no existe"}, {MakeOwnerWord(0, 1), 3000, "asignatura"},
            {MakeOwnerWord(0, 1), model::kHeadingNote, "queda"}});
  EXPECT_EQ(model::RemoveNotesOfMissingElements(), 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"queda"}));
}

TEST_F(DistributionNotesTest, DeletingTheNotesOfDepartmentsIncludesTheirTeachersNotes) {
  SetNotes({{ana, model::kTeacherRowNote, "de Ana"}, {MakeOwnerWord(0, 1), model::kHeadingNote, "otro"}});
  const std::uint64_t anasDepartment = std::uint64_t{1} << 2;
  // A second argument of 0 just counts and leaves the table alone; with 1 the user is asked, and
  // No deletes nothing. Ana's note counts through her department, while the heading of department
  // 1 is outside the mask.
  EXPECT_EQ(model::DeleteNotesOfDepartments(anasDepartment, 0), 1);
  EXPECT_EQ(model::DeleteNotesOfDepartments(std::uint64_t{1} << 3, 0), 0);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(model::DeleteNotesOfDepartments(anasDepartment, 1), 0);
  EXPECT_EQ(model::NoteCount(), 2);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(model::DeleteNotesOfDepartments(anasDepartment, 1), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"otro"}));
}

TEST_F(DistributionNotesTest, TextsShowCodesAndOneLineForms) {
  const int department = MakeOwnerWord(0, 2);
  SetNotes({{ana, maths, "linea\r\notra"}, {department, 4201, "total"}, {department, model::kHeadingNote, "cab"}});
  const int first = model::NoteOffsetOfOrdinal(0);
  // The one-line form turns the line break into a backslash; the two formats below keep it.
  EXPECT_EQ(model::DecodeNote(first, true), "linea\\otra");
  EXPECT_EQ(model::FormatNoteWithCode(first), "MAT  :linea\r\notra");
  // Two code columns of six characters stand before the text: the total note fills the twelve with
  // its own words, the heading note with blanks.
  EXPECT_EQ(model::FormatNoteLine(first), "ANA   MAT   linea\r\notra");
  EXPECT_EQ(model::FormatNoteLine(model::NoteOffsetOfOrdinal(1)), "Total Depto total");
  EXPECT_EQ(model::FormatNoteLine(model::NoteOffsetOfOrdinal(2)), "            cab");
  EXPECT_EQ(model::FormatNoteWithCode(model::NoteOffsetOfOrdinal(2)), "cab");
}

TEST_F(DistributionNotesTest, ReplacingANoteKeepsTheOldTextWhenTheTableCannotGrow) {
  const int department = MakeOwnerWord(0, 2);
  SetNotes({{department, model::kHeadingNote, "vieja"}});
  model::InjectTableGrowthFault(model::kDistributionNoteTable);
  // At 205 bytes the note would still fit its length byte, so it is the growth that fails.
  EXPECT_FALSE(model::ReplaceNote(department, model::kHeadingNote, std::string(200, 'n')));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"vieja"}));
  // The new text is as long as the old one, so this replacement needs no more room; the empty text
  // below removes the note.
  EXPECT_TRUE(model::ReplaceNote(department, model::kHeadingNote, "nueva"));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"nueva"}));
  EXPECT_TRUE(model::ReplaceNote(department, model::kHeadingNote, ""));
  EXPECT_EQ(model::NoteCount(), 0);
}

}  // namespace
