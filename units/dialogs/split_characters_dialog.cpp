/*
 * Asks for the two characters and the check box of the split renaming and returns them as one
 * integer, since the dialog ends with a single number. The count of split entries is taken first
 * and left in a function static, where the dialog procedure finds it on creation. On acceptance
 * the procedure packs the two edits and the box, and AskSplitCharacters takes them apart with the
 * same shifts and masks, so both ends must change together.
 */
#include "units/dialogs/split_characters_dialog.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "units/dialogs/split_subjects.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFirstCharacterEdit = 1712;
constexpr int kSecondCharacterEdit = 1713;
constexpr int kSingleSubjectBox = 800;
constexpr int kSplitPairsHeading = 1714;
constexpr const char* kSplitPairsLabel = "Pares: ";
constexpr int kSplitCharactersHelpButton = 1161;
constexpr int kSplitCharactersHelp = 31155;
constexpr int kSingleSubjectBit = 0x10000;

// The first byte of the edit in code page 1252; a blank for an empty edit
// or a control character.
int& SplitPairsShown() {
  static int pairs = 0;
  return pairs;
}

int EditCharacter(WindowHandle dialog, int id) {
  const std::string text = platform::Cp1252FromUtf8(platform::ItemText(dialog, id));
  // The cast to an unsigned byte keeps characters above 127 positive; a negative value would pass
  // for a control character and become a blank.
  const int c = text.empty() ? ' ' : static_cast<std::uint8_t>(text[0]);
  return c < ' ' ? ' ' : c;
}

std::intptr_t SplitCharactersProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(dialog);
      services::ShellState().helpContextId = kSplitCharactersHelp;
      platform::SetItemText(dialog, kSplitPairsHeading, kSplitPairsLabel + std::to_string(SplitPairsShown()));
      for (const auto& [id, text] : {std::pair{kFirstCharacterEdit, "B"}, {kSecondCharacterEdit, "C"}}) {
        platform::SetEditLimit(platform::DialogItem(dialog, id), 1);
        platform::SetItemText(dialog, id, text);
      }
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: {
          const bool single = platform::ItemCheck(dialog, kSingleSubjectBox) == platform::CheckState::Checked;
          // With B and C the answer is 0x42 | 0x4300 = 0x4342, or 0x14342 with the box checked.
          // Both characters are at least 32, so an accepted answer is positive and cannot be
          // mistaken for the -1 of a cancel.
          platform::EndDialog(dialog, EditCharacter(dialog, kFirstCharacterEdit) | (EditCharacter(dialog, kSecondCharacterEdit) << 8) |
                                          (single ? kSingleSubjectBit : 0));
          return 1;
        }
        case 2: platform::EndDialog(dialog, -1); return 1;
        case kSplitCharactersHelpButton: services::OpenHelpTopic(kSplitCharactersHelp); return 1;
        default: return 1;
      }
    default: return 0;
  }
}

}  // namespace

int RunAbrevNombreDesdobles(WindowHandle owner, bool bySubgroup) {
  std::vector<std::uint8_t> pairMap;
  // The count has to be stored before the dialog runs, because Msg::Create reads it. The map
  // filled along the way is not used here.
  SplitPairsShown() = CountSplitEntryPairs(pairMap);
  const int result = services::RunDialogInModalLevel(bySubgroup ? "AbrevNombreDesdobles1" : "AbrevNombreDesdobles0", owner, SplitCharactersProc);
  return result == platform::kDialogFailed ? -1 : result;
}

bool AskSplitCharacters(WindowHandle owner, bool bySubgroup, SplitCharacters& chars) {
  const int answer = RunAbrevNombreDesdobles(owner, bySubgroup);
  // On a cancel chars keeps whatever the caller had in it.
  if (answer < 0) return false;
  chars.first = static_cast<char>(answer & 0xFF);
  chars.second = static_cast<char>((answer >> 8) & 0xFF);
  chars.singleSubject = (answer & kSingleSubjectBit) != 0;
  return true;
}

}  // namespace units
