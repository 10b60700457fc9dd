// The fault-injection hook of the file operations (internal/file_faults.h).
#include <cerrno>
#include <utility>

#include "platform/internal/file_faults.h"

namespace platform {
namespace {

FileFaultHook& Hook() {
  static FileFaultHook hook;
  return hook;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

bool FileStepFails(FileStep step) {
  if (!Hook() || !Hook()(step)) return false;
  errno = EIO;
  return true;
}

}  // namespace platform
