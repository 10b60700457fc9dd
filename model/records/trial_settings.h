#pragma once
// The settings of "Probar horario" kept in the timetable's header: where the
// next trial resumes (a stage from -7 to 5 and a step within it) and the
// option word (bits 0-12 the stages selected, bit = stage + 7, and the
// options of the group combinations from bit 16).
namespace model {

constexpr int kFirstTrialStage = -7;
constexpr int kLastTrialStage = 5;

int TrialResumeStage();
int TrialResumeStep();
void SetTrialResumePoint(int stage, int step);
int TrialOptionWord();
void SetTrialOptionWord(int word);
// Whether the option word selects the stage.
bool IsTrialStageSelected(int stage);

}  // namespace model
