#pragma once
// The program's standard message boxes: errors, notices and questions named by
// string id (or given as text), with the fixed caption and style of each kind,
// shown inside a modal level and centred over their owner. Texts are UTF-8.
#include <string>
#include <string_view>

#include "platform/msgbox.h"
#include "platform/types.h"

namespace services {

// Style bits of a box, as callers combine them.
constexpr int kStyleOkCancel = 0x1;
constexpr int kStyleYesNoCancel = 0x3;
constexpr int kStyleYesNo = 0x4;
constexpr int kStyleStop = 0x10;
constexpr int kStyleQuestion = 0x20;
constexpr int kStyleExclamation = 0x30;
constexpr int kStyleInformation = 0x40;
constexpr int kStyleSecondDefault = 0x100;
constexpr int kStyleThirdDefault = 0x200;

// Ids of the strings the family itself uses.
constexpr int kStrNoMemory = 0;
constexpr int kStrAreYouSure = 3;
constexpr int kStrContinue = 118;
constexpr int kStrFileNotFound = 163;

// The UTF-8 text of a string id; empty when the id has no string.
std::string LoadResString(int id);

void ShowErrorById(int id);
void ShowErrorText(std::string_view text);
void ShowErrorByIdWithText(int id, std::string_view text, char separator);
// The error that a file was not found, with its path on the next line.
void ShowFileNotFound(std::string_view path);
void ShowNoticeById(int id);
void ShowNoticeText(std::string_view text);
void ShowNoticeWithText(int id, std::string_view text, char separator);
// The questions return the message box answers (platform::kAnswerYes, ...).
int AskOkCancelNoticeById(int id);
int AskYesNoById(int id, int style);
int AskYesNoCancelById(int id, int style);
int AskYesNoByIdWithText(int id, int style, std::string_view text);
int AskYesNoCancelByIdWithText(int id, int style, std::string_view text);
int AskYesNoWithLines(int id, int style, int secondId, std::string_view text);
int AskYesNoCancelWithLines(int id, int style, int secondId, std::string_view text);
int AskContinueById(int id, char separator);
int AskTwiceById(int id);
// A warning captioned "Aviso" over the last active popup, with "Aceptar"
// and, when asked, "Cancelar"; the focus stays where it was. Returns the
// button pressed (platform::kAnswerOk or kAnswerCancel).
int ShowWarningText(std::string_view text, bool withCancel);

// Shows one box centred over owner (the screen when none); restores a
// minimised main window first. caption empty: the default caption "Error".
int RunCentredMessageBox(platform::WindowHandle owner, std::string_view text,
                         std::string_view caption, int style);

// Shows the main window again at its normal size when it is minimised.
void RestoreMinimisedMainWindow();

// 1 while a box of this family is up; dialogs read it to tell the focus
// changes a box causes from the user's own.
bool MessageBoxUp();

}  // namespace services
