// Every help context the program's code sets has its page among those the
// build writes, and the pages of the main road carry the guide's text.
//
// The code is read as text: the values given to helpContextId and
// currentCommandId (which a dialog opened by the command takes as its help
// context) and passed to OpenHelpTopic, whether a number, a named constant or
// either side of a choice, and every constant named as a help context or
// topic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/guide_text.h"
#include "app/help_pages.h"
#include "built_help.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;
using apptest::kBuiltHelp;
using apptest::ReadText;

const fs::path kSource = test_paths::SourceDir();

// The folders of the program's code: everything but the build, the tests and
// the files that are not code.
bool ProgramFolder(const fs::path& folder) {
  static const std::set<std::string> kNotCode = {"build", "tests", "docs", "scripts", "resources", "cmake",
                                                 "samples", "tools"};
  const std::string name = folder.filename().string();
  return name.empty() || (name[0] != '.' && kNotCode.count(name) == 0);
}


struct SourceFile {
  fs::path path;
  std::string text;
  std::map<std::string, int> constants;  // "constexpr int kName = 123;"
};

bool NameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// "constexpr int kName = 123;" of a file.
std::map<std::string, int> Constants(const std::string& text) {
  static const std::string kStart = "constexpr int k";
  std::map<std::string, int> constants;
  for (std::size_t at = text.find(kStart); at != std::string::npos; at = text.find(kStart, at + 1)) {
    std::size_t end = at + kStart.size() - 1;
    while (end < text.size() && NameCharacter(text[end])) ++end;
    const std::string name = text.substr(at + kStart.size() - 1, end - (at + kStart.size() - 1));
    if (text.compare(end, 3, " = ") != 0) continue;
    std::size_t digits = end + 3;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) != 0) ++digits;
    if (digits > end + 3 && digits < text.size() && text[digits] == ';') {
      constants.emplace(name, std::stoi(text.substr(end + 3, digits - end - 3)));
    }
  }
  return constants;
}

// The expressions given to the help context: what follows "helpContextId ="
// or "currentCommandId =" up to the end of the statement, and the argument
// of OpenHelpTopic.
std::vector<std::string> HelpSiteExpressions(const std::string& text) {
  std::vector<std::string> expressions;
  for (const std::string key : {"helpContextId", "currentCommandId", "OpenHelpTopic("}) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      std::size_t from = at + key.size();
      if (key.back() != '(') {
        while (from < text.size() && text[from] == ' ') ++from;
        if (text.compare(from, 2, "= ") != 0) continue;
        from += 2;
      }
      const std::size_t end = text.find(';', from);
      if (end != std::string::npos) expressions.push_back(text.substr(from, end - from));
    }
  }
  return expressions;
}

std::vector<SourceFile> ProgramSources() {
  std::vector<SourceFile> files;
  for (const fs::directory_entry& top : fs::directory_iterator(kSource)) {
    if (!top.is_directory() || !ProgramFolder(top.path())) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".cpp" || extension == ".h") files.push_back({entry.path(), ReadText(entry.path()), {}});
    }
  }
  for (SourceFile& file : files) file.constants = Constants(file.text);
  return files;
}

std::string Trimmed(std::string text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '(' || c == ')'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  return text;
}

// The values an expression can give: a number, a constant of its file or of
// a header, or the two ends of "a ? b : c".
std::vector<int> ValuesOf(const std::string& expression, const SourceFile& file,
                          const std::map<std::string, int>& headerConstants) {
  std::vector<std::string> parts;
  const std::size_t question = expression.find(" ? ");
  const std::size_t colon = expression.find(" : ", question == std::string::npos ? 0 : question);
  if (question != std::string::npos && colon != std::string::npos) {
    parts = {expression.substr(question + 3, colon - question - 3), expression.substr(colon + 3)};
  } else {
    parts = {expression};
  }
  static const std::regex kNumber(R"(\d+)");
  static const std::regex kName(R"(k\w+)");
  std::vector<int> values;
  for (const std::string& raw : parts) {
    const std::string part = Trimmed(raw);
    if (std::regex_match(part, kNumber)) {
      values.push_back(std::stoi(part));
    } else if (std::regex_match(part, kName)) {
      if (const auto own = file.constants.find(part); own != file.constants.end()) {
        values.push_back(own->second);
      } else if (const auto shared = headerConstants.find(part); shared != headerConstants.end()) {
        values.push_back(shared->second);
      }
    }
  }
  return values;
}

