/*
 * Collects printed texts in a vector that the object and the observer share.
 */
#include "platform/testing/printed_texts.h"

#include "platform/internal/print_observer.h"

namespace platform::driver {

PrintedTextRecord::PrintedTextRecord() : texts_(std::make_shared<std::vector<std::string>>()) {
  std::shared_ptr<std::vector<std::string>> texts = texts_;
  // Captures the vector rather than this, so the observer does not depend on the object's
  // lifetime.
  SetPrintedTextObserver([texts](std::string_view text) { texts->emplace_back(text); });
}

PrintedTextRecord::~PrintedTextRecord() { SetPrintedTextObserver(nullptr); }

}  // namespace platform::driver
