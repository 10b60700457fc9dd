// Split halves that teach one subject get subjects of their own: the copies'
// abbreviations and names, which entries change, and the two variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/split_subjects.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "review_school_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Checks how the halves of a split receive copies of their subject, first on a bare record and
// then through the two menu commands. The command tests list a few units, let Rename script the
// dialog and send the command, and then read back the subject records and the subject words of the
// entries. Two units form a split when each carries this bit combined with the other's unit
// number. The school starts with a subject count of two, so copies take the numbers from 2 on, in
// the order they are made.
constexpr int kSplitWord = model::kSplitRelation;
constexpr int kRoomFixed = model::kEntryRoomFixed;
constexpr int kCmdBySubject = 1847;
constexpr int kCmdBySubgroup = 1848;

// Reads the full fixed width, since the text is padded with blanks and has no terminator; a
// three-letter abbreviation comes back with two blanks behind it.
std::string SubjectAbbreviation(int subject) {
  return std::string(reinterpret_cast<const char*>(model::SubjectRecord(subject)), model::kAbbreviationLength);
}
std::string Name(int subject) {
  return std::string(reinterpret_cast<const char*>(model::SubjectRecord(subject) + model::kNameOffset), model::kNameLength);
}
// Also cuts a text longer than the width, because resize works both ways.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The place is limited to the last one of the field. MAT ends at index 2, so B goes to index 4;
// MATEM ends at 4, and index 6 is past the five places, so B overwrites the final M. An empty text
// is treated like a one-letter one and gets B at index 2.
TEST(SplitCharacterPlaces, TheCharacterGoesTwoPlacesAfterTheLastNonBlank) {
  struct Case {
    std::string abbreviation, name, wantAbbreviation, wantName;
  };
  const Case cases[] = {
      {"MAT", "Matematicas", "MAT B", "Matematicas B"},
      {"MATEM", "Matematicas de cuarto", "MATEB", "Matematicas de cuarto B"},
      {"MATE", "M", "MATEB", "M B"},
      {"", "", "  B", "  B"},
      {"AB", std::string(35, 'x'), "AB B", std::string(34, 'x') + "B"},
  };
  for (const Case& c : cases) {
    // The record starts all blank because the end of each text is found by its last non-blank
    // character; zero bytes would count as text.
    std::vector<std::uint8_t> record(model::kRecordSizes[model::kSubjects], ' ');
    std::memcpy(record.data(), c.abbreviation.data(), c.abbreviation.size());
    std::memcpy(record.data() + model::kNameOffset, c.name.data(), c.name.size());
    units::PutSplitCharacter(record.data(), 'B');
    EXPECT_EQ(std::string(record.begin(), record.begin() + 5), Padded(c.wantAbbreviation, 5)) << c.abbreviation;
    EXPECT_EQ(std::string(record.begin() + 5, record.begin() + 40), Padded(c.wantName, 35)) << c.name;
  }
}

class SplitSubjectsTest : public ReviewSchoolTest {
 protected:
  // Runs a command with the characters typed and the box ticked or not.
  void Rename(int command, const std::string& first, const std::string& second, bool single, std::string* heading = nullptr) {
    // The script is registered before the command that opens the dialog. Its capture by value
    // copies both strings and the heading pointer, so the string pointed to has to live until the
    // command returns.
    OnDialog(command == kCmdBySubject ? "AbrevNombreDesdobles0" : "AbrevNombreDesdobles1", [=](DialogDriver& d) {
      if (heading != nullptr) *heading = d.Text(1714);
      d.SetText(1712, first);
      d.SetText(1713, second);
      if (single) d.Click(800);
      d.Click(1);
    });
    units::PutCursorOnListRow(0);
    Command(command);
  }
  // The subjects of a unit's entries, flag bits included.
  static std::vector<int> SubjectWords(int unit) {
    std::vector<int> words;
    // Word 1 is read raw, so an entry with a fixed room shows its subject number combined with
    // kRoomFixed.
    model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry&) { words.push_back(model::WordAt(e, 1)); });
    return words;
  }
};

