#pragma once
// What the seven built-in game modules share: identity, label look, image sizes, commands
// and token table are constants of each module (CBuiltInGameInfo); only the pictures and
// the starting game come from the module's installed file. An activation is all or
// nothing: it either sets the image lists, map picture, tokens and commands together or
// gives back what it took and raises.
#include "builtin/CBuiltInGameInfo.h"
#include "modules/CGameContextBase.h"
#include "modules/CNewGamePicture.h"

#include <cstdint>
#include <memory>
#include <string>

class CTokenPictures;

class CBuiltInGame : public CGameContextBase {
public:
    std::string Id() const override { return std::string(info_.Id); }
    std::string Caption() const override { return std::string(info_.Caption); }
    // Read from the module file on first use and kept; empty when it cannot be read.
    std::shared_ptr<::Picture> Picture() const override;
    std::string FontName() const override { return "Arial"; }
    float FontSize() const override { return 9; }
    bool HasTransparentLabel() const override { return false; }
    std::string MultiplierPrefix() const override { return "x"; }
    std::int32_t LabelForeColor() const override { return 65535; }  // yellow
    std::int32_t LabelBackColor() const override { return 0; }      // black
    std::int32_t LabelMovedColor() const override { return 65280; } // green
    std::string FileExtension() const override { return std::string(info_.FileExtension); }
    std::string FileCaption() const override { return std::string(info_.FileCaption); }

    // Keeps the module file's reader; a built-in module has no definition.
    void Initialize(std::shared_ptr<CModuleDefinition> definition, std::shared_ptr<CResFileMgr> resourceFile) override;
    void Activate(IProgressMonitor& monitor) override;
    void Dispose() override;
    // The game stored in the module file under "untitled." and the file extension.
    std::shared_ptr<CGame> CreateDefaultGame() override;

    bool IsUserDefined() const override { return false; }

protected:
    explicit CBuiltInGame(const CBuiltInGameInfo& info) : info_(info) {}

private:
    std::shared_ptr<CVector<IToken>> LoadTokens(IProgressMonitor& monitor, ImageList& pallet, ImageList& unit,
                                                ImageList& drag) const;
    std::shared_ptr<IToken> CreateToken(const CBuiltInTokenRow& row, std::int16_t index, const ImageList& unit) const;
    static void LoadTokenImages(CTokenPictures& pictures, const IToken& token, const CBuiltInTokenRow& row,
                                ImageList& pallet, ImageList& unit, ImageList& drag);
    std::shared_ptr<CVector<IActionTool>> CreateCustomActions() const;

    const CBuiltInGameInfo& info_;
    std::shared_ptr<CResFileMgr> resourceFile_;
    CNewGamePicture picture_;
};
