#pragma once
// The print engine's progress box "DialogoImp" lent to a long search: its
// caption and label are the search's own, its number starts at 1, and its
// "Cancelar" (or Escape) sets the shared stop flag that the search polls.
// While the box lives every other input is held back.
#include <memory>

#include "platform/types.h"

namespace services {

class BusyLoop;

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
