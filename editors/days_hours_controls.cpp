// The controls of the days-and-hours window above its grid: the maxima,
// respect and options of a staggered cell set (modes 24-31) and the subjects,
// respect and "Limitar:" terms of a global maximum or minimum (modes 32-39),
// and the fix code of the duplicated units (mode 8). Each keeps its setting
// in the ParameterBlock, stored as it loses the focus (the "Asignaturas:"
// choice as soon as it changes); the fix code is a program preference,
// stored as soon as it changes.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editors/days_hours.h"
#include "editors/days_hours_window.h"
#include "editors/fixed_texts.h"
#include "editors/string_ids.h"
#include "editors/teacher_dialogs.h"
#include "model/model.h"
#include "model/records/hour_sets.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "setup/hour_set_pages.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Builds, places, labels and stores the controls that the current mode shows above the grid.
// ControlSlots describes them, and the other functions ask it again each time, so its ids, rows
// and order must agree with what StoredValue and StoreSetting decode. CreateModeControls makes the
// windows without a size and PlaceModeControls then positions them; PaintModeLabels takes the same
// places for the labels. A value goes from StoredValue into a control and comes back through
// StoreSetting, with a list's item number being the stored value itself.
constexpr int kFirstControl = 110;
// A number's spin bar has the id of its edit plus this: edit 114 has bar 414, and StepModeSpin
// subtracts it to find the edit.
constexpr int kSpinOffset = 300;
constexpr int kLimitButton = 112;
constexpr int kMaximaOffset = 10202;   // + 2s lower-case letter, + 2s + 1 upper-case
constexpr int kSetFlagsOffset = 10218; // the same pairs: bits 0-2 respect, 6 splits, 7 consecutive
// Three digits at most and still within the one byte that holds the maximum.
constexpr int kMaximumClasses = 252;
constexpr int kStrMaximumClasses = 4290;  // "Máximas clases a):"
constexpr int kStrSplits = 4291;
constexpr int kStrConsecutive = 4292;
constexpr int kStrSubjectsCaption = 516;
constexpr int kRowRule = 2;  // line heights from one row of controls to the next
constexpr int kSpinWidth = 16;
constexpr int kGlobalSubjectsSet = 4;  // the subject choice of MxG g is set g + 4
constexpr int kStrFix = 4799;          // "Fijar:"
constexpr int kFixPreference = 0x4b;   // bits 0-1: the fix code of the duplicated units
constexpr int kSelectionModified = 6;  // ModifiedFlags bits 1 and 2

// A Number is an edit with a spin bar, a Choice a drop-down list, and a Button is drawn by
// DrawLimitButton and has no value that StoreControl could save.
enum class ControlKind { Number, Choice, Button };

// The row must be 0 or 1, as Places uses it as an index into its two row positions.
struct ControlSlot {
  int id = 0;
  ControlKind kind = ControlKind::Choice;
  std::string label;
  std::vector<std::string> items;
  int row = 0;
};

// Item numbers are what the three respect bits hold, so the order must stay. The literal is split
// after the accented letter because the b that follows would be read as another hexadecimal digit.
const char* const kStaggerRespect[] = {"No", "Quit.huecos", "Impr.d\xC3\xA9" "bil", "Impresc.", "Siempre"};
const char* const kGlobalRespect[] = {"No", "Quit. huecos", "Impresc.", "Siempre"};
const char* const kFixCodes[] = {"No", "f", "F", "J"};

int ControlsMode() { return DaysHours().mode; }
bool Staggered() { return ControlsMode() >= kDaysHoursStaggered && ControlsMode() < kDaysHoursGlobalLimits; }
bool Global() { return ControlsMode() >= kDaysHoursGlobalLimits && ControlsMode() < kDaysHoursModeCount; }
bool FixChoice() { return ControlsMode() == kDaysHoursDuplicateUnit; }
// Gives 0 to 7 in the staggered modes alone; elsewhere it would point outside the sets' bytes, so
// callers test Staggered first.
int SetIndex() { return ControlsMode() - kDaysHoursStaggered; }
int LimitIndex() { return ControlsMode() - kDaysHoursGlobalLimits; }
bool HasLimitButton() { return Global() && LimitIndex() < 4; }

// A reference into the live ParameterBlock: assigning through it changes the setting at once.
std::uint8_t& Byte(int offset) { return model::Parameters()[offset]; }

