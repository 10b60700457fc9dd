/*
 * Shows a modeless progress dialog and ties a busy loop to its cancel button for as long as the
 * box object lives.
 */
#include "services/progress_box.h"

#include <utility>

#include "platform/dialog.h"
#include "platform/window.h"
#include "services/busy_loop.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace services {
namespace {

constexpr int kLabel = 100;
constexpr int kPageLabel = 102;
constexpr int kNumber = 1000;
constexpr int kCancelButton = 2;

// Handles only the centring; cancel presses are left to the busy loop, which gets the button.
std::intptr_t ProgressBoxProc(const platform::Message& m) {
  if (m.id == platform::Msg::Create) CentreDialog(m.window);
  return 0;
}

}  // namespace

platform::WindowHandle OpenProgressDialog(platform::WindowHandle owner, platform::DialogProcedure procedure) {
  const platform::WindowHandle dialog = platform::CreateModelessDialog(
      "DialogoImp", owner != platform::kNoWindow ? owner : ShellState().mainWindow, std::move(procedure));
  // Skipped when the dialog could not be created; the caller then receives kNoWindow.
  if (dialog != platform::kNoWindow) platform::ShowWindowAs(dialog, platform::ShowMode::ShowNoActivate);
  return dialog;
}

ProgressBox::ProgressBox(platform::WindowHandle owner, int captionId, int labelId)
    : window_(OpenProgressDialog(owner, ProgressBoxProc)) {
  platform::SetDialogCaption(window_, LoadResString(captionId));
  platform::SetItemText(window_, kLabel, LoadResString(labelId));
  platform::ShowItem(window_, kPageLabel, false);
  ShowNumber(1);
  // Created last because it needs the button of the finished dialog.
  busy_ = std::make_unique<BusyLoop>(platform::DialogItem(window_, kCancelButton));
}

ProgressBox::~ProgressBox() {
  // The busy loop was given a control of this window, so it is released before the window closes.
  busy_.reset();
  if (window_ != platform::kNoWindow) platform::EndDialog(window_, 0);
}

void ProgressBox::ShowNumber(int number) { platform::SetItemInt(window_, kNumber, number); }

}  // namespace services
