// The popup menu service as a real Qt menu, answered on the offscreen platform.
#include "platform/dialogs/QtContextMenu.h"
#include "support/ModalAnswerer.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(QtContextMenuTest, TheClickedCaptionsNumberOrNoneWhenClosed)
{
    ModalAnswerer answerer;
    QtContextMenu menu;
    answerer.Queue([](QWidget& popup) { ModalAnswerer::ChooseMenuItem(popup, "&Split"); });
    EXPECT_EQ(menu.Show({"&Delete", "-", "&Split"}), 3);
    answerer.Queue([](QWidget& popup) { ModalAnswerer::PressKey(popup, Qt::Key_Escape); });
    EXPECT_EQ(menu.Show({"&Delete"}), 0);
    EXPECT_EQ(answerer.Seen(), (std::vector<std::string>{"&Delete|-|&Split", "&Delete"}));
    EXPECT_EQ(answerer.Unanswered(), 0);
}

} // namespace
