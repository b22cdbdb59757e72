/*
 * Builds a running program for the window tests. Three tokens and a unit image list go into a test
 * module, and the root is started with the real history and broadcaster around the fixture's main
 * window. The module is then made current, and a game of two groups with renamed maps is opened.
 * The destructor checks that every queued modal answer was used, installs a fresh scripted message
 * box and disposes of the root. Answer wraps each list of steps so that a modal window left open
 * fails the test and is cancelled with Escape.
 */
#include "WindowFixture.h"

#include "MenuFixture.h"

#include "actions/CActionMgr.h"
#include "core/CGui.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "model/CGameEventMgr.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/pictures/ImageList.h"
#include "support/TestRoot.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

#include <QApplication>
#include <QImage>

namespace {

// Each token's index is one past the tokens already in the list, and the token is added only after
// it is constructed, so the three tokens get 1, 2 and 3.
template <class Kind>
std::shared_ptr<Kind> MakeToken(CVector<IToken>& tokens, const std::string& id, const std::string& caption)
{
    auto token = std::make_shared<Kind>();
    token->Constructor(id, static_cast<std::int16_t>(tokens.Count() + 1), std::make_shared<const std::string>("Units"),
                       caption, id, WindowFixture::kImageWidth, WindowFixture::kImageHeight, -1, -1, -1, -1);
    tokens.AddItem(token);
    return token;
}

} // namespace

void FixtureMainMdi::Show()
{
    window.show();
    window.activateWindow();
}

void FixtureMainMdi::SetFocus()
{
    // Counted so that a test can check how often the program asked for the focus.
    ++focusCalls;
    window.activateWindow();
}

WindowFixture::WindowFixture()
{
    // Only INF and STR get a picture below; NOTE has none in the unit image list.
    auto list = std::make_shared<CVector<IToken>>();
    tokens = {MakeToken<CQuantityToken>(*list, "INF", "Infantry"), MakeToken<CNumericToken>(*list, "STR", "Strength"),
              MakeToken<CTextToken>(*list, "NOTE", "Note")};
    auto unitImages = std::make_shared<ImageList>();
    unitImages->SetImageWidth(kImageWidth);
    unitImages->SetImageHeight(kImageHeight);
    unitImages->SetMaskColor(0x00C0C0);
    QImage picture(kImageWidth, kImageHeight, QImage::Format_RGB32);
    picture.fill(Qt::red);
    unitImages->Add("INF", picture);
    unitImages->Add("STR", picture);
    // The module must exist here, because the root's context is set to it right after the root
    // starts.
    module = std::make_shared<TestContext>(std::move(list));
    module->SetUnitImgLst(unitImages);

    // Games are saved and opened by the current module alone.
    const auto app = TestRoot{
        .persistMgr = Made<CPersistMgr>,
        .contextMgr = Made<FakeModuleList>,
        .actionMgr = MadeOnRoot<CActionMgr>,
        .eventMgr = Made<CGameEventMgr>,
        .gui = [this] {
            return std::make_shared<CGui>(CGui::Windows{.mainMdi = mainMdi});
        }}.Start(monitor);
    app->SetContext(module);
    // In both loops group and position are 1-based, so names[group - 1][position - 1] gives group
    // 1 "Gamma", "Delta", "Epsilon" and group 2 "Alpha", "Beta", "Beta".
    game = MakeGame(2, 3);
    const char* names[2][3] = {{"Gamma", "Delta", "Epsilon"}, {"Alpha", "Beta", "Beta"}};
    for (int group = 1; group <= 2; ++group) {
        for (int position = 1; position <= 3; ++position) {
            MapAt(group, position)->SetName(names[group - 1][position - 1]);
        }
    }
    app->SetGame(game);
    // From here on, message boxes are answered by this fixture's script.
    DialogServices::Install(messages, nullptr);
}

WindowFixture::~WindowFixture()
{
    // A modal answer that was queued but never used fails the test here.
    EXPECT_EQ(answerer.Unanswered(), 0);
    EXPECT_TRUE(answerer.AllAnswered());
    // A new box replaces the fixture's own before the root is disposed of, so the fixture's script
    // is not left installed.
    DialogServices::Install(std::make_shared<ScriptedMessageBox>(), nullptr);
    DisposeApp();
}

void WindowFixture::Answer(std::function<void(QWidget&)> steps)
{
    answerer.Queue([steps = std::move(steps)](QWidget& modal) {
        steps(modal);
        // A window still visible after the steps is a failure, and Escape closes it so the test
        // goes on instead of waiting.
        if (modal.isVisible()) {
            ADD_FAILURE() << "the steps left " << modal.windowTitle().toStdString() << " open";
            ModalAnswerer::PressKey(modal, Qt::Key_Escape);
        }
    });
}

CActionMgr& WindowFixture::History() const
{
    return *GetApp()->ActionMgr();
}

std::shared_ptr<CMap> WindowFixture::MapAt(int group, int position) const
{
    return game->MapGroups().Item(group)->Maps().Item(position);
}

void WindowFixture::Settle()
{
    QApplication::processEvents();
}
