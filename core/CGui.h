#pragma once
// The window holder: every window and dialog of the program, made once when the root is
// built and handed out behind its contract for the whole run, so that the layers below the
// windows can reach them, and the application-wide mouse pointer. The program fills it with
// the real windows, tests with scripted ones; a window that is not there is an empty
// reference.
#include <memory>

class COpenFileDlg;
class CSaveFileDlg;
class FAboutDlg;
class FEditUnitNumDlg;
class FEditUnitTextDlg;
class FFullScreenDlg;
class FGamePropsDlg;
class FMainMdi;
class FMapPropsDlg;
class FNewGameDlg;
class FNewMapDlg;
class FProgressWin;
class FSplitUnitDlg;
class ScreenPointer;

class CGui {
public:
    // In the order the program creates them.
    struct Windows {
        std::shared_ptr<FMainMdi> mainMdi{};
        std::shared_ptr<FNewGameDlg> newGameDlg{};
        std::shared_ptr<FNewMapDlg> newMapDlg{};
        std::shared_ptr<FEditUnitNumDlg> editUnitNumDlg{};
        std::shared_ptr<FEditUnitTextDlg> editUnitTextDlg{};
        std::shared_ptr<FMapPropsDlg> mapPropsDlg{};
        std::shared_ptr<FGamePropsDlg> gamePropsDlg{};
        std::shared_ptr<CSaveFileDlg> saveFileDlg{};
        std::shared_ptr<COpenFileDlg> openFileDlg{};
        std::shared_ptr<FFullScreenDlg> fullScreenDlg{};
        std::shared_ptr<FProgressWin> progressWin{};
        std::shared_ptr<FAboutDlg> aboutDlg{};
        std::shared_ptr<FSplitUnitDlg> splitUnitDlg{};
        // The pointer every window shows, which the wait pointer of long edits overrides.
        std::shared_ptr<ScreenPointer> mousePointer{};
    };

    explicit CGui(Windows windows) : windows_(std::move(windows)) {}
    CGui(const CGui&) = delete;
    CGui& operator=(const CGui&) = delete;

    std::shared_ptr<FMainMdi> MainMdi() const { return windows_.mainMdi; }
    std::shared_ptr<FNewGameDlg> NewGameDlg() const { return windows_.newGameDlg; }
    std::shared_ptr<FNewMapDlg> NewMapDlg() const { return windows_.newMapDlg; }
    std::shared_ptr<FEditUnitNumDlg> EditUnitNumDlg() const { return windows_.editUnitNumDlg; }
    std::shared_ptr<FEditUnitTextDlg> EditUnitTextDlg() const { return windows_.editUnitTextDlg; }
    std::shared_ptr<FMapPropsDlg> MapPropsDlg() const { return windows_.mapPropsDlg; }
    std::shared_ptr<FGamePropsDlg> GamePropsDlg() const { return windows_.gamePropsDlg; }
    std::shared_ptr<CSaveFileDlg> SaveFileDlg() const { return windows_.saveFileDlg; }
    std::shared_ptr<COpenFileDlg> OpenFileDlg() const { return windows_.openFileDlg; }
    std::shared_ptr<FFullScreenDlg> FullScreenDlg() const { return windows_.fullScreenDlg; }
    std::shared_ptr<FProgressWin> ProgressWin() const { return windows_.progressWin; }
    std::shared_ptr<FAboutDlg> AboutDlg() const { return windows_.aboutDlg; }
    std::shared_ptr<FSplitUnitDlg> SplitUnitDlg() const { return windows_.splitUnitDlg; }
    std::shared_ptr<ScreenPointer> MousePointer() const { return windows_.mousePointer; }

private:
    Windows windows_;
};