std::string MaximumLabel(char letter) {
  std::string text = services::LoadResString(kStrMaximumClasses);
  // Just the letter before the bracket is replaced; a text without "a)" is used as it is.
  const std::size_t at = text.find("a)");
  if (at != std::string::npos) text[at] = letter;
  return text;
}

std::vector<std::string> Items(const char* const* texts, int n) { return {texts, texts + n}; }

// The controls of the mode, in the order Tab walks them.
std::vector<ControlSlot> ControlSlots() {
  std::vector<ControlSlot> s;
  if (Staggered()) {
    // Turns the mode into the set's letters: 24 + 73 is 97, "a", and 24 + 41 is 65, "A"; mode 31
    // gives "h" and "H".
    const char lower = static_cast<char>(ControlsMode() + 73);
    const char upper = static_cast<char>(ControlsMode() + 41);
    const std::vector<std::string> respect = Items(kStaggerRespect, 5);
    const std::vector<std::string> yesNo = Items(kYesNoItems, 2);
    s.push_back({110, ControlKind::Number, MaximumLabel(lower), {}, 0});
    s.push_back({111, ControlKind::Choice, services::LoadResString(kStrRespect), respect, 0});
    s.push_back({112, ControlKind::Choice, services::LoadResString(kStrSplits), yesNo, 1});
    s.push_back({113, ControlKind::Choice, services::LoadResString(kStrConsecutive), yesNo, 1});
    s.push_back({114, ControlKind::Number, MaximumLabel(upper), {}, 0});
    s.push_back({115, ControlKind::Choice, services::LoadResString(kStrRespect), respect, 0});
    s.push_back({116, ControlKind::Choice, services::LoadResString(kStrSplits), yesNo, 1});
    s.push_back({117, ControlKind::Choice, services::LoadResString(kStrConsecutive), yesNo, 1});
  } else if (Global()) {
    std::vector<std::string> subjects = {services::LoadResString(LimitIndex() < 4 ? kStrCountMaxima : kStrNotComplementary),
                                         services::LoadResString(kStrAll)};
    // The third item exists for the maxima alone, so the minima cannot reach the subject choice in
    // OnModeControlCommand.
    if (LimitIndex() < 4) subjects.push_back(services::LoadResString(kStrCustom));
    s.push_back({110, ControlKind::Choice, services::LoadResString(kStrSubjectsCaption) + ": ", subjects, 0});
    s.push_back({111, ControlKind::Choice, services::LoadResString(kStrRespect), Items(kGlobalRespect, 4), 0});
    if (HasLimitButton()) s.push_back({kLimitButton, ControlKind::Button, services::LoadResString(kStrLimit), {}, 0});
  } else if (FixChoice()) {
    s.push_back({110, ControlKind::Choice, services::LoadResString(kStrFix), Items(kFixCodes, 4), 0});
  }
  return s;
}

// The byte and the bits of a staggered set's control: the lower-case
// letter's controls 110-113, the upper-case letter's 114-117.
int SetByte(int id) { return kSetFlagsOffset + 2 * SetIndex() + (id >= 114 ? 1 : 0); }
// In mode 26 the set is 2, so control 110 uses byte 10202 + 4 = 10206 and control 114 byte 10207.
int MaximaByte(int id) { return kMaximaOffset + 2 * SetIndex() + (id >= 114 ? 1 : 0); }

int StoredValue(int id) {
  if (Staggered()) {
    // The upper-case controls repeat the lower-case ones four ids later, so the remainder names
    // the setting: 111 and 115 both give 1, the respect.
    switch ((id - kFirstControl) % 4) {
      case 0: return Byte(MaximaByte(id));
      case 1: return Byte(SetByte(id)) & 7;
      case 2: return (Byte(SetByte(id)) >> 6) & 1;
      default: return (Byte(SetByte(id)) >> 7) & 1;
    }
  }
  if (FixChoice()) return services::pref::Byte(kFixPreference) & 3;
  if (id == 110) return model::GetTypeFieldOfParam154(LimitIndex());
  return model::ParameterWord(2 * (kGlobalRespectWord + LimitIndex()));
}

// Replaces one field of a byte and leaves the others. With shift 6 and mask 1, a value of 0 turns
// 0xC2 into 0x82.
void SetBits(int offset, int shift, int mask, int value) {
  Byte(offset) = static_cast<std::uint8_t>((Byte(offset) & ~(mask << shift)) | ((value & mask) << shift));
}

