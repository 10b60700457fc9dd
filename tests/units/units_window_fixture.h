#pragma once
// The units window over a school of the fixture builder, with a settings
// file of its own in a temporary folder; a plain main window owns it
// (fixtures::WindowTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/types.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/window_test/window_test.h"

namespace unitstest {

class UnitsWindowTest : public fixtures::WindowTest<> {
 protected:
  // "Todas": every unit listed.
  static constexpr int kCmdAllUnits = 1401;

  UnitsWindowTest();
  void SetUp() override;
  void CloseWorkWindow() override { Close(); }

  // The small school of the fixture builder.
  void BuildSmallSchool();
  // The seven elements of fixtures::NewSmallSchool with Lengua as its second
  // subject, by name.
  struct SevenElements {
    int mat, len, g1, g2, room, ana, lui;
  };
  static SevenElements NewSevenElementSchool();
  // The units written and the window opened on them; the data counts as
  // unchanged.
  void OpenOnUnits(const std::vector<fixtures::UnitSpec>& units);
  bool Open();
  void Close();
  // Sends a command as the menu or an accelerator would.
  void Command(int id);
  // Chooses the item of the window's menu as a user does: false when it is
  // missing or greyed.
  bool Choose(int id);
  void Key(int virtualKey, unsigned modifiers = 0);
  // The cursor on the unit's nth item of the kind (a model::UnitListItemKind).
  void OnItem(int unit, int kind, int nth = 0);
  bool Greyed(int id) const;
  std::string Field(int field) const;
  std::string Title() const;
  int CursorUnit() const;
  int AbsoluteCursorRow() const;
  int ListCount() const;
};

// The same with the undo snapshots of the program.
class UnitsWindowUndoTest : public UnitsWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace unitstest
