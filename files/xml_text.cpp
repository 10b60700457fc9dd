/*
 * Turns stored code page 1252 text into the text of XML documents and checks the timetable's data
 * before an export. The writers append to the caller's string byte by byte, trying the markup
 * entities first and dropping control bytes XML forbids. The duplicate check reads each kind's
 * elements in display order through TrimmedField, folds abbreviations with MakeXmlIdentifier when
 * asked, and reports through message boxes. The check of period times rests on CellTimesOf, so it
 * accepts a cell by the same fallback that function applies.
 */
#include "files/xml_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/parameter_block.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrXmlKindPlural = 529;        // + kind: "Asignaturas" ... "Profesores"
constexpr int kStrRepeatedIdentifiers = 5422;  // "Resultan con abreviaturas repetidas al pasarlos a xml:"
constexpr int kStrRepeatedAbbreviations = 4318;  // "Hay abreviaturas repetidas"
constexpr int kStrRepeatedNames = 5395;          // "Hay nombres repetidos"

bool IsDroppedControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// The entity of a markup character, or null for any other byte.
const char* XmlEntity(char c, bool inAttribute) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return inAttribute ? "&quot;" : nullptr;
    default: return nullptr;
  }
}

// The Unicode code point of one code page 1252 byte.
int CodePointOf1252(unsigned char c) {
  // Goes through the platform's conversion and decodes its UTF-8 again, so no second code page
  // table is needed: 0x80 becomes E2 82 AC, which gives 2 << 12 | 2 << 6 | 0x2C = 0x20AC, decimal
  // 8364.
  const std::string utf8 = platform::Utf8From1252(std::string_view(reinterpret_cast<const char*>(&c), 1));
  const auto byte = [&utf8](std::size_t i) { return static_cast<unsigned char>(utf8[i]) & 0x3F; };
  if (utf8.size() == 3) return (static_cast<unsigned char>(utf8[0]) & 0x0F) << 12 | byte(1) << 6 | byte(2);
  if (utf8.size() == 2) return (static_cast<unsigned char>(utf8[0]) & 0x1F) << 6 | byte(1);
  return c;
}

char IdentifierChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_') {
    return static_cast<char>(c);
  }
  struct Fold {
    unsigned char first, last;
    char letter;
  };
  // Each range holds the grave, acute and circumflex forms of a vowel, or the N with tilde alone.
  // A letter outside them, such as 0xDC (U with diaeresis), becomes '_'.
  static constexpr Fold kFolds[] = {{0xC0, 0xC2, 'A'}, {0xC8, 0xCA, 'E'}, {0xCC, 0xCE, 'I'}, {0xD1, 0xD1, 'N'},
                                    {0xD2, 0xD4, 'O'}, {0xD9, 0xDB, 'U'}, {0xE0, 0xE2, 'a'}, {0xE8, 0xEA, 'e'},
                                    {0xEC, 0xEE, 'i'}, {0xF1, 0xF1, 'n'}, {0xF2, 0xF4, 'o'}, {0xF9, 0xFB, 'u'}};
  for (const Fold& fold : kFolds) {
    if (c >= fold.first && c <= fold.last) return fold.letter;
  }
  return '_';
}

// The abbreviation and the name of an element as the check compares them.
struct ElementTexts {
  std::string abbreviation;
  std::string name;
};

// "Grupos 3-7: 1A": the kind, the display numbers of the pair and the text.
std::string RepeatText(int kind, int first, int second, const std::string& text) {
  // Positions count from zero and are shown from one, so positions 2 and 6 read "3-7". The text
  // arrives in code page 1252 and is converted here, once.
  return services::LoadResString(kStrXmlKindPlural + kind) + " " + std::to_string(first + 1) + "-" + std::to_string(second + 1) +
         ": " + platform::Utf8From1252(text);
}

