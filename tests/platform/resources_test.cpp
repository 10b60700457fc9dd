/*
 * Checks the readers of the string table and of the resource scripts (dialogs, menus, accelerators
 * and menu helps) in two ways. Some tests hand a few lines of script to Parse, which fills a
 * ResourceScripts local to the test, so the expected styles, line numbers and error texts can be
 * read off the input beside them. Others look up the templates of the program itself and pin what
 * its scripts turn into or how their parts refer to one another. The readers report trouble as a
 * returned text, and an empty text means success.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/resources.h"

TEST(Resources, EveryResourceFileLoads) {
  EXPECT_EQ(platform::LoadResources(), "");
  EXPECT_FALSE(platform::StringTable().empty());
  // An id without a string gives an empty text, not an error.
  EXPECT_EQ(platform::LoadResString(-12345), "");
}

TEST(Resources, StringTableParsing) {
  std::map<int, std::string> table, origins;
  // The input has a comment line, then an id, a tab and the text. The doubled backslashes put the
  // two characters \t and \n into the file, which the parser must turn into a real tab and line
  // break. Id 5 comes twice with the same text, and such a repeat is accepted.
  EXPECT_EQ(platform::ParseStringTable("# c\n5\tA\\tB\\nC\n6\tMiércoles\n5\tA\\tB\\nC\n", "a.txt", table,
                                       origins),
            "");
  EXPECT_EQ(table[5], "A\tB\nC");
  EXPECT_EQ(table[6], "Miércoles");
  // The same table and origins go into this second call, so id 5 now meets a different text and is
  // refused.
  const std::string err = platform::ParseStringTable("\n5\totro\n", "b.txt", table, origins);
  EXPECT_NE(err.find("a.txt:2"), std::string::npos) << err;
  EXPECT_NE(err.find("b.txt:2"), std::string::npos) << err;
  EXPECT_NE(platform::ParseStringTable("x5\tA\n", "c.txt", table, origins), "");
}

#include "platform/control_styles.h"

namespace {

using platform::ControlKind;

// Parses one script on its own; returns the error text ("" when it parsed).
std::string Parse(std::string_view script, platform::ResourceScripts& out) {
  // The name given here is the one that the expected errors in FaultsNameFileAndLine begin with.
  return platform::ParseResourceScript(script, "t.rc", out);
}

}  // namespace

TEST(ResourceTemplates, CompiledInTemplatesAreFoundCaseInsensitively) {
  ASSERT_EQ(platform::LoadResources(), "");
  const platform::DialogTemplate* d = platform::FindDialogTemplate("pruebacontroles");
  ASSERT_NE(d, nullptr);
  // The lookup ignores case, but the template keeps the name as the script spells it.
  EXPECT_EQ(d->name, "PruebaControles");
  EXPECT_EQ(d->caption, "Prueba de controles");
  EXPECT_EQ(d->fontName, "MS Sans Serif");
  EXPECT_EQ(d->fontPointSize, 8);
  // Rect holds left, top, right and bottom, so this dialog is 260 wide and 170 high.
  EXPECT_EQ(d->rect, (platform::Rect{20, 20, 280, 190}));
  ASSERT_EQ(d->controls.size(), 12u);
  EXPECT_EQ(platform::FindDialogTemplate("PRUEBACONTROLES1")->controls.size(), 3u);
  EXPECT_EQ(platform::FindDialogTemplate("NoExiste"), nullptr);
  EXPECT_NE(platform::FindMenuTemplate("pruebamenu"), nullptr);
  EXPECT_NE(platform::FindAcceleratorTable("PRUEBATECLAS"), nullptr);
}

TEST(ResourceTemplates, ControlStatementsGetTheirClassAndDefaultStyle) {
  const auto& c = platform::FindDialogTemplate("PruebaControles")->controls;
  using namespace platform;
  // These two bits are expected on controls whatever kind they are, unless the script takes one
  // away with NOT.
  constexpr auto kChild = kStyleChild | kStyleVisible;
  EXPECT_EQ(c[0].kind, ControlKind::Static);
  EXPECT_EQ(c[0].id, -1);
  EXPECT_EQ(c[0].text, "&Nombre:");
  EXPECT_EQ(c[0].style, kChild | kStyleGroup | kStaticLeft);
  EXPECT_EQ(c[1].kind, ControlKind::Edit);
  EXPECT_EQ(c[1].style, kChild | kStyleBorder | kStyleTabStop | kEditAutoHScroll);
  EXPECT_EQ(c[1].rect, (Rect{50, 6, 150, 18}));
  // The button type is a number kept in some bits of the style, not a set of flags, so it is cut
  // out with the mask before it is compared.
  EXPECT_EQ(c[2].style & kButtonTypeMask, kButtonAutoCheckBox);
  EXPECT_EQ(c[3].text, "Mañana");
  EXPECT_EQ(c[3].style, kChild | kButtonAutoRadio | kStyleGroup | kStyleTabStop);
  // A style continued on the next line after '|'.
  EXPECT_EQ(c[5].kind, ControlKind::ListBox);
  // Comparing the whole style, and not single bits, also shows a flag lost where the statement
  // goes on to the next line.
  EXPECT_EQ(c[5].style, kChild | kStyleBorder | kListNotify | kListOwnerDrawFixed | kListExtendedSel |
                            kListHasStrings | kListNoIntegralHeight | kStyleVScroll | kStyleTabStop);
  EXPECT_EQ(c[6].style & kComboTypeMask, kComboDropDownList);
  // Win32 shows why a type must replace the default and not be joined to it: CBS_SIMPLE is 1 and
  // CBS_DROPDOWN is 2, and 1 | 2 gives 3, which is CBS_DROPDOWNLIST.
  EXPECT_EQ(c[7].style & kComboTypeMask, kComboDropDown) << "a named combo type replaces the default one";
  EXPECT_EQ(c[8].kind, ControlKind::UpDown);
  EXPECT_EQ(c[8].className, "msctls_updown32");
  // Ids 1 and 2 are IDOK and IDCANCEL in Win32.
  EXPECT_EQ(c[9].id, 1);
  EXPECT_EQ(c[9].style & kButtonTypeMask, kButtonDefPush);
  EXPECT_EQ(c[10].id, 2);
}

TEST(ResourceTemplates, DialogStylesAndStatements) {
  platform::ResourceScripts s;
  ASSERT_EQ(Parse("D1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n"
                  "D2 DIALOG 0, 0, 10, 10 CAPTION \"Di \"\"hola\"\"\\n\" BEGIN END\n"
                  "D3 DIALOG -5, 0, 10, 10 STYLE WS_CHILD | NOT WS_VISIBLE EXSTYLE 0x200 MENU M CLASS \"K\"\n"
                  "{ CONTROL \"x\", 0xFFFF, \"Vako Lista\", NOT WS_VISIBLE | 0x10, 1, 2, 3, 4, WS_EX_CLIENTEDGE }\n",
                  s),
            "");
  using namespace platform;
  // D1 has no STYLE statement, so this is the default dialog style. D2 shows that a CAPTION
  // statement adds the caption bit to it.
  EXPECT_EQ(s.dialogs["D1"].style, kStylePopup | kStyleBorder | kStyleSysMenu);
  EXPECT_EQ(s.dialogs["D2"].style, kStylePopup | kStyleBorder | kStyleSysMenu | kStyleCaption);
  // In a script a doubled quote stands for one quote inside the text, and \n for a line break.
  EXPECT_EQ(s.dialogs["D2"].caption, "Di \"hola\"\n");
  const DialogTemplate& d3 = s.dialogs["D3"];
  // STYLE replaces the default style, so the popup, border and system menu bits of D1 are gone
  // here.
  EXPECT_EQ(d3.style, kStyleChild);
  EXPECT_EQ(d3.rect.left, -5);
  // The script gives this style as the number 0x200, while the control below uses a name for the
  // same bit.
  EXPECT_EQ(d3.exStyle, kExStyleClientEdge);
  EXPECT_EQ(d3.menuName, "M");
  EXPECT_EQ(d3.className, "K");
  ASSERT_EQ(d3.controls.size(), 1u);
  EXPECT_EQ(d3.controls[0].kind, ControlKind::Custom);
  // An id of 0xFFFF is read as -1, the id that labels carry.
  EXPECT_EQ(d3.controls[0].id, -1);
  // NOT WS_VISIBLE takes the visible bit out of the control's default style, and 0x10 is added to
  // what remains.
  EXPECT_EQ(d3.controls[0].style, kStyleChild | 0x10u);
  EXPECT_EQ(d3.controls[0].exStyle, kExStyleClientEdge);
}

TEST(ResourceTemplates, MenusKeepNestingAndStates) {
  const platform::MenuTemplate* m = platform::FindMenuTemplate("PruebaMenu");
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->items.size(), 2u);
  const auto& file = m->items[0];
  EXPECT_TRUE(file.popup);
  EXPECT_EQ(file.text, "&Archivo");
  ASSERT_EQ(file.items.size(), 3u);
  EXPECT_EQ(file.items[0].text, "&Abrir...\tCtrl+A");
  EXPECT_EQ(file.items[0].id, 100);
  EXPECT_TRUE(file.items[1].separator);
  EXPECT_TRUE(file.items[2].grayed);
  // Grayed and checked are separate states, so the one must not bring the other with it.
  EXPECT_FALSE(file.items[2].checked);
  EXPECT_TRUE(m->items[1].checked);
  EXPECT_EQ(m->items[1].id, 102);
}

TEST(ResourceTemplates, AcceleratorKeys) {
  const platform::AcceleratorTable* t = platform::FindAcceleratorTable("PruebaTeclas");
  ASSERT_NE(t, nullptr);
  struct Expected {
    bool virtualKey;
    int key;
    bool ctrl, shift, alt;
    int command;
  };
  // The keys given as numbers are Win32 virtual keys: 0x70 is F1, 0x65 is 5 on the numeric pad and
  // 0x0D is Enter. An entry that is not a virtual key holds a character, and it can still ask for
  // Ctrl, as 'C' does.
  const Expected expected[] = {{true, 0x70, false, false, false, 1161}, {false, 'C', true, false, false, 300},
                               {true, 'A', true, true, false, 301},     {true, 0x65, false, false, true, 302},
                               {true, 0x0D, false, false, false, 303},  {false, '+', false, false, false, 304}};
  // The loop below indexes the entries by the expected ones, so a different count has to end the
  // test here.
  ASSERT_EQ(t->entries.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& a = t->entries[i];
    const auto& e = expected[i];
    EXPECT_EQ(a.virtualKey, e.virtualKey) << i;
    EXPECT_EQ(a.key, e.key) << i;
    EXPECT_EQ(a.ctrl, e.ctrl) << i;
    EXPECT_EQ(a.shift, e.shift) << i;
    EXPECT_EQ(a.alt, e.alt) << i;
    EXPECT_EQ(a.command, e.command) << i;
  }
}

TEST(ResourceTemplates, FaultsNameFileAndLine) {
  struct Case {
    const char* script;
    const char* error;  // start of the expected error
  };
  const Case cases[] = {
      {"D DIALOG 0, 0, 10\nBEGIN END", "t.rc:2: se esperaba ','"},
      {"D DIALOG 0, 0, 10, 10\nSTYLE WS_RARO\nBEGIN END", "t.rc:2: estilo desconocido WS_RARO"},
      {"D DIALOG 0, 0, 10, 10 BEGIN\n\n  BOTON \"a\", 1, 0, 0, 1, 1\nEND", "t.rc:3: control desconocido BOTON"},
      {"D DIALOG 0, 0, 10, 10 BEGIN\n LTEXT \"abc, 1, 0, 0, 1, 1\nEND", "t.rc:2: texto sin cerrar"},
      {"D DIALOG 0, 0, 10, 10 BEGIN\n LTEXT \"a\", 1, 0, 0, 1, 1\n", "t.rc:3: se esperaba un control"},
      {"D DIALOG 0, 0, 99999, 10 BEGIN END", "t.rc:1: número fuera de rango"},
      {"D DIALOG 0, 0, 1, 1 BEGIN END\nd DIALOG 0, 0, 1, 1 BEGIN END", "t.rc:2: DIALOG d ya definido en t.rc:1"},
      {"M MENU BEGIN\n MENUITEM \"a\", 1,\nEND", "t.rc:3: se esperaba una opción de menú"},
      {"M MENU BEGIN POPUP \"a\" BEGIN MENUITEM \"b\", 2 END", "t.rc:1: se esperaba MENUITEM o POPUP"},
      {"A ACCELERATORS BEGIN\n VK_NADA, 1, VIRTKEY\nEND", "t.rc:2: tecla desconocida VK_NADA"},
      {"A ACCELERATORS BEGIN\n \"ab\", 1\nEND", "t.rc:2: se esperaba una sola letra"},
      {"A ACCELERATORS BEGIN\n \"a\", 1, RAPIDO\nEND", "t.rc:2: opción de acelerador desconocida"},
      {"X STRINGTABLE BEGIN END", "t.rc:1: tipo de recurso desconocido"},
      {"H MENUHELP BEGIN\n 5, \"a\"\n 5, \"b\"\nEND", "t.rc:3: ayuda repetida para 5 en H"},
      {"H MENUHELP BEGIN 5 \"a\" END", "t.rc:1: se esperaba ','"},
      {"H MENUHELP BEGIN 5, \"a\" END\nI, h MENUHELP BEGIN\n 5, \"b\" END", "t.rc:3: ayuda repetida para 5 en h"},
      {"M, N MENU BEGIN END", "t.rc:1: sólo una ayuda de menús"},
      {"D DIALOG 0, 0, 1, 1 BEGIN LTEXT \"a\", 1, 0, 0, 1, 1 @ END", "t.rc:1: carácter inesperado"},
      {"D DIALOG 0, 0, 1, 1 BEGIN LTEXT \"a\", 0x1FFFFFFFF, 0, 0, 1, 1 END", "t.rc:1: número no válido"},
  };
  for (const Case& c : cases) {
    // A new ResourceScripts for each case keeps names such as D from clashing with those of the
    // case before.
    platform::ResourceScripts s;
    const std::string err = Parse(c.script, s);
    // rfind from position 0 finds the text only at the very start. A script that parses gives an
    // empty error, which fails here too.
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << c.script << "\n -> " << err;
  }
}

// One MENUHELP may serve several menus, each of them getting every line,
// and a menu may take its help from several.
TEST(ResourceTemplates, MenuHelpServesEachMenuItNames) {
  platform::ResourceScripts s;
  ASSERT_EQ(Parse("Uno, \"Dos\" MENUHELP\nBEGIN\n  5, \"Cinco\"\n  7, \"Siete\"\nEND\n"
                  "Dos MENUHELP BEGIN 9, \"Nueve\" END\n", s), "");
  // Menu names are stored in upper case, whether the script quotes them or not.
  EXPECT_EQ(s.menuHelps["UNO"], (std::map<int, std::string>{{5, "Cinco"}, {7, "Siete"}}));
  EXPECT_EQ(s.menuHelps["DOS"], (std::map<int, std::string>{{5, "Cinco"}, {7, "Siete"}, {9, "Nueve"}}));
}

// The help of the program's menus names menus that exist, and only ids
// that are commands of each menu it names.
TEST(ResourceTemplates, EveryMenuHelpSpeaksOfItemsOfItsMenus) {
  const platform::ResourceScripts& scripts = platform::ResourceTemplates();
  ASSERT_FALSE(scripts.menuHelps.empty());
  for (const auto& [menu, help] : scripts.menuHelps) {
    const auto found = scripts.menus.find(menu);
    ASSERT_NE(found, scripts.menus.end()) << menu;
    std::set<int> commands;
    // A std::function has a name the lambda can call, which it needs to go down into nested
    // popups.
    const std::function<void(const std::vector<platform::MenuItemTemplate>&)> collect = [&](const auto& items) {
      for (const platform::MenuItemTemplate& item : items) {
        // A popup counts only through the items inside it, and separators send no command, so help
        // for either would be reported below.
        if (item.popup) collect(item.items);
        else if (!item.separator) commands.insert(item.id);
      }
    };
    collect(found->second.items);
    for (const auto& [id, text] : help) {
      EXPECT_TRUE(commands.count(id)) << menu << " has no item " << id;
      EXPECT_FALSE(text.empty()) << menu << " " << id;
    }
  }
}

TEST(ResourceTemplates, CommentsAndPreprocessorLinesAreSkipped) {
  platform::ResourceScripts s;
  ASSERT_EQ(Parse("#include \"x.h\"\n// nota\nD DIALOG 0, 0, 1, 1 // fin\nBEGIN\nEND\n", s), "");
  EXPECT_EQ(s.dialogs.count("D"), 1u);
}

// The layout buttons beside "Anchura:" and "Altura:" send the commands of
// Ctrl+Shift+Left/Right (narrower, wider) and Down/Up (lower, taller).
TEST(ResourceTemplates, LayoutButtonsFollowTheirLabels) {
  ASSERT_EQ(platform::LoadResources(), "");
  // The key is the label's text followed by the button's, so the four entries cover both labels
  // with both signs.
  const std::map<std::string, int> expected = {
      {"Anchura:-", 31037}, {"Anchura:+", 31039}, {"Altura:-", 31040}, {"Altura:+", 31038}};
  int checked = 0;
  for (const auto& [name, dialog] : platform::ResourceTemplates().dialogs) {
    for (const platform::ControlTemplate& button : dialog.controls) {
      if (button.id < 31037 || button.id > 31040 || (button.text != "-" && button.text != "+")) continue;
      const platform::ControlTemplate* label = nullptr;
      for (const platform::ControlTemplate& c : dialog.controls) {
        // Keeps the nearest label to the left on the same row, where tops may differ by up to 4.
        // For a button at left 100 and labels at 10 and 60, the one at 60 wins in whichever order
        // they come.
        if ((c.text != "Anchura:" && c.text != "Altura:") || std::abs(c.rect.top - button.rect.top) > 4 ||
            c.rect.left >= button.rect.left || (label != nullptr && c.rect.left < label->rect.left)) {
          continue;
        }
        label = &c;
      }
      if (label == nullptr) continue;
      EXPECT_EQ(button.id, expected.at(label->text + button.text)) << name << " " << label->text << button.text;
      ++checked;
    }
  }
  // Buttons without a label are passed over, so this count keeps the test from succeeding when the
  // search matches too few.
  EXPECT_GT(checked, 20);
}
