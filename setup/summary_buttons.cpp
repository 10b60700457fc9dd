/*
 * Paints the condition words as owner-drawn cells, opens the dialog that edits a word, and
 * supplies the number-field behaviour those dialogs share. A cell takes its colours from the
 * comparison of the stored word with its default, and the painting code then reads them back from
 * the canvas, so colours must be set before the text cell is drawn. After a dialog closes, its
 * result is stored if it is a changed word, and the button is repainted. The number fields follow
 * the same idea: they are highlighted while their value differs from the plain one, and are
 * corrected when the focus leaves them.
 */
#include "setup/summary_buttons.h"

#include <algorithm>
#include <string>

#include "model/records/day_tables.h"
#include "model/records/parameter_block.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/condition_summaries.h"
#include "setup/conditions_frame.h"
#include "setup/parameter_access.h"
#include "ui/colour_schemes.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kTextIndent = 3;
constexpr int kUpDownOffset = 100;

// The page's highlight colours on the canvas; false when that view type has none.
bool SetHighlight(platform::Canvas& canvas, int page) {
  return ui::SetKindColours(canvas, kChangedValuesPair, page + kPageViewTypeBase) >= 0;
}

void DrawSunkenEdge(platform::Canvas& canvas, const platform::Rect& r) {
  // Shadow runs up the left side and along the top, light down the right side and back along the
  // bottom, which makes the cell look pressed in. The pen found on entry is selected again at the
  // end, so the caller's canvas keeps its own.
  const platform::Pen shadow = platform::SolidPen(platform::SystemColour(platform::SysColour::ButtonShadow));
  const platform::Pen light = platform::SolidPen(platform::SystemColour(platform::SysColour::Light3D));
  const platform::Pen old = canvas.SelectPen(shadow);
  canvas.MoveTo({r.left, r.bottom - 1});
  canvas.LineTo({r.left, r.top});
  canvas.LineTo({r.right - 1, r.top});
  canvas.SelectPen(light);
  canvas.LineTo({r.right - 1, r.bottom - 1});
  canvas.LineTo({r.left, r.bottom - 1});
  canvas.SelectPen(old);
}

// The word's dialog; the word to store (0 or more), or a negative value
// when the dialog stored its words itself or was cancelled.
int RunWordDialog(WindowHandle page, int word) {
  // Words 31, 47, 51 and 53 give -1 even when accepted, because their dialogs write the words
  // themselves and RunSummaryWordDialog must not store a result over them. A word without a dialog
  // also gives -1 and so changes nothing.
  switch (word) {
    case 29: return RunQuickRemovalDialog(page);
    case 31: RunRemovalMaximaDialog(page); return -1;
    case 47: RunPlacingOrderDialog(page); return -1;
    case 51: RunIgnoredTeacherMarksDialog(page); return -1;
    case 53: RunQuestionMarksDialog(page); return -1;
    case 55: return RunFreeHalfDaysDialog(page, word);
    case 56: case 57: return RunExtremesDialog(page, word);
    case 62: case 63: return RunIncompatibleSetsDialog(page, word);
    default: return -1;
  }
}

}  // namespace

void DrawSummaryButton(const platform::DrawItemInfo& item, int page) {
  if (item.canvas == nullptr) return;
  const int word = item.controlId - kWordControlBase;
  const int value = Word(word);
  // SetHighlight is called only for a changed value, and it sets the colours as a side effect. The
  // plain window colours are therefore needed both for a default value and for a page that has no
  // highlight pair.
  if (value == SummaryDefault(word) || !SetHighlight(*item.canvas, page)) {
    item.canvas->SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
    item.canvas->SetBackColour(platform::SystemColour(platform::SysColour::Window));
  }
  DrawTextCellButton(item, SummaryText(word, value));
}