void StoreSetting(int id, int value) {
  if (Staggered()) {
    switch ((id - kFirstControl) % 4) {
      case 0: Byte(MaximaByte(id)) = static_cast<std::uint8_t>(std::clamp(value, 0, kMaximumClasses)); return;
      case 1: SetBits(SetByte(id), 0, 7, value); return;
      case 2: SetBits(SetByte(id), 6, 1, value); return;
      default: SetBits(SetByte(id), 7, 1, value); return;
    }
  }
  if (FixChoice()) {
    const std::uint8_t old = services::pref::Byte(kFixPreference);
    // An unchanged code returns here, so that choosing the same item again does not set the
    // modified flags.
    if ((old & 3) == (value & 3)) return;
    // The upper six bits of the preference byte are not the fix code and are kept.
    services::pref::SetByte(kFixPreference, static_cast<std::uint8_t>((old & ~3) | (value & 3)));
    model::Model().modifiedFlags |= kSelectionModified;
  } else if (id == 110) {
    model::SetTypeFieldOfParam154(LimitIndex(), value);
  } else if (id == 111) {
    model::SetParameterWord(2 * (kGlobalRespectWord + LimitIndex()), value);
  }
}

WindowHandle Make(WindowHandle window, platform::ControlKind kind, const char* className, int id, std::uint32_t style) {
  platform::ControlTemplate t;
  t.kind = kind;
  t.className = className;
  t.id = id;
  t.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleTabStop | style;
  // Created with an empty rectangle; PlaceModeControls gives the position and size.
  return platform::CreateControl(window, t, {0, 0, 0, 0});
}

// The number typed in a "Máximas clases" edit, clamped and shown clamped.
int ReadNumber(WindowHandle edit) {
  const std::string text = platform::WindowTitle(edit);
  // An empty edit reads as 0 and 300 as 252. The text is rewritten when it differs from the
  // number, so "007" is shown as "7".
  const int value = std::clamp(std::atoi(text.c_str()), 0, kMaximumClasses);
  if (text != std::to_string(value)) platform::SetWindowTitle(edit, std::to_string(value));
  return value;
}

void StoreControl(WindowHandle window, const ControlSlot& slot) {
  const WindowHandle control = platform::ChildById(window, slot.id);
  if (control == platform::kNoWindow) return;
  // A list without a current item is passed over, which leaves the stored value as it was.
  if (slot.kind == ControlKind::Number) StoreSetting(slot.id, ReadNumber(control));
  else if (slot.kind == ControlKind::Choice && platform::ComboCurrent(control) >= 0) StoreSetting(slot.id, platform::ComboCurrent(control));
}

// The pointer leads into the caller's vector, which must outlive it; null when the id is none of
// the mode's controls.
const ControlSlot* FindSlot(const std::vector<ControlSlot>& slots, int id) {
  const auto at = std::find_if(slots.begin(), slots.end(), [id](const ControlSlot& s) { return s.id == id; });
  return at == slots.end() ? nullptr : &*at;
}

// Where each label and control goes: the lower-case letter's controls on
// the left half, the upper-case letter's on the right.
struct Place {
  int labelX = 0;
  int x = 0;
  int width = 0;
  int y = 0;
};

int TextWidth(const std::string& text, int cw) { return services::CodePointCount(text) * cw; }

std::vector<Place> Places(const std::vector<ControlSlot>& slots) {
  const DaysHoursMeasures ms = CurrentDaysHoursMeasures();
  std::vector<Place> places;
  // The next free position of each row, moved on as controls are placed, so the two rows fill
  // independently.
  int x[2] = {ms.cw, ms.cw};
  int half = 0;
  for (const ControlSlot& s : slots) {
    // Control 114 opens the right half. Both rows restart at the same place, beyond the longer of
    // the two left rows, so the halves stay aligned.
    if (Staggered() && s.id == 114) {
      half = std::max(x[0], x[1]) + 2 * ms.cw;
      x[0] = x[1] = half;
    }
    Place p;
    p.y = s.row * kRowRule * ms.lh + ms.lh / 4;
    p.labelX = x[s.row];
    p.x = p.labelX + TextWidth(s.label, ms.cw) + ms.cw;
    // Starts at 4, so a list is at least eight characters wide. Sizes count bytes: the longest
    // staggered respect text has 11, which gives 15 character widths.
    std::size_t longest = 4;
    for (const std::string& item : s.items) longest = std::max(longest, item.size());
    p.width = s.kind == ControlKind::Number ? 4 * ms.cw : s.kind == ControlKind::Button ? 10 * ms.cw
                                                 : static_cast<int>(longest + 4) * ms.cw;
    // Leaves room for the spin bar, which PlaceModeControls puts directly against the right edge
    // of the edit.
    x[s.row] = p.x + p.width + (s.kind == ControlKind::Number ? kSpinWidth : 0) + 2 * ms.cw;
    places.push_back(p);
  }
  return places;
}

}  // namespace

