// "Cambiar a mayúsculas o minúsculas...": the names (or, with the cursor on
// the abbreviation, the abbreviations) of the selected elements in upper or
// lower case, the initials of the words raised or asked for letter by
// letter in PreguntaMayMin.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_management.h"
#include "data/field_codes.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/name_case.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

// Rewrites the letters of the selected elements' names or abbreviations in place.
// ChangeLetterCaseCommand picks a dialog by the field under the cursor, and the dialog returns the
// whole choice as one number, negative when cancelled. ApplyTo reads that number for one element
// after another; for lower-case names it goes to LowerName, which may stop at single letters and
// put a question through AskLetter. The question's element and position are shared with the dialog
// through Asked, so they must be set before it opens.
constexpr int kUpper = 500;
constexpr int kLower = 501;
constexpr int kFirstNameBox = 600;
constexpr int kAbbreviationBoxes = 5;
// Stands above the four box bits, so 0 is left to mean upper case: 128 alone is lower case with
// nothing raised, and 133 (128 + 1 + 4) also raises the initials of the first and the later words.
constexpr int kLowerCaseResult = 128;
constexpr int kRaiseInitial = 1;   // the box values of CambiaMayMinNom
constexpr int kAskInitial = 2;
constexpr int kRaiseMiddle = 4;
constexpr int kAskMiddle = 8;
constexpr int kNumberText = 99;
constexpr int kAbbreviationText = 100;
constexpr int kNameText = 101;
constexpr int kNoButton = 90;
constexpr int kUndoLetterCase = 18;
constexpr int kFirstShortWord = 9100;  // the words that keep a lower-case initial
constexpr int kShortWords = 57;

// ---- The dialogs.

void EnableNameBoxes(WindowHandle d) {
  for (int i = 0; i < 4; ++i) platform::EnableItem(d, kFirstNameBox + i, services::IsItemChecked(d, kLower));
}

std::intptr_t NameCaseDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      // The radio choice has to be set first, since EnableNameBoxes reads it; the dialog therefore
      // opens on upper case with its four boxes disabled.
      platform::CheckRadioItem(m.window, kUpper, kLower, kUpper);
      EnableNameBoxes(m.window);
      return 1;
    case platform::Msg::Command: {
      const int id = m.commandId;
      // Box numbers pair up as 600 with 601 and 602 with 603, so flipping the lowest bit with id ^
      // 1 finds the partner to clear.
      if (id >= kFirstNameBox && id < kFirstNameBox + 4) {
        // Raising and asking exclude each other, for each kind of word.
        if (services::IsItemChecked(m.window, id)) platform::CheckItem(m.window, id ^ 1, platform::CheckState::Unchecked);
        return 1;
      }
      switch (id) {
        case kUpper:
        case kLower: EnableNameBoxes(m.window); return 1;
        case 1: {
          int result = 0;
          if (services::IsItemChecked(m.window, kLower)) {
            result = kLowerCaseResult;
            for (int i = 0; i < 4; ++i) result |= services::IsItemChecked(m.window, kFirstNameBox + i) ? 1 << i : 0;
          }
          platform::EndDialog(m.window, result);
          return 1;
        }
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    }
    default: return 0;
  }
}

std::intptr_t AbbreviationCaseDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: services::CentreDialog(m.window); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: {
          int bits = 0;
          for (int i = 0; i < kAbbreviationBoxes; ++i) bits |= services::IsItemChecked(m.window, kFirstNameBox + i) ? 1 << i : 0;
          platform::EndDialog(m.window, bits);
          return 1;
        }
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// ---- The question on one letter.

struct Question {
  int element = 0;
  int position = 0;
};
Question& Asked() {
  static Question question;
  return question;
}

model::Record Record(int element) { return model::ElementRecordAt(W().kind, element); }

void DrawAskedText(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const platform::Font previous = canvas.SelectFont(services::ShellState().fonts.listFont);
  const model::Record r = Record(Asked().element);
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  if (item.controlId == kAbbreviationText) {
    canvas.TextOut(item.rect.left, item.rect.top, platform::Utf8From1252(std::string(reinterpret_cast<const char*>(r), 5)));
  } else {
    // The name is cut while still in code page 1252, where one byte is one character; in UTF-8 an
    // accented letter before the position takes two bytes and the position would no longer fit.
    const std::string name(reinterpret_cast<const char*>(r + model::kNameOffset), model::kNameLength);
    const int at = Asked().position;
    int x = item.rect.left;
    const auto part = [&](std::string_view text, int style) {
      services::SetSystemColours(canvas, style);
      const std::string utf8 = platform::Utf8From1252(text);
      canvas.TextOut(x, item.rect.top, utf8);
      x += canvas.TextExtent(utf8).width;
    };
    part(std::string_view(name).substr(0, static_cast<std::size_t>(at)), 0);
    part(std::string_view(name).substr(static_cast<std::size_t>(at), 1), 1);
    part(std::string_view(name).substr(static_cast<std::size_t>(at) + 1), 0);
  }
  services::SetSystemColours(canvas, 0);
  canvas.SelectFont(previous);
}

