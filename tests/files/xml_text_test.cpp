// The text services of the XML documents: code page 1252 as UTF-8 or as
// escaped ISO-8859-1, identifier tokens, and the checks of repeated
// abbreviations and names and of the class periods' times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/xml_text.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/xml_check.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Checks how code page 1252 strings become XML text and how the model is examined for repeated
// texts and missing times. The text tests compare exact output bytes, or build a small document
// and have its form checked. The fixture tests start from a new school, script the answers to the
// message boxes before the call and read the shown boxes after it, so the number, order and
// wording of the questions are part of the result. The model checks return 0 when nothing stands
// in the way and 1 otherwise.
TEST(XmlTextTest, TextIsWrittenThroughTheCodePageWithMarkupEscaped) {
  const struct {
    std::string text;
    std::string utf8;
    std::string escaped;
    std::string attribute;
    std::string latin1;
  } cases[] = {
      {"caf\xE9", "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9", "caf\xE9"},
      // The euro sign of code page 1252 is not a C1 control character.
      {"\x80", "\xE2\x82\xAC", "\xE2\x82\xAC", "\xE2\x82\xAC", "&#8364;"},
      {"1\xBA A", "1\xC2\xBA A", "1\xC2\xBA A", "1\xC2\xBA A", "1\xBA A"},
      {"R&D <1>", "R&D <1>", "R&amp;D &lt;1&gt;", "R&amp;D &lt;1&gt;", "R&amp;D &lt;1&gt;"},
      {"\"Sal\"", "\"Sal\"", "\"Sal\"", "&quot;Sal&quot;", "\"Sal\""},
      // Control bytes XML forbids are dropped; TAB, LF and CR stay.
      {std::string("a\x01\x1F\tb\r\n", 7), "a\tb\r\n", "a\tb\r\n", "a\tb\r\n", "a\tb\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string utf8, escaped, attribute, latin1;
    files::WriteUtf8Text(utf8, c.text);
    files::WriteXmlEscapedUtf8(escaped, c.text);
    // The last argument asks for the attribute form, which also turns a double quote into &quot;.
    // Without it quotes stay as they are.
    files::WriteXmlEscapedUtf8(attribute, c.text, true);
    // A character with no place in ISO-8859-1 becomes a decimal reference: byte 0x80 is the euro
    // sign, U+20AC, written as &#8364;.
    files::WriteXmlEscapedLatin1(latin1, c.text);
    EXPECT_EQ(utf8, c.utf8);
    EXPECT_EQ(escaped, c.escaped);
    EXPECT_EQ(attribute, c.attribute);
    EXPECT_EQ(latin1, c.latin1);
  }
}

TEST(XmlTextTest, EscapedNamesMakeWellFormedDocuments) {
  // Gathers the difficult cases in one name: markup, a quote, the euro sign, 0x9D, which code page
  // 1252 leaves unassigned, and 0x01, which XML forbids.
  const std::string name = "R&D <\"\x80\xE9\x9D\x01>";
  std::string utf8 = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<a b=\"";
  // The writers append, so the document grows piece by piece in one string. The attribute form is
  // needed here because the quote in the name would otherwise end the value of b.
  files::WriteXmlEscapedUtf8(utf8, name, true);
  utf8 += "\">";
  files::WriteXmlEscapedUtf8(utf8, name);
  utf8 += "</a>";
  EXPECT_EQ(platform::driver::XmlWellFormedError(utf8), "");
  std::string latin1 = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<a>";
  files::WriteXmlEscapedLatin1(latin1, name);
  latin1 += "</a>";
  EXPECT_EQ(platform::driver::XmlWellFormedError(latin1), "");
  // A bare ampersand must be reported, which shows that the empty answers above come from a
  // checker that does find errors.
  EXPECT_NE(platform::driver::XmlWellFormedError("<a>R&D</a>"), "");
}

// Each input byte gives one output character, so different texts can end up as the same
// identifier.
TEST(XmlTextTest, IdentifiersKeepTheirLengthInSafeCharacters) {
  const struct {
    std::string text, identifier;
  } cases[] = {
      {"1\xBA A", "1__A"},                          // ordinal sign and blank
      {"\xD1o\xF1o", "Nono"},                       // the letters with tilde
      {"M\xFCll", "M_ll"},                          // the diaeresis is not folded
      {"\xC1\xC9\xCD\xD3\xDA\xE0\xE8", "AEIOUae"},  // the accented vowels are
      {"a-b.c_9", "a-b.c_9"},
      {"\xC7&\"<", "____"},
  };
  for (const auto& c : cases) EXPECT_EQ(files::MakeXmlIdentifier(c.text), c.identifier) << c.text;
}

class XmlChecksTest : public ::testing::Test {
 protected:
  // The shown boxes are kept outside the fixture, so they are cleared for the counts to start from
  // zero.
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    platform::driver::ClearShownMessageBoxes();
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(XmlChecksTest, AbbreviationsThatMeetAsIdentifiersStopTheExport) {
  // The literal is split because A is a hexadecimal digit and would be read as part of the \xBA
  // escape. As plain texts the two abbreviations differ, so the check with false passes; as
  // identifiers both become 3_A.
  fixtures::AddOwnGroup("3\xBA" "A", "Tercero A");
  fixtures::AddOwnGroup("3\xAA" "A", "Tercera A");
  EXPECT_EQ(files::CheckDuplicateElementTexts(false), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(files::CheckDuplicateElementTexts(true), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Resultan con abreviaturas repetidas al pasarlos a xml:\nGrupos 1-2: 3_A");
}

TEST_F(XmlChecksTest, RepeatedTextsAskOncePerKind) {
  // Empty abbreviations count as repeated. Three rooms share one here, yet only the first pair,
  // 2-3, is asked about, with nothing after the colon.
  fixtures::AddElement(model::kRooms, "", "Aula uno");
  fixtures::AddElement(model::kRooms, "", "Aula dos");
  fixtures::AddElement(model::kRooms, "", "Aula dos");
  fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  fixtures::AddElement(model::kTeachers, "EVA", "Ana");
  // Yes to the rooms' abbreviations, to their names and to the teachers' names.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerYes});
  EXPECT_EQ(files::CheckDuplicateElementTexts(false), 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Aulas 2-3: \nHay abreviaturas repetidas\n\xC2\xBF" "Continuar?",
                                                "Aulas 3-4: Aula dos\nHay nombres repetidos\n\xC2\xBF" "Continuar?",
                                                "Profesores 2-3: Ana\nHay nombres repetidos\n\xC2\xBF" "Continuar?"}));
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  // The No to the first question ends the check at once, so the repeated names are not asked
  // about.
  EXPECT_EQ(files::CheckDuplicateElementTexts(false), 1);
  EXPECT_EQ(Boxes().size(), 1u);
}

// The day's own end minute of a cell.
void SetCellEnd(int day, int period, int minutes) {
  // Each day has its own tables, one stride apart, with two bytes per period: day 1, period 5 lies
  // one stride and 10 bytes past the start of day 0's second table.
  services::WriteU16(model::Parameters() + model::kDayCellTablesOffset + model::kDayCellTablesStride * day +
                         model::kSecondCellTableOffset + 2 * period,
                     minutes);
}

TEST_F(XmlChecksTest, ClassCellsNeedADayOrAGeneralTimeRange) {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    // Period p starts at 540 + 60p minutes and lasts 45, so period 2 runs from 660 to 705, the
    // general range expected at the end.
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 540 + 60 * p);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 585 + 60 * p);
  }
  EXPECT_EQ(files::HasIncompletePeriodTimes(), 0);
  model::SetParameterWord(model::kPeriodEndOffset + 2 * 5, 0);
  EXPECT_EQ(files::HasIncompletePeriodTimes(), 1);
  // The last period keeps classes on Tuesday alone, with a range of its own.
  for (int day = 0; day < model::DayCount(); ++day) model::SetCellTableEntry(day, 5, day == 1 ? 900 : -1);
  // Tuesday now has a start of 900 but no end of its own, and the general end of this period is
  // still 0.
  EXPECT_EQ(files::HasIncompletePeriodTimes(), 1);
  SetCellEnd(1, 5, 945);
  EXPECT_EQ(files::HasIncompletePeriodTimes(), 0);
  const files::CellTimes own = files::CellTimesOf(1, 5);
  EXPECT_EQ(own.start, 900);
  EXPECT_EQ(own.end, 945);
  EXPECT_TRUE(own.valid);
  const files::CellTimes general = files::CellTimesOf(0, 2);
  EXPECT_EQ(general.start, 660);
  EXPECT_EQ(general.end, 705);
}

}  // namespace
