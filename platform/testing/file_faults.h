#pragma once
// Fault injection into the file operations of the window layer (open, write,
// fsync, link and rename, os.h, and apart from them seeks and reads): counts them, and makes the Nth one fail as a
// full or broken disk would, or ends the process just before it, as a crash
// or a power cut would.
namespace platform::driver {

enum class FileFault {
  None,  // only count
  Fail,  // the operation fails (EIO)
  Die    // the process ends at once (_exit) instead of doing it
};

// The exit code of a process ended by FileFault::Die.
constexpr int kFileFaultExitCode = 86;

// Starts counting from zero; the `n`th operation from now (1-based) gets the
// fault. Replaces any earlier injection.
void InjectFileFault(FileFault fault, int n = 0);
// The operations counted since the last injection.
int CountedFileOperations();
// Makes the `n`th seek from now (1-based) fail, counted apart from the
// other operations so that their numbering stays as it is.
void InjectSeekFault(int n);
// Makes the `n`th read from now (1-based) stop halfway, as the read of a
// file that another program shortened since its size was taken; counted
// apart as the seeks are.
void InjectShortRead(int n);
// Stops counting; every operation goes ahead.
void ClearFileFault();

}  // namespace platform::driver
