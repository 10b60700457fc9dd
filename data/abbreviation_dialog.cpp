// "Poner abreviaturas...": abbreviations for the selected elements built
// from the level and a number (teachers) or from characters of the words of
// their names, in the dialog EligeAbreviaturaProf (teachers) or
// EligeAbreviaturaDat, and then the look for repeated abbreviations.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "editors/abbreviation_warning.h"
#include "model/fields/person_name.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kLevelAndNumber = 500;
constexpr int kNameCharacters = 501;
constexpr int kFirstLevelCharacter = 600;  // to 604; 603 and 604 take no part
constexpr int kUsedLevelCharacters = 3;
constexpr int kLevelCharacterBoxes = 5;
constexpr int kFirstWordPlace = 100;       // "Núm.orden" of words 0-2
constexpr int kFirstWordCount = 200;       // "Núm.caracteres"
constexpr int kFirstWordSpin = 210;
constexpr int kSingleLetterWords = 700;
constexpr int kAbbreviationHelp = 31086;
constexpr int kWords = 3;
constexpr int kMaxCharacters = 5;
constexpr int kLevels = 63;                // 0-62; level 63 is not numbered
constexpr int kUndoAbbreviations = 17;
constexpr int kStrRepeated = 4318;         // "Hay abreviaturas repetidas"
constexpr int kStrNoneRepeated = 4319;     // "No hay abreviaturas repetidas"

bool ForTeachers() { return W().kind == model::kTeachers; }

// The words in the order the user gave them a number of characters; kept
// while the dialog is open.
std::vector<int>& WordOrder() {
  static std::vector<int> order;
  return order;
}

void Store(int element, std::string text) {
  text.resize(kMaxCharacters, ' ');
  std::memcpy(model::ElementRecordAt(W().kind, element), text.data(), kMaxCharacters);
  model::Model().modifiedFlags |= model::kDataEditFlags;
}

void ShowWordPlaces(WindowHandle d) {
  for (int w = 0; w < kWords; ++w) {
    const auto at = std::find(WordOrder().begin(), WordOrder().end(), w);
    platform::SetItemText(d, kFirstWordPlace + w,
                          at == WordOrder().end() ? "" : std::to_string(at - WordOrder().begin() + 1));
  }
}

// Teachers: the level's boxes go with "Nivel+número", the word counts with
// "Caracteres de nombre y apellidos".
void EnableByChoice(WindowHandle d) {
  if (!ForTeachers()) return;
  const bool levels = services::IsItemChecked(d, kLevelAndNumber);
  for (int i = 0; i < kLevelCharacterBoxes; ++i) platform::EnableItem(d, kFirstLevelCharacter + i, levels);
  for (int w = 0; w < kWords; ++w) {
    platform::EnableItem(d, kFirstWordCount + w, !levels);
    platform::EnableItem(d, kFirstWordSpin + w, !levels);
  }
}

int WordCount(WindowHandle d, int w) { return std::clamp(platform::ItemInt(d, kFirstWordCount + w), 0, kMaxCharacters); }

// A word count within 0-5; a word with characters takes the next place in
// the order, a word without leaves it.
void WordCountChanged(WindowHandle d, int w) {
  bool ok = false;
  const int typed = platform::ItemInt(d, kFirstWordCount + w, &ok);
  const int count = std::clamp(ok ? typed : 0, 0, kMaxCharacters);
  if (!ok || count != typed) platform::SetItemInt(d, kFirstWordCount + w, count);
  std::vector<int>& order = WordOrder();
  const auto at = std::find(order.begin(), order.end(), w);
  if (count == 0 && at != order.end()) order.erase(at);
  if (count != 0 && at == order.end()) order.push_back(w);
  ShowWordPlaces(d);
}

// The chosen characters of the level's name, then the teacher's number
// among the chosen teachers of the level, zero-filled to the width of
// their count. Three level characters and three digits would not fit: the
// last level character gives way, so that every number stays whole.
std::string LevelAbbreviation(WindowHandle d, const char* levelName, int nameLength, int teachers, int n) {
  std::string text;
  for (int i = 0; i < kUsedLevelCharacters; ++i) {
    if (services::IsItemChecked(d, kFirstLevelCharacter + i) && i < nameLength) text += levelName[i];
  }
  const int written = static_cast<int>(text.size());
  if ((teachers < 99 && written < 3) || (teachers < 9 && written < 4)) text += ' ';
  std::string number;
  if (teachers > 99 && n <= 99) number += '0';
  if (teachers > 9 && n <= 9) number += '0';
  number += std::to_string(n);
  text.resize(std::min(text.size(), static_cast<std::size_t>(kMaxCharacters) - std::min<std::size_t>(number.size(), kMaxCharacters)));
  return text + number;
}

