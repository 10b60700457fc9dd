#pragma once
// What the option dialogs of the runs share: the numeric edits paired with a
// scroll bar whose steps grow while an arrow is held, the filter of the edits
// that take a sign, the help line that explains the focused control, and the
// group "Máximos Huecos profesores" that edits a teacher gap-limit record and
// imposes its limits on the teachers when a dialog keeps its values.
#include <cstdint>
#include <functional>
#include <span>

#include "files/run_parameter_fields.h"
#include "model/working/teacher_gap_limits.h"
#include "platform/message.h"
#include "platform/types.h"

namespace setup {

constexpr int kOptionHelpLine = 26001;
constexpr int kSpinBarOffset = 100;  // the scroll bar of edit n is n + 100
constexpr int kGapLimitNumberEdit = 811;
constexpr int kGapLimitMaximumEdit = 812;
constexpr int kGapLimitIgnoreLoneBox = 711;
constexpr int kGapLimitPossibleBox = 740;
constexpr int kGapLimitUnselectedBox = 741;
constexpr int kGapLimitRespectList = 2060;

// The state every option dialog shares.
struct OptionDialogState {
  int spinRepeat = 0;      // scroll messages since the last end of scroll
  int helpLineCache = 0;   // the string last shown in a help line, 0 after emptying
};
OptionDialogState& OptionDialogs();

// The spin rule: a scroll message from the bar of `field`'s edit moves the
// focus to the edit and steps its value (by 1, then 2 from the 16th message
// of a hold, 3 from the 24th, ...), clamped to the field's range.
void ApplySpinRule(platform::WindowHandle dialog, const platform::Message& scroll, const files::RunField& field);
// The mouse wheel while the focus is on one of `edits`: one line step of
// that edit's bar, never more. The field of an edit comes from `fieldOf`.
using FieldOfControl = std::function<const files::RunField*(int control)>;
void ApplyWheelStep(platform::WindowHandle dialog, const platform::Message& wheel, std::span<const int> edits,
                    const FieldOfControl& fieldOf);
// Routes a scroll message of a dialog to the spin rule; false when the bar
// belongs to no field.
bool RouteSpinScroll(platform::WindowHandle dialog, const platform::Message& scroll, const FieldOfControl& fieldOf);

// The value typed in a field's edit, clamped to its range and written back.
std::int32_t TakeFieldValue(platform::WindowHandle dialog, const files::RunField& field);
// A field's value shown in its edit.
void ShowFieldValue(platform::WindowHandle dialog, const files::RunField& field, std::int32_t value);

// NumericEditSubclassProc: of the typed characters only control characters,
// digits and "-" reach the edit.
bool NumericEditSubclassProc(platform::Message& m);
void FilterSignedEdits(platform::WindowHandle dialog, std::span<const int> edits);

// The help line: `helpOf` gives the string of a control (0 none). Follows the
// focus through the edits', lists' and buttons' focus notifications and the
// controls' colour requests; the line itself passes the focus on. True when
// the message was one of these.
using HelpOfControl = std::function<int(int control)>;
bool FollowFocusWithHelpLine(platform::WindowHandle dialog, const platform::Message& m, const HelpOfControl& helpOf);
void ShowOptionHelpLine(platform::WindowHandle dialog, int stringId);

// The teacher gap-limit group shown from a record and ParameterBlock word 60.
void LoadTeacherGapLimitControls(platform::WindowHandle dialog, std::span<const std::uint8_t, files::kGapLimitRecordSize> record);
// The group taken back into the record and word 60, and the limits applied.
void StoreTeacherGapLimitControls(platform::WindowHandle dialog, std::span<std::uint8_t, files::kGapLimitRecordSize> record);
// The limits of a stored record applied without a dialog.
void ApplyStoredTeacherGapLimits(std::span<const std::uint8_t, files::kGapLimitRecordSize> record);
// 740 and 741 exclude each other: ticking one unticks the other.
void ExcludeGapLimitBoxes(platform::WindowHandle dialog, int clicked);

// What applies the limits (the teachers' data by default; tests record).
using GapLimitApplier = std::function<void(const model::TeacherGapLimitRequest&)>;
void SetGapLimitApplier(GapLimitApplier applier);

// Controls and strings of the gap removal dialogs.
constexpr int kSaveAs = 997;
constexpr int kSwitchList = 890;
constexpr int kStrFirstSwitchEntry = 733;  // "Último"
constexpr int kStrFirstMinimum = 702;      // "Mín.I" .. "Mín.III"

}  // namespace setup
