#pragma once
// The window system's own warnings (a second painter on one device, a
// painter used after its end, ...) recorded while a test drives windows, so
// that the test can fail on them instead of leaving them on standard error.
#include <string>
#include <vector>

namespace platform::driver {

// Records every warning and error message of the window system from its
// construction to its destruction (which puts the earlier handler back).
// The offscreen platform's notes that it lacks a feature of real screens
// (raising, grabbing the mouse) are not the program's and are left out.
class QtWarningRecorder {
 public:
  QtWarningRecorder();
  ~QtWarningRecorder();
  QtWarningRecorder(const QtWarningRecorder&) = delete;
  QtWarningRecorder& operator=(const QtWarningRecorder&) = delete;

  const std::vector<std::string>& Warnings() const;
};

}  // namespace platform::driver
