/*
 * Lets the user pick tutorship kinds from an owner-drawn multiple-selection list and records the
 * choice as bits in the caller's table. The caller's function gathers the kinds marked as
 * occurring into a single static state, runs the dialog and clears the state again. In between,
 * the dialog procedure and its helpers work from that state, where a list row is an index into the
 * gathered kinds. Accepting sets the chosen bits and ends with their number; cancelling leaves the
 * table as it was.
 */
#include "tutorships/tutorship_kinds_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kKindList = 200;
constexpr int kKindNumber = 201;
constexpr int kAllKinds = 150;
constexpr int kKindsAccept = 1;
constexpr int kKindsCancel = 2;
// Negative, so it cannot be confused with a number of chosen kinds.
constexpr int kKindsCancelled = -2;
constexpr int kStrNonTeaching = 4157;  // "Tutoría no lectiva"
constexpr int kKindCodeChars = 11;
constexpr int kKindTextBytes = 256;
constexpr unsigned kKindText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// The table belongs to the caller and is only pointed to while the dialog runs.
struct KindsDialog {
  TutorshipTable* table = nullptr;
  std::vector<int> kinds;  // subjects in display order, then the non-teaching kind
  bool allSelected = false;
};

// One shared instance, because the dialog procedure receives nothing but the message. Only one
// such dialog can be open at a time.
KindsDialog& Kinds() {
  static KindsDialog d;
  return d;
}

// A quarter more than the bold line height, in whole pixels: 16 gives 20. Never less than 1.
int KindRowHeight() { return std::max(services::ShellState().fonts.boldLineHeight * 5 / 4, 1); }

std::string KindText(int kind) {
  const TutorshipTable& t = *Kinds().table;
  // The number one past the last subject stands for the non-teaching kind, so it must not reach
  // the subject lookups below.
  if (kind == t.subjects) return services::LoadResString(kStrNonTeaching);
  char code[kKindTextBytes] = {};
  model::FormatCodeSpaceLevel(model::kSubjects, kind, code);
  char description[kKindTextBytes] = {};
  model::DescribeElementShort(kind, model::kSubjects, description);
  std::string text = std::string(code).substr(0, kKindCodeChars) + ": " + description;
  print::TrimTrailingBlanks(text);
  return platform::Utf8From1252(text);
}

void EnableAccept(WindowHandle dialog) {
  platform::EnableItem(dialog, kKindsAccept, platform::ListSelectedCount(platform::DialogItem(dialog, kKindList)) > 0);
}

void OnCreateKinds(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kKindList);
  platform::SetListItemHeight(list, KindRowHeight());
  // Rows are added without text, since DrawKind writes it from the kinds. Their order must stay
  // that of the kinds, because the row number is the index.
  for (std::size_t i = 0; i < Kinds().kinds.size(); ++i) platform::ListAddItem(list, "", static_cast<std::intptr_t>(i));
  platform::EnableItem(dialog, kKindsAccept, false);
}

void DrawKind(const platform::DrawItemInfo& item) {
  // An empty list can ask for item -1, just to draw its focus.
  if (item.canvas == nullptr || item.item < 0 || static_cast<std::size_t>(item.item) >= Kinds().kinds.size()) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  platform::Rect r = item.rect;
  canvas.DrawText(r, KindText(Kinds().kinds[static_cast<std::size_t>(item.item)]), kKindText);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

void ToggleAllKinds(WindowHandle dialog) {
  KindsDialog& d = Kinds();
  // Switches a remembered flag and does not look at the selection: the first press selects all,
  // even if the user has already picked every row by hand, and the next clears all.
  d.allSelected = !d.allSelected;
  const WindowHandle list = platform::DialogItem(dialog, kKindList);
  platform::SelectListRange(list, 0, platform::ListCount(list) - 1, d.allSelected);
  EnableAccept(dialog);
}

// With nothing selected the dialog stays open and no mark changes.
void AcceptKinds(WindowHandle dialog) {
  KindsDialog& d = Kinds();
  const std::vector<int> chosen = platform::ListSelectedItems(platform::DialogItem(dialog, kKindList));
  for (int row : chosen) {
    // The bit is added, so the mark that the kind occurs is kept.
    d.table->kindMarks[static_cast<std::size_t>(d.kinds[static_cast<std::size_t>(row)])] |= kKindChosen;
  }
  if (!chosen.empty()) platform::EndDialog(dialog, static_cast<int>(chosen.size()));
}

std::intptr_t EligeTiposTutoriaDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateKinds(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = KindRowHeight();
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawKind(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kKindList:
          if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
            // The caret row counts from 0, the number shown from 1.
            platform::SetItemInt(dialog, kKindNumber, platform::ListCaret(platform::DialogItem(dialog, kKindList)) + 1);
            EnableAccept(dialog);
          }
          return 1;
        case kAllKinds: ToggleAllKinds(dialog); return 1;
        case kKindsAccept: AcceptKinds(dialog); return 1;
        case kKindsCancel: platform::EndDialog(dialog, kKindsCancelled); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// The kind marks need one entry more than there are subjects, the last for the non-teaching kind.
// Chosen bits set earlier are not cleared here.
int ChooseTutorshipKinds(TutorshipTable& table) {
  KindsDialog& d = Kinds();
  d = KindsDialog{};
  d.table = &table;
  for (int position = 0; position < table.subjects; ++position) {
    const int subject = model::ElementAtOrderPosition(model::kSubjects, position);
    if ((table.kindMarks[static_cast<std::size_t>(subject)] & kKindOccurs) != 0) d.kinds.push_back(subject);
  }
  if ((table.kindMarks[static_cast<std::size_t>(table.subjects)] & kKindOccurs) != 0) d.kinds.push_back(table.subjects);
  const int result = services::RunDialogInModalLevel("EligeTiposTutoria", services::ShellState().mainWindow, EligeTiposTutoriaDlgProc);
  // Drops the pointer to the caller's table once the dialog has closed.
  d = KindsDialog{};
  // Any result that is not a positive count is returned as a cancel.
  return result > 0 ? result : kKindsCancelled;
}

}  // namespace tutorships