// Every help context the code sets, with the file that sets it.
std::map<int, std::string> HelpContextsInCode() {
  const std::vector<SourceFile> files = ProgramSources();
  std::map<std::string, int> headerConstants;
  for (const SourceFile& file : files) {
    if (file.path.extension() == ".h") headerConstants.insert(file.constants.begin(), file.constants.end());
  }
  static const std::regex kNamedTopic(R"(k(?!Str)\w*Help(?:Context|Topic)\w*)");
  std::map<int, std::string> contexts;
  for (const SourceFile& file : files) {
    const std::string where = fs::relative(file.path, kSource).string();
    for (const std::string& expression : HelpSiteExpressions(file.text)) {
      for (int value : ValuesOf(expression, file, headerConstants)) contexts.emplace(value, where);
    }
    for (const auto& [name, value] : file.constants) {
      if (std::regex_match(name, kNamedTopic)) contexts.emplace(value, where);
    }
  }
  contexts.erase(0);
  return contexts;
}

std::string PageTitle(const std::string& page) {
  const std::size_t start = page.find("<h1>");
  const std::size_t end = page.find("</h1>");
  return start == std::string::npos || end == std::string::npos ? std::string() : page.substr(start + 4, end - start - 4);
}

TEST(HelpContextsTest, EveryContextTheCodeSetsHasATitledPage) {
  const std::map<int, std::string> contexts = HelpContextsInCode();
  // The dialogs of the main road are among those the code is seen to set.
  for (int topic : {31153, 31051, 31158, 31013, 31016, 31050, 31070, 31067, 31026}) {
    EXPECT_EQ(contexts.count(topic), 1u) << topic;
  }
  const std::vector<int> listed = app::HelpTopicIds();
  for (const auto& [topic, where] : contexts) {
    EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), topic)) << topic << " set in " << where;
    const fs::path page = kBuiltHelp / app::HelpTopicPage(topic);
    ASSERT_TRUE(fs::exists(page)) << topic << " set in " << where;
    const std::string title = PageTitle(ReadText(page));
    EXPECT_FALSE(title.empty() || title.rfind("Tema ", 0) == 0) << topic << " set in " << where << ": " << title;
  }
}

// The guide's sections are the text of the pages they name, and the pictures
// the guide shows are beside them.
TEST(HelpContextsTest, MainRoadPagesCarryTheGuide) {
  const std::string guide = ReadText(kSource / "docs" / "guia.md");
  ASSERT_FALSE(guide.empty());
  const std::string placeChange = ReadText(kBuiltHelp / app::HelpTopicPage(31153));
  for (const char* text : {"<h1>Poner/Cambiar</h1>", "1. Poner inicial", "2. Poner clases limitando huecos",
                           "3. Poner últimas clases", "4. Poner guardias", "Terminado - Unidades puestas:",
                           "<img src=\"img/panel-terminado.png\""}) {
    EXPECT_NE(placeChange.find(text), std::string::npos) << text;
  }
  for (const auto& [topic, named] : app::GuideSections(guide)) {
    const std::string page = ReadText(kBuiltHelp / app::HelpTopicPage(topic));
    for (const app::GuideSection& section : named) EXPECT_NE(page.find(section.html), std::string::npos) << topic;
  }
  const std::vector<std::string> images = app::GuideImages(guide);
  EXPECT_GE(images.size(), 8u);
  for (const std::string& image : images) {
    EXPECT_TRUE(fs::exists(kSource / "docs" / image)) << image;
    EXPECT_TRUE(fs::exists(kBuiltHelp / image)) << image;
  }
  EXPECT_TRUE(fs::exists(kBuiltHelp / "guia.html"));
}

}  // namespace
