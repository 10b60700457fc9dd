#pragma once
// ITACA exports written by the tests (UTF-8, as ITACA writes them) and a
// test that imports them into a code set of its own folder.
#include <filesystem>
#include <string>

#include "interchange_fixture.h"

namespace itacatest {

std::string Export(const std::string& body);
std::string Centre();
std::string Course(const std::string& code, const std::string& abbreviation, const std::string& name);
std::string Session(const std::string& plantilla, const std::string& day, const std::string& order, const std::string& from,
                    const std::string& to);
// Two enseñanzas (PR, IN), a course, a content, an occupation, a group, a
// room, a teacher, three sessions (PL1 L 09:00-10:00 and 08:00-09:00, PL2 M
// 08:00-09:00), two plantillas and a course of a group.
std::string SmallSchoolExport();

class ItacaTest : public interchangetest::CodesTest {
 protected:
  void SetUp() override;
  // Writes the export's bytes and imports it, the code-set dialog answered
  // with `codes_/vako_`.
  int Import(const std::string& text);
  std::string Table(const std::string& name) const;

  std::filesystem::path exportFile_;
  std::filesystem::path codes_;
};

}  // namespace itacatest