void NumberTeachersByLevel(WindowHandle d) {
  for (int level = 0; level < kLevels; ++level) {
    std::vector<int> teachers;
    for (int p = 1; p < ElementCount(); ++p) {
      const int t = model::ElementAtOrderPosition(model::kTeachers, p);
      if (IsSelectedOrCurrent(t) && model::Level(model::TeacherRecord(t)) == level) teachers.push_back(t);
    }
    if (teachers.empty()) continue;
    char name[model::kNameLength];
    const int length = model::CopyCountedString(model::LabelAt(model::kTeachers, level), name, model::kNameLength);
    const int count = static_cast<int>(teachers.size());
    for (int n = 1; n <= count; ++n) {
      Store(teachers[static_cast<std::size_t>(n - 1)], LevelAbbreviation(d, name, length, count, n));
    }
  }
}

// The first characters of the words of each name, in the order given.
void AbbreviateFromNames(WindowHandle d) {
  if (WordOrder().empty()) return;
  const bool singleLetters = services::IsItemChecked(d, kSingleLetterWords);
  for (int e = W().firstMovable; e < ElementCount(); ++e) {
    if (!IsSelectedOrCurrent(e)) continue;
    const char* name = reinterpret_cast<const char*>(model::Name(model::ElementRecordAt(W().kind, e)));
    std::array<int, kWords> starts{};
    std::array<int, kWords> ends{};
    model::SplitPersonName(name, starts, ends, singleLetters);
    std::string text;
    for (const int w : WordOrder()) {
      for (int i = 0; i < WordCount(d, w) && static_cast<int>(text.size()) < kMaxCharacters; ++i) {
        const int at = starts[static_cast<std::size_t>(w)] + i;
        text += at < ends[static_cast<std::size_t>(w)] ? name[at] : ' ';
      }
    }
    Store(e, text);
  }
}

void AcceptAbbreviations(WindowHandle d) {
  model::TakeUndoSnapshot(kUndoAbbreviations, std::max(W().currentElement, 0));
  if (ForTeachers() && services::IsItemChecked(d, kLevelAndNumber)) {
    NumberTeachersByLevel(d);
  } else {
    AbbreviateFromNames(d);
  }
  platform::EndDialog(d, 1);
}

void Open(WindowHandle d) {
  services::CentreDialog(d);
  WordOrder().clear();
  for (int w = 0; w < kWords; ++w) {
    const WindowHandle spin = platform::DialogItem(d, kFirstWordSpin + w);
    platform::SetUpDownBuddy(spin, platform::DialogItem(d, kFirstWordCount + w));
    platform::SetUpDownRange(spin, 0, kMaxCharacters);
    platform::SetUpDownPosition(spin, 0);
    platform::SetItemInt(d, kFirstWordCount + w, 0);
  }
  if (ForTeachers()) {
    for (int i = 0; i < kUsedLevelCharacters; ++i) platform::CheckItem(d, kFirstLevelCharacter + i, platform::CheckState::Checked);
    platform::CheckRadioItem(d, kLevelAndNumber, kNameCharacters, kLevelAndNumber);
  }
  EnableByChoice(d);
  ShowWordPlaces(d);
}

std::intptr_t AbbreviationDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      Open(m.window);
      return 1;
    case platform::Msg::Command:
      if (m.commandId >= kFirstWordCount && m.commandId < kFirstWordCount + kWords) {
        if (m.notifyCode == platform::notify::kEditChange || m.notifyCode == platform::notify::kEditKillFocus) {
          WordCountChanged(m.window, m.commandId - kFirstWordCount);
        }
        return 1;
      }
      switch (m.commandId) {
        case kLevelAndNumber:
        case kNameCharacters: EnableByChoice(m.window); return 1;
        case 1: AcceptAbbreviations(m.window); return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

void SetAbbreviationsCommand() {
  if (ElementCount() <= W().firstMovable || !ConfirmNoSelection()) return;
  const int answer = services::RunDialogWithHelp(ForTeachers() ? "EligeAbreviaturaProf" : "EligeAbreviaturaDat",
                                                 W().window, AbbreviationDlgProc, kAbbreviationHelp);
  WordOrder().clear();
  if (answer > 0) {
    SyncListCursor();
    RepaintDataWindow();
    RefreshDataWindow(true);
  }
  if (W().kind == model::kSubjects) return;
  if (editors::HasRepeatedAbbreviations(W().kind)) {
    services::ShowErrorById(kStrRepeated);
  } else {
    services::ShowNoticeById(kStrNoneRepeated);
  }
}

}  // namespace data
