#pragma once
// The print engine's progress box "DialogoImp" lent to a long search: its
// caption and label are the search's own, its number starts at 1, and its
// "Cancelar" (or Escape) sets the shared stop flag that the search polls.
// While the box lives every other input is held back.
#include <memory>

#include "platform/dialog.h"
#include "platform/types.h"

namespace services {

class BusyLoop;

// Opens the progress dialog "DialogoImp" with the procedure, owned by the
// owner (the main window when there is none), and shows it over its owner
// without taking the keyboard from the window at work: its template is not
// shown by itself.
platform::WindowHandle OpenProgressDialog(platform::WindowHandle owner, platform::DialogProcedure procedure);

class ProgressBox {
 public:
  ProgressBox(platform::WindowHandle owner, int captionId, int labelId);
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  platform::WindowHandle Window() const { return window_; }
  void ShowNumber(int number);

 private:
  platform::WindowHandle window_;
  std::unique_ptr<BusyLoop> busy_;
};

}  // namespace services
