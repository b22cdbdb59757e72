#pragma once
// What every kind of game module shares: the parts a module holds while it is the
// working one (its module file held open, three lent image lists, the map picture, the
// tokens and the commands).
// A module's activation builds them aside and hands them over together once it is
// complete; Deactivate gives the lists back and drops the rest but the commands.
#include "model/IGameContext.h"

#include <cstdint>
#include <memory>

class CImageListLoan;
class ReadOnlyFile;

class CGameContextBase : public IGameContext {
public:
    void Deactivate() override;
    std::shared_ptr<::Picture> MapPicture() const override { return mapPicture_; }
    // The map picture's size in screen pixels; -1 without a map picture.
    std::int32_t MapWidth() const override;
    std::int32_t MapHeight() const override;
    std::shared_ptr<ImageList> PalletImgLst() const override { return palletImgLst_; }
    std::shared_ptr<ImageList> DragImgLst() const override { return dragImgLst_; }
    std::shared_ptr<ImageList> UnitImgLst() const override { return unitImgLst_; }
    std::shared_ptr<CVector<IToken>> Tokens() const override { return tokens_; }
    std::shared_ptr<CVector<IActionTool>> CustomTools() const override { return customTools_; }
    std::shared_ptr<CVector<IActionTool>> CustomActions() const override { return customActions_; }

protected:
    // The last step of a successful activation: keeps the module file open and the three
    // loans, and takes the parts; the Tools menu gets no commands.
    void BecomeActive(std::shared_ptr<const ReadOnlyFile> moduleFile, CImageListLoan& pallet, CImageListLoan& unit,
                      CImageListLoan& drag, std::shared_ptr<::Picture> map, std::shared_ptr<CVector<IToken>> tokens,
                      std::shared_ptr<CVector<IActionTool>> actions);

private:
    std::shared_ptr<const ReadOnlyFile> moduleFile_;
    std::shared_ptr<::Picture> mapPicture_;
    std::shared_ptr<ImageList> palletImgLst_;
    std::shared_ptr<ImageList> unitImgLst_;
    std::shared_ptr<ImageList> dragImgLst_;
    std::shared_ptr<CVector<IToken>> tokens_;
    std::shared_ptr<CVector<IActionTool>> customActions_;
    std::shared_ptr<CVector<IActionTool>> customTools_;
};
