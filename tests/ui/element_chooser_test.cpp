// The element chooser as the user drives it.
#include <gtest/gtest.h>

#include "ui/element_chooser.h"
#include "services/key_hook.h"
#include "services/notifications.h"
#include "services/program_preferences.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "platform/message.h"
#include "platform/window.h"
#include "platform/testing/dialog_script.h"
#include "school_fixture.h"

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
