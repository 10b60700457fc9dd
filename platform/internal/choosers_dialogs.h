#pragma once
// Inside the window layer only: the Qt dialogs behind the common dialogs.
// Each shows its dialog modally over the request's owner and reports what
// the user did; the checks that follow are the caller's (choosers.cpp).
#include "platform/internal/choosers_record.h"

namespace platform {

ChooserReply ShowFileDialog(const ChooserRequest& request);
ChooserReply ShowColourDialog(const ChooserRequest& request);
ChooserReply ShowFontDialog(const ChooserRequest& request);
ChooserReply ShowPrintSetupDialog(const ChooserRequest& request);
ChooserReply ShowFolderDialog(const ChooserRequest& request);

}  // namespace platform
