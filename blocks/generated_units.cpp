/*
 * Guards changes to blocks whose units have already been generated, and deletes those units on
 * request. A BlockChangeScope ties the guarding together: Allow shows the warning before a change,
 * Changed records each block as it is altered, and the destructor reports the count. Whether the
 * warning appears depends on a model parameter and on a preference bit that the warning's own
 * "stop" button sets and ResumeGeneratedUnitsWarnings clears. Deletion keeps the stored unit
 * selections in step with the renumbered units.
 */
#include "blocks/generated_units.h"

#include <string>
#include <utility>

#include "blocks/class_teacher_window.h"
#include "blocks/window/blocks_window_state.h"
#include "files/selection_buffers.h"
#include "model/model.h"
#include "model/lists/unit_editing.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace blocks {
namespace {

constexpr int kWarningText = 99;
constexpr int kWindowNameText = 100;
constexpr int kContinue = 6;
constexpr int kStopWarning = 7;
constexpr int kCancel = 2;
constexpr int kStrFirstWorkWindowName = 3201;  // + the work window's index 0-9
constexpr int kStrTeachingTeams = 9398;        // "Equipos docentes": any other window

constexpr int kBlocksWindowIndex = 6;
constexpr int kTeacherClassesIndex = 7;
constexpr int kSubjectTeachersIndex = 8;
constexpr int kUnitsWindowIndex = 9;

// The work windows that change blocks, with their index among the names;
// the class-teacher window is named by the mode it shows.
int WorkWindowIndex(const std::string& windowClass) {
  // The index is added to the first name's string id, so the blocks window, 6, is named by string
  // 3207. A window not listed here gives -1, and so does having no work window, since the class
  // name is then empty.
  if (windowClass == kBlocksWindowClass) return kBlocksWindowIndex;
  if (windowClass == "ProgHorUni") return kUnitsWindowIndex;
  if (windowClass == kClassTeacherWindowClass) {
    return ClassTeacherWindow().mode == kTeacherClassesMode ? kTeacherClassesIndex : kSubjectTeachersIndex;
  }
  return -1;
}

std::string WorkWindowName() {
  const platform::WindowHandle work = services::ShellState().workWindow;
  const int index = WorkWindowIndex(work != platform::kNoWindow ? platform::ClassNameOf(work) : std::string());
  return services::LoadResString(index >= 0 ? kStrFirstWorkWindowName + index : kStrTeachingTeams);
}

std::intptr_t AvisoGeneradasUnidadesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      platform::SetItemText(m.window, kWarningText, services::LoadResString(static_cast<int>(m.createParam)));
      // The window's name is appended to the text the control already holds, so that text serves
      // as its label.
      platform::SetItemText(m.window, kWindowNameText, platform::ItemText(m.window, kWindowNameText) + WorkWindowName());
      platform::GiveFocus(platform::DialogItem(m.window, kCancel));
      return 0;
    case platform::Msg::Command:
      if (m.commandId == kContinue || m.commandId == kStopWarning || m.commandId == kCancel) {
        platform::EndDialog(m.window, m.commandId);
      }
      return 1;
    default: return 0;
  }
}

bool WarningStopped() { return services::pref::AnyBit(pref::kBlockOptions, kWarningOnceBit); }

// The units' selections kept in the settings file, held in the model while
// units are deleted so that they follow the renumbering.
class HeldUnitSelections {
 public:
  HeldUnitSelections() : ownBuffer_(!model::UnitHistory().loaded) {
    // If the history is already loaded, nothing is read and the object counts as ready. Otherwise
    // it reads the history itself and raises the loaded flag only on success, which the destructor
    // lowers again.
    ok_ = !ownBuffer_ || files::ReadUnitSelectionHistory();
    if (ok_ && ownBuffer_) model::UnitHistory().loaded = true;
  }
  HeldUnitSelections(const HeldUnitSelections&) = delete;
  HeldUnitSelections& operator=(const HeldUnitSelections&) = delete;
  ~HeldUnitSelections() {
    if (ok_ && ownBuffer_) model::UnitHistory().loaded = false;
  }
  bool Read() const { return ok_; }
  // Writes them back when this holder read them (a window holding them
  // writes them itself).
  void WriteBack() const {
    if (ok_ && ownBuffer_) files::WriteUnitSelectionHistory();
  }

