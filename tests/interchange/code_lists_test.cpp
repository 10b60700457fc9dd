// The code lists of the code dialogs: their two orders, the search behind
// "Buscar (f2)" and the guess of an element's entry from its name.
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "interchange/code_lookup_list.h"
#include "interchange_fixture.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "services/text_search.h"

namespace {

using interchange::CodeLookupList;
using interchangetest::CodesTest;
namespace driver = platform::driver;

constexpr int kText = interchange::kEntryTextOffset;

struct Entry {
  const char* code;
  int link;
  const char* text;
};

CodeLookupList ListOf(const std::vector<Entry>& entries) {
  CodeLookupList list;
  list.entrySize = kText + 40;
  for (const Entry& e : entries) list.Add(e.code, e.link, platform::Cp1252FromUtf8(e.text));
  return list;
}

std::vector<std::string> Codes(const CodeLookupList& list) {
  std::vector<std::string> codes;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string_view code = list.Code(i);
    codes.emplace_back(code.substr(0, code.find(' ')));
  }
  return codes;
}

// Two courses; activities carry the course count.
const std::vector<Entry> kSubjects = {{"ACT", 2, "Guardia"}, {"LEN2", 1, "Lengua"}, {"MAT1", 0, "Matemáticas"},
                                      {"LEN1", 0, "Lengua"},  {"CIE1", 0, "Ciencias"}, {"MAT2", 1, "matemáticas"}};

TEST_F(CodesTest, ListsShowByCourseThenNameOrByName) {
  CodeLookupList list = ListOf(kSubjects);
  interchange::SortCodeLookupList(list, false, true);
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"CIE1", "LEN1", "MAT1", "LEN2", "MAT2", "ACT"}));
  interchange::SortCodeLookupList(list, true, true);  // equal names stay in course order
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"CIE1", "ACT", "LEN1", "LEN2", "MAT1", "MAT2"}));
  // Without the course to tell them apart, equal names keep their file order.
  CodeLookupList groups = ListOf({{"G2", 1, "1A"}, {"G1", 0, "1A"}, {"G0", 0, "0B"}});
  interchange::SortCodeLookupList(groups, true, false);
  EXPECT_EQ(Codes(groups), (std::vector<std::string>{"G0", "G2", "G1"}));
}

TEST_F(CodesTest, TheSearchGoesOnFromTheEntryAfterAndTriesItLast) {
  const CodeLookupList list = ListOf(kSubjects);
  const auto search = [&](const std::string& text, int from, bool searchCode) {
    driver::OnDialog("BuscarCad", [text](driver::DialogDriver& d) {
      d.SetText(101, "");
      d.Type(101, text);
      d.Click(1);
    });
    return interchange::SearchCodeList(platform::kNoWindow, list, from, searchCode, kText, 40);
  };
  EXPECT_EQ(search("lengua", 1, false), 3);
  EXPECT_EQ(search("lengua", 3, false), 1);  // wraps past the last entry
  EXPECT_EQ(search("lengua", 5, false), 1);  // from the last: the first entry comes first
  EXPECT_EQ(search("guardia", 0, false), 0);  // the entry searched from is tried last
  EXPECT_TRUE(driver::ShownMessageBoxes().empty());
  EXPECT_EQ(search("MAT2", 0, true), 5);      // the code is searched too when asked
  EXPECT_EQ(search("MAT2", 0, false), -1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"No se encuentra"}));
  services::CurrentSearchText().clear();
}

TEST_F(CodesTest, TheGuessTakesTheEntryWithMostWordsOfTheName) {
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(files::kSeneca);
  const CodeLookupList list = ListOf({{"A", 0, "Lengua castellana"},
                                      {"B", 1, "Lengua castellana y literatura"},
                                      {"C", 0, "Educación física"}});
  services::CurrentSearchText() = "antes";
  EXPECT_EQ(interchange::GuessCodeByName(list, "Lengua y Literatura", kText, 40, -1), 1);
  EXPECT_EQ(interchange::GuessCodeByName(list, "Lengua y Literatura", kText, 40, 0), 0);  // never another course
  EXPECT_EQ(interchange::GuessCodeByName(list, platform::Cp1252FromUtf8("Música"), kText, 40, -1), -1);
  EXPECT_EQ(interchange::GuessCodeByName(list, platform::Cp1252FromUtf8("Música"), kText, 40, 0), 0);  // the course's own point
  EXPECT_EQ(services::CurrentSearchText(), "antes");
  files::SetAdministrationSystem(files::kSaga);  // no courses under SAGA
  EXPECT_EQ(interchange::GuessCodeByName(list, "Lengua", kText, 40, 0), -1);
}

}  // namespace
