/*
 * Pairs the rows of two label lists, the current one and one read from a file, and lets the user
 * correct the result. ChooseLevelCorrespondence builds a LevelPairing, which starts from the
 * automatic pairing, and hands it to the pairing dialog, which reads and changes it through the
 * overrides. Both directions of the pairing are stored and must mirror each other: when toFile[2]
 * is 5, toCurrent[5] is 2. The last row stands outside the matching and comes already paired with
 * itself.
 */
#include "data/level_correspondence.h"

#include <algorithm>
#include <string>

#include "data/text_blanks.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "ui/element_list.h"
#include "ui/pairing_dialog.h"
#include "ui/text_search_dialog.h"

namespace data {
namespace {

using files::LabelRecords;

constexpr int kStrLevels = 4394;            // "niveles"
constexpr int kStrTypes = 4395;             // "tipos"
constexpr int kStrLevelHeading = 4396;      // "Núm. actual - Núm. recuperado - Siglas - Nombre"
constexpr int kStrTypeHeading = 4397;       // "Núm. actual - Núm. recuperado - Nombre"
constexpr int kStrFixedLevel = 4398;        // "El nivel 63 no es editable"
constexpr int kStrFixedType = 4399;         // "El tipo 16 no es editable"
constexpr int kStrUnpairedAdded = 4400;     // "Los elementos no asignados se añadirán correlativamente."
constexpr int kNameCells = 8;               // from the abbreviation to the name

// What the rows pair by: the abbreviation of a level, the name of a type.
std::string PairingKey(const LabelRecords& records, int row) {
  // Only the first field counts, so two levels with equal abbreviations match even when their
  // names differ.
  return WithoutTrailingBlanks(records[static_cast<std::size_t>(row)].first);
}

// The sizes must agree first, because the comparison runs over the length of `a` alone; without
// that test "AB" would match "ABC".
bool SameKey(const std::string& a, const std::string& b) {
  return a.size() == b.size() && model::CompareTextNoCase(a.c_str(), b.c_str(), static_cast<int>(a.size())) == 0;
}

LevelPairs Unpaired(int rows) {
  LevelPairs pairs;
  pairs.toFile.assign(static_cast<std::size_t>(rows), -1);
  pairs.toCurrent.assign(static_cast<std::size_t>(rows), -1);
  // Pairing the last row here keeps it out of the searches for -1 in ConfirmAccept. It needs at
  // least one row, since back() on an empty vector is undefined.
  pairs.toFile.back() = rows - 1;
  pairs.toCurrent.back() = rows - 1;
  return pairs;
}

// Holds references to both record lists, not copies, so they must outlive the object.
class LevelPairing : public ui::PairingRows {
 public:
  LevelPairing(bool levels, const LabelRecords& current, const LabelRecords& file)
      : levels_(levels), current_(current), file_(file), pairs_(PairLevelsAutomatically(levels, current, file)) {}

  const LevelPairs& Pairs() const { return pairs_; }

