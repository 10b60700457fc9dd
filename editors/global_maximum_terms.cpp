// "Limitar:" of the global maxima MxG1..MxG4: the terms whose sum the
// maximum limits, one character each ("1".."4" the classes in the cells of
// Máx1..Máx4 Global, "M" the mornings with class, "T" the afternoons with
// class), eight at most, kept in the ParameterBlock.
#include <algorithm>
#include <array>
#include <cstring>

#include "editors/days_hours.h"
#include "editors/dialog_controls.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"

namespace editors {
namespace {

using platform::Message;

// Lets the user build one limit text with add and remove buttons, writing each change straight
// into the ParameterBlock. AskGlobalMaximumTerms records which maximum is edited and copies all
// the texts aside before the dialog opens; PideMaximizarProc then alters the live text and calls
// RedisplayTerms after each button. Accepting leaves the block as it stands, while cancelling
// copies the saved bytes back, so the copy must be taken before the first change.
constexpr int kLimitTextsOffset = 8778;
constexpr int kLimitTextLength = 8;
constexpr int kGlobalMaxima = 4;
constexpr int kFirstAdd = 200;
constexpr int kFirstRemove = 300;
constexpr int kTextItem = 400;
constexpr int kTermsHelpContext = 1046;
// The position ties a term to its two buttons: 'M' is at 4, so item 204 adds it and item 304
// removes it. A new term needs an item at the end of both ranges.
constexpr char kTerms[] = {'1', '2', '3', '4', 'M', 'T'};
constexpr int kTermCount = static_cast<int>(sizeof kTerms);
constexpr int kStrCaption = 4733;  // "Máximo Global "

struct Terms {
  int g = 0;
  std::array<std::uint8_t, kGlobalMaxima * kLimitTextLength> saved{};
};

Terms& T() {
  static Terms terms;
  return terms;
}

std::uint8_t* TextOf(int g) { return model::Parameters() + kLimitTextsOffset + kLimitTextLength * g; }

// A text of eight characters fills its field with no terminator, so the length is bounded here and
// the text can't be read as a C string.
int UsedLength(const std::uint8_t* text) {
  int n = 0;
  while (n < kLimitTextLength && text[n] >= '!') ++n;
  return n;
}

void Append(std::uint8_t* text, char c) {
  for (int i = 0; i < kLimitTextLength; ++i) {
    if (text[i] < ' ') {
      text[i] = static_cast<std::uint8_t>(c);
      return;
    }
  }
}

// A term may occur more than once, and only its first copy goes: removing '1' from "1M1" leaves
// "M1". Closing the gap matters because UsedLength stops at the first empty byte.
void RemoveFirst(std::uint8_t* text, char c) {
  for (int i = 0; i < kLimitTextLength; ++i) {
    if (text[i] != static_cast<std::uint8_t>(c)) continue;
    std::memmove(text + i, text + i + 1, static_cast<std::size_t>(kLimitTextLength - i - 1));
    text[kLimitTextLength - 1] = 0;
    return;
  }
}

bool Contains(const std::uint8_t* text, char c) {
  return std::find(text, text + kLimitTextLength, static_cast<std::uint8_t>(c)) != text + kLimitTextLength;
}

void RedisplayTerms(platform::WindowHandle dialog) {
  const std::uint8_t* text = TextOf(T().g);
  const bool room = std::count_if(text, text + kLimitTextLength, [](std::uint8_t b) { return b >= ' '; }) < kLimitTextLength;
  for (int i = 0; i < kTermCount; ++i) {
    platform::EnableItem(dialog, kFirstAdd + i, room);
    platform::EnableItem(dialog, kFirstRemove + i, Contains(text, kTerms[i]));
  }
  platform::SetItemText(dialog, kTextItem, GlobalMaximumLimitText(T().g));
}

std::intptr_t PideMaximizarProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      // g counts from 0, the caption from 1.
      platform::SetWindowTitle(m.window, services::LoadResString(kStrCaption) + std::to_string(T().g + 1));
      RedisplayTerms(m.window);
      return 1;
    case platform::Msg::Command: {
      const int id = m.commandId;
      if (id >= kFirstAdd && id < kFirstAdd + kTermCount) {
        Append(TextOf(T().g), kTerms[id - kFirstAdd]);
      } else if (id >= kFirstRemove && id < kFirstRemove + kTermCount) {
        RemoveFirst(TextOf(T().g), kTerms[id - kFirstRemove]);
      } else if (id == 1) {
        platform::EndDialog(m.window, 1);
        return 1;
      } else if (id == 2) {
        // The changes are already in the block, so cancelling puts all 32 saved bytes back, those
        // of the maxima not edited included.
        std::copy(T().saved.begin(), T().saved.end(), model::Parameters() + kLimitTextsOffset);
        platform::EndDialog(m.window, 0);
        return 1;
      } else if (id == kHelpButton) {
        services::OpenHelpTopic(kTermsHelpContext);
        return 1;
      } else {
        return 0;
      }
      RedisplayTerms(m.window);
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

std::string GlobalMaximumLimitText(int g) {
  if (g < 0 || g >= kGlobalMaxima) return {};
  const std::uint8_t* text = TextOf(g);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(UsedLength(text)));
}

int AskGlobalMaximumTerms(platform::WindowHandle owner, int g) {
  if (g < 0 || g >= kGlobalMaxima) return 0;
  T().g = g;
  std::copy_n(model::Parameters() + kLimitTextsOffset, T().saved.size(), T().saved.begin());
  return services::RunDialogInModalLevel("PideMaximizar", owner, PideMaximizarProc) == 1 ? 1 : 0;
}

}  // namespace editors