void DrawTextCellButton(const platform::DrawItemInfo& item, std::string_view text) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  // Comes after the caller's choice of colours, so a disabled cell loses its highlight.
  if ((item.state & platform::itemstate::kDisabled) != 0) {
    // As a disabled edit looks: greyed text on the face colour.
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
    canvas.SetBackColour(platform::SystemColour(platform::SysColour::ButtonFace));
  }
  // The fill uses the canvas's current background, which is how the highlight reaches the whole
  // cell and not just the area behind the text.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  platform::Rect inside = item.rect;
  inside.left += kTextIndent;
  canvas.DrawText(inside, text, platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  DrawSunkenEdge(canvas, item.rect);
  if ((item.state & platform::itemstate::kFocus) != 0) {
    platform::Rect focus = item.rect;
    focus.left += 2;
    focus.top += 2;
    focus.right -= 2;
    focus.bottom -= 2;
    canvas.DrawFocusRect(focus);
  }
}

void RunSummaryWordDialog(WindowHandle page, int word) {
  services::ShellStateData& shell = services::ShellState();
  const int result = RunWordDialog(page, word);
  // Set once the nested dialog has returned, so the page is the active dialog again whatever was
  // recorded meanwhile.
  shell.activeDialog = page;
  // Negative results are never stored, and an unchanged word is not written again. The setter
  // takes twice the word number: word 55 goes to 110.
  if (result >= 0 && result != Word(word)) model::SetParameterWord(2 * word, result);
  // Repainted whatever the result, since a dialog that returned -1 may have written its words
  // itself.
  platform::InvalidateWindow(platform::DialogItem(page, kWordControlBase + word));
}

bool OneDayHalf() { return model::DayTables().dayHalfCount == 1; }

void InitPackedField(WindowHandle dialog, const PackedField& field, int limit, int value) {
  const WindowHandle edit = platform::DialogItem(dialog, field.id);
  if (edit != platform::kNoWindow) platform::SetEditLimit(edit, limit);
  const WindowHandle upDown = platform::DialogItem(dialog, field.id + kUpDownOffset);
  if (upDown != platform::kNoWindow) {
    // The range goes in before the position, because an up-down control limits a position to the
    // range it has at that moment. Either control may be absent from the dialog.
    platform::SetUpDownRange(upDown, field.minimum, field.maximum);
    platform::SetUpDownPosition(upDown, value);
  }
  platform::SetItemInt(dialog, field.id, value);
}

int PackedFieldValue(WindowHandle dialog, const PackedField& field) {
  const long long typed = platform::ItemUnsigned(dialog, field.id);
  // Clamped as long long before the conversion to int, so a very large typed number becomes the
  // maximum and does not wrap. With a range of 1 to 30, 45 gives 30 and 0 gives 1.
  return static_cast<int>(std::clamp<long long>(typed, field.minimum, field.maximum));
}

bool PackedFieldCommand(WindowHandle dialog, const platform::Message& m, const PackedField& field) {
  if (m.commandId != field.id) return false;
  if (m.notifyCode == platform::notify::kEditKillFocus) {
    const int value = PackedFieldValue(dialog, field);
    // The text is rewritten only when clamping changed the number or the field was left empty; an
    // empty field needs its own test because its numeric reading may equal the clamped value.
    if (static_cast<long long>(platform::ItemUnsigned(dialog, field.id)) != value ||
        platform::ItemText(dialog, field.id).empty()) {
      platform::SetItemInt(dialog, field.id, value);
    }
  } else if (m.notifyCode == platform::notify::kEditChange) {
    // Each keystroke can move the value to or from plain, so the field is repainted to have
    // PackedFieldColour asked again.
    platform::InvalidateWindow(m.control);
  }
  // Any notification of this field counts as handled, also those that need no action.
  return true;
}

std::intptr_t PackedFieldColour(WindowHandle dialog, const platform::Message& m, const PackedField& field, int page) {
  platform::ControlColourInfo* info = m.controlColour;
  if (info == nullptr || info->controlId != field.id || info->kind == platform::ControlColourKind::Static) return 0;
  // Compares the number as typed, not clamped, so an out-of-range entry is judged as it stands
  // until the focus leaves.
  if (static_cast<int>(platform::ItemUnsigned(dialog, field.id)) == field.plain) return 0;
  // This canvas only carries the colours: SetHighlight puts the page's pair on it, and they are
  // copied from there into the control's answer.
  platform::Canvas canvas = platform::QueryCanvas();
  if (!SetHighlight(canvas, page)) return 0;
  info->text = canvas.TextColour();
  info->background = canvas.BackColour();
  return 1;
}

}  // namespace setup