  std::string CaptionTail() const override { return services::LoadResString(levels_ ? kStrLevels : kStrTypes); }
  std::string Heading() const override { return services::LoadResString(levels_ ? kStrLevelHeading : kStrTypeHeading); }
  bool OffersIgnoreLevel() const override { return false; }
  bool CountsFileRows() const override { return false; }
  int Count(bool) const override { return Rows(); }
  int Partner(bool current, int row) const override {
    return (current ? pairs_.toFile : pairs_.toCurrent)[static_cast<std::size_t>(row)];
  }
  // Writes both directions but does not release earlier partners, so both rows must be free
  // beforehand or a stale entry stays behind in the mirror vector.
  void Pair(int current, int file) override {
    pairs_.toFile[static_cast<std::size_t>(current)] = file;
    pairs_.toCurrent[static_cast<std::size_t>(file)] = current;
  }
  void Unpair(int current) override {
    // A reference into toFile: the file side has to be cleared through it before it is itself set
    // to -1.
    int& file = pairs_.toFile[static_cast<std::size_t>(current)];
    if (file >= 0) pairs_.toCurrent[static_cast<std::size_t>(file)] = -1;
    file = -1;
  }
  // Starts again from the records, so pairs made by hand are lost.
  void PairAutomatically(bool) override { pairs_ = PairLevelsAutomatically(levels_, current_, file_); }
  void UnpairAll() override { pairs_ = Unpaired(Rows()); }
  // Returns 0 when the pair may be changed, otherwise the string id of the refusal; touching the
  // last row on either side is enough to refuse.
  int RefusalFor(int current, int file) const override {
    const int fixed = Rows() - 1;
    if (current != fixed && file != fixed) return 0;
    return levels_ ? kStrFixedLevel : kStrFixedType;
  }
  std::string ItemText(bool current, int row) const override {
    const std::string& first = Records(current)[static_cast<std::size_t>(row)].first;
    return first.empty() ? std::string(" ") : first.substr(0, 1);
  }
  // The abbreviation and then the name (levels), or the name (types).
  std::string SearchedText(bool current, int row) const override {
    const auto& [first, second] = Records(current)[static_cast<std::size_t>(row)];
    // The NUL keeps the two fields apart in one string: "AB" and "Base" give seven characters.
    return levels_ ? first + '\0' + second : first;
  }
  int SearchParam() const override { return ui::SearchDialogParam(ui::kSearchTitlePlain, 0); }
  void DrawRowText(const platform::DrawItemInfo& item, bool current, int textLeft) const override {
    const auto& [first, second] = Records(current)[static_cast<std::size_t>(item.item)];
    if (!levels_) {
      item.canvas->TextOut(textLeft, item.rect.top, platform::Utf8From1252(first));
      return;
    }
    item.canvas->TextOut(textLeft, item.rect.top, platform::Utf8From1252(first + ":"));
    // The name starts at a fixed offset, so names line up whatever the abbreviation's width: with
    // charWidth 7 it is 56 pixels.
    item.canvas->TextOut(textLeft + kNameCells * ui::ElementLists().charWidth, item.rect.top,
                         platform::Utf8From1252(second));
  }
  // Unpaired current rows, when the user agrees, take the free file rows in
  // order.
  bool ConfirmAccept() override {
    if (std::count(pairs_.toFile.begin(), pairs_.toFile.end(), -1) == 0) return true;
    const std::string question = " " + services::LoadResString(services::kStrContinue);
    if (services::AskYesNoByIdWithText(kStrUnpairedAdded, services::kStyleQuestion, question) != platform::kAnswerYes) {
      // Declining leaves the pairs as they were.
      return false;
    }
    for (int current = 0; current < Rows(); ++current) {
      if (Partner(true, current) >= 0) continue;
      // Searching afresh each time works because Pair has just filled the slot found before. With
      // toFile {2, -1, -1, 3} and toCurrent {-1, -1, 0, 3}, row 1 takes file row 0 and row 2 takes
      // file row 1.
      const auto free = std::find(pairs_.toCurrent.begin(), pairs_.toCurrent.end(), -1);
      if (free == pairs_.toCurrent.end()) break;
      Pair(current, static_cast<int>(free - pairs_.toCurrent.begin()));
    }
    return true;
  }

 private:
  int Rows() const { return levels_ ? files::kLevelSlots : files::kTypeSlots; }
  const LabelRecords& Records(bool current) const { return current ? current_ : file_; }

  bool levels_;
  const LabelRecords& current_;
  const LabelRecords& file_;
  LevelPairs pairs_;
};

}  // namespace

LevelPairs PairLevelsAutomatically(bool levels, const LabelRecords& current, const LabelRecords& file) {
  const int rows = levels ? files::kLevelSlots : files::kTypeSlots;
  LevelPairs pairs = Unpaired(rows);
  for (int i = 0; i < rows - 1; ++i) {
    const std::string key = PairingKey(current, i);
    for (int j = 0; j < rows - 1; ++j) {
      // A file row already taken is skipped, so duplicates pair off in order. Current "A", "B",
      // "a" against file "b", "A", "A" gives toFile 1, 0, 2.
      if (pairs.toCurrent[static_cast<std::size_t>(j)] >= 0 || !SameKey(key, PairingKey(file, j))) continue;
      pairs.toFile[static_cast<std::size_t>(i)] = j;
      pairs.toCurrent[static_cast<std::size_t>(j)] = i;
      break;
    }
  }
  return pairs;
}

int ChooseLevelCorrespondence(platform::WindowHandle owner, bool levels, const LabelRecords& current,
                              const LabelRecords& file, std::vector<int>& fileSlotOf) {
  LevelPairing rows(levels, current, file);
  if (ui::RunPairingDialog(owner, rows) != 1) return 0;
  // Reached only on acceptance; on any other result the caller's vector keeps its contents.
  fileSlotOf = rows.Pairs().toFile;
  return 1;
}

}  // namespace data
