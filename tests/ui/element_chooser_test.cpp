// The element chooser as the user drives it.
#include <gtest/gtest.h>

#include "ui/element_chooser.h"
#include "ui/notifications.h"
#include "services/key_hook.h"
#include "services/notifications.h"
#include "services/program_preferences.h"
#include <string>
#include <vector>

#include "services/shell_state.h"
#include "model/model.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/test_windows.h"
#include "platform/testing/window_images.h"
#include "school_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class ElementChooserTest : public uitest::SchoolTest {};

bool Shows(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(ElementChooserTest, TimesContextReturnsTheNumberInTheHighWord) {
  ui::ElementChooser().context = ui::kContextTimes;
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija Asignatura");
    EXPECT_EQ(d.Text(101), "Asignaturas");
    EXPECT_TRUE(d.Shown(531));
    EXPECT_FALSE(d.Shown(400));
    d.ClickRow(200, 3);
    EXPECT_EQ(d.Text(100), "4/15");
    d.SetText(531, "7");
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 0, 0, 0), 3 + 7 * 65536);
}

TEST_F(ElementChooserTest, GoToSelectsThePositionAndUnchoosableElementsAreRefused) {
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{TeacherPosition(2)});   // the initial teacher
    d.SetText(31, "1");
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});
    EXPECT_TRUE(Shows(d.Text(103), "Pedagogía Terapéutica")) << d.Text(103);   // the last teacher
    d.SetText(31, "99");                                   // clamped to the last row
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{TeacherPosition(0)});
    d.DoubleClickRow(200, TeacherPosition(0));             // "Sin profesor" may not be chosen
    EXPECT_TRUE(d.IsOpen());
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 2, ui::kChooseAnyButNone, 3, 0, 0), ui::kChooseCancelled);
}

TEST_F(ElementChooserTest, LayoutSwitchReopensOnTheSameElement) {
  OnDialog("ElijaDato", [](DialogDriver& d) {
    d.ClickRow(200, 2);
    d.Click(31122);   // "Tamaño (f11)"
  });
  OnDialog("ElijaDato1", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{2});
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 2, 0, 0), 2);
  EXPECT_EQ(services::pref::Byte(ui::kChooserLayoutPreference), 1 << 2);
}

TEST_F(ElementChooserTest, SecondChooserWhileOneIsOpenIsRefused) {
  int inner = 0;
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    inner = ui::ChooseElement(d.Handle(), 0, ui::kChooseAny, 0, 0, 0);
    d.Click(2);
  });
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 0, 0, 0), ui::kChooseCancelled);
  EXPECT_EQ(inner, ui::kChooseCancelled);
}

// Shift or Ctrl with a double click opens the element editor, and the
// chooser says so, unless an element editor is open already: then neither.
TEST_F(ElementChooserTest, AddAndEditOnlyWhenNoElementEditorIsOpen) {
  int opened = 0;
  ui::Notifications().openElementDialog = [&opened](platform::WindowHandle, int, int, bool) {
    ++opened;
    return -1;
  };
  std::uint32_t& state = services::ShellState().programFlags;
  for (const bool editorOpen : {false, true}) {
    if (editorOpen) state |= services::kStateElementDialogOpen;
    std::string hint;
    OnDialog("ElijaDato", [&](DialogDriver& d) {
      hint = d.Text(1102);
      d.DoubleClickRow(200, 1, false, true);
      if (d.IsOpen()) d.Click(2);
    });
    const int chosen = ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, 0, 0, 0);
    EXPECT_EQ(hint, editorOpen ? "" : "Añadir: May+doble clic - Editar: Ctr+doble clic") << editorOpen;
    EXPECT_EQ(opened, 1) << editorOpen;
    // With an editor open the double click is a plain one: it chooses.
    EXPECT_EQ(chosen, editorOpen ? model::ElementAtOrderPosition(0, 1) : ui::kChooseCancelled) << editorOpen;
  }
  state &= ~services::kStateElementDialogOpen;
  ui::Notifications().openElementDialog = nullptr;
}

TEST_F(ElementChooserTest, ClampScrollWindowKeepsTheTargetVisible) {
  struct Case {
    int first;
    int span;
    int target;
    int lastFirst;
    int first2;
    int offset2;
  };
  const Case cases[] = {{5, 9, -1, 20, 0, -1}, {0, 9, 15, 20, 6, 9}, {10, 9, 3, 20, 3, 0},
                        {30, 9, 25, 20, 20, 5}, {0, 9, 50, 20, 20, 9}};
  for (const Case& c : cases) {
    int first = c.first;
    int offset = 0;
    ui::ClampScrollWindow(first, offset, c.span, c.target, c.lastFirst);
    EXPECT_EQ(first, c.first2) << c.target;
    EXPECT_EQ(offset, c.offset2) << c.target;
  }
}

}  // namespace

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class ElementSearchTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    ui::ElementSearch() = ui::SearchChoice{};
  }
};

