#pragma once
// A small school with administration codes whose code set lies in a
// temporary folder of the test's own; the message boxes and file dialogs
// are scripted and recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model.h"
#include "tests/fixtures/scratch_folder.h"

namespace interchangetest {

class CodesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Activates the codes of the system with the base name `folder/name`.
  void UseCodeSet(int system, const std::filesystem::path& folder, const std::string& name = "vako_3");
  // Writes a table of the code set, records given whole.
  void WriteTable(const std::filesystem::path& folder, const std::string& fileName, const std::string& bytes);
  // The course table: one course per code.
  void SetCourses(const std::vector<std::string>& codes);
  // Adds an element of the kind with its code (blank-filled) and course
  // (-1 none); its index.
  int AddCoded(int kind, const std::string& code, int course = -1);
  // The texts of the message boxes shown since the last clearing.
  std::vector<std::string> Texts() const;

  fixtures::ScratchFolder scratch_{"codes"};
  const std::filesystem::path& folder_ = scratch_.path();
};

// An import from an export file the test writes (its UTF-8 text stored as
// code page 1252), the code-set dialog answered with `codes_/vako_`; the
// code tables and the elements as the import left them.
class ImportTest : public CodesTest {
 protected:
  void SetUp() override;

  int Import(const std::string& text, int kind, bool chooseFolder = true);
  std::string Table(const std::string& name) const;
  std::string ElementText(int kind, int element, int offset, int length) const;
  std::string Name(int kind, int element) const;
  std::string Abbreviation(int kind, int element) const;
  std::string Code(int kind, int element) const;

  std::filesystem::path exportFile_;
  std::filesystem::path codes_;
};

// What a refused file must leave as it was: the element counts, the units,
// the modified flags and the newest undo state.
struct SchoolState {
  std::vector<int> counts;
  int units = 0;
  int modifiedFlags = 0;
  model::UndoSlotInfo newest;
  std::vector<std::uint8_t> newestUnits;

  static SchoolState Now();
  // Expects the school to be as `this` found it.
  void ExpectKept() const;
};

// The lengths at which a whole XML export is cut: right after each tag that
// closes an element before the root's closing tag, and three points inside.
std::vector<std::size_t> CutLengths(const std::string& whole);

// A record of a SAGA table: the identifier and the name, each after its
// length byte, blank-filled to 112 bytes.
std::string SagaRecord(const std::string& id, const std::string& name);

// The text blank-filled to the width.
std::string Padded(std::string text, std::size_t width);

// A fixed-width record: the fields placed at their offsets, blank-filled,
// a line feed last when asked.
std::string Record(int length, const std::vector<std::pair<int, std::string>>& fields, bool lineFeed = true);

}  // namespace interchangetest
