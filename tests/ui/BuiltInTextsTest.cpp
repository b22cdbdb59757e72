// The texts of the seven built-in modules as a player first sees them, at the first showing
// of each window: each module's title in the New Game list, whole, and each token's caption
// in the head of the unit dialogs its kind opens, whole where it fits the head (the numeric
// and split dialogs leave a long caption little room beside a large picture). The windows'
// fonts are the Liberation faces that the program asks for by their Windows names.
#include "WindowFixture.h"

#include "actions/CActionMgr.h"
#include "builtin/CBuiltInGames.h"
#include "core/CGui.h"
#include "core/IContextMgr.h"
#include "core/MMain.h"
#include "games/CContextMgr.h"
#include "model/CGameEventMgr.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "model/ModelTestSupport.h"
#include "modules/CImageListMgr.h"
#include "platform/text/WindowsFont.h"
#include "support/ProgramHome.h"
#include "support/TestRoot.h"
#include "ui/frmEditNumUnit.h"
#include "ui/frmEditTextUnit.h"
#include "ui/frmNewGame.h"
#include "ui/frmSplitUnit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const QString kEllipsis(QChar(0x2026));

// What the head of a unit dialog shows of a token's caption: the one label in the caption's
// font, and the width it has.
struct HeadCaption {
    QString text;
    QFont font;
    int width = 0;
};

HeadCaption HeadCaptionOf(const QWidget& dialog)
{
    const QString family = WindowsFont("Courier New", 9, true).family();
    for (const auto* label : dialog.findChildren<QLabel*>()) {
        if (label->font().family() == family) {
            return {label->text(), label->font(), label->contentsRect().width()};
        }
    }
    ADD_FAILURE() << "no caption in the head of " << dialog.windowTitle().toStdString();
    return {};
}

// The caption is whole where it fits the head, else cut with an ellipsis to what fits.
void ExpectShown(const HeadCaption& shown, const std::string& caption)
{
    const QString whole = QString::fromStdString(caption);
    const QFontMetrics metrics(shown.font);
    if (metrics.horizontalAdvance(whole) <= shown.width) {
        EXPECT_EQ(shown.text.toStdString(), caption) << "in " << shown.width << " pixels";
    } else {
        EXPECT_TRUE(shown.text.endsWith(kEllipsis) && whole.startsWith(shown.text.chopped(1)))
            << shown.text.toStdString() << " in " << shown.width << " pixels";
        EXPECT_LE(metrics.horizontalAdvance(shown.text), shown.width);
    }
}

class BuiltInTextsTest : public testing::Test {
protected:
    BuiltInTextsTest() : applicationFont_(QApplication::font())
    {
        // The list takes the program's font; the dialogs' labels name theirs.
        QApplication::setFont(WindowsFont("MS Sans Serif", 8.25, false));
        for (const auto& entry : CBuiltInGames::All()) {
            const std::string file(entry.Info().ModuleFile);
            fs::copy_file(std::string(KORVEL_STANDIN_MODULES_DIR) + "/" + file, home_.Path() + "modules/" + file);
        }
        TestRoot{.imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
                 .contextMgr =
                     [] {
                         auto modules = std::make_shared<CContextMgr>();
                         CBuiltInGames::AddTo(*modules);
                         return modules;
                     },
                 .actionMgr = MadeOnRoot<CActionMgr>,
                 .eventMgr = Made<CGameEventMgr>,
                 .gui = [this] { return std::make_shared<CGui>(CGui::Windows{.mainMdi = mainMdi_}); }}
            .Start(monitor_);
        mainMdi_->Show();
    }

    ~BuiltInTextsTest() override
    {
        EXPECT_EQ(answerer_.Unanswered(), 0);
        DisposeApp();
        QApplication::setFont(applicationFont_);
    }

    // Every module's caption, in the module manager's order.
    static std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        const auto modules = GetApp()->ContextMgr();
        for (std::int32_t position = 1; position <= modules->ContextCount(); ++position) {
            captions.push_back(modules->Context(position)->Caption());
        }
        return captions;
    }

    // Shows the dialog for the first time and reads its head's caption.
    template <class Dialog, class... Arguments>
    HeadCaption FirstShowing(const CUnit& unit, Arguments... arguments)
    {
        Dialog dialog;
        HeadCaption shown;
        answerer_.Queue([&shown](QWidget& modal) {
            shown = HeadCaptionOf(modal);
            ModalAnswerer::PressKey(modal, Qt::Key_Escape);
        });
        dialog.Display(unit, arguments...);
        return shown;
    }

    ModalAnswerer answerer_;
    SilentMonitor monitor_;
    std::shared_ptr<FixtureMainMdi> mainMdi_ = std::make_shared<FixtureMainMdi>();

private:
    QFont applicationFont_;
    ProgramHome home_;
};

} // namespace

TEST_F(BuiltInTextsTest, EveryModuleTitleIsWholeInTheNewGameListAtItsFirstShowing)
{
    const std::vector<std::string> captions = Captions();
    ASSERT_EQ(captions.size(), CBuiltInGames::All().size());
    std::vector<std::string> listed;
    answerer_.Queue([&listed](QWidget& modal) {
        const auto& list = *modal.findChild<QListWidget*>();
        for (int row = 0; row < list.count(); ++row) {
            listed.push_back(list.item(row)->text().toStdString());
            // Each title has room to spare in the list.
            EXPECT_LT(QFontMetrics(list.font()).horizontalAdvance(list.item(row)->text()),
                      list.viewport()->width() / 2);
        }
        ModalAnswerer::PressKey(modal, Qt::Key_Escape);
    });
    frmNewGame dialog;
    EXPECT_EQ(dialog.Display(), DialogResult::Cancel);
    EXPECT_EQ(listed, captions);
}

TEST_F(BuiltInTextsTest, EveryTokenCaptionIsWholeWhereItFitsTheHeadOfTheUnitDialogsOfItsKindAtTheirFirstShowing)
{
    const auto modules = GetApp()->ContextMgr();
    int shown = 0;
    for (std::int32_t position = 1; position <= modules->ContextCount(); ++position) {
        const auto module = modules->Context(position);
        SCOPED_TRACE(module->Caption());
        GetApp()->SetContext(module);
        module->Activate(monitor_);
        const auto tokens = module->Tokens();
        for (std::int32_t index = 1; index <= tokens->Count(); ++index) {
            const auto token = tokens->Item(index);
            SCOPED_TRACE(token->Caption());
            const auto unit = MakeUnit("U", token, 10, 20, token->Caption(), "2");
            const std::string kind = token->Class();
            if (kind == "CQuantityToken" || kind == "CNumericToken") {
                ExpectShown(FirstShowing<frmEditNumUnit>(*unit, std::int16_t{0}, std::int16_t{200}), token->Caption());
                ++shown;
            }
            if (kind == "CQuantityToken") {
                ExpectShown(FirstShowing<frmSplitUnit>(*unit), token->Caption());
                ++shown;
            }
            if (kind == "CTextToken") {
                ExpectShown(FirstShowing<frmEditTextUnit>(*unit), token->Caption());
                ++shown;
            }
        }
        module->Deactivate();
    }
    EXPECT_GT(shown, 0);
}
