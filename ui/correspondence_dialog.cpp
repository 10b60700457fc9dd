/*
 * Feeds the general pairing dialog with the elements of one kind, the current ones on one side and
 * those of another file on the other. ElementPairing turns the dialog's questions and commands
 * into lookups in files::Correspondence() and calls to its functions, and holds nothing but the
 * kind itself. The caller must therefore have set dialogKind in that shared state before the
 * dialog opens. Two maps, one for each direction, tell which row belongs to which.
 */
#include "ui/correspondence_dialog.h"

#include <string>

#include "files/correspondence.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "ui/pairing_dialog.h"
#include "ui/string_ids.h"
#include "ui/text_search_dialog.h"

namespace ui {
namespace {

constexpr int kStrAddedSuffix = 4365;
constexpr int kStrNoneElements = 4366;
constexpr int kSearchedBytes = 40;  // abbreviation and name

// The elements of one kind: the current ones and those of the other file,
// paired through the maps of files::Correspondence().
class ElementPairing : public PairingRows {
 public:
  explicit ElementPairing(int kind) : kind_(kind) {}

  std::string CaptionTail() const override {
    // The kind is added to the first string id, so the names of the kinds must keep consecutive
    // ids in kind order.
    std::string tail = services::LoadResString(kStrKindPlural + kind_);
    if (files::Correspondence().dialogMode == files::kModeAllShown) tail += services::LoadResString(kStrAddedSuffix);
    return tail;
  }
  std::string Heading() const override { return {}; }
  bool OffersIgnoreLevel() const override { return true; }
  bool CountsFileRows() const override { return true; }
  int Count(bool current) const override {
    return current ? model::ElementCountOfKind(kind_) : files::Correspondence().other[kind_].count;
  }
  int Partner(bool current, int row) const override {
    const auto& c = files::Correspondence();
    // Each direction has its own map, indexed by kind and then by row; DrawRowText takes a
    // negative entry as no partner.
    return (current ? c.currentToOther : c.otherToCurrent)[kind_][static_cast<std::size_t>(row)];
  }
  void Pair(int current, int file) override { files::SetCorrespondent(kind_, current, file); }
  void Unpair(int current) override { files::RemoveCurrentCorrespondent(kind_, current); }
  void PairAutomatically(bool ignoreLevel) override { files::AutoMatchElements(kind_, ignoreLevel); }
  void UnpairAll() override { files::ClearCorrespondences(kind_); }
  // "No room" and "no teacher" stay paired with each other.
  int RefusalFor(int current, int file) const override {
    // Element 0 of rooms and teachers means none. For teachers the pair (0, 5) is refused with a
    // string id, while (3, 5) gives 0 and is allowed.
    const bool noneKind = kind_ == model::kRooms || kind_ == model::kTeachers;
    return noneKind && (current == 0 || file == 0) ? kStrNoneElements : 0;
  }
  std::string ItemText(bool current, int row) const override { return std::string(1, static_cast<char>(Record(current, row)[0])); }
  std::string SearchedText(bool current, int row) const override {
    // The length is given explicitly, so the copy covers both fields and does not stop at a zero
    // byte.
    return std::string(reinterpret_cast<const char*>(Record(current, row)), kSearchedBytes);
  }
  int SearchParam() const override { return SearchDialogParam(kSearchTitleKind, kind_ & 3); }
  bool ConfirmAccept() override { return true; }

  // The abbreviation, the level's abbreviation, for subjects the lesson
  // format, and the name, over the element's colours when not selected.
  void DrawRowText(const platform::DrawItemInfo& item, bool current, int textLeft) const override {
    platform::Canvas& canvas = *item.canvas;
    const platform::Rect r = item.rect;
    const int row = item.item;
    // A row of the other file is coloured as its current partner; without a partner it gets no
    // element colours.
    const int element = current ? row : Partner(false, row);
    if ((item.state & platform::itemstate::kSelected) == 0 && element >= 0) {
      const int background = SetElementColours(canvas, kind_, model::OrderPositionOf(kind_, element), kViewDialogs);
      if (background >= 0) {
        canvas.FillRect({textLeft, r.top, r.right, r.bottom}, platform::SolidBrush(static_cast<platform::ColourRef>(background)));
      }
    }
    const std::uint8_t* record = Record(current, row);
    const int level = current ? model::Level(record) : files::OtherLevel(kind_, row);
    char levelText[8] = "     ";
    model::CopyCountedString(model::LabelAt(kind_, level), levelText, 5);
    // Each abbreviation takes exactly five characters, so that what follows starts at the same
    // character position in all rows.
    std::string text = std::string(reinterpret_cast<const char*>(record), 5) + " " + std::string(levelText, 5) + " ";
    if (kind_ == model::kSubjects) {
      char format[64] = {};
      // The formatter reads the format at its offset inside a record, but for the other file just
      // the 8 format bytes are at hand. Both sides are copied into a zeroed scratch record so that
      // one call serves them.
      std::uint8_t formatRecord[model::kSubjectFormatOffset + 8] = {};
      const std::uint8_t* bytes = current ? record + model::kSubjectFormatOffset : files::OtherSubjectFormat(kind_, row);
      std::copy_n(bytes, 8, formatRecord + model::kSubjectFormatOffset);
      model::FormatSubjectFormatText(formatRecord, format);
      text += std::string(format) + " ";
    }
    text += std::string(reinterpret_cast<const char*>(record) + model::kNameOffset, model::kNameLength);
    canvas.TextOut(textLeft, r.top, platform::Utf8From1252(text));
  }

 private:
  // The record (abbreviation and name) behind a row of either list.
  const std::uint8_t* Record(bool current, int row) const {
    return current ? model::ElementRecordAt(kind_, row) : files::OtherRecord(kind_, row);
  }

  int kind_;
};

}  // namespace

int RunCorrespondenceDialog(platform::WindowHandle owner, int) {
  // The rows live on this stack frame, which lasts as long as the modal dialog that uses them.
  ElementPairing rows(files::Correspondence().dialogKind);
  return RunPairingDialog(owner, rows);
}

}  // namespace ui
