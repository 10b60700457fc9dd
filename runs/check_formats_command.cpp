// "Comprobar formatos": the format check of every group, room and teacher
// on the working timetable, with its progress window. An element whose
// formats cannot fit asks whether to go on; No, or Escape, ends the check.
#include <string>
#include <vector>

#include "model/model.h"
#include "model/working/generator_tables.h"
#include "model/working/working_timetable.h"
#include "platform/dialog.h"
#include "runs/format_feasibility.h"
#include "runs/format_records.h"
#include "runs/runs.h"
#include "services/busy_loop.h"
#include "services/message_boxes.h"
#include "services/progress_box.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "setup/dialog_basics.h"
#include "setup/format_test_dialogs.h"

namespace runs {
namespace {

constexpr int kStrFormatsCaption = 4765;      // "Comprobar formatos"
constexpr int kStrFormatsFirstKindName = 512;  // + kind: "Grupo", "Aula", "Profesor"
constexpr int kKindLine = 100;
constexpr int kPageLabel = 102;
constexpr int kNumberField = 1000;
constexpr int kRowOfKind[] = {0, setup::kFormatRowGroups, setup::kFormatRowRooms, setup::kFormatRowTeachers};

// The progress window, open for the length of the check.
class FormatCheckProgress {
 public:
  FormatCheckProgress()
      : window_(services::OpenProgressDialog(services::ShellState().mainWindow,
                                             [](const platform::Message&) -> std::intptr_t { return 0; })),
        busy_(platform::DialogItem(window_, setup::kCancel)) {
    platform::SetDialogCaption(window_, services::LoadResString(kStrFormatsCaption));
    platform::ShowItem(window_, kPageLabel, false);
  }
  ~FormatCheckProgress() { platform::EndDialog(window_, 0); }
  FormatCheckProgress(const FormatCheckProgress&) = delete;
  FormatCheckProgress& operator=(const FormatCheckProgress&) = delete;

  void ShowKind(int kind) { platform::SetItemText(window_, kKindLine, services::LoadResString(kStrFormatsFirstKindName + kind)); }
  void ShowElement(int element) { platform::SetItemInt(window_, kNumberField, element); }

 private:
  platform::WindowHandle window_;
  services::BusyLoop busy_;
};

// True when every element passed; false when the check was stopped.
bool CheckEveryElement(const std::vector<std::uint8_t>& groupClasses) {
  FormatCheckProgress progress;
  services::ShellState().stopFlag = 0;
  const services::WaitCursor wait;
  for (int kind = model::kGroups; kind <= model::kTeachers; ++kind) {
    progress.ShowKind(kind);
    for (int e = kind == model::kGroups ? 0 : 1; e < model::ElementCountOfKind(kind); ++e) {
      progress.ShowElement(e);
      if (!setup::FormatRowOffers(kRowOfKind[kind], e)) continue;
      if (CheckElementFormats(kind, e, groupClasses, kFormatCheckAlone) == 1) return false;
    }
  }
  return true;
}

}  // namespace

void RunCheckFormats() {
  if (model::BuildPlacementTables(2, 0) != 0) return;
  std::vector<std::uint8_t> groupClasses;
  ClassifyGroupsByHalfDay(groupClasses);
  if (CheckEveryElement(groupClasses)) services::ShowNoticeById(setup::kStrDone);
  model::FreeBaseTables(true);
  model::FreePlacementTables();
}

}  // namespace runs
