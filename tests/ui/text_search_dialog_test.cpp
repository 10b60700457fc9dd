// The search dialog, its history in the settings file, and the search of a
// kind's elements, as the user drives them.
#include "ui/text_search_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/settings_file.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/key_hook.h"
#include "services/text_search.h"
#include "school_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class TextSearchDialogTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    // The search text outlives a single test, and the first test expects an empty field, so it is
    // cleared here.
    services::CurrentSearchText().clear();
  }
  static void WriteHistory(const std::vector<std::uint8_t>& block) {
    ASSERT_TRUE(files::WriteSettings(files::kSearchHistoryOffset, block));
  }
  std::vector<std::uint8_t> History() const { return SettingsBytes(files::kSearchHistoryOffset, ui::kSearchHistorySize); }
  // A history full of 9-character entries "entry-NN" and their terminators.
  static std::vector<std::uint8_t> FullHistory() {
    // Each entry takes 9 bytes with its terminator, so the loop stops after 23 entries, at 207
    // bytes.
    std::vector<std::uint8_t> block;
    for (int n = 0; block.size() < ui::kSearchHistorySize; ++n) {
      const std::string entry = "entry-" + std::to_string(10 + n);
      block.insert(block.end(), entry.begin(), entry.end());
      block.push_back(0);
    }
    // Cutting to 200 bytes leaves 22 whole entries (198 bytes) and the letters "en" of "entry-32"
    // with no terminator, so the block also covers a broken last entry.
    block.resize(ui::kSearchHistorySize);
    return block;
  }
  // The name field has a fixed width and is padded with spaces, so the old name is blanked first
  // and no terminator is copied. The name must fit in kNameLength, because the copy is not
  // bounded.
  static void SetTeacherName(int teacher, const char* name) {
    std::uint8_t* r = model::TeacherRecord(teacher);
    std::memset(r + model::kNameOffset, ' ', model::kNameLength);
    std::memcpy(r + model::kNameOffset, name, std::strlen(name));
  }
};

TEST_F(TextSearchDialogTest, AcceptNeedsATextAndStoresTextOptionsAndHistory) {
  OnDialog("BuscarCad", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Buscar cadena en abreviatura, nombre y código de Profesor");
    EXPECT_EQ(d.Text(101), "");
    EXPECT_TRUE(d.Rows(101).empty());
    EXPECT_FALSE(d.Enabled(1));
    EXPECT_TRUE(d.Checked(202));
    d.PressKey(platform::key::kEnter);  // ignored while empty
    EXPECT_TRUE(d.IsOpen());
    d.Type(101, "plastica");
    EXPECT_TRUE(d.Enabled(1));
    // Box 302 makes the search ignore accents and 201 turns it upward, replacing the default 202;
    // the options are checked after the dialog closes.
    d.Click(302);
    d.Click(201);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunSearchDialog(platform::kNoWindow, ui::SearchDialogParam(ui::kSearchTitleKind, 3)), 1);
  EXPECT_EQ(services::CurrentSearchText(), "plastica");
  EXPECT_EQ(services::SearchOptions(), services::kSearchUpward | services::kSearchIgnoreAccents);
  const std::vector<std::uint8_t> history = History();
  // The explicit length 9 keeps the terminator in the comparison; without it the string would end
  // at "plastica".
  EXPECT_EQ(std::string(history.begin(), history.begin() + 9), std::string("plastica\0", 9));

  // Cancel stores nothing; the history's newest entry comes back as the text.
  services::CurrentSearchText().clear();
  // With the current text cleared, the field can only be filled from the history, while the two
  // options come back as they were accepted.
  OnDialog("BuscarCad", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Buscar cadena");
    EXPECT_EQ(d.Text(101), "plastica");
    EXPECT_TRUE(d.Checked(201));
    EXPECT_TRUE(d.Checked(302));
    d.SetText(101, "otra");
    d.Click(2);
  });
  EXPECT_EQ(ui::RunSearchDialog(platform::kNoWindow, ui::kSearchTitlePlain), 0);
  // The text was cleared before this dialog, so "plastica" came back through the history entry;
  // only the typed "otra" was dropped.
  EXPECT_EQ(services::CurrentSearchText(), "plastica");
  EXPECT_EQ(History(), history);
}

