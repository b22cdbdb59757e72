#pragma once
// The window holder: every window and dialog of the program, made once when the root is
// built and handed out behind its contract for the whole run, so that the layers below the
// windows can reach them. The program fills it with the real windows, tests with scripted
// ones; a window that is not there is an empty reference.
#include <memory>

class COpenFileDlg;
class CSaveFileDlg;
class FEditUnitNumDlg;
class FEditUnitTextDlg;
class FMainMdi;
class FProgressWin;
class FSplitUnitDlg;

class CGui {
public:
    struct Windows {
        std::shared_ptr<FMainMdi> mainMdi{};
        std::shared_ptr<FEditUnitNumDlg> editUnitNumDlg{};
        std::shared_ptr<FEditUnitTextDlg> editUnitTextDlg{};
        std::shared_ptr<CSaveFileDlg> saveFileDlg{};
        std::shared_ptr<COpenFileDlg> openFileDlg{};
        std::shared_ptr<FProgressWin> progressWin{};
        std::shared_ptr<FSplitUnitDlg> splitUnitDlg{};
    };

    explicit CGui(Windows windows) : windows_(std::move(windows)) {}
    CGui(const CGui&) = delete;
    CGui& operator=(const CGui&) = delete;

    std::shared_ptr<FMainMdi> MainMdi() const { return windows_.mainMdi; }
    std::shared_ptr<FEditUnitNumDlg> EditUnitNumDlg() const { return windows_.editUnitNumDlg; }
    std::shared_ptr<FEditUnitTextDlg> EditUnitTextDlg() const { return windows_.editUnitTextDlg; }
    std::shared_ptr<CSaveFileDlg> SaveFileDlg() const { return windows_.saveFileDlg; }
    std::shared_ptr<COpenFileDlg> OpenFileDlg() const { return windows_.openFileDlg; }
    std::shared_ptr<FProgressWin> ProgressWin() const { return windows_.progressWin; }
    std::shared_ptr<FSplitUnitDlg> SplitUnitDlg() const { return windows_.splitUnitDlg; }

private:
    Windows windows_;
};