void CreateModeControls(WindowHandle window) {
  for (const ControlSlot& s : ControlSlots()) {
    if (s.kind == ControlKind::Number) {
      const WindowHandle edit = Make(window, platform::ControlKind::Edit, "EDIT", s.id, platform::kEditNumber | platform::kStyleBorder);
      platform::SetEditLimit(edit, 3);
      platform::SetWindowTitle(edit, std::to_string(StoredValue(s.id)));
      Make(window, platform::ControlKind::ScrollBar, "SCROLLBAR", s.id + kSpinOffset, platform::kScrollVertical);
    } else if (s.kind == ControlKind::Choice) {
      const WindowHandle combo = Make(window, platform::ControlKind::ComboBox, "COMBOBOX", s.id,
                                      platform::kComboDropDownList | platform::kStyleVScroll);
      for (const std::string& item : s.items) platform::ComboAddItem(combo, item);
      // A stored value without an item shows the nearest one: 6 in a list of five selects item 4.
      // The setting itself does not change until the control is stored.
      platform::SetComboCurrent(combo, std::clamp(StoredValue(s.id), 0, static_cast<int>(s.items.size()) - 1));
    } else {
      Make(window, platform::ControlKind::Button, "BUTTON", s.id, platform::kButtonOwnerDraw);
    }
  }
}

void PlaceModeControls(WindowHandle window) {
  const std::vector<ControlSlot> slots = ControlSlots();
  const std::vector<Place> places = Places(slots);
  const int height = CurrentDaysHoursMeasures().lh + 6;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Place& p = places[i];
    // The height given to a drop-down list includes its opened part. With a line height of 16 the
    // control is 22 high and the list gets 132.
    const int dropped = slots[i].kind == ControlKind::Choice ? 6 * height : height;
    platform::MoveWindowTo(platform::ChildById(window, slots[i].id), {p.x, p.y, p.x + p.width, p.y + dropped});
    if (slots[i].kind == ControlKind::Number) {
      platform::MoveWindowTo(platform::ChildById(window, slots[i].id + kSpinOffset),
                             {p.x + p.width, p.y, p.x + p.width + kSpinWidth, p.y + height});
    }
  }
}

void PaintModeLabels(platform::Canvas& canvas) {
  const std::vector<ControlSlot> slots = ControlSlots();
  if (slots.empty()) return;
  const std::vector<Place> places = Places(slots);
  const int height = CurrentDaysHoursMeasures().lh + 6;
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  const platform::Brush background = platform::SolidBrush(platform::SystemColour(platform::SysColour::Window));
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Reaches from the label to its control, so filling it cannot paint over the control.
    platform::Rect r{places[i].labelX, places[i].y, places[i].x, places[i].y + height};
    // Painted over what is there: a repaint without erasing must not thicken the text.
    canvas.FillRect(r, background);
    canvas.DrawText(r, slots[i].label, platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine);
  }
}

// Also catches the control that still has the focus, whose value has not yet been stored by a loss
// of focus.
void StoreModeControls(WindowHandle window) {
  for (const ControlSlot& s : ControlSlots()) StoreControl(window, s);
}