// F2 and F9 accept as "Aceptar" does, and like it are ignored while the
// text is empty; the text typed stops at 30 characters.
TEST_F(TextSearchDialogTest, F2AndF9AcceptAndTheTypedTextStopsAtThirtyCharacters) {
  struct KeyHook {
    KeyHook() { services::InstallMessageFilterHook(); }
    ~KeyHook() { services::RemoveMessageFilterHook(); }
  } hook;  // the program's key hook, which turns the function keys into commands
  for (const int functionKey : {platform::key::kF2, platform::key::kF9}) {
    services::CurrentSearchText().clear();
    bool closedByTheKey = false;
    OnDialog("BuscarCad", [functionKey, &closedByTheKey](DialogDriver& d) {
      // On the second pass the history already holds the thirty x's of the first, which would fill
      // the field, so it is emptied explicitly.
      d.SetText(101, "");
      d.Focus(101);
      d.PressKey(functionKey);
      // The hook turns the key into a posted command, so the queue has to be drained before the
      // dialog's state says anything about the key.
      platform::DispatchPending();
      ASSERT_TRUE(d.IsOpen()) << "ignored while the text is empty";
      d.Type(101, std::string(35, 'x'));
      EXPECT_EQ(d.Text(101), std::string(30, 'x'));
      d.PressKey(functionKey);
      platform::DispatchPending();
      // This is recorded inside the script because the dialog is closed by the time
      // RunSearchDialog returns, whatever closed it.
      closedByTheKey = !d.IsOpen();
    });
    EXPECT_EQ(ui::RunSearchDialog(platform::kNoWindow, ui::kSearchTitlePlain), 1) << functionKey;
    EXPECT_TRUE(closedByTheKey);
    EXPECT_EQ(services::CurrentSearchText(), std::string(30, 'x'));
  }
}

TEST_F(TextSearchDialogTest, HistoryKeepsTwoHundredBytes) {
  WriteHistory(FullHistory());
  // A text already there leaves the block as it was.
  ui::SaveSearchHistory("entry-12");
  EXPECT_EQ(History(), FullHistory());
  // A new 30-character text pushes the oldest bytes out.
  const std::string text(30, 'x');
  ui::SaveSearchHistory(text);
  std::vector<std::uint8_t> expected(text.begin(), text.end());
  expected.push_back(0);
  const std::vector<std::uint8_t> old = FullHistory();
  // The new text and its terminator take 31 bytes, leaving 169 for the old block: eighteen whole
  // entries of 9 bytes, "entry-10" to "entry-27", make 162, and the last 7 bytes are the start of
  // "entry-28", read back as "entry-2".
  expected.insert(expected.end(), old.begin(), old.begin() + (ui::kSearchHistorySize - 31));
  EXPECT_EQ(History(), expected);
  const std::vector<std::string> entries = ui::SearchHistoryEntries(History());
  EXPECT_EQ(entries.front(), text);
  EXPECT_EQ(entries[1], "entry-10");
  EXPECT_EQ(entries.back(), "entry-2");  // "entry-27" cut at byte 200
  // Texts of 39 characters or more are not kept.
  ui::SaveSearchHistory(std::string(39, 'y'));
  EXPECT_EQ(History(), expected);
}

TEST_F(TextSearchDialogTest, UnterminatedLastEntryIsListedCut) {
  std::vector<std::uint8_t> block(ui::kSearchHistorySize, 'z');
  // Eight bytes include the literal's own final terminator, so "dos" is closed and the remaining
  // 200 - 8 = 192 z's form an entry that no terminator ends.
  std::memcpy(block.data(), "uno\0dos", 8);
  WriteHistory(block);
  OnDialog("BuscarCad", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(101), (std::vector<std::string>{"uno", "dos", std::string(192, 'z')}));
    EXPECT_EQ(d.Text(101), "uno");
    d.Click(2);
  });
  EXPECT_EQ(ui::RunSearchDialog(platform::kNoWindow, ui::kSearchTitlePlain), 0);
}

TEST_F(TextSearchDialogTest, ElementSearchWrapsToTheStartAndReportsNothingFound) {
  // Names are stored one byte per character, so the accented letters are written as byte values:
  // E1 is á and FA is ú. The upper-case, unaccented search text has to match this name.
  SetTeacherName(5, "Pl\xE1stica y m\xFAsica");
  // The search takes and returns positions in the displayed list, not element numbers, so teacher
  // 5 is converted first.
  const int position = TeacherPosition(5);
  services::CurrentSearchText() = "PLASTICA";
  // The starts are the match itself, the first row and the last row, so a search that stopped at
  // an end of the list would miss the teacher from at least one of them.
  for (int start : {position, 0, model::ElementCountOfKind(model::kTeachers) - 1}) {
    OnDialog("BuscarCad", [](DialogDriver& d) {
      EXPECT_EQ(d.Text(101), "PLASTICA");
      // The option is kept from one dialog to the next, so an unconditional click would switch it
      // off again on the second pass.
      if (!d.Checked(302)) d.Click(302);
      d.Click(1);
    });
    EXPECT_EQ(ui::FindInElementList(platform::kNoWindow, model::kTeachers, start), position) << start;
  }
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  OnDialog("BuscarCad", [](DialogDriver& d) {
    d.Click(302);  // accents count again
    d.Click(1);
  });
  EXPECT_EQ(ui::FindInElementList(platform::kNoWindow, model::kTeachers, position), -1);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No se encuentra");
  // Cancelled: no message.
  OnDialog("BuscarCad", [](DialogDriver& d) { d.Click(2); });
  // Cancelling returns -1 just as a failed search does; only the unchanged message count tells the
  // two apart.
  EXPECT_EQ(ui::FindInElementList(platform::kNoWindow, model::kTeachers, position), -1);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
}

}  // namespace
