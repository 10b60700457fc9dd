/*
 * Prepares the two things a distribution benchmark needs: a running window layer with settings,
 * fonts and a main window, and a model filled with synthetic departments, subjects, teachers and
 * pairs. All the data come from remainders of loop counters, so every run builds the same
 * distribution. The settings file is left open and the folder in place when the start succeeds, so
 * closing and removing them falls to the caller.
 */
#pragma once
// A distribution of 2,000 copies over 40 departments, 150 teachers and 300
// subjects, every department chosen, and the plain main window the
// distribution's benchmarks open their windows over.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/settings_file.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"

namespace bench {

constexpr int kStatedHoursByte = 218;
constexpr int kDepartments = 40;
// Inside this namespace the plain name is this count, while model::kTeachers is the element kind;
// the code below uses both, so the qualifier matters.
constexpr int kTeachers = 150;
constexpr int kSubjects = 300;
constexpr int kPairs = 2000;

inline platform::WindowHandle MainWindow(const char* className) {
  platform::WindowClass main;
  main.name = className;
  main.procedure = platform::DefaultProcedure;
  platform::RegisterWindowClass(main);
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleOverlappedWindow;
  spec.rect = {0, 0, 1280, 900};
  const platform::WindowHandle window = platform::CreateAppWindow(spec);
  platform::ShowWindowAs(window, platform::ShowMode::Normal);
  return window;
}

// The application, its resources, a settings file of zeros in the folder and
// the screen fonts over a main window of the class; false when one failed.
inline bool StartDistributionBench(int argc, char** argv, const std::filesystem::path& folder, const char* className) {
  platform::InitApplication(argc, argv);
  if (!platform::LoadResources().empty()) return false;
  std::filesystem::create_directories(folder);
  const std::filesystem::path settings = folder / files::kSettingsFileName;
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // it is opened as settings.
  std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
  if (files::OpenSettingsFile(settings.string()) != files::SettingsOpen::Opened) return false;
  services::ShellState().mainWindow = MainWindow(className);
  services::CreateScreenFonts();
  ui::ApplyListFont();
  return true;
}

inline void BuildDistribution() {
  fixtures::NewSchool(5, 8, 9);
  for (int d = 0; d < kDepartments; ++d) {
    int flag = 0;
    // Pads the number to four characters so that the name starts at the same column: "D7
    // Departamento 7", "D12  Departamento 12". A number of more than four digits would make the
    // unsigned subtraction wrap around.
    const std::string label = "D" + std::to_string(d) + std::string(4 - std::to_string(d).size(), ' ') + "Departamento " + std::to_string(d);
    model::SetLabel(model::kTeachers * model::kLabelsPerKind + d, label, &flag);
  }
  for (int s = 0; s < kSubjects; ++s) {
    const int subject = fixtures::AddSubject("A" + std::to_string(s), {1, 1, 1});
    // A subject's department goes in byte 162 and its level is a separate value from 0 to 5,
    // whereas the teachers below hold their department as their level.
    model::SetLevel(model::SubjectRecord(subject), s % 6);
    model::SubjectRecord(subject)[162] = static_cast<std::uint8_t>(s % kDepartments);
  }
  for (int t = 1; t <= kTeachers; ++t) {
    const int teacher = fixtures::AddElement(model::kTeachers, "P" + std::to_string(t), "Profesor " + std::to_string(t));
    model::SetLevel(model::TeacherRecord(teacher), t % kDepartments);
    model::TeacherRecord(teacher)[kStatedHoursByte] = static_cast<std::uint8_t>(t % 2 == 0 ? 18 : 0);
  }
  std::vector<int> words;
  for (int k = 0; k < kPairs; ++k) {
    const int subject = k % kSubjects;
    // Every third pair has no teacher. As 150 is a multiple of 3, the others reach only 100
    // teachers: 2, 3, 5, 6 and so on up to 150.
    const int teacher = k % 3 == 0 ? 0 : 1 + k % kTeachers;
    // A pair with a teacher takes the teacher's department: k = 4 gives teacher 5, department 5,
    // subject 4. Without one it takes the subject's, as k = 3 gives department 3, or none when k %
    // 41 is 40, as for k = 81. Pairs 4 and 304 come out equal, which makes them copies.
    const int department = teacher != 0 ? teacher % kDepartments : (k % 41 == 40 ? model::kNoDepartment : subject % kDepartments);
    words.insert(words.end(), {model::MakeOwnerWord(teacher, department), subject});
  }
  // A single closing word after the two words of each pair.
  words.push_back(0xFFFF);
  fixtures::WriteWords(model::kDistributionPairTable, words);
  // Sets bits 0 to 39, one per department. The one must be 64 bits wide for a shift of 40, and the
  // count must stay below 64 for the shift to be defined.
  model::SetDepartmentSet(model::kChosenDepartmentsOffset, (std::uint64_t{1} << kDepartments) - 1);
}

}  // namespace bench
