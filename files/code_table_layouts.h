#pragma once
// The record layouts of the code tables that each school-administration
// system's import writes: fixed-length records without header, text fields
// blank-filled; in the Séneca, Delphos and SICE tables each record ends with
// a line feed. Rayuela uses the Séneca layouts. Offsets and widths in bytes.
namespace files {

namespace seneca {
constexpr int kCourseRecord = 93;     // "cu"
constexpr int kCourseCode = 0;        // 12
constexpr int kCourseName = 12;       // 80
constexpr int kSubjectRecord = 105;   // "ma"
constexpr int kSubjectCourse = 0;     // 12
constexpr int kSubjectCode = 12;      // 12
constexpr int kSubjectName = 24;      // 80
constexpr int kActivityRecord = 116;  // "ac"
constexpr int kActivityRegular = 0;   // 1
constexpr int kActivityCode = 1;      // 12 (bytes 0-12 with the regular flag)
constexpr int kActivityName = 13;     // 100
constexpr int kActivityNeedsGroup = 113;
constexpr int kActivityNeedsSubject = 114;
constexpr int kRoomRecord = 43;       // "de"
constexpr int kRoomCode = 0;          // 12
constexpr int kRoomName = 12;         // 30
constexpr int kPeriodRecord = 143;    // "tr"
constexpr int kOldPeriodRecord = 101; // older sets: ends after the end minutes
constexpr int kPeriodDescription = 12;  // 80
constexpr int kPeriodStart = 92;        // 4
constexpr int kPeriodEnd = 96;          // 4
constexpr int kPeriodDayCode = 100;     // 12
constexpr int kPeriodDayName = 112;     // 30
constexpr int kSchoolDaySize = 42;      // day code 12 and day name 30
constexpr int kPeriodTimeWidth = 4;
constexpr int kGroupRecord = 35;      // "un"
constexpr int kGroupName = 12;        // 10
constexpr int kGroupCourse = 22;      // 12
constexpr int kTeacherRecord = 160;   // "pr"
constexpr int kTeacherCode = 9;       // width of the code at 0
constexpr int kTeacherDate = 9;       // 10
constexpr int kTeacherPost = 19;      // 80
constexpr int kTeacherSurname1 = 99;  // 20
constexpr int kTeacherSurname2 = 119; // 20
constexpr int kTeacherGivenName = 139;  // 20
constexpr int kTeacherNameWidth = 20;
constexpr int kCodeWidth = 12;
}  // namespace seneca

namespace delphos {
constexpr int kCodeWidth = 16;
constexpr int kNameWidth = 50;
constexpr int kAbbreviationWidth = 5;
constexpr int kCourseCodeWidth = 12;
constexpr int kSubjectRecord = 84;    // "ma": code 16, name 50, abbreviation 5, course code 12
constexpr int kSubjectName = 16;
constexpr int kSubjectAbbreviation = 66;
constexpr int kSubjectCourse = 71;
constexpr int kActivityRecord = 72;   // "ac": code 16, key 5, name 50
constexpr int kActivityKey = 16;
constexpr int kActivityName = 21;
constexpr int kGroupRecord = 67;      // "un": code 16, name 50
constexpr int kGroupName = 16;
constexpr int kRoomRecord = 67;       // "de": code 16, name 50
constexpr int kRoomName = 16;
constexpr int kTeacherRecord = 83;    // "pr": code 16, date 16, name 50
constexpr int kTeacherDate = 16;
constexpr int kTeacherName = 32;
constexpr int kPeriodRecord = 25;     // "tr": code 12, start 6, end 6
constexpr int kPeriodCodeWidth = 12;
constexpr int kPeriodStart = 12;
constexpr int kPeriodEnd = 18;
constexpr int kPeriodTimeWidth = 6;
static_assert(kSubjectCourse + kCourseCodeWidth + 1 == kSubjectRecord);
static_assert(kActivityName + kNameWidth + 1 == kActivityRecord);
static_assert(kTeacherName + kNameWidth + 1 == kTeacherRecord);
static_assert(kPeriodEnd + kPeriodTimeWidth + 1 == kPeriodRecord);
}  // namespace delphos

namespace saga {
constexpr int kRecord = 112;          // "ac", "un", "de", "pr"; no line feed
constexpr int kIdentifierLength = 0;  // 8-bit, 1 to 60
constexpr int kIdentifier = 1;        // 60
constexpr int kIdentifierWidth = 60;
constexpr int kNameLength = 61;       // 8-bit, 0 to 50
constexpr int kName = 62;             // 50
constexpr int kNameWidth = 50;
static_assert(kIdentifier + kIdentifierWidth == kNameLength);
static_assert(kName + kNameWidth == kRecord);
}  // namespace saga

namespace sice {
constexpr int kSubjectRecord = 177;   // "ma"
constexpr int kGroupRecord = 35;      // "un"
constexpr int kRoomRecord = 181;      // "de"
constexpr int kTeacherRecord = 145;   // "pr"
constexpr int kPeriodRecord = 19;     // "tr"
constexpr int kActivityRecord = 68;   // "ac"
constexpr int kCodeWidth = 10;        // groups and rooms
constexpr int kTeacherCodeWidth = 4;
constexpr int kActivityCodeWidth = 4;
constexpr int kActivityInCode = 12;   // the activity's place in a subject's code
}  // namespace sice

namespace itaca {
constexpr int kSubjectRecord = 114;   // "ma"
constexpr int kGroupRecord = 66;      // "un"
constexpr int kRoomRecord = 67;       // "de"
constexpr int kTeacherRecord = 107;   // "pr"
constexpr int kSessionRecord = 24;    // "tr"
constexpr int kTemplateRecord = 111;  // "pl"
constexpr int kGroupCourseRecord = 23;  // "cg": group code 0-9, course code 12-21
}  // namespace itaca

}  // namespace files
