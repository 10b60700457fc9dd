// Every text of the program's resources as loaded: the strings, the dialog
// templates (captions and controls), the menus and their status-line helps
// are valid UTF-8 and hold no trace of a text encoded twice ("Ã" or "Â"
// followed by a character U+0080..U+00BF, as "mÃ¡ximo" for "máximo").
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace {

// The length of the valid UTF-8 sequence starting at i; 0 when invalid.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size() || lead == 0xC0 || lead == 0xC1 || lead > 0xF4) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// What is wrong with the text, or "".
std::string TextFault(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceAt(text, i);
    if (length == 0) return "not valid UTF-8 at byte " + std::to_string(i);
    // "Ã" (C3 83) or "Â" (C3 82) before a character U+0080..U+00BF (C2 80..BF).
    const bool doubled = text.compare(i, 2, "\xC3\x83") == 0 || text.compare(i, 2, "\xC3\x82") == 0;
    if (doubled && i + 3 < text.size() && static_cast<unsigned char>(text[i + 2]) == 0xC2 &&
        (static_cast<unsigned char>(text[i + 3]) & 0xC0) == 0x80) {
      return "encoded twice at byte " + std::to_string(i);
    }
    i += length;
  }
  return "";
}

TEST(ResourceTexts, EveryTextIsValidUtf8AndNotEncodedTwice) {
  ASSERT_EQ(platform::LoadResources(), "");
  std::vector<std::string> faults;
  int texts = 0;
  const auto check = [&](const std::string& where, std::string_view text) {
    ++texts;
    if (const std::string fault = TextFault(text); !fault.empty()) faults.push_back(where + ": " + fault + ": \"" + std::string(text) + "\"");
  };
  for (const auto& [id, text] : platform::StringTable()) check("string " + std::to_string(id), text);
  const platform::ResourceScripts& scripts = platform::ResourceTemplates();
  for (const auto& [name, dialog] : scripts.dialogs) {
    check("dialog " + name, dialog.caption);
    for (const platform::ControlTemplate& c : dialog.controls) check("dialog " + name + " control " + std::to_string(c.id), c.text);
  }
  const std::function<void(const std::string&, const std::vector<platform::MenuItemTemplate>&)> items =
      [&](const std::string& menu, const std::vector<platform::MenuItemTemplate>& list) {
        for (const platform::MenuItemTemplate& item : list) {
          check("menu " + menu + " item " + std::to_string(item.id), item.text);
          items(menu, item.items);
        }
      };
  for (const auto& [name, menu] : scripts.menus) items(name, menu.items);
  for (const auto& [name, help] : scripts.menuHelps) {
    for (const auto& [id, text] : help) check("menu help " + name + " " + std::to_string(id), text);
  }
  std::printf("checked %d texts: %zu strings, %zu dialog templates, %zu menus, %zu menu helps\n", texts,
              platform::StringTable().size(), scripts.dialogs.size(), scripts.menus.size(), scripts.menuHelps.size());
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
