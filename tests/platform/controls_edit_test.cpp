// Edits: limits, upper-case, digits-only and read-only edits, a filter of ours before the
// edit sees the keys, and the notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/control_styles.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/resources.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"

namespace {

using namespace platform;
using controls_test::ControlHost;

TEST(Edit, TypedTextByStyle) {
  struct Case {
    std::uint32_t style;
    int limit;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {kEditAutoHScroll, 0, "Miércoles", "Miércoles"},
      {kEditAutoHScroll, 0, "Una línea mucho más larga que el campo", "Una línea mucho más larga que el campo"},
      // Without automatic scroll the field takes only what fits.
      {0, 0, "Una línea mucho más larga que el campo", nullptr},
      {kEditAutoHScroll, 5, "abcdefg", "abcde"},
      {kEditUpperCase, 0, "año 3º", "AÑO 3º"},
      {kEditNumber | kEditAutoHScroll, 0, "-1a 2+3.4", "1234"},
      {kEditReadOnly, 0, "nada", ""},
      {kEditPassword, 0, "clave", "clave"},  // shown as dots, read back as typed
      {kEditMultiLine | kEditAutoVScroll, 4, "uno dos", "uno "},
  };
  for (const Case& c : cases) {
    ControlHost host;
    const WindowHandle edit = host.Make(ControlKind::Edit, c.style | kStyleBorder, 20, {10, 10, 90, 34});
    if (c.limit > 0) SetEditLimit(edit, c.limit);
    GiveFocus(edit);
    driver::TypeText(edit, c.typed);
    if (c.style == 0) {
      const std::string shown = WindowTitle(edit);
      EXPECT_GE(shown.size(), 4u) << shown;
      EXPECT_LT(shown.size(), std::string(c.typed).size()) << shown;
      EXPECT_EQ(std::string(c.typed).rfind(shown, 0), 0u) << shown;
    } else {
      EXPECT_EQ(WindowTitle(edit), c.shown) << c.typed;
    }
  }
}

// The limit binds what the user types, not what the program writes: a
// two-character field shows the 255 its arrows reach, refuses a third typed
// character, and takes a typed one in place of its selection.
TEST(Edit, TheLimitBindsOnlyTyping) {
  ControlHost host;
  const WindowHandle edit = host.Make(ControlKind::Edit, kEditAutoHScroll | kStyleBorder, 24, {10, 10, 90, 34});
  SetEditLimit(edit, 2);
  SetWindowTitle(edit, "255");
  EXPECT_EQ(WindowTitle(edit), "255");
  GiveFocus(edit);
  SetEditSelection(edit, 3, 3);
  driver::TypeText(edit, "7");
  EXPECT_EQ(WindowTitle(edit), "255");
  SelectAllEditText(edit);
  driver::TypeText(edit, "9");
  EXPECT_EQ(WindowTitle(edit), "9");
}

// A digits-only edit refuses a paste holding anything else, and shows
// whatever the program writes into it (a signed value kept from before).
TEST(Edit, DigitsOnlyBindsPastingButNotTheProgram) {
  ControlHost host;
  const WindowHandle edit = host.Make(ControlKind::Edit, kEditNumber | kEditAutoHScroll | kStyleBorder, 25, {10, 10, 90, 34});
  GiveFocus(edit);
  for (const char* pasted : {"1-2", "7 ", "x"}) {
    driver::SetClipboardText(pasted);
    driver::PressKey(edit, 'V', mod::kControl);
    EXPECT_EQ(WindowTitle(edit), "") << pasted;
  }
  driver::SetClipboardText("12");
  driver::PressKey(edit, 'V', mod::kControl);
  EXPECT_EQ(WindowTitle(edit), "12");
  SetWindowTitle(edit, "-7");
  EXPECT_EQ(WindowTitle(edit), "-7");
  driver::SetClipboardText("");
}

TEST(Edit, FilterOfOursSeesKeysFirst) {
  ControlHost host;
  const WindowHandle edit = host.Make(ControlKind::Edit, kEditAutoHScroll, 21);
  std::vector<int> keys;
  SetControlKeyFilter(edit, [&](Message& m) {
    if (m.id == Msg::KeyDown) keys.push_back(m.key);
    if (m.id != Msg::Char) return false;
    if (m.character >= '0' && m.character <= '9') return true;  // digits never reach the edit
    if (m.character == 'a') m.character = 'b';                   // and 'a' arrives as 'b'
    return false;
  });
  GiveFocus(edit);
  driver::TypeText(edit, "a1c2");
  EXPECT_EQ(WindowTitle(edit), "bc");
  EXPECT_EQ(keys.size(), 4u);
  SetControlKeyFilter(edit, nullptr);
  driver::TypeText(edit, "9");
  EXPECT_EQ(WindowTitle(edit), "bc9");
}

TEST(Edit, SelectionAndNotifications) {
  ControlHost host;
  const WindowHandle edit = host.Make(ControlKind::Edit, kEditAutoHScroll, 22, {10, 10, 210, 40}, "Lunes");
  const WindowHandle other = host.Make(ControlKind::Edit, kEditAutoHScroll, 23, {10, 50, 210, 80});
  host.Forget();
  SelectAllEditText(edit);
  EXPECT_EQ(EditSelection(edit).start, 0);
  EXPECT_EQ(EditSelection(edit).end, 5);
  SetEditSelection(edit, 1, 3);
  ReplaceEditSelection(edit, "ib");
  EXPECT_EQ(WindowTitle(edit), "Libes");
  EXPECT_EQ(host.Count(22, notify::kEditChange), 1);
  EXPECT_EQ(host.Count(22, notify::kEditUpdate), 1);
  SetEditSelection(edit, 3, -1);
  EXPECT_EQ(EditSelection(edit).end, 5);
  ActivateWindow(host.window);
  GiveFocus(edit);
  GiveFocus(other);
  EXPECT_EQ(host.Count(22, notify::kEditSetFocus), 1);
  EXPECT_EQ(host.Count(22, notify::kEditKillFocus), 1);
  EXPECT_EQ(host.Count(23, notify::kEditSetFocus), 1);
  SetEditReadOnly(edit, true);
  EXPECT_TRUE(EditReadOnly(edit));
  EXPECT_EQ(EditLineCount(edit), 1);
}

// A number is never cut by a field narrower than its digits in the screen's
// font: a field too narrow for three digits takes 300 whole, and every
// single-line edit of every dialog template takes five digits typed key by key.
TEST(Edit, TypedNumbersAreNeverCutByTheFieldWidth) {
  {
    ControlHost host;
    const WindowHandle edit = host.Make(ControlKind::Edit, kEditNumber | kStyleBorder, 20, {10, 10, 24, 30});
    SetEditLimit(edit, 3);
    GiveFocus(edit);
    driver::TypeText(edit, "3000");
    EXPECT_EQ(WindowTitle(edit), "300");
  }
  int edits = 0;
  for (const auto& [name, dialog] : ResourceTemplates().dialogs) {
    std::vector<std::pair<int, std::string>> read;
    driver::OnDialog(name, [&](driver::DialogDriver& d) {
      for (const ControlTemplate& c : dialog.controls) {
        if (c.kind != ControlKind::Edit || (c.style & (kEditMultiLine | kEditAutoHScroll | kEditReadOnly)) != 0) continue;
        if (!d.Shown(c.id) || !d.Enabled(c.id)) continue;
        d.SetText(c.id, "");
        d.Type(c.id, "65535");
        read.emplace_back(c.id, d.Text(c.id));
      }
      d.PressKey(key::kEscape);
    });
    RunModalDialog(name, kNoWindow, [](const Message&) -> std::intptr_t { return 0; });
    driver::ClearDialogScripts();
    for (const auto& [id, text] : read) {
      EXPECT_EQ(text, "65535") << name << " " << id;
      ++edits;
    }
  }
  EXPECT_GT(edits, 100);
}

// Every numeric edit of every dialog template takes digits only: a sign, a
// letter, a blank or a point typed into it changes nothing, its digits go in.
TEST(Edit, EveryDigitsOnlyEditOfTheTemplatesRefusesOtherCharacters) {
  std::vector<std::string> wrong;
  int edits = 0;
  for (const auto& [name, dialog] : ResourceTemplates().dialogs) {
    driver::OnDialog(name, [&](driver::DialogDriver& d) {
      for (const ControlTemplate& c : dialog.controls) {
        if (c.kind != ControlKind::Edit || (c.style & kEditNumber) == 0) continue;
        ++edits;
        d.SetText(c.id, "");
        d.Type(c.id, "-a +.");
        const std::string refused = d.Text(c.id);
        d.Type(c.id, "7");
        if (!refused.empty() || d.Text(c.id) != "7") wrong.push_back(name + " " + std::to_string(c.id) + ": " + d.Text(c.id));
      }
      d.PressKey(key::kEscape);
    });
    RunModalDialog(name, kNoWindow, [](const Message&) -> std::intptr_t { return 0; });
    driver::ClearDialogScripts();
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
  EXPECT_GT(edits, 200);
}

}  // namespace