TEST_F(ElementSearchTest, ChoosingAnElementOrAMark) {
  OnDialog("ElijaBusqueda", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(1));   // nothing chosen yet
    EXPECT_TRUE(d.Shown(600));    // other modes show everything
    EXPECT_TRUE(d.Shown(703));
    d.ClickRow(402, 1);           // teachers in reverse order: the one before the last
    EXPECT_EQ(d.Text(501), "Profesor");
    EXPECT_TRUE(Shows(d.Text(502), "Valores")) << d.Text(502);
    EXPECT_EQ(d.Text(400), "2");
    EXPECT_TRUE(d.Enabled(1));
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseSearchItem(platform::kNoWindow, 100), 0);
  EXPECT_EQ(ui::ElementSearch().item, 3);
  EXPECT_EQ(ui::ElementSearch().element, 19);

  OnDialog("ElijaBusqueda", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(402), std::vector<int>{1});   // the last choice comes back
    d.Click(702);                                            // mark 2 replaces it
    EXPECT_TRUE(d.SelectedRows(402).empty());
    d.Click(702);                                            // unticked: no choice
    EXPECT_FALSE(d.Enabled(1));
    d.Click(701);
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseSearchItem(platform::kNoWindow, 100), 0);
  EXPECT_EQ(ui::ElementSearch().item, 5);
}

TEST_F(ElementSearchTest, ModesHideTheMarksAndKeepTheDirection) {
  ui::ElementSearch() = ui::SearchChoice{6, -1, false};
  OnDialog("ElijaBusqueda", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(700));
    EXPECT_FALSE(d.Shown(699));
    EXPECT_TRUE(d.Shown(600));
    d.ClickRow(102, 2);
    d.Click(600);
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseSearchItem(platform::kNoWindow, ui::kSearchShowsBackwards), 0);
  EXPECT_EQ(ui::ElementSearch().item, 0);
  EXPECT_EQ(ui::ElementSearch().element, 2);
  EXPECT_TRUE(ui::ElementSearch().backwards);

  OnDialog("ElijaBusqueda", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(ui::ChooseSearchItem(platform::kNoWindow, ui::kSearchHidesBackwards), ui::kChooseCancelled);
}

// F11 without Ctrl accepts like F2 only in the units window with the two
// keys swapped for searches (bit 1 of header byte 636).
TEST_F(ElementSearchTest, F11AcceptsOnlyWhenSwappedInTheUnitsWindow) {
  constexpr int kF11 = services::KeyCommand(platform::key::kF11);
  struct Case {
    int windowKind;
    bool swapped;
    bool accepts;
  };
  for (const Case c : {Case{9, true, true}, Case{9, false, false}, Case{3, true, false}}) {
    services::Notifications().currentWindowKind = [&] { return c.windowKind; };
    auto& swap = model::Model().header[model::kNoRoomSearchOffset];
    swap = static_cast<std::uint8_t>(c.swapped ? swap | 0x02 : swap & ~0x02);
    bool stillOpen = false;
    OnDialog("ElijaBusqueda", [&](DialogDriver& d) {
      d.ClickRow(102, 1);
      platform::SendMsg(d.Handle(), platform::CommandMessage(kF11));
      stillOpen = d.IsOpen();
      if (stillOpen) d.Click(2);
    });
    const int result = ui::ChooseSearchItem(platform::kNoWindow, 100);
    EXPECT_EQ(result, c.accepts ? 0 : ui::kChooseCancelled) << c.windowKind << c.swapped;
    EXPECT_EQ(stillOpen, !c.accepts);
  }
  services::Notifications().currentWindowKind = nullptr;
}

}  // namespace

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using uitest::SmallSchool;

class ChooserContextTest : public uitest::SchoolTest {
 protected:
  void TearDown() override {
    ui::ElementChooser() = ui::ElementChooserState{};
    uitest::SchoolTest::TearDown();
  }
  static int Choose(int kind, int context) {
    ui::ElementChooser().context = context;
    return ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, kind, 0, 0);
  }
};

// Context 8 shows "dobles grupo" and "mixtas grupo" only with two shifts,
// and keeps the three boxes in preference bits.
TEST_F(ChooserContextTest, RoomsOfClassesBoxesFollowTheShiftsAndStayChosen) {
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(400));
    EXPECT_FALSE(d.Shown(401));
    EXPECT_FALSE(d.Shown(402));
    d.Click(400);
    d.Click(1);
  });
  Choose(2, ui::kContextRoomOfClasses);
  EXPECT_TRUE(ui::ChooserPreference(ui::kRoomsWithoutTeacher));

  fixtures::NewSchool(5, 6, 4);   // mornings and afternoons
  fixtures::AddElement(2, "A1", "Aula 1");
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(400));
    EXPECT_TRUE(d.Shown(401));
    EXPECT_TRUE(d.Shown(402));
    d.Click(400);
    d.Click(402);
    d.Click(1);
  });
  Choose(2, ui::kContextRoomOfClasses);
  EXPECT_FALSE(ui::ChooserPreference(ui::kRoomsWithoutTeacher));
  EXPECT_FALSE(ui::ChooserPreference(ui::kRoomsDoubleGroups));
  EXPECT_TRUE(ui::ChooserPreference(ui::kRoomsMixedGroups));
}

