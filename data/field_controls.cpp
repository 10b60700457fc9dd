// The field controls of the data window: which fields each kind shows, their
// captions, filling them from the current element's record, the field cursor
// that Tab, Return and the explanations follow, and the field colours.
#include <algorithm>
#include <string>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/field_table.h"
#include "editors/editors.h"
#include "editors/field_availability.h"
#include "files/admin_codes.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/field_value_painter.h"

namespace data {
namespace {

using platform::WindowHandle;

constexpr int kGridRecordOffset = 58;
// Where field 9's day counts lie in the element record. The other format fields except 20 read
// theirs from kFormat3Offset; 20 is formatted by the model from the whole record.
constexpr int kFormat2Offset = 172;
constexpr int kFormat3Offset = 176;
// The colour pair that FieldControlColour asks for when a field's value is not the default one.
constexpr int kHighlightPair = 4;
constexpr int kStyleHighlight = 1;
constexpr int kStyleGreyText = 10;

// A field whose caption comes from a fixed string id. FieldLabelStringId searches these before it
// falls back on the model's caption id.
struct SpecialCaption {
  int code;
  int id;
};
constexpr SpecialCaption kSpecialCaptions[] = {{88, 4800}, {105, 4801}, {107, 4802}, {130, 4813}};

// The controls that paint a family of codes.
struct PaintedBy {
  int first;
  int last;
  int control;
};
// Both ends of a range count and no two ranges overlap, so the order of the rows does not matter.
// Code 106 falls in 105 to 106 and repaints control 105; code 59 repaints 35.
constexpr PaintedBy kPaintedBy[] = {{35, 35, 35},   {59, 59, 35},   {44, 44, 43},   {81, 81, 81},
                                    {114, 114, 81}, {88, 88, 88},   {104, 104, 88}, {110, 111, 88},
                                    {105, 106, 105}, {116, 117, 105}, {107, 108, 107}, {118, 119, 107},
                                    {130, 138, 130}};

// A field's control has the field code as its child id, which lets the code serve for lookup here.
// The result is kNoWindow when the current kind has no such control, and callers that need one
// test for it.
WindowHandle Control(int code) { return platform::ChildById(Window(), code); }

// Takes exactly `length` bytes, so a record text that fills its whole field needs no terminator. A
// text of blanks only becomes empty, and a zero byte ends the text. The conversion comes last
// because `length` counts bytes of code page 1252, not of UTF-8.
std::string Trimmed(const std::uint8_t* bytes, int length) {
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  if (const std::size_t zero = text.find('\0'); zero != std::string::npos) text.erase(zero);
  return platform::Utf8From1252(text);
}

// Compares before writing, so a refresh that changes nothing leaves the control untouched.
void SetText(int id, const std::string& text) {
  const WindowHandle control = Control(id);
  if (control != platform::kNoWindow && platform::WindowTitle(control) != text) platform::SetWindowTitle(control, text);
}

// The value a list field shows: its entry, -1 none.
int ListSelection(model::ConstRecord r, int code) {
  // The result is the row in the two-entry combo that CreateFieldControl fills, so the order of
  // the entries there and the bits here belong together. Field 32 is stored inverted: with byte
  // 145 = 0x84, field 21 gives 1 (bit 2 set) and field 32 gives 0 (bit 7 set).
  switch (code) {
    case 21: return (r[145] >> 2) & 1;
    case 24: return (r[145] >> 3) & 1;
    case 25: return (r[145] >> 4) & 1;
    case 32: return ((r[145] >> 7) & 1) ^ 1;
    case 48: return (r[164] >> 7) & 1;
    case 78: return (r[145] >> 1) & 1;
    default: return -1;
  }
}

// The number a numeric field shows, -1 for none.
int NumberValue(model::Record r, int code) {
  // Bits 4 to 6 hold the number: 0x35 gives 3. Fields 30 and 42 read the same six bits and so show
  // the same number, 0 to 63. Field 47 masks its byte because bit 7 there belongs to list field
  // 48.
  switch (code) {
    case 26: return (r[156] >> 4) & 7;
    case 30:
    case 42: return r[147] & 0x3F;
    case 47: return r[164] & 0x3F;
    default: return model::ConditionValueByLetter(r, code, -1);
  }
}

// Brings one field's control up to date with the current element. With no current element the
// record pointer is null, so the branches that read it test `none` first and show an empty text or
// no selection.
void RefreshOne(int code) {
  const DataWindowState& w = DataWindow();
  const int element = w.currentElement;
  const bool none = element < 0;
  model::Record r = none ? nullptr : model::ElementRecordAt(w.kind, element);
  // Must run before the switch: these codes are drawn by a control that may carry another code, so
  // there is no text to set, only that control to repaint.
  for (const PaintedBy& p : kPaintedBy) {
    if (code >= p.first && code <= p.last) {
      platform::InvalidateWindow(Control(p.control));
      return;
    }
  }
  switch (ControlKindOf(code)) {
    case FieldControlKind::Grid:
      LoadPaneGrid();
      platform::InvalidateWindow(Control(kGridPaneId));
      return;
    case FieldControlKind::Text:
    case FieldControlKind::Code: {
      // Field 2 is the abbreviation at the start of the record and field 3 the name; what remains
      // reads the code. Offset and length have to be chosen by the same tests.
      const int offset = code == 2 ? 0 : code == 3 ? model::kNameOffset : model::kCodeOffset;
      const int length = code == 2 ? model::kAbbreviationLength : code == 3 ? model::kNameLength : model::kCodeLength;
      const std::string text = none ? std::string() : Trimmed(r + offset, length);
      SetText(code, text);
      // The abbreviation is shown twice, in its edit and in the static text beside the grid's
      // caption, and both must change together.
      if (code == 2) SetText(kAbbreviationTextId, text);
      return;
    }
    case FieldControlKind::Format: {
      std::string text;
      if (!none) {
        char buffer[40] = {};
        if (code == 20) {
          const int length = model::FormatSubjectFormatText(r, buffer);
          // A negative length would turn into a huge size_t, so it counts as an empty text.
          text.assign(buffer, static_cast<std::size_t>(std::max(length, 0)));
        } else {
          model::FormatDayCountsText(r + (code == 9 ? kFormat2Offset : kFormat3Offset), buffer);
          // One character per day, seven at most: a five-day week shows five.
          text.assign(buffer, static_cast<std::size_t>(std::min(model::DayCount(), 7)));
        }
      }
      SetText(code, text);
      return;
    }
    case FieldControlKind::List:
      platform::SetComboCurrent(Control(code), none ? -1 : ListSelection(r, code));
      return;
    case FieldControlKind::Number: {
      const int value = none ? -1 : NumberValue(r, code);
      // Only a negative value leaves the edit empty; a stored 0 shows as "0".
      SetText(code, value < 0 ? std::string() : std::to_string(value));
      return;
    }
    case FieldControlKind::ValueButton: platform::InvalidateWindow(Control(code)); return;
    default: return;
  }
}

bool ControlEnabled(int code) {
  const WindowHandle control = Control(code);
  return control != platform::kNoWindow && platform::WindowEnabled(control);
}

// The default test of the field colours: whether the field's value differs
// from the value of an element with nothing set.
bool DiffersFromDefault(int code) {
  const DataWindowState& w = DataWindow();
  // Reads the record without testing for a current element, so the caller must have done that, as
  // FieldControlColour does.
  model::Record r = model::ElementRecordAt(w.kind, w.currentElement);
  switch (ControlKindOf(code)) {
    // Field 32 has entry 1 as its default because its bit is inverted, so entry 0 marks it as
    // changed. For the other lists entry 0 is the default, and -1 does not count as a difference.
    case FieldControlKind::List: return code == 32 ? ListSelection(r, code) == 0 : ListSelection(r, code) > 0;
    case FieldControlKind::Number: return NumberValue(r, code) != NumericFieldDefault(code);
    default: return false;
  }
}

}  // namespace

// The fields the window shows are the first ones of the kind's field list. Positions below this
// count also index w.captions.
int DataFieldCount(int kind) { return model::EditableFieldCount(kind); }

// Does not check the position; FieldCodeAtCursor is the variant that does.
int DataFieldCode(int kind, int position) { return model::ElementFieldList(kind)[static_cast<std::size_t>(position)]; }

int FieldLabelStringId(int kind, int position) {
  const int code = DataFieldCode(kind, position);
  for (const SpecialCaption& s : kSpecialCaptions) {
    if (s.code == code) return s.id;
  }
  return model::FieldCaptionId(kind, position);
}

// Code 0 stands for all fields of the current kind.
void RefreshFieldControls(int code) {
  if (Window() == platform::kNoWindow) return;
  if (code != 0) {
    RefreshOne(code);
    return;
  }
  const int kind = DataWindow().kind;
  for (int j = 0; j < DataFieldCount(kind); ++j) RefreshOne(DataFieldCode(kind, j));
}

void EnableFieldControls() {
  const DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  for (int j = 0; j < DataFieldCount(w.kind); ++j) {
    const int code = DataFieldCode(w.kind, j);
    // While an element is being moved all the field controls are disabled, whatever their own
    // availability, so no edit can start in the middle of a move.
    const bool enabled = w.movedElement < 0 && FieldControlEnabled(w.kind, code);
    // A numeric field's scroll bar has the field code plus kSpinBarOffset as its id. Fields
    // without one yield no window and are passed over.
    for (const int id : {code, code + kSpinBarOffset}) {
      const WindowHandle control = Control(id);
      if (control != platform::kNoWindow && id != kGridPaneId) platform::SetWindowEnabled(control, enabled);
    }
  }
}

void PaintFieldLabels(platform::Canvas& canvas) {
  const DataWindowState& w = DataWindow();
  // The layout measures the captions in this same font. With another one the texts would not fit
  // the rectangles in w.captions.
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  for (int j = 0; j < DataFieldCount(w.kind); ++j) {
    const int code = DataFieldCode(w.kind, j);
    if (Control(code) == platform::kNoWindow) continue;
    int style = 0;
    // The cursor is tested first, so an unavailable field under the cursor shows highlighted and
    // not grey.
    if (j == w.fieldCursor) {
      style = kStyleHighlight;
    } else if (editors::IsFieldUnavailable(w.kind, code)) {
      style = kStyleGreyText;
    }
    services::SetSystemColours(canvas, style);
    platform::Rect r = w.captions[static_cast<std::size_t>(j)];
    unsigned flags = platform::kTextSingleLine;
    if (code != 1) flags |= platform::kTextVCentre;
    canvas.DrawText(r, services::LoadResString(FieldLabelStringId(w.kind, j)), flags);
  }
  services::SetSystemColours(canvas, 0);
  if (services::ShellState().workWindow == w.window) ShowCommandHelpText(0);
}

// Invalidates all the captions, so the one that loses the highlight is repainted along with the
// one that gains it.
void InvalidateFieldLabels() {
  const DataWindowState& w = DataWindow();
  for (int j = 0; j < DataFieldCount(w.kind); ++j) {
    platform::InvalidateArea(w.window, w.captions[static_cast<std::size_t>(j)], true);
  }
}

void StepFieldCursor(int step) {
  DataWindowState& w = DataWindow();
  if (w.movedElement >= 0) return;
  const int count = DataFieldCount(w.kind);
  // One turn of the list at most: with no field enabled the cursor stays.
  for (int tries = 0; tries < count; ++tries) {
    // Adding `count` keeps the dividend from going negative on a backward step: from 0 with step
    // -1 and 12 fields, (0 - 1 + 12) % 12 = 11. An empty field list does not enter the loop, so
    // there is no division by zero.
    w.fieldCursor = (w.fieldCursor + step + count) % count;
    if (ControlEnabled(FieldCodeAtCursor(w.fieldCursor))) return;
  }
}

WindowHandle FieldControlAtCursor() { return Control(FieldCodeAtCursor(DataWindow().fieldCursor)); }

// Returns 0, which is no field's code here, for a position outside the shown fields.
int FieldCodeAtCursor(int position) {
  const int kind = DataWindow().kind;
  if (position < 0 || position >= DataFieldCount(kind)) return 0;
  return DataFieldCode(kind, position);
}

// True only when the cursor really moved, which is what makes MakeFieldCurrent repaint the
// captions. A field outside the shown ones, or the one already current, leaves the cursor alone.
bool SetFieldCursorByCode(int code) {
  DataWindowState& w = DataWindow();
  const int position = model::FieldCodeIndex(code, w.kind);
  if (position < 0 || position >= DataFieldCount(w.kind) || position == w.fieldCursor) return false;
  w.fieldCursor = position;
  return true;
}

bool IsFieldControl(WindowHandle control) {
  const DataWindowState& w = DataWindow();
  const int id = platform::WindowId(control);
  // The parent test keeps out controls that sit inside a pane, such as the grid's head buttons,
  // whose ids are given within the grid.
  return platform::ParentOf(control) == w.window && model::FieldCodeIndex(id, w.kind) >= 0 &&
         model::FieldCodeIndex(id, w.kind) < DataFieldCount(w.kind);
}

// Answers 1 with the text and background colours filled in, or 0 to leave the control its usual
// colours. The colour helpers work on a canvas, so they set a query canvas and the result is read
// back from it.
std::intptr_t FieldControlColour(const platform::Message& m) {
  platform::ControlColourInfo* info = m.controlColour;
  if (info == nullptr) return 0;
  const DataWindowState& w = DataWindow();
  const int id = info->controlId;
  platform::Canvas canvas = platform::QueryCanvas();
  int background = -1;
  if (id == kAbbreviationTextId || id == 2) {
    if (w.currentElement >= 0) background = ui::SetElementColours(canvas, w.kind, ListCursor(w.kind), w.kind);
  } else if (info->kind != platform::ControlColourKind::Static && w.currentElement >= 0 && IsFieldControl(info->control) &&
             DiffersFromDefault(id)) {
    background = ui::SetKindColours(canvas, kHighlightPair, w.kind);
  }
  if (background < 0) return 0;
  info->text = canvas.TextColour();
  info->background = canvas.BackColour();
  return 1;
}

void DrawFieldItem(const platform::Message& m) {
  if (m.drawItem == nullptr) return;
  const DataWindowState& w = DataWindow();
  ui::DrawFieldValue(w.window, m.drawItem->controlId, *m.drawItem, 0, w.kind, w.currentElement);
}

// Shared by the creation of the controls and EnableFieldControls, so that both agree. A value
// button also needs its dialog to exist.
bool FieldControlEnabled(int kind, int code) {
  if (editors::IsFieldUnavailable(kind, code)) return false;
  return ControlKindOf(code) != FieldControlKind::ValueButton || editors::DialogFieldBuilt(code);
}

// Every notification of a field control goes to the field editor but the
// update of an edit's text, which the control shows itself.
void FieldControlNotice(const platform::Message& m) {
  if (m.notifyCode == platform::notify::kEditUpdate) return;
  editors::DispatchFieldEditor(Window(), m.commandId, m.notifyCode, m.control);
}

bool CodesOffered(int kind) { return files::CodePoolCount(kind) > 0 || files::CodeSetNumber() != 0; }

void UpdateCodeButton() {
  const DataWindowState& w = DataWindow();
  const WindowHandle button = platform::ChildById(w.window, kCodeButtonId);
  // A kind without a code field has no such button.
  if (w.window == platform::kNoWindow || button == platform::kNoWindow) return;
  // The button is created hidden and appears only when there are codes to offer, without taking
  // the activation from the window in use.
  platform::ShowWindowAs(button, CodesOffered(w.kind) ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
}

}  // namespace data
