#pragma once
// Scripted answers for the common dialogs (choosers.h), and a record of
// every dialog opened. Under the test driver no dialog is ever shown.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/internal/choosers_record.h"

namespace platform::driver {

// Routes every common dialog to the script below (done by InstallTestDriver).
void InstallChooserScript();

// Answers for the next dialogs, used in order; a dialog is cancelled when
// the script has run out.
void ScriptChooserAnswers(std::vector<ChooserReply> answers);
// The same with answers worked out on each dialog's request, as a user
// works the dialog it shows (TypeSizeInFontDialog below, say).
using ChooserAction = std::function<ChooserReply(const ChooserRequest&)>;
void ScriptChooserActions(std::vector<ChooserAction> actions);

ChooserReply AnswerCancel();
// A file or folder; filterIndex -1 keeps the filter the dialog opened with.
ChooserReply AnswerPath(const std::filesystem::path& path, int filterIndex = -1);
ChooserReply AnswerColour(ColourRef colour, std::optional<CustomColours> custom = std::nullopt);
ChooserReply AnswerFont(const FontRecord& font, int pointTenths = 0);
ChooserReply AnswerPrinter(const std::string& printer, bool landscape);

// Every dialog opened since the last ClearShownChoosers, oldest first.
const std::vector<ChooserRequest>& ShownChoosers();
// The file or folder dialog that a recorded request would show, used
// without showing it: its button texts, its rows as shown (folders first);
// what it answers after double clicks on rows named as shown (folders are
// entered; a name no row has stops there), or after a name typed into
// "Nombre:" and confirmed.
std::vector<std::string> FileDialogButtonTexts(const ChooserRequest& request);
std::vector<std::string> FileDialogEntries(const ChooserRequest& request);
ChooserReply OpenFileDialogEntries(const ChooserRequest& request, const std::vector<std::string>& shownNames);
ChooserReply TypeInFileDialog(const ChooserRequest& request, const std::string& typed);
// The font dialog that a request would show, used without showing it: the
// text typed key by key over its size field, then confirmed; its answer.
ChooserReply TypeSizeInFontDialog(const ChooserRequest& request, const std::string& typed);

// Forgets the record and any unused answers.
void ClearShownChoosers();

}  // namespace platform::driver
