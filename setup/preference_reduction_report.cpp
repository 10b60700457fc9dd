// The count of the unmet preferences of each kind, and PrefReduc, which shows
// them before and after the preference reduction run.
#include <array>

#include "generator/unmet_preferences.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/run_option_dialogs.h"

namespace setup {
namespace {

constexpr int kGroupsKind = 1;
constexpr int kRoomsKind = 2;
constexpr int kTeachersKind = 3;

// The rows of the report: the kind and condition code counted, and the
// statics of the count before (the count after is 100 further on).
struct PreferenceRow {
  int kind;
  int code;
  int beforeControl;
};
constexpr std::array<PreferenceRow, kUnmetPreferenceKinds> kRows{{
    {kTeachersKind, 1, 100},  {kTeachersKind, 2, 101},  {kTeachersKind, 3, 102},  {kTeachersKind, 87, 103},
    {kTeachersKind, 89, 104}, {kTeachersKind, 91, 105}, {kTeachersKind, 94, 106}, {kTeachersKind, 93, 107},
    {kTeachersKind, 95, 108}, {kTeachersKind, 98, 109}, {kTeachersKind, 97, 110}, {kTeachersKind, 99, 111},
    {kTeachersKind, 84, 112}, {kTeachersKind, 90, 113}, {kGroupsKind, 49, 114},   {kRoomsKind, 66, 115},
    {kTeachersKind, 92, 116}, {kTeachersKind, 96, 117}, {kTeachersKind, 27, 130}, {kTeachersKind, 28, 131},
    {kTeachersKind, 29, 132},
}};
constexpr int kAfterOffset = 100;

void ShowUnmetCounts(platform::WindowHandle d, const UnmetPreferenceCounts& counts, int offset) {
  for (std::size_t i = 0; i < kRows.size(); ++i) platform::SetItemInt(d, kRows[i].beforeControl + offset, counts[i]);
}

std::intptr_t PrefReducDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      ShowUnmetCounts(m.window, *reinterpret_cast<const UnmetPreferenceCounts*>(m.createParam), 0);
      ShowUnmetCounts(m.window, CountUnmetPreferenceKinds(), kAfterOffset);
      return 1;
    }
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(m.window, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

UnmetPreferenceCounts CountUnmetPreferenceKinds() {
  UnmetPreferenceCounts counts{};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    int output = 0;
    counts[i] = generator::EvaluateUnmetPreferences(kRows[i].kind, kRows[i].code, &output);
  }
  return counts;
}

void RunPrefReduc(const UnmetPreferenceCounts& before) {
  services::RunDialogInModalLevel("PrefReduc", services::ShellState().mainWindow, PrefReducDlgProc,
                                  reinterpret_cast<std::intptr_t>(&before));
}

}  // namespace setup