bool OnModeControlCommand(WindowHandle window, const Message& m) {
  const std::vector<ControlSlot> slots = ControlSlots();
  const ControlSlot* slot = FindSlot(slots, m.commandId);
  // False passes the command on to the caller; for one of the mode's own controls the answer is
  // true even when the notification needs nothing done.
  if (slot == nullptr) return false;
  if (m.notifyCode == platform::notify::kEditSetFocus || m.notifyCode == platform::notify::kComboSetFocus) {
    // Control 110 becomes index 1, since 0 stands for the grid. MoveModeFocus starts from this
    // index, so a click with the mouse must update it too.
    DaysHours().focusIndex = slot->id - (kFirstControl - 1);
  }
  switch (slot->kind) {
    case ControlKind::Number:
      if (m.notifyCode == platform::notify::kEditKillFocus) StoreControl(window, *slot);
      break;
    case ControlKind::Choice:
      if (FixChoice() && m.notifyCode == platform::notify::kComboSelChange) {
        StoreSetting(slot->id, platform::ComboCurrent(platform::ChildById(window, slot->id)));
      } else if (Global() && slot->id == 110 && m.notifyCode == platform::notify::kComboSelChange) {
        const WindowHandle combo = platform::ChildById(window, slot->id);
        // Item 2 exists for the maxima alone, so the set asked for lies between 4 and 7: maximum 1
        // asks for set 5.
        const int chosen = platform::ComboCurrent(combo);
        // "Personalizado" first asks which subjects the maximum leaves out.
        if (chosen == 2) setup::ChooseSubjectsForHourSet(window, LimitIndex() + kGlobalSubjectsSet);
        StoreSetting(slot->id, chosen);
      } else if (m.notifyCode == platform::notify::kComboKillFocus) {
        StoreControl(window, *slot);
      }
      break;
    case ControlKind::Button:
      if (m.notifyCode == platform::notify::kClicked) {
        AskGlobalMaximumTerms(window, LimitIndex());
        // The button shows the limit text, which DrawLimitButton reads again when it repaints
        // after the dialog.
        platform::InvalidateWindow(platform::ChildById(window, slot->id), true);
      }
      break;
  }
  return true;
}

void StepModeSpin(WindowHandle window, WindowHandle bar, platform::ScrollCode code) {
  const int id = platform::WindowId(bar) - kSpinOffset;
  const WindowHandle edit = platform::ChildById(window, id);
  if (edit == platform::kNoWindow || !Staggered()) return;
  int step = 0;
  if (code == platform::ScrollCode::LineUp || code == platform::ScrollCode::PageUp) step = 1;
  if (code == platform::ScrollCode::LineDown || code == platform::ScrollCode::PageDown) step = -1;
  if (step == 0) return;
  // The spin changes just the text of the edit. With the focus there, leaving the edit later sends
  // the notification that stores the number.
  platform::GiveFocus(edit);
  // Stops at the ends instead of wrapping: up from 252 stays 252 and down from 0 stays 0.
  const int value = std::clamp(std::atoi(platform::WindowTitle(edit).c_str()) + step, 0, kMaximumClasses);
  platform::SetWindowTitle(edit, std::to_string(value));
}

void DrawLimitButton(const platform::DrawItemInfo& item) {
  // Modes 32 to 35 have this button; in other modes there is no maximum whose text could be drawn.
  if (item.canvas == nullptr || !HasLimitButton()) return;
  platform::Canvas& canvas = *item.canvas;
  const platform::Rect r = item.rect;
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace)));
  // An etched edge: a dark frame with a light one a pixel inside it.
  canvas.FrameRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonShadow)));
  canvas.FrameRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                   platform::SolidBrush(platform::SystemColour(platform::SysColour::Light3D)));
  canvas.SetBackMode(platform::BackMode::Transparent);
  platform::Rect text = r;
  canvas.DrawText(text, GlobalMaximumLimitText(LimitIndex()),
                  platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}

void MoveModeFocus(WindowHandle window, int step) {
  const std::vector<ControlSlot> slots = ControlSlots();
  // Mode 8 has a control but does not take part in this cycle.
  if (slots.empty() || ControlsMode() < kDaysHoursStaggered) return;
  // Places in the cycle: 0 the grid, then the controls in order.
  const int n = static_cast<int>(slots.size()) + 1;
  // Stays 0, the grid, when the focus index matches none of the mode's controls.
  int at = 0;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    if (slots[static_cast<std::size_t>(i)].id - (kFirstControl - 1) == DaysHours().focusIndex) at = i + 1;
  }
  // Adding n keeps a step back from going negative. A staggered set has eight controls, so n is 9,
  // and -1 from the grid gives 8, the last control.
  at = (at + step + n) % n;
  // Recorded here as well as in OnModeControlCommand, which reacts to the focus notifications of
  // edits and lists but not to those of a button or the grid.
  DaysHours().focusIndex = at == 0 ? 0 : slots[static_cast<std::size_t>(at - 1)].id - (kFirstControl - 1);
  platform::GiveFocus(at == 0 ? window : platform::ChildById(window, slots[static_cast<std::size_t>(at - 1)].id));
}

}  // namespace editors
