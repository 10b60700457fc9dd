#pragma once
// The fault-injection hook of the file operations: before each open, seek,
// read, write, fsync, link or rename the operating-system services ask the
// hook, which the test driver sets (platform/testing/file_faults.h), whether
// the operation is to fail. Without a hook every operation goes ahead.
#include <functional>

namespace platform {

enum class FileStep { Open, Write, Sync, Link, Rename, Seek, Read };

// Answers true when the operation about to run must fail (it then fails with
// EIO as a full or broken disk would; a read that fails stops halfway, as
// the read of a file shortened meanwhile would); it may also end the process.
using FileFaultHook = std::function<bool(FileStep)>;
void SetFileFaultHook(FileFaultHook hook);

// Asked by the file operations before they touch the disk.
bool FileStepFails(FileStep step);

}  // namespace platform
