/*
 * Tests looking up controls by name: each known name gives one control object, which every later
 * lookup returns again. An unknown name, or a request for the wrong type, raises a RuntimeError.
 */
#include "core/CControlHost.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/pictures/ImageListArray.h"
#include "platform/pictures/PictureBox.h"
#include "platform/runtime/Timer.h"

#include <gtest/gtest.h>

TEST(CControlHostTest, HandsOutTheSameNamedControlEveryTime)
{
    const CControlHost host;
    EXPECT_NE(host.GetControlAs<Timer>("tmrAlarm"), nullptr);
    EXPECT_NE(host.GetControlAs<FileDialog>("dlgCommon"), nullptr);
    EXPECT_NE(host.GetControlAs<ImageListArray>("ilstArray"), nullptr);
    EXPECT_NE(host.GetControlAs<PictureBox>("picDragDrop"), nullptr);
    EXPECT_NE(host.GetControlAs<PictureBox>("picImageBuffer"), nullptr);
    for (const char* name : {"tmrAlarm", "dlgCommon", "ilstArray", "picDragDrop", "picImageBuffer"}) {
        EXPECT_EQ(host.GetControl(name), host.GetControl(name)) << name;
    }
    EXPECT_NE(host.GetControl("picDragDrop"), host.GetControl("picImageBuffer"));
    EXPECT_EQ(host.GetControlAs<Timer>("tmrAlarm")->Interval(), 1);
}

TEST(CControlHostTest, AnUnknownNameRaises)
{
    const CControlHost host;
    try {
        host.GetControl("tmrMissing");
        FAIL() << "expected an error";
    } catch (const RuntimeError& error) {
        // For an unknown name the test expects error number 730 and the source
        // CControlHost.GetControl.
        EXPECT_EQ(error.Number(), 730);
        EXPECT_EQ(error.Source(), "CControlHost.GetControl");
    }
    // picDragDrop exists but is a PictureBox, so asking for it as a Timer raises as well.
    EXPECT_THROW(host.GetControlAs<Timer>("picDragDrop"), RuntimeError);
}
