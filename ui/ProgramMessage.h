#pragma once
// A message box titled with the program's name, as the menus and windows tell the user
// what happened.
#include "platform/dialogs/MessageBox.h"

#include <string>

MessageBoxResult ShowProgramMessage(const std::string& text, MessageBoxIcon icon,
                                    MessageBoxButtons buttons = MessageBoxButtons::Ok, int defaultButton = 1);

// A game file that cannot be opened, from the File menu or the command line: the program's
// words, then the reason when there is one.
void ShowInvalidGameFile(const std::string& path, const std::string& reason);