std::intptr_t AskLetterDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      platform::SetItemInt(m.window, kNumberText, model::OrderPositionOf(W().kind, Asked().element) + 1);
      return 1;
    case platform::Msg::DrawItem: DrawAskedText(*m.drawItem); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: platform::EndDialog(m.window, 1); return 1;
        case kNoButton: platform::EndDialog(m.window, 0); return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// ---- Applying the choice.

bool LetterOrDigit(unsigned char c) { return ui::LetterCase(c) != 0 || (c >= '0' && c <= '9'); }

const std::vector<std::string>& ShortWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    for (int i = 0; i < kShortWords; ++i) list.push_back(platform::Cp1252FromUtf8(services::LoadResString(kFirstShortWord + i)));
    return list;
  }();
  return words;
}

// One of the short words stands at the position, whole.
bool ShortWordAt(const std::uint8_t* name, int at) {
  for (const std::string& word : ShortWords()) {
    const int end = at + static_cast<int>(word.size());
    // This test must come before the comparison, which would otherwise read past the end of the
    // name.
    if (word.empty() || end > model::kNameLength) continue;
    if (!std::equal(word.begin(), word.end(), name + at)) continue;
    // A longer word or an abbreviation does not count: a listed "de" is found in "de la", not in
    // "dentro" or "de.". The character before the position is the caller's to check.
    if (end == model::kNameLength || (!LetterOrDigit(name[end]) && name[end] != '.')) return true;
  }
  return false;
}

void Raise(std::uint8_t& c) { c = platform::Upper1252(c); }

// 1 raise, 0 keep, -1 stop the command.
int AskLetter(int element, int position) {
  Asked() = {element, position};
  return services::RunDialogInModalLevel("PreguntaMayMin", W().window, AskLetterDlgProc);
}

// False when the user stopped the command.
bool LowerName(int element, int choice) {
  std::uint8_t* name = Record(element) + model::kNameOffset;
  // The whole name is lowered before the first question, so the question shows the name in its new
  // form and ShortWordAt compares lower-case letters.
  for (int i = 0; i < model::kNameLength; ++i) name[i] = platform::Lower1252(name[i]);
  bool afterLetter = false;
  for (int i = 0; i < model::kNameLength; ++i) {
    const unsigned char c = name[i];
    const bool letter = ui::LetterCase(c) != 0;
    int raise = 0;
    int ask = 0;
    // The first character follows the settings for the first word and is not checked against the
    // short words, so an article that opens the name can be raised. A name that begins with a
    // blank gets the middle settings for its first word.
    if (letter && i == 0) {
      raise = choice & kRaiseInitial;
      ask = choice & kAskInitial;
    } else if (letter && !afterLetter && !ShortWordAt(name, i)) {
      raise = choice & kRaiseMiddle;
      ask = choice & kAskMiddle;
    }
    if (raise != 0) Raise(name[i]);
    if (ask != 0) {
      const int answer = AskLetter(element, i);
      if (answer < 0) return false;
      if (answer == 1) Raise(name[i]);
    }
    // Digits count as part of a word, so in "aula 2b" with choice 133 the first a is raised and
    // the b after the 2 stays lower.
    afterLetter = LetterOrDigit(c);
  }
  return true;
}

bool ApplyTo(int element, int choice, bool abbreviation) {
  std::uint8_t* r = Record(element);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  // Abbreviation choices have to be handled first: they are all below 128 and would pass for upper
  // case of the name in the test further down.
  if (abbreviation) {
    // A bit that is off lowers its letter rather than leaving it: choice 3 turns "mates" into
    // "MAtes".
    for (int j = 0; j < kAbbreviationBoxes; ++j) r[j] = (choice >> j & 1) != 0 ? platform::Upper1252(r[j]) : platform::Lower1252(r[j]);
    return true;
  }
  if (choice < kLowerCaseResult) {
    for (int i = 0; i < model::kNameLength; ++i) Raise(r[model::kNameOffset + i]);
    return true;
  }
  return LowerName(element, choice);
}

}  // namespace

void ChangeLetterCaseCommand() {
  if (ElementCount() <= W().firstMovable || !ConfirmNoSelection()) return;
  const bool abbreviation = FieldCodeAtCursor(W().fieldCursor) == kAbbreviationField;
  const int choice = services::RunDialogInModalLevel(abbreviation ? "CambiaMayMinAbr" : "CambiaMayMinNom", W().window,
                                                     abbreviation ? AbbreviationCaseDlgProc : NameCaseDlgProc);
  if (choice < 0) return;
  // The snapshot is taken after the cancel test and before the first write, so it holds the data
  // as it was before the command. A negative current element is passed as 0.
  model::TakeUndoSnapshot(kUndoLetterCase, std::max(W().currentElement, 0));
  for (int p = W().firstMovable; p < ElementCount(); ++p) {
    const int element = model::ElementAtOrderPosition(W().kind, p);
    // Elements outside the selection are passed over; false from ApplyTo ends the loop, and
    // earlier elements keep their new letters, so the display is refreshed in that case too.
    if (IsSelectedOrCurrent(element) && !ApplyTo(element, choice, abbreviation)) break;
  }
  SyncListCursor();
  RepaintDataWindow();
  RefreshDataWindow(true);
}

}  // namespace data
