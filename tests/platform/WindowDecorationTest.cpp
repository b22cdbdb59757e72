// Dialogs and tool windows ask the window manager for a close box and no minimise or
// maximise box: a dialog as a dialog of fixed size, a tool window as a utility window.
// (wm/WindowManagerTest checks what a real window manager makes of the request.)
#include "platform/windows/DialogWindow.h"
#include "platform/windows/ToolWindow.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

TEST(WindowDecorationTest, DialogsAndToolWindowsAskForNoMinimiseOrMaximiseBox)
{
    DialogWindow fixed("Fixed", 1500, 900);
    DialogWindow borderless("Borderless", 1500, 900, DialogWindow::Border::None);
    ToolWindow tool("Map Text");
    struct Row {
        const char* what;
        QWidget* window;
        Qt::WindowType type;
        bool closeBox;
        bool fixedSize;
    };
    const std::vector<Row> rows = {
        {"a dialog", fixed.Widget(), Qt::Dialog, true, true},
        {"a dialog without border", borderless.Widget(), Qt::Dialog, false, true},
        {"a tool window", tool.Widget()->window(), Qt::Tool, true, false},
    };
    for (const Row& row : rows) {
        const Qt::WindowFlags flags = row.window->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, row.type) << row.what;
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << row.what;
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << row.what;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), row.closeBox) << row.what;
        EXPECT_TRUE((flags & Qt::CustomizeWindowHint) || (flags & Qt::FramelessWindowHint))
            << row.what << ": the boxes are the ones asked for, not the type's defaults";
        EXPECT_EQ(row.window->minimumSize() == row.window->maximumSize(), row.fixedSize)
            << row.what << ": a window of fixed size cannot be maximised";
    }
}
