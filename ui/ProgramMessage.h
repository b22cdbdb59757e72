#pragma once
// A message box titled with the program's name, as the menus and windows tell the user
// what happened.
#include "platform/dialogs/MessageBox.h"
#include "platform/runtime/EventEntry.h"

#include <string>

MessageBoxResult ShowProgramMessage(const std::string& text, MessageBoxIcon icon,
                                    MessageBoxButtons buttons = MessageBoxButtons::Ok, int defaultButton = 1);

// A game file that cannot be opened, from the File menu or the command line: the reason the
// program refused it for, or, when there is none, the program's words for a file that is
// no game or of a module not installed.
void ShowInvalidGameFile(const std::string& path, const std::string& reason);

// A failed command as the user reads it: what happened and what to do, as its description
// says, and last the number and the place, which a report of it needs.
std::string FailureMessage(const EventEntry::Failure& failure);
