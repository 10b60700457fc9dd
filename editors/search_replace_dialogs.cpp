// The two dialogs of search and replace: BuscarSustCad takes the search
// text, the replacement and the options; SustituirCad shows one match with
// the field as it is and as it would become, and asks whether to replace it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/dialog_controls.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "editors/search_replace.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/canvas.h"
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
#include "ui/notes_editor.h"
#include "ui/text_search_dialog.h"

namespace editors {
namespace {

using platform::WindowHandle;

// Runs the two modal dialogs of a replacement run and supplies the text functions the run shares
// with them. Each Run function first puts the field, and for a confirmation the match, into the
// static Shown, because the dialog procedures receive nothing but a message; it then turns the
// dialog's end value into its own result. The search dialog loads and stores the shared search
// text, options and ReplaceText, while the confirmation only reads them and the record.
// ReplacedFieldText builds both the preview and the text that is stored, so the two agree.
constexpr int kSearchCombo = 101;
constexpr int kReplaceCombo = 102;
constexpr int kUpward = 201;
constexpr int kDownward = 202;
constexpr int kCaseSensitive = 301;
constexpr int kIgnoreAccents = 302;
constexpr int kConfirm = 303;
constexpr int kTrailingBlanks = 304;
constexpr int kAcceptKey = services::KeyCommand(platform::key::kF2);
constexpr int kStrSearchReplaceIn = 5375;  // "Buscar y sustituir en "
constexpr int kStrReplaceIn = 5376;        // "¿Sustituir en "
constexpr int kFirstKindName = 512;

constexpr int kQuestionText = 199;
constexpr int kCurrentButton = 201;
constexpr int kReplacedButton = 202;
constexpr int kReplaceYes = 100;
constexpr int kReplaceNo = 1;

// The option bits this dialog owns. AcceptSearch clears exactly these before setting them anew, so
// an option added to the dialog must be added here too or it could never be switched off.
constexpr std::uint8_t kDialogOptions = services::kSearchUpward | services::kSearchCaseSensitive |
                                        services::kSearchIgnoreAccents | kSearchWithConfirmation |
                                        kSearchIgnoreTrailingBlanks;
struct OptionBox {
  int id;
  std::uint8_t bit;
};
// Used both to tick the boxes and to read them back. The upward bit is absent because a pair of
// radio buttons holds it.
constexpr OptionBox kOptionBoxes[] = {{kCaseSensitive, services::kSearchCaseSensitive},
                                      {kIgnoreAccents, services::kSearchIgnoreAccents},
                                      {kConfirm, kSearchWithConfirmation},
                                      {kTrailingBlanks, kSearchIgnoreTrailingBlanks}};

// The field and kind the dialogs name, and the match SustituirCad shows.
struct Shown {
  int kind = 0;
  int position = 0;
  SearchMatch match;
};

Shown& Current() {
  static Shown shown;
  return shown;
}

// The kind names are consecutive strings, so kind 2 takes string 514.
std::string FieldAndKind(int kind, int position) {
  return FieldLabelWithoutColon(kind, position) + " " + services::LoadResString(kFirstKindName + kind);
}

// The position must be a valid index into the kind's field list.
int CodeAt(int kind, int position) { return model::ElementFieldList(kind)[static_cast<std::size_t>(position)]; }

// ---- BuscarSustCad.

void EnableSearchAccept(WindowHandle dialog) {
  // Control 1 is the accept button. A text of blanks alone is not empty and can be searched for.
  platform::EnableItem(dialog, 1, !platform::ItemText(dialog, kSearchCombo).empty());
}

std::intptr_t OnSearchCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const Shown& s = Current();
  platform::SetDialogCaption(dialog, services::LoadResString(kStrSearchReplaceIn) + FieldAndKind(s.kind, s.position));
  std::vector<std::uint8_t> block(ui::kSearchHistorySize);
  std::string& search = services::CurrentSearchText();
  // When the settings cannot be read, both lists stay empty and the search text stays as it was.
  if (files::ReadSettings(files::kSearchHistoryOffset, block)) {
    const std::vector<std::string> history = ui::SearchHistoryEntries(block);
    // Both combos offer the same history, since AcceptSearch saves searches and replacements in
    // one list.
    for (const int id : {kSearchCombo, kReplaceCombo}) {
      for (const std::string& entry : history) platform::ComboAddItem(platform::DialogItem(dialog, id), platform::Utf8From1252(entry));
    }
    // The variable is a reference to the shared search text, so this default remains even if the
    // dialog is cancelled. An entry above the limit is passed over, not cut.
    if (search.empty() && !history.empty() && history.front().size() <= services::kSearchTextMax) search = history.front();
  }
  for (const int id : {kSearchCombo, kReplaceCombo}) platform::SetComboEditLimit(platform::DialogItem(dialog, id), services::kSearchTextMax);
  // The shared texts are in code page 1252, one byte a character, so that lengths and offsets
  // match the record's bytes. The controls take UTF-8, hence a conversion each way.
  platform::SetItemText(dialog, kSearchCombo, platform::Utf8From1252(search));
  platform::SetItemText(dialog, kReplaceCombo, platform::Utf8From1252(ReplaceText()));
  const std::uint8_t options = services::SearchOptions();
  // Downward has no bit of its own: it is the absence of the upward bit.
  platform::CheckRadioItem(dialog, kUpward, kDownward, options & services::kSearchUpward ? kUpward : kDownward);
  for (const OptionBox& box : kOptionBoxes) services::SetItemChecked(dialog, box.id, (options & box.bit) != 0);
  services::ShellState().activeDialog = dialog;
  // Reads the combo's text, so it must follow the filling above.
  EnableSearchAccept(dialog);
  return 1;
}

void AcceptSearch(WindowHandle dialog) {
  const std::string search = platform::Cp1252FromUtf8(platform::ItemText(dialog, kSearchCombo));
  // The F2 command arrives here without passing through the accept button, so its disabled state
  // is not enough to keep an empty search out.
  if (search.empty()) return;
  const std::string replacement = platform::Cp1252FromUtf8(platform::ItemText(dialog, kReplaceCombo));
  // Starts from the present options without the dialog's own bits; options outside the mask
  // survive.
  std::uint8_t options = services::SearchOptions() & ~kDialogOptions;
  if (services::IsItemChecked(dialog, kUpward)) options |= services::kSearchUpward;
  for (const OptionBox& box : kOptionBoxes) {
    if (services::IsItemChecked(dialog, box.id)) options |= box.bit;
  }
  services::SetSearchOptions(options);
  // The cut is made after the conversion to code page 1252, so it counts characters and cannot
  // split one.
  services::CurrentSearchText() = search.substr(0, services::kSearchTextMax);
  ReplaceText() = replacement.substr(0, services::kSearchTextMax);
  ui::SaveSearchHistory(search);
  // An empty replacement is valid and deletes each match, but it is not worth a history entry.
  if (!replacement.empty()) ui::SaveSearchHistory(replacement);
  platform::EndDialog(dialog, 1);
}

std::intptr_t SearchProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnSearchCreate(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kSearchCombo: EnableSearchAccept(m.window); return 1;
        case 1:
        case kAcceptKey: AcceptSearch(m.window); return 1;
        // Ends without storing the controls, so the options and the replacement keep their former
        // values.
        case 2: platform::EndDialog(m.window, 0); return 1;
        case kNotesKey: ui::ToggleNotesEditor(); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// ---- SustituirCad.

std::string FieldBytes(int kind, int element, int code) {
  const model::ConstRecord r = model::ElementRecordAt(kind, element);
  const int offset = code == 2 ? model::kAbbreviationOffset : code == 3 ? model::kNameOffset : model::kCodeOffset;
  return std::string(reinterpret_cast<const char*>(r + offset), static_cast<std::size_t>(TextFieldWidth(code)));
}

struct Piece {
  std::string text;  // code page 1252
  bool highlighted;
};

// Draws the pieces side by side on one line, moving x on by the measured width of each.
void DrawPieces(const platform::DrawItemInfo& item, const std::vector<Piece>& pieces) {
  platform::Canvas& c = *item.canvas;
  const platform::Font old = c.SelectFont(services::ShellState().fonts.listFont);
  c.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  const int height = c.Metrics().height;
  int x = item.rect.left + 4;
  // Centres the line: a 14-pixel font in a 20-pixel button starts 3 below the top. The lower bound
  // of 0 keeps a font taller than the button from starting above it.
  const int y = item.rect.top + std::max(0, (item.rect.Height() - height) / 2);
  // With an opaque background each text paints its own back colour, which is what makes the
  // highlight visible.
  c.SetBackMode(platform::BackMode::Opaque);
  for (const Piece& p : pieces) {
    const std::string text = platform::Utf8From1252(p.text);
    c.SetTextColour(platform::SystemColour(p.highlighted ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
    c.SetBackColour(platform::SystemColour(p.highlighted ? platform::SysColour::Highlight : platform::SysColour::Window));
    c.TextOut(x, y, text);
    x += c.TextExtent(text).width;
  }
  // The sunken edge: shadow above and left, light below and right.
  const platform::Rect r = item.rect;
  c.SelectPen(platform::SolidPen(platform::SystemColour(platform::SysColour::ButtonShadow)));
  c.MoveTo({r.left, r.bottom - 1});
  c.LineTo({r.left, r.top});
  c.LineTo({r.right, r.top});
  c.SelectPen(platform::SolidPen(platform::SystemColour(platform::SysColour::Light3D)));
  c.MoveTo({r.left, r.bottom - 1});
  c.LineTo({r.right - 1, r.bottom - 1});
  c.LineTo({r.right - 1, r.top});
  // The canvas belongs to the sender of the draw message, so it gets its former font back.
  c.SelectFont(old);
}

// The current button splits the field round the match: "Aula 12" with offset 5 and length 2 gives
// "Aula ", a highlighted "12", and the blanks that follow. The other button shows the resulting
// field in one piece.
void DrawMatchButton(const platform::DrawItemInfo& item) {
  const Shown& s = Current();
  const int code = CodeAt(s.kind, s.position);
  const std::string field = FieldBytes(s.kind, s.match.element, code);
  const auto at = static_cast<std::size_t>(s.match.offset);
  const auto length = static_cast<std::size_t>(s.match.length);
  if (item.controlId == kCurrentButton) {
    DrawPieces(item, {{field.substr(0, at), false}, {field.substr(at, length), true}, {field.substr(at + length), false}});
  } else {
    DrawPieces(item, {{ReplacedFieldText(field, s.match, ReplaceText()), false}});
  }
}

std::intptr_t ReplaceProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      const Shown& s = Current();
      platform::SetItemText(m.window, kQuestionText, services::LoadResString(kStrReplaceIn) + FieldAndKind(s.kind, s.position) + "?");
      platform::FocusItem(m.window, kReplaceNo);
      // By dialog convention 0 keeps the focus just placed on the No button; 1 would let the
      // default control take it.
      return 0;
    }
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 0;
      DrawMatchButton(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kReplaceYes: platform::EndDialog(m.window, 1); return 1;
        case kReplaceNo: platform::EndDialog(m.window, 0); return 1;
        // Differs from No: 0 skips this match and the run goes on, while -1 stops the whole run.
        case kCancelButton: platform::EndDialog(m.window, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// The static text outlives the dialog, so the next one opens with the last replacement.
std::string& ReplaceText() {
  static std::string text;
  return text;
}

int TextFieldWidth(int code) {
  switch (code) {
    case 2: return model::kAbbreviationLength;
    case 3: return model::kNameLength;
    default: return model::kCodeLength;
  }
}

// In a field of five, "AB12 " with "12" replaced by "345" first becomes "AB345 " and is then cut
// to "AB345"; a shorter result is filled up with blanks. Negative offsets and lengths count as 0
// and excessive ones stop at the end of the field, so the substrings stay within range.
std::string ReplacedFieldText(std::string_view field, const SearchMatch& match, std::string_view replacement) {
  const auto at = std::min(static_cast<std::size_t>(std::max(match.offset, 0)), field.size());
  const auto after = std::min(at + static_cast<std::size_t>(std::max(match.length, 0)), field.size());
  std::string text(field.substr(0, at));
  text += replacement;
  text += field.substr(after);
  text.resize(field.size(), ' ');
  return text;
}

bool ReplacementFitsField(std::string_view field, const SearchMatch& match, std::string_view replacement) {
  const auto at = static_cast<std::size_t>(std::max(match.offset, 0));
  const auto length = static_cast<std::size_t>(std::max(match.length, 0));
  // The second test catches a replacement that itself runs past the end. Replacing the last blank
  // of "AB12 " by "XY" pushes out only that blank, yet "XY" would end at 6 in a field of 5.
  if (at + length > field.size() || at + replacement.size() > field.size()) return false;
  // Nothing moves to the right, so no character can be lost.
  if (replacement.size() <= length) return true;
  // What the longer replacement pushes past the width must be blanks.
  const std::size_t pushed = replacement.size() - length;
  // The test above keeps pushed within the field's size, so the subtraction cannot wrap. Replacing
  // "A" in "AB12 " by "XYZ" pushes out "2 " and is refused; replacing it by "XY" pushes out one
  // blank and is accepted.
  return field.substr(field.size() - pushed).find_first_not_of(' ') == std::string_view::npos;
}

int RunBuscarSustCad(WindowHandle owner, int kind, int position) {
  // The match is not touched, as the search dialog never reads it.
  Current().kind = kind;
  Current().position = position;
  return services::RunDialogInModalLevel("BuscarSustCad", owner, SearchProcedure) == 1 ? 1 : 0;
}

int RunSustituirCad(WindowHandle owner, int kind, int position, const SearchMatch& match) {
  Current() = {kind, position, match};
  const int answer = services::RunDialogInModalLevel("SustituirCad", owner, ReplaceProcedure);
  // Any end value other than 1 and 0 becomes -1, so an unexpected one ends the run instead of
  // replacing text.
  return answer == 1 ? 1 : answer == 0 ? 0 : -1;
}

}  // namespace editors
