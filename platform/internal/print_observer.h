#pragma once
// Inside the window layer only: an observer of the texts drawn on printed
// pages (the test driver sets it to read a listing back).
#include <functional>
#include <string_view>

namespace platform {

using PrintedTextObserver = std::function<void(std::string_view text)>;
void SetPrintedTextObserver(PrintedTextObserver observer);

}  // namespace platform