TEST_F(SplitSubjectsTest, EachHalfOfASingleSubjectSplitGetsItsOwnCopyWhenAsked) {
  // Both units teach MAT to g1, which makes that the split pair. Unit 1 also has MAT for g2, which
  // has no counterpart in unit 2 and must not be renamed.
  const std::vector<UnitSpec> units = {
      UnitSpec(model::kNotPlaced, {EntryWords{room_, mat_ | kRoomFixed, ana_, {g1_}}, EntryWords{room_, mat_, ana_, {g2_}}}, 0, -1, {kSplitWord | 2}),
      UnitSpec(model::kNotPlaced, {EntryWords{room_, mat_, lui_, {g1_}}}, 0, -1, {kSplitWord | 1})};
  OpenListingAll(units);
  Rename(kCmdBySubject, "B", "C", false);
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 2) << "a split of one subject stays without the box";

  // Taken by value before the second run, so the copies are compared with the subject as it was
  // before the command.
  const std::vector<std::uint8_t> source(model::SubjectRecord(mat_), model::SubjectRecord(mat_) + model::RecordSize(model::kSubjects));
  std::string heading;
  Rename(kCmdBySubject, "B", "C", true, &heading);
  EXPECT_EQ(heading, "Pares: 2");
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 4);
  EXPECT_EQ(SubjectAbbreviation(2), "MAT B");
  EXPECT_EQ(Name(2), Padded("Matematicas B", 35));
  EXPECT_EQ(SubjectAbbreviation(3), "MAT C");
  // Apart from its texts, its order slot and the cells outside the week, a
  // copy is the source's record with no position setting.
  for (int copy : {2, 3}) {
    std::vector<std::uint8_t> want = source;
    // The texts come from the copy itself, so the comparison below says nothing about them; they
    // are checked above.
    const std::string texts = SubjectAbbreviation(copy) + Name(copy);
    std::copy(texts.begin(), texts.end(), want.begin());
    want[model::kOrderWordOffset] = static_cast<std::uint8_t>(copy);
    // Only the low four bits of the high byte belong to the order number, here zero for copies 2
    // and 3; the upper four must match the source.
    want[model::kOrderWordOffset + 1] &= 0xF0;
    want[158] = want[159] = 0;
    const std::uint8_t* record = model::SubjectRecord(copy);
    // The comparison is made in two ranges, leaving out the bytes from the availability grid up to
    // the type bits.
    EXPECT_TRUE(std::equal(want.begin(), want.begin() + model::kAvailabilityGridOffset, record)) << copy;
    EXPECT_TRUE(std::equal(want.begin() + model::kTypeBitsOffset, want.end(), record + model::kTypeBitsOffset)) << copy;
  }
  // The entry for the other group keeps its subject; the flag bits stay.
  EXPECT_EQ(SubjectWords(1), (std::vector<int>{2 | kRoomFixed, mat_}));
  EXPECT_EQ(SubjectWords(2), (std::vector<int>{3}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 196);
}

// The first half makes subject 2 and the second half reuses it, so the count rises from 2 to 3 and
// not to 4.
TEST_F(SplitSubjectsTest, EqualCharactersMakeOneSubjectForBothHalves) {
  OpenListingAll({Class(mat_, ana_, {g1_}, {kSplitWord | 2}), Class(mat_, lui_, {g1_}, {kSplitWord | 1})});
  Rename(kCmdBySubject, "B", "B", true);
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 3);
  EXPECT_EQ(SubjectWords(1), (std::vector<int>{2}));
  EXPECT_EQ(SubjectWords(2), (std::vector<int>{2}));
}

// A blank first character leaves the copy's abbreviation as the source's:
// the copy counts as the same subject, yet it never starts a pair of its own.
TEST_F(SplitSubjectsTest, SubjectsCreatedByTheCommandAreNeverASource) {
  OpenListingAll({Class(mat_, ana_, {g1_}, {kSplitWord | 2}), Class(mat_, lui_, {g1_}, {kSplitWord | 1})});
  Rename(kCmdBySubject, "", "X", true);
  // Two originals and two copies. If copy 2, which still reads as MAT, were taken as a source, the
  // count would go beyond 4.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 4);
  EXPECT_EQ(SubjectAbbreviation(2), "MAT  ");
  EXPECT_EQ(SubjectAbbreviation(3), "MAT X");
  EXPECT_EQ(SubjectWords(1), (std::vector<int>{2}));
  EXPECT_EQ(SubjectWords(2), (std::vector<int>{3}));
}

// Copies are made subject by subject: MAT B and MAT C are 2 and 3, LEN B and LEN C are 4 and 5.
// Unit 1 takes the first character for MAT and the second for LEN, and unit 2 the reverse, so the
// halves never share a copy.
TEST_F(SplitSubjectsTest, BySubgroupsAUnitAlternatesItsHalfFromOneSubjectToTheNext) {
  const std::vector<UnitSpec> units = {
      UnitSpec(model::kNotPlaced, {EntryWords{room_, mat_, ana_, {g1_}}, EntryWords{room_, len_, ana_, {g1_}}}, 0, -1, {kSplitWord | 2}),
      UnitSpec(model::kNotPlaced, {EntryWords{room_, mat_, lui_, {g1_}}, EntryWords{room_, len_, lui_, {g1_}}}, 0, -1, {kSplitWord | 1})};
  OpenListingAll(units);
  Rename(kCmdBySubgroup, "B", "C", false);
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 6);
  EXPECT_EQ(SubjectAbbreviation(2), "MAT B");
  EXPECT_EQ(SubjectAbbreviation(4), "LEN B");
  EXPECT_EQ(SubjectWords(1), (std::vector<int>{2, 5})) << "MAT B, then LEN C";
  EXPECT_EQ(SubjectWords(2), (std::vector<int>{3, 4})) << "MAT C, then LEN B";
}

// The class has no split relation, so the command ends with one message before its dialog. No
// script is registered, and a dialog opened anyway would turn up in UnscriptedDialogs.
TEST_F(SplitSubjectsTest, WithoutSplitUnitsNothingIsAskedOrChanged) {
  OpenListingAll({Class(mat_, ana_, {g1_})});
  units::PutCursorOnListRow(0);
  Command(kCmdBySubject);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No hay seleccionados desdobles"});
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 2);
}

}  // namespace
}  // namespace unitstest