// The check of one kind: 0 to go on, 1 to stop.
int CheckKindTexts(int kind, bool asIdentifiers) {
  // Rooms and teachers keep their placeholder at position 0, which is left out; groups have none.
  // texts[i] therefore belongs to position firstPosition + i, and the messages add that offset
  // back.
  const int firstPosition = kind == model::kGroups ? 0 : 1;
  std::vector<ElementTexts> texts;
  for (int position = firstPosition; position < model::ElementCountOfKind(kind); ++position) {
    const model::ConstRecord record = model::ElementRecordAt(kind, model::ElementAtOrderPosition(kind, position));
    ElementTexts t{TrimmedField(model::Abbreviation(record), model::kAbbreviationLength),
                   TrimmedField(model::Name(record), model::kNameLength)};
    // Folding comes before the comparison because different abbreviations can meet in one
    // identifier: "1º A" and "1ª A" both become "1__A".
    if (asIdentifiers) t.abbreviation = MakeXmlIdentifier(t.abbreviation);
    texts.push_back(std::move(t));
  }
  // Once the user accepts a repeat, its flag silences further questions of that sort for this
  // kind, while the other sort is still looked for.
  bool abbreviationsDone = false;
  bool namesDone = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const int first = firstPosition + static_cast<int>(i);
      const int second = firstPosition + static_cast<int>(j);
      // Every pair is compared once, since j starts after i. Two empty texts count as a repeat
      // too.
      if (!abbreviationsDone && texts[i].abbreviation == texts[j].abbreviation) {
        const std::string text = RepeatText(kind, first, second, texts[i].abbreviation);
        // Identifiers must be unique in the document, so there is no choice to go on here.
        if (asIdentifiers) {
          services::ShowErrorByIdWithText(kStrRepeatedIdentifiers, text, '\n');
          return 1;
        }
        // Any answer other than yes stops the export, and the second button is the default.
        if (services::AskYesNoWithLines(services::kStrContinue, services::kStyleQuestion | services::kStyleSecondDefault,
                                        kStrRepeatedAbbreviations, text) != platform::kAnswerYes) {
          return 1;
        }
        abbreviationsDone = true;
      }
      if (!namesDone && texts[i].name == texts[j].name) {
        if (services::AskYesNoWithLines(services::kStrContinue, services::kStyleQuestion | services::kStyleSecondDefault,
                                        kStrRepeatedNames, RepeatText(kind, first, second, texts[i].name)) != platform::kAnswerYes) {
          return 1;
        }
        namesDone = true;
      }
    }
  }
  return 0;
}

}  // namespace

void WriteUtf8Text(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (!IsDroppedControl(static_cast<unsigned char>(c))) out += platform::Utf8From1252(std::string_view(&c, 1));
  }
}

void WriteXmlEscapedUtf8(std::string& out, std::string_view text, bool inAttribute) {
  for (const char c : text) {
    if (const char* entity = XmlEntity(c, inAttribute)) {
      out += entity;
    } else if (!IsDroppedControl(static_cast<unsigned char>(c))) {
      out += platform::Utf8From1252(std::string_view(&c, 1));
    }
  }
}

void WriteXmlEscapedLatin1(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (const char* entity = XmlEntity(c, false)) {
      out += entity;
    } else if (byte >= 0x80 && byte <= 0x9F) {
      out += "&#" + std::to_string(CodePointOf1252(byte)) + ";";
    } else if (!IsDroppedControl(byte)) {
      // From 0xA0 up, and in ASCII, code page 1252 and Latin-1 agree, so the byte can stand
      // unchanged.
      out += c;
    }
  }
}

std::string MakeXmlIdentifier(std::string_view text) {
  std::string identifier(text.size(), '_');
  std::transform(text.begin(), text.end(), identifier.begin(), [](char c) { return IdentifierChar(static_cast<unsigned char>(c)); });
  return identifier;
}

std::string TrimmedField(const std::uint8_t* field, int width) {
  std::string text(reinterpret_cast<const char*>(field), static_cast<std::size_t>(std::max(width, 0)));
  // Without a zero byte find gives npos, which erase would reject with an exception; the size
  // instead erases nothing.
  text.erase(std::min(text.find('\0'), text.size()));
  const std::size_t last = text.find_last_not_of(' ');
  // A field of blanks alone ends here, so the first non-blank looked for below is sure to exist.
  if (last == std::string::npos) return {};
  return text.substr(text.find_first_not_of(' '), last + 1 - text.find_first_not_of(' '));
}

int CheckDuplicateElementTexts(bool asIdentifiers) {
  // Stops at the first kind that fails or is refused, so later kinds are then not checked.
  for (const int kind : {model::kGroups, model::kRooms, model::kTeachers}) {
    if (CheckKindTexts(kind, asIdentifiers) != 0) return 1;
  }
  return 0;
}

CellTimes CellTimesOf(int day, int period) {
  CellTimes t{model::CellTableEntry(day, period), model::CellEndEntry(day, period), false};
  // Equal times, such as 0 and 0, also count as no range of the day's own. Start and end are
  // replaced together, so a result never mixes the two sources.
  if (t.start >= t.end) {
    // The general times are two-byte words, hence the step of 2 per period.
    t.start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
    t.end = model::ParameterWord(model::kPeriodEndOffset + 2 * period);
  }
  t.valid = t.start < t.end;
  return t;
}

int HasIncompletePeriodTimes() {
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (!model::IsNoClassCell(day, period) && !CellTimesOf(day, period).valid) return 1;
    }
  }
  return 0;
}

}  // namespace files
