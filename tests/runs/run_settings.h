#pragma once
// What a test of whole runs sets up around them and puts back: the engine's
// services, a copy of the default settings file (where the runs read their
// custom parameter sets) opened as the program's, in a folder of the test in
// the test program's own temporary folder, and the run parameters and run
// state as they were.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "files/run_parameter_block.h"
#include "files/settings_file.h"
#include "generator/generator.h"
#include "runs/evaluation_memory.h"
#include "runs/run_poll.h"
#include "tests/fixtures/test_paths.h"

namespace runs_test {

class RunSettings {
 public:
  explicit RunSettings(const std::string& folderName)
      : folder_(std::filesystem::temp_directory_path() / folderName) {
    generator::RegisterEngineServices();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::copy_n(files::RunParameterBlock().begin(), savedBlock_.size(), savedBlock_.begin());
    const std::filesystem::path settings = folder_ / files::kSettingsFileName;
    std::filesystem::copy_file(test_paths::DefaultSettings(), settings);
    opened_ = files::OpenSettingsFile(settings.string()) == files::SettingsOpen::Opened;
  }
  ~RunSettings() {
    runs::EvaluationMemory::CheckAnswers(false);
    files::CloseSettingsFile();
    runs::EndHeadlessRun();
    std::copy(savedBlock_.begin(), savedBlock_.end(), files::RunParameterBlock().begin());
    generator::Run() = generator::RunState{};
    std::filesystem::remove_all(folder_);
  }
  RunSettings(const RunSettings&) = delete;
  RunSettings& operator=(const RunSettings&) = delete;

  bool Opened() const { return opened_; }
  // A file of the test's folder.
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  std::array<std::uint8_t, files::kRunParameterBlockSize> savedBlock_{};
  bool opened_ = false;
};

}  // namespace runs_test
