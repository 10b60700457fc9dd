/*
 * Serves a small in-memory school through the element list links, so that the list, colour and
 * chooser helpers can run on known data. The links are callbacks that look up the one School()
 * object on every call, so a test can change the school after SetUp and the helpers see it. SetUp
 * refills that object in place, registers the links, and then resets the list, chooser and shell
 * state along with the scripted dialogs. TearDown fails the test if a dialog opened without a
 * script, and unregisters the links.
 */
#include "ui_school.h"

#include <algorithm>
#include <cstring>

#include "ui/colour_schemes.h"
#include "ui/element_chooser.h"
#include "ui/element_list.h"
#include "ui/element_list_links.h"
#include "services/shell_state.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"

namespace uitest {
namespace {

constexpr int kTeachers = 3;

int Count(int kind) { return static_cast<int>(School().abbreviations.at(kind & 3).size()); }

// Teachers are shown in reverse: with five of them, position 0 is element 4 and position 4 is
// element 0. Applying the formula twice gives the start value back, so one function can serve both
// directions.
int ElementAt(int kind, int position) {
  return (kind & 3) == kTeachers ? Count(kind) - 1 - position : position;
}

}  // namespace

UiSchool& School() {
  static UiSchool school;
  return school;
}

void UiSchoolTest::SetUp() {
  ASSERT_EQ(platform::LoadResources(), "");
  School() = UiSchool{};
  auto& s = School();
  s.abbreviations = {{"MAT", "LEN", "CIE", "ING", "MUS", "EF", "REL", "PLA", "CAS", "COM"},
                     {"1A", "1B", "2A"},
                     {"Sin", "A1", "A2", "GIM"},
                     {"Sin", "ANA", "BEA", "CAR", "DAN"}};
  for (const auto& kind : s.abbreviations) {
    // The level tables get the same shape as the abbreviations, because the links index them with
    // the same kind and element.
    s.levelTexts.emplace_back(kind.size(), "     ");
    s.levels.emplace_back(kind.size(), 0);
  }
  s.levelTexts[0][1] = "  1  ";
  auto& links = ui::ElementLinks();
  links = ui::ElementListLinks{};
  links.count = Count;
  links.elementAt = ElementAt;
  links.positionOf = ElementAt;   // its own inverse
  links.rowParts = [](int kind, int element, bool names) {
    const std::string& a = School().abbreviations.at(kind).at(element);
    return ui::ElementRowParts{names ? "Nombre de " + a : a, School().levelTexts.at(kind).at(element)};
  };
  links.describe = [](int kind, int element) { return "Elemento " + School().abbreviations.at(kind).at(element); };
  links.describeShort = links.describe;
  links.level = [](int kind, int element) { return School().levels.at(kind).at(element); };
  links.elementMark = [](int element) { return static_cast<int>(School().marks.at(element)); };
  // The span is a view of the school's own array, so layouts written through it land in School().
  links.layoutTable = [] { return std::span<std::uint8_t>(School().layouts); };
  links.environmentModified = [] { ++School().environmentChanges; };
  links.readSettings = [](std::int64_t offset, std::span<std::uint8_t> bytes) {
    // A block may end exactly at the array's size: 4 bytes at 23575 are read, but at 23576 they
    // are refused and nothing is copied.
    if (offset < 0 || offset + static_cast<std::int64_t>(bytes.size()) > 23579) return false;
    std::memcpy(bytes.data(), &School().settings[static_cast<std::size_t>(offset)], bytes.size());
    return true;
  };
  links.writeSettings = [](std::int64_t offset, std::span<const std::uint8_t> bytes) {
    if (offset < 0 || offset + static_cast<std::int64_t>(bytes.size()) > 23579) return false;
    std::memcpy(&School().settings[static_cast<std::size_t>(offset)], bytes.data(), bytes.size());
    return true;
  };
  ui::ElementLists() = ui::ElementListState{};
  ui::ElementLists().charWidth = 8;
  ui::ElementLists().textHeight = 16;
  for (int id = 0; id < ui::kListLayoutCount; ++id) ui::SetListLayout(id, 88, 20);
  ui::ElementChooser() = ui::ElementChooserState{};
  services::ShellState().preferences.fill(0);
  services::ShellState().colourTables.fill(0);
  services::ShellState().activeColourSet.fill(0);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ClearDialogScripts();
}

void UiSchoolTest::TearDown() {
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  platform::driver::ClearDialogScripts();
  ui::ElementLinks() = ui::ElementListLinks{};
}

}  // namespace uitest
