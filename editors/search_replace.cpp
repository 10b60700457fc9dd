// The search-and-replace run of the data window over the current text field
// of the kind: the elements are walked in display order from the current
// one in the chosen direction; each match is replaced, after "&Sí" when the
// run asks for confirmation. One undo snapshot covers the whole run.
#include <string>

#include "editors/editors.h"
#include "editors/data_window_host.h"
#include "editors/field_helpers.h"
#include "editors/search_replace.h"
#include "model/model.h"
#include "services/text_search.h"

namespace editors {
namespace {

constexpr int kUndoReplace = 5;  // "Sustituir"
constexpr int kNameField = 3;

bool IsTextField(int code) { return code == 2 || code == 3 || code == 6; }

int FieldOffset(int code) {
  return code == 2 ? model::kAbbreviationOffset : code == 3 ? model::kNameOffset : model::kCodeOffset;
}

std::string FieldText(int kind, int element, int code) {
  const model::ConstRecord r = model::ElementRecordAt(kind, element);
  return std::string(reinterpret_cast<const char*>(r + FieldOffset(code)), static_cast<std::size_t>(TextFieldWidth(code)));
}

// The pattern of the current search text; with "Ignorar espacios finales"
// the text's trailing blanks take no part in it.
services::SearchPattern Pattern() {
  services::SearchPattern p = services::BuildSearchPattern();
  if ((services::SearchOptions() & kSearchIgnoreTrailingBlanks) != 0) {
    const std::string& text = services::CurrentSearchText();
    while (p.length > 0 && text[static_cast<std::size_t>(p.length - 1)] == ' ') --p.length;
  }
  return p;
}

struct ReplaceRun {
  int kind = 0;
  int code = 0;
  int position = 0;  // of the field in the kind's list
  platform::WindowHandle owner = platform::kNoWindow;
  services::SearchPattern pattern;
  bool confirm = false;
  bool snapshotTaken = false;
  bool stopped = false;
};

void Replace(ReplaceRun& run, const SearchMatch& match) {
  if (!run.snapshotTaken) {
    // With no snapshot in the ring yet, this one takes a slot of its own.
    if (model::UndoSlotOfAge(0) < 0) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
    model::TakeUndoSnapshot(kUndoReplace, run.code);
    run.snapshotTaken = true;
  }
  const std::string text = ReplacedFieldText(FieldText(run.kind, match.element, run.code), match, ReplaceText());
  model::SetTextField(model::ElementRecordAt(run.kind, match.element), FieldOffset(run.code), TextFieldWidth(run.code), text.data());
  MarkModified();
}

// Every match in the element's field from left to right; the search goes on
// after a replacement or a skipped match. A replacement that does not fit
// the field is not offered.
void ReplaceInElement(ReplaceRun& run, int element) {
  const int width = TextFieldWidth(run.code);
  const int replacement = static_cast<int>(ReplaceText().size());
  for (int offset = 0; offset + run.pattern.length <= width && !run.stopped;) {
    const std::string field = FieldText(run.kind, element, run.code);
    const SearchMatch match{element, offset, run.pattern.length};
    if (!services::SearchMatchesAt(run.pattern, field, static_cast<std::size_t>(offset)) ||
        !ReplacementFitsField(field, match, ReplaceText())) {
      ++offset;
      continue;
    }
    int answer = 1;
    if (run.confirm) {
      DataWindow().SetCurrentElement(element);
      answer = RunSustituirCad(run.owner, run.kind, run.position, match);
    }
    if (answer < 0) {
      run.stopped = true;
      return;
    }
    if (answer == 1) {
      Replace(run, match);
      offset += replacement;
    } else {
      offset += run.pattern.length;
    }
  }
}

}  // namespace

void SearchAndReplaceInField(platform::WindowHandle owner) {
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  if (t.window == platform::kNoWindow) return;
  ReplaceRun run;
  run.kind = t.kind;
  run.owner = owner;
  const auto fields = model::ElementFieldList(t.kind);
  run.code = t.fieldPosition >= 0 && static_cast<std::size_t>(t.fieldPosition) < fields.size()
                 ? fields[static_cast<std::size_t>(t.fieldPosition)]
                 : kNameField;
  if (!IsTextField(run.code)) run.code = kNameField;
  run.position = model::FieldCodeIndex(run.code, t.kind);
  if (RunBuscarSustCad(owner, run.kind, run.position) != 1) return;
  run.pattern = Pattern();
  if (run.pattern.length == 0) return;
  run.confirm = (services::SearchOptions() & kSearchWithConfirmation) != 0;
  const int count = model::ElementCountOfKind(run.kind);
  const int step = (services::SearchOptions() & services::kSearchUpward) != 0 ? -1 : 1;
  const int start = t.element >= 0 ? model::OrderPositionOf(run.kind, t.element) : 0;
  for (int p = start; p >= 0 && p < count && !run.stopped; p += step) {
    const int element = model::ElementAtOrderPosition(run.kind, p);
    if (element >= t.firstEditable) ReplaceInElement(run, element);
  }
  if (t.element >= 0) DataWindow().SetCurrentElement(t.element);
  DataWindow().RedisplayCurrentElement();
  DataWindow().RepaintDataWindow();
}

}  // namespace editors