 private:
  bool ownBuffer_;
  bool ok_ = false;
};

}  // namespace

void ResumeGeneratedUnitsWarnings() {
  // Clears just the one bit, since the same byte holds other block options.
  services::pref::SetByte(pref::kBlockOptions, static_cast<std::uint8_t>(services::pref::Byte(pref::kBlockOptions) & ~kWarningOnceBit));
}

int WarnBlockHasGeneratedUnits(int block, int stringId) {
  // No dialog appears when warnings are switched off, when the user has stopped them, or when the
  // block has no generated units; the change may then go ahead.
  if (model::ParameterWord(model::kWarningsSwitchOffset) == 0 || WarningStopped() || model::BlockHasGeneratedUnits(block) == 0) {
    return 0;
  }
  const int answer = services::RunDialogInModalLevel("AvisoGeneradasUnidades", services::ShellState().workWindow,
                                                     AvisoGeneradasUnidadesDlgProc, stringId);
  if (answer == kContinue) return 0;
  if (answer == kStopWarning) {
    services::pref::SetByte(pref::kBlockOptions,
                            static_cast<std::uint8_t>(services::pref::Byte(pref::kBlockOptions) | kWarningOnceBit));
    return 0;
  }
  // Anything but the continue and stop buttons refuses the change, including a dialog that failed
  // to run.
  return kCancel;
}

void ReportChangedBlocksWithUnits(int n, int stringId) {
  if (n < 1) return;
  // Nothing is put between the number and the text, so the string resource has to bring its own
  // leading space.
  services::ShowNoticeText(std::to_string(n) + services::LoadResString(stringId));
}

int DeleteGeneratedUnitsOfBlock(int block) {
  if (model::RebuildUnitIndex() == nullptr) return 0;
  const HeldUnitSelections selections;
  if (!selections.Read()) return 0;
  bool deleted = false;
  bool whole = true;
  // Going from the last unit down means a deletion renumbers only units already visited. Going up,
  // deleting unit 7 would turn unit 8 into 7 and the loop would skip it.
  for (int unit = model::UnitCount(); unit >= 1 && whole; --unit) {
    if (model::GeneratingBlockOf(unit) != block) continue;
    const int before = model::UnitCount();
    whole = model::DeleteUnit(unit);  // false when the index could not be rebuilt
    // A unit taken out before a rebuild failed is gone all the same.
    deleted = deleted || model::UnitCount() < before;
  }
  // Done even when the loop stopped early, because the units already removed have shifted the
  // numbers. It must happen before the holder is destroyed and lowers the loaded flag.
  if (deleted) selections.WriteBack();
  // A block without generated units also gives 1; 0 means that the index or the selections could
  // not be read, or that the deletion broke off.
  return whole ? 1 : 0;
}

BlockChangeScope::~BlockChangeScope() { ReportChangedBlocksWithUnits(Count()); }

bool BlockChangeScope::Allow(int block) const { return WarnBlockHasGeneratedUnits(block, kStrBlockHasUnits) != kCancel; }

void BlockChangeScope::Changed(int block) {
  // The callback is emptied before it is called, so it runs at the first change only, even if it
  // should lead back here.
  if (beforeFirst_) std::exchange(beforeFirst_, nullptr)();
  if (model::BlockHasGeneratedUnits(block) == 0) {
    model::MarkDataModified();
    return;
  }
  // Only blocks with generated units get this far, so a block without any is never entered among
  // those counted.
  counted_.insert(block);
  model::MarkBlockChangedAfterGeneration(block);
}

}  // namespace blocks
