#include "files/upgrade/upgrade_chain.h"

#include <optional>

#include "files/data_kinds.h"
#include "files/file_primitives.h"
#include "files/timetable_layout.h"
#include "files/upgrade/upgrade_steps.h"
#include "platform/os.h"
#include "platform/window.h"
#include "services/message_boxes.h"

namespace files::upgrade {
namespace {

constexpr int kNameLetters = 8;

// The whole input file, or nothing after its message.
std::optional<Bytes> ReadInput(const std::string& path) {
  FileHandle file = platform::OpenFile(path, platform::OpenMode::OpenExisting, platform::FileAccess::Read);
  if (file == kNoFile) {
    services::ShowErrorById(kMsgReadError);
    return std::nullopt;
  }
  // No older layout holds more than the current one can.
  std::optional<Bytes> image = ReadOpenFileWhole(file, kLargestTimetableFile, path);
  CloseFileChecked(file);
  if (image && image->empty()) {
    services::ShowErrorById(kMsgDataError);
    return std::nullopt;
  }
  return image;
}

// The next eight-letter name after name ("AAAAAAAZ" -> "AAAAAABA"); false
// when the first letter would have to carry.
bool NextTempName(std::string& name) {
  for (int i = kNameLetters - 1; i >= 0; --i) {
    if (name[i] != 'Z') {
      ++name[i];
      return true;
    }
    if (i == 0) return false;
    name[i] = 'A';
  }
  return false;
}

// A new file of the first free eight-letter name in the folder, created
// exclusively; kNoFile when none is free or it cannot be created.
FileHandle CreateConverterTempFile(const UpgradeFolder& folder, std::string& path) {
  std::string name(kNameLetters, 'A');
  for (;;) {
    const std::filesystem::path candidate = folder.Path() / name;
    FileHandle file = platform::OpenFile(candidate, platform::OpenMode::CreateNew);
    if (file != kNoFile) {
      path = candidate.string();
      return file;
    }
    if (!std::filesystem::exists(candidate) || !NextTempName(name)) return kNoFile;
  }
}

// 0 or the fault's message id, shown after the arrow cursor is back.
bool Succeeded(int fault) {
  if (fault == 0) return true;
  platform::SetCursorShape(platform::CursorShape::Arrow);
  services::ShowErrorById(fault);
  return false;
}

// One step from the file at input into a new file of the folder: its path,
// or an empty one after the message of the fault (nothing left behind). The
// file the chain starts from may have an intermediate layout of its version,
// repaired first.
std::string RunStep(int step, const std::string& input, const UpgradeFolder& folder, bool repair) {
  std::optional<Bytes> image = ReadInput(input);
  if (!image) return {};
  if (repair && step >= FirstStepOfVersion(7) && !Succeeded(RepairIntermediateLayout(*image))) return {};
  Bytes out;
  if (!Succeeded(kUpgradeChain[static_cast<std::size_t>(step)](*image, out))) return {};
  std::string path;
  FileHandle file = CreateConverterTempFile(folder, path);
  if (file == kNoFile) {
    services::ShowErrorById(kMsgWriteError);
    return {};
  }
  const bool written = WriteFileChecked(file, out) == 1;
  if (CloseFileChecked(file) != 0 || !written) {
    platform::DeleteFileAt(path);
    return {};
  }
  return path;
}

}  // namespace

UpgradeFolder::UpgradeFolder() : path_(platform::MakePrivateFolder(ProgramFolder())) {}

UpgradeFolder::~UpgradeFolder() {
  if (Ready()) platform::RemoveFolderTree(path_);
}

std::string RunUpgradeChain(const std::string& path, int firstStep, const UpgradeFolder& folder) {
  if (firstStep < 0 || firstStep > kLastStep) return {};
  if (!folder.Ready()) {
    services::ShowErrorById(kMsgWriteError);
    return {};
  }
  std::string current = path;
  for (int step = firstStep; step <= kLastStep; ++step) {
    std::string next = RunStep(step, current, folder, step == firstStep);
    if (current != path) platform::DeleteFileAt(current);
    if (next.empty()) return {};
    current = std::move(next);
  }
  return current;
}

}  // namespace files::upgrade
