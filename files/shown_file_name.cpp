/*
 * Overrides the path that messages show for the life of an object; each one saves the previous
 * path, so nested overrides unwind in reverse order.
 */
#include "files/shown_file_name.h"

#include <utility>

namespace files {
namespace {

std::string& Shown() {
  static std::string shown;
  return shown;
}

}  // namespace

ShownFileName::ShownFileName(std::string path) : previous_(std::exchange(Shown(), std::move(path))) {}

ShownFileName::~ShownFileName() { Shown() = std::move(previous_); }

std::string FileNameShownFor(const std::string& path) { return Shown().empty() ? path : Shown(); }

}  // namespace files
