/*
 * Runs the modal text search dialog and the wrapping row searches built on it. Accepting the
 * dialog stores the text and options in the shared search state of the services and offers the
 * text to the history block in the settings file. The row searches then read that shared state
 * back, since the dialog itself returns just accepted or not. Element lists, list boxes and
 * callers' own rows all end in FindInRowsWithTitle, which sees a row only through a callback
 * giving its code page 1252 bytes. Controls hold UTF-8, so text is converted whenever it passes
 * between them and the search.
 */
#include "ui/text_search_dialog.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "files/settings_file.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/text_search.h"
#include "ui/dialog_keys.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kTextCombo = 101;
constexpr int kUpward = 201;
constexpr int kDownward = 202;
constexpr int kCaseSensitive = 301;
constexpr int kIgnoreAccents = 302;
constexpr int kTextAcceptKey = services::KeyCommand(platform::key::kF2);
constexpr int kTextSearchKey = services::KeyCommand(platform::key::kF9);
constexpr int kLongTitle = 957;
constexpr int kPlainTitleLength = 13;  // "Buscar cadena"
constexpr int kFirstKindName = 512;
constexpr int kFirstPairName = 4382;
constexpr int kNotFound = 258;
// Texts of this length or longer stay out of the history, so a stored text with its terminating
// zero takes at most 39 of the 200 bytes.
constexpr std::size_t kHistoryTextLimit = 39;

// The low 16 bits choose the form and the high 16 bits carry n: 0x20003 is choice 3 with n = 2,
// the long title followed by string 4384. The plain title is cut from the front of the long one,
// so that resource must keep beginning with those 13 characters.
std::string Title(int param) {
  const int choice = param & 0xFFFF;
  const int n = param >> 16;
  const std::string title = services::LoadResString(kLongTitle);
  if (choice == kSearchTitlePlain) return title.substr(0, kPlainTitleLength);
  if (choice == kSearchTitlePair) return title + services::LoadResString(kFirstPairName + n);
  return title + services::LoadResString(kFirstKindName + n);
}

// The history block; empty when the read failed (the read says why).
std::vector<std::uint8_t> ReadHistory() {
  std::vector<std::uint8_t> block(kSearchHistorySize);
  if (!files::ReadSettings(files::kSearchHistoryOffset, block)) return {};
  return block;
}

// Button 1 follows the edit text: called once after the combo is filled and again on each command
// the combo sends.
void EnableAccept(WindowHandle dialog) {
  platform::EnableItem(dialog, 1, !platform::ItemText(dialog, kTextCombo).empty());
}

std::intptr_t OnCreateTextSearch(WindowHandle dialog, int param) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  platform::SetDialogCaption(dialog, Title(param));
  const WindowHandle combo = platform::DialogItem(dialog, kTextCombo);
  // A reference to the shared text, so a default taken from the history below stays the current
  // search text even when the dialog is cancelled.
  std::string& current = services::CurrentSearchText();
  const std::vector<std::string> history = SearchHistoryEntries(ReadHistory());
  for (const std::string& entry : history) platform::ComboAddItem(combo, platform::Utf8From1252(entry));
  // With no search text yet, the newest history entry is offered, provided it fits the limit set
  // on the edit field.
  if (current.empty() && !history.empty() && history.front().size() <= services::kSearchTextMax) {
    current = history.front();
  }
  platform::SetComboEditLimit(combo, services::kSearchTextMax);
  platform::SetItemText(dialog, kTextCombo, platform::Utf8From1252(current));
  const std::uint8_t options = services::SearchOptions();
  platform::CheckRadioItem(dialog, kUpward, kDownward, options & services::kSearchUpward ? kUpward : kDownward);
  services::SetItemChecked(dialog, kCaseSensitive, options & services::kSearchCaseSensitive);
  services::SetItemChecked(dialog, kIgnoreAccents, options & services::kSearchIgnoreAccents);
  EnableAccept(dialog);
  return 1;
}

void AcceptTextSearch(WindowHandle dialog) {
  const std::string text = platform::Cp1252FromUtf8(platform::ItemText(dialog, kTextCombo));
  // F2 and F9 arrive as commands of their own, which a disabled button 1 does not stop, so an
  // empty text has to be turned away here too.
  if (text.empty()) return;
  // Clears just the three bits this dialog shows; the other bits of the options byte are kept.
  std::uint8_t options = services::SearchOptions() & ~(services::kSearchUpward | services::kSearchCaseSensitive |
                                                       services::kSearchIgnoreAccents);
  if (services::IsItemChecked(dialog, kUpward)) options |= services::kSearchUpward;
  if (services::IsItemChecked(dialog, kCaseSensitive)) options |= services::kSearchCaseSensitive;
  if (services::IsItemChecked(dialog, kIgnoreAccents)) options |= services::kSearchIgnoreAccents;
  services::SetSearchOptions(options);
  // The search text is cut to its limit, while the history is given the whole text and applies its
  // own length rule.
  services::CurrentSearchText() = text.substr(0, services::kSearchTextMax);
  SaveSearchHistory(text);
  platform::EndDialog(dialog, 1);
}

