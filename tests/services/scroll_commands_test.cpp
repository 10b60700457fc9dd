// The scroll commands of the work windows' "Posición" menus.
#include "services/scroll_commands.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/control_styles.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/window.h"

namespace {

using platform::ScrollBarKind;
using platform::ScrollCode;

// Static inside a function, so the window procedure, which gets nothing but the message, and the
// test body reach the same list. It outlives the test, so whoever compares it must clear it first.
std::vector<std::pair<ScrollBarKind, ScrollCode>>& Received() {
  static std::vector<std::pair<ScrollBarKind, ScrollCode>> received;
  return received;
}

// Notes the bar and the code of each scroll message, then hands the message on, so the window
// still behaves as a default one.
std::intptr_t ScrolledWindow(const platform::Message& m) {
  if (m.id == platform::Msg::VScroll) Received().emplace_back(ScrollBarKind::Vertical, m.scrollCode);
  if (m.id == platform::Msg::HScroll) Received().emplace_back(ScrollBarKind::Horizontal, m.scrollCode);
  return platform::DefaultProcedure(m);
}

bool Grey(platform::MenuHandle menu, int id) {
  return (platform::MenuItemState(menu, platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
}

TEST(ScrollCommands, EnabledByTheBarsAndSentAsTheWindowsOwnScrolls) {
  // The class stays registered for the whole process, so a repeated run of the test must not
  // register it again.
  if (!platform::WindowClassRegistered("PruebaDesplazamiento")) {
    platform::WindowClass c;
    c.name = "PruebaDesplazamiento";
    c.procedure = ScrolledWindow;
    platform::RegisterWindowClass(c);
  }
  platform::WindowSpec spec;
  spec.className = "PruebaDesplazamiento";
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleHScroll | platform::kStyleVScroll;
  spec.rect = {0, 0, 300, 200};
  const platform::WindowHandle window = platform::CreateAppWindow(spec);
  // Ten rows beyond the four shown; no columns to scroll.
  platform::SetScrollBar(window, ScrollBarKind::Vertical, {0, 13, 4, 0, 0});
  // An empty range: 1094 and 1095, the commands of this bar, stay grey in all three cases below.
  platform::SetScrollBar(window, ScrollBarKind::Horizontal, {0, 0, 0, 0, 0});
  const platform::MenuHandle menu = platform::CreatePopupMenu();
  for (int id = 1094; id <= 1099; ++id) platform::AppendMenuItem(menu, {"", id});

  struct Case {
    int position;
    std::vector<int> grey;
  };
  // The last position is 13 - 4 + 1 = 10. At 0 there is nothing above, so 1096 and 1098 are grey;
  // at 10 nothing below, so 1097 and 1099; at 5 both ways are open. The same menu serves each
  // case, so entries must also lose their grey: 1096 does between 0 and 5.
  for (const Case& c : {Case{0, {1094, 1095, 1096, 1098}}, Case{5, {1094, 1095}}, Case{10, {1094, 1095, 1097, 1099}}}) {
    platform::SetScrollBarPosition(window, ScrollBarKind::Vertical, c.position);
    services::EnableScrollCommands(menu, window);
    std::vector<int> grey;
    for (int id = 1094; id <= 1099; ++id) {
      if (Grey(menu, id)) grey.push_back(id);
    }
    EXPECT_EQ(grey, c.grey) << "position " << c.position;
  }

  Received().clear();
  // The menu still has 1097 and 1099 grey from position 10, yet DoScrollCommand takes no menu and
  // sends them. It returns 1 for 1094 and 1095 too, though they send nothing; 0 is for an id that
  // is no scroll command, such as 1100.
  for (int id = 1094; id <= 1099; ++id) EXPECT_EQ(services::DoScrollCommand(id, window), 1) << id;
  EXPECT_EQ(services::DoScrollCommand(1100, window), 0);
  const std::vector<std::pair<ScrollBarKind, ScrollCode>> sent = {
      {ScrollBarKind::Vertical, ScrollCode::LineUp}, {ScrollBarKind::Vertical, ScrollCode::LineDown},
      {ScrollBarKind::Vertical, ScrollCode::Top}, {ScrollBarKind::Vertical, ScrollCode::Bottom}};
  EXPECT_EQ(Received(), sent) << "nothing goes to the bar that cannot scroll";
  platform::DestroyMenu(menu);
  platform::DestroyAppWindow(window);
}

}  // namespace