// Context 152 names the first entry of the unit; context 30 the date of the
// substitution day.
TEST_F(ChooserContextTest, CaptionsOfTheUnitEntryAndTheExcursion) {
  const auto s = fixtures::NewSmallSchoolAs<SmallSchool>("GUA", "Guardia");
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {{s.room, s.math, s.ana, {}}, {0, s.guard, s.luis, {s.g2}}})});
  ui::ElementChooser().captionUnit = 1;
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija Profesor MAT ANA A1 1B");
    d.Click(2);
  });
  Choose(3, ui::kContextUnitEntry);
  ui::ElementChooser().captionDate = 2025u << 16 | 2 << 8 | 6;   // 7 March 2025
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija Grupo de excursión 07-03-2025 (Viernes)");
    d.Click(2);
  });
  Choose(1, ui::kContextExcursion);
}

// The pixels of a band of a list row, left to right and top to bottom.
std::vector<platform::ColourRef> RowBand(platform::WindowHandle list, int row, int left, int right) {
  std::vector<platform::ColourRef> pixels;
  for (int y = row * 20 + 3; y < row * 20 + 17; y += 2) {
    for (int x = left; x < right; ++x) pixels.push_back(platform::driver::WindowPixel(list, {x, y}));
  }
  return pixels;
}

// In the room choice each room row ends with, in its colours, the group
// whose room it is and the weekly hours of the block classes in the room.
TEST_F(ChooserContextTest, RoomChoiceRowsShowTheGroupAndTheHours) {
  const auto s = fixtures::NewSmallSchoolAs<SmallSchool>("GUA", "Guardia");
  const int second = fixtures::AddElement(2, "A2", "Aula 2");
  fixtures::AddElement(2, "A3", "Aula 3");
  model::SetSubjectFormat(model::SubjectRecord(s.math), 0, 2);
  model::SetSubjectFormat(model::SubjectRecord(s.math), 1, 1);
  fixtures::SetBlocks({{0, {{s.room, s.math, s.ana, {s.g1}}}}, {0, {{second, s.math, s.luis, {s.g2}}}}});
  model::SetGroupRoom(model::GroupRecord(s.g1), s.room);
  auto& colours = services::ShellState().activeColourSet;
  colours[12] = 0x00;   // the groups' background: green
  colours[13] = 0xC0;
  colours[14] = 0x00;
  OnDialog("ElijaDato", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(31500));
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    const int right = 88 + 10 * 8;   // the fixture's column and character widths, and ten characters more
    // Rows: Sin aula, A1 (group 1A, 3 hours), A2 (3 hours), A3 (none).
    EXPECT_EQ(platform::driver::WindowPixel(list, {right - 79, 30}), platform::Rgb(0, 0xC0, 0));
    EXPECT_NE(platform::driver::WindowPixel(list, {right - 79, 50}), platform::Rgb(0, 0xC0, 0));
    const auto hoursA1 = RowBand(list, 1, right - 28, right - 4);
    EXPECT_EQ(hoursA1, RowBand(list, 2, right - 28, right - 4));
    EXPECT_NE(hoursA1, RowBand(list, 3, right - 28, right - 4));
    EXPECT_EQ(RowBand(list, 0, right - 28, right - 4), RowBand(list, 3, right - 28, right - 4));
    d.Click(2);
  });
  Choose(2, ui::kContextRoomChoice);
}

// The larger layouts of the chooser and of the search choice go back where
// the user left them; the others are centred.
TEST_F(ChooserContextTest, LargerLayoutsComeBackWhereTheyWereLeft) {
  // An owner smaller than the dialogs.
  const platform::WindowHandle owner = platform::driver::CreateTestWindow("PruebaDuenoPequeno", {0, 0, 60, 40});
  services::pref::SetByte(ui::kChooserLayoutPreference, 1);
  services::pref::SetByte(ui::kSearchLayoutPreference, 1);
  for (const char* name : {"ElijaDato1", "ElijaBusqueda1"}) {
    const bool search = std::string(name) == "ElijaBusqueda1";
    auto run = [&] {
      return search ? ui::ChooseSearchItem(owner, 100) : ui::ChooseElement(owner, 1, ui::kChooseAny, 0, 0, 0);
    };
    OnDialog(name, [&](DialogDriver& d) {
      platform::PlaceWindow(d.Handle(), {37, 41});
      d.ClickRow(search ? 102 : 200, 1);
      d.Click(1);
    });
    run();
    platform::Rect shown{};
    OnDialog(name, [&](DialogDriver& d) {
      shown = platform::WindowRect(d.Handle());
      d.Click(2);
    });
    run();
    EXPECT_EQ(shown.left, 37) << name;
    EXPECT_EQ(shown.top, 41) << name;
  }
  platform::DestroyAppWindow(owner);
}

}  // namespace