std::intptr_t TextSearchProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateTextSearch(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command:
      switch (m.commandId) {
        case kTextCombo: EnableAccept(m.window); break;
        case 1:
        case kTextAcceptKey:
        case kTextSearchKey: AcceptTextSearch(m.window); break;
        case 2: platform::EndDialog(m.window, 0); break;
        case kNotesKey:
          ToggleNotesEditor();
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunSearchDialog(WindowHandle owner, int param) {
  // The search dialog takes the key hook's commands while it is open; the
  // dialog that opened it takes them back after, so that F2 searches again.
  const WindowHandle active = services::ShellState().activeDialog;
  const int result = services::RunDialogInModalLevel("BuscarCad", owner, TextSearchProcedure, param);
  services::ShellState().activeDialog = active;
  return result == 1 ? 1 : 0;
}

// The block is a sequence of zero-terminated texts. Zeros between them are skipped, so the bytes
// "ab", 0, 0, "cd", 0 give "ab" and "cd", and a block of zeros gives no entries.
std::vector<std::string> SearchHistoryEntries(const std::vector<std::uint8_t>& block) {
  std::vector<std::string> entries;
  const std::size_t size = std::min<std::size_t>(block.size(), kSearchHistorySize);
  for (std::size_t at = 0; at < size;) {
    if (block[at] == 0) {
      ++at;
      continue;
    }
    // The search for the terminator stops at the end of the block, so an entry that lost its zero
    // there is still returned, as far as it goes.
    const auto end = std::find(block.begin() + static_cast<std::ptrdiff_t>(at),
                               block.begin() + static_cast<std::ptrdiff_t>(size), std::uint8_t{0});
    entries.emplace_back(block.begin() + static_cast<std::ptrdiff_t>(at), end);
    at = static_cast<std::size_t>(end - block.begin());
  }
  return entries;
}

void SaveSearchHistory(std::string_view text) {
  if (text.size() >= kHistoryTextLimit) return;
  std::vector<std::uint8_t> block = ReadHistory();
  // Stops after a failed read; going on would replace the stored history with a block made without
  // it.
  if (block.empty()) return;
  // A text already stored keeps its place; it is not moved to the front.
  for (const std::string& entry : SearchHistoryEntries(block)) {
    if (entry == text) return;
  }
  const std::size_t shift = text.size() + 1;
  // Opens a gap at the front for the text and its zero, and what is pushed past the end is lost:
  // "abc" moves old byte 0 to 4 and drops the last 4 bytes. The ranges overlap, so the copy has to
  // run from the back.
  std::copy_backward(block.begin(), block.end() - static_cast<std::ptrdiff_t>(shift), block.end());
  std::copy(text.begin(), text.end(), block.begin());
  block[text.size()] = 0;
  files::WriteSettings(files::kSearchHistoryOffset, block);
}

// Just the low two bits of kind reach the title; the rows themselves come from rowText.
int FindInRows(WindowHandle owner, int kind, int start, int count, const std::function<std::string_view(int)>& rowText) {
  return FindInRowsWithTitle(owner, SearchDialogParam(kSearchTitleKind, kind & 3), start, count, rowText);
}

int FindInRowsWithTitle(WindowHandle owner, int dialogParam, int start, int count,
                        const std::function<std::string_view(int)>& rowText) {
  if (RunSearchDialog(owner, dialogParam) != 1) return -1;
  const std::string& text = services::CurrentSearchText();
  if (!text.empty() && text.size() <= services::kSearchTextMax && count > 0) {
    const services::SearchPattern pattern = services::BuildSearchPattern();
    // One row up is count - 1 rows down modulo count, which keeps the sum from going negative.
    // With 5 rows and start 0, step 4 visits 4, 3, 2, 1, 0 and step 1 visits 1, 2, 3, 4, 0: each
    // row once, the start last.
    const int step = services::SearchOptions() & services::kSearchUpward ? count - 1 : 1;
    int row = std::clamp(start, 0, count - 1);
    for (int visited = 0; visited < count; ++visited) {
      row = (row + step) % count;
      if (services::SearchFindsIn(pattern, rowText(row))) return row;
    }
  }
  // A list without rows ends here as well; a cancelled dialog has already returned -1 without a
  // message.
  services::ShowErrorById(kNotFound);
  return -1;
}

int FindInElementList(WindowHandle owner, int kind, int start) {
  return FindInRows(owner, kind, start, model::ElementCountOfKind(kind), [kind](int position) {
    // Positions are in display order and must be turned into an element index before the record is
    // fetched. The value returned by the search is again a position, not an element index.
    const model::ConstRecord r = model::ElementRecordAt(kind, model::ElementAtOrderPosition(kind, position));
    return std::string_view(reinterpret_cast<const char*>(r), kSearchedRecordBytes);
  });
}

void SearchElementList(platform::WindowHandle dialog, bool multiSelection) {
  const platform::WindowHandle list = platform::DialogItem(dialog, kSearchedList);
  const int start = std::max(multiSelection ? platform::ListCaret(list) : platform::ListCurrent(list), 0);
  // The converted texts are kept here for the whole search because the callback hands out views,
  // which need storage that outlives each call.
  std::vector<std::string> rows;
  for (int item = 0; item < platform::ListCount(list); ++item) {
    rows.push_back(platform::Cp1252FromUtf8(platform::ListItemText(list, item)));
  }
  const int found = FindInRowsWithTitle(dialog, SearchDialogParam(kSearchTitlePlain, 0), start,
                                            static_cast<int>(rows.size()),
                                            [&rows](int row) { return std::string_view(rows[static_cast<std::size_t>(row)]); });
  platform::GiveFocus(list);
  if (found < 0) return;
  if (multiSelection) {
    platform::SetListCaret(list, found);
  } else {
    platform::SetListCurrent(list, found);
  }
  // Moving the selection from code does not make a list box notify its dialog, so the notification
  // is sent by hand and the dialog reacts as it would to the user.
  platform::SendMsg(dialog, platform::CommandMessage(kSearchedList, platform::notify::kListSelChange, list));
}

}  // namespace ui
