// What a failed command tells the user: what happened and what to do first, the number and
// the place that a report of it needs last.
#include "ui/ProgramMessage.h"
#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramMessageTest, AFailureSaysWhatHappenedBeforeItsNumberAndPlace)
{
    const RuntimeError error(
        Errors::ModuleNotActivated, "CContextSwitch.SwitchTo",
        "'NC Base'. Install the module again.\n\nWhat went wrong: the member board.bmp is damaged");
    const EventEntry::Failure failure{
        .whole = error.what(), .description = error.Description(), .source = error.Source(), .number = error.Number()};
    EXPECT_EQ(FailureMessage(failure),
              "The module could not be loaded: 'NC Base'. Install the module again.\n\nWhat went wrong: the member "
              "board.bmp is damaged\n\nIf you report this: error 31037 in CContextSwitch.SwitchTo.");
}

TEST(ProgramMessageTest, AFailureWithoutANumberIsItsDescriptionAlone)
{
    EXPECT_EQ(FailureMessage({.whole = "Out of memory", .description = "Out of memory"}), "Out of memory");
}

} // namespace
