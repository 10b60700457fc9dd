#pragma once
// The texts drawn on printed pages (on a printer or into a PDF file), so a
// test reads a report back as it went to the page.
#include <memory>
#include <string>
#include <vector>

namespace platform::driver {

// Records while it lives: every text drawn on a printed page, in the order
// drawn (UTF-8).
class PrintedTextRecord {
 public:
  PrintedTextRecord();
  ~PrintedTextRecord();
  PrintedTextRecord(const PrintedTextRecord&) = delete;
  PrintedTextRecord& operator=(const PrintedTextRecord&) = delete;
  const std::vector<std::string>& Texts() const { return *texts_; }

 private:
  std::shared_ptr<std::vector<std::string>> texts_;
};

}  // namespace platform::driver
