// The undo snapshots hold the file-carried state beside the model's tables:
// the header blocks, the administration codes with their course and code
// records, and the session map.
#include <algorithm>

#include "files/files.h"
#include "model/undo.h"

namespace files {
namespace {

// The header blocks from the screen font to the list layout table, in file order.
template <typename Visit>
void ForEachHeaderBlock(HeaderBlocks& header, Visit visit) {
  visit(header.screenFont);
  visit(header.printOptions);
  visit(header.displayBlock);
  visit(header.printFonts);
  visit(header.runOptions);
  visit(header.listLayouts);
}

void CaptureFileState(model::UndoOuterState& state) {
  TimetableFileState& file = TimetableFile();
  std::size_t at = 0;
  ForEachHeaderBlock(file.header, [&](const auto& block) {
    std::copy(block.begin(), block.end(), state.headerBlocks.begin() + static_cast<std::ptrdiff_t>(at));
    at += block.size();
  });
  state.adminCodes = file.adminCodes;
  state.courseRecords = file.courseRecords;
  state.codeRecords = file.codeRecords;
  state.sessionMap = file.sessionMap;
}

void ApplyFileState(model::UndoOuterState&& state) {
  TimetableFileState& file = TimetableFile();
  std::size_t at = 0;
  ForEachHeaderBlock(file.header, [&](auto& block) {
    std::copy_n(state.headerBlocks.begin() + static_cast<std::ptrdiff_t>(at), block.size(), block.begin());
    at += block.size();
  });
  file.adminCodes = state.adminCodes;
  file.courseRecords = std::move(state.courseRecords);
  file.codeRecords = std::move(state.codeRecords);
  file.sessionMap = std::move(state.sessionMap);
  NotifyHeaderBlocksChanged();
}

static_assert(kScreenFontSize + kPrintOptionsSize + kDisplayBlockSize + kPrintFontBlockSize + kRunOptionsSize +
                  kListLayoutSize == model::kUndoHeaderBlocksSize);

}  // namespace

void RegisterFileStateForUndo(std::function<int()> currentWindowKind) {
  model::UndoOuterSections sections;
  sections.currentWindowKind = std::move(currentWindowKind);
  sections.capture = CaptureFileState;
  sections.apply = ApplyFileState;
  model::RegisterUndoOuterSections(std::move(sections));
}

}  // namespace files
