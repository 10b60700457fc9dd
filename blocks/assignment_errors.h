#pragma once
// The message of a teacher-assignment problem in a modeless dialog with a
// wait of its own: "Aceptar" goes on (1), "Cancelar" or the close box stops
// (2), "... y dejar mensaje" stops and leaves the message at the main
// window's lower right corner (110) until the user closes it.
#include <string>

#include "platform/types.h"

namespace blocks {

constexpr int kAssignmentGoOn = 1;
constexpr int kAssignmentStop = 2;
constexpr int kAssignmentStopAndKeep = 110;

// Replaces a message left from an earlier check. oneButton chooses the
// layout with a single "Aceptar" that stops; the answer is the button's id.
int ShowAssignmentError(const std::string& message, bool oneButton);
// The message on screen (waiting or left at the corner), else kNoWindow.
platform::WindowHandle AssignmentErrorWindow();

}  // namespace blocks
