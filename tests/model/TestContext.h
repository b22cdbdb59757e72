#pragma once
// A game module for the model's tests: it offers a token list and, on request, a multiplier
// prefix, a map width, the list of unit pictures whose size places units, a map picture,
// a label look and the list of palette pictures.
// CurrentModule makes one the current module of a root of its own for a test's length.
#include "core/CVector.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "model/IToken.h"

#include <array>
#include <memory>
#include <string>

class TestContext final : public IGameContext {
public:
    explicit TestContext(std::shared_ptr<CVector<IToken>> tokens) : tokens_(std::move(tokens)) {}

    std::string Id() const override { return "qxm_test"; }
    std::string Caption() const override { return "Test Module"; }
    std::shared_ptr<::Picture> Picture() const override { return nullptr; }
    std::string FontName() const override { return "Arial"; }
    float FontSize() const override { return 8.0f; }
    bool HasTransparentLabel() const override { return transparentLabel_; }
    void SetTransparentLabel(bool transparent) { transparentLabel_ = transparent; }
    std::string MultiplierPrefix() const override { return prefix_; }
    void SetMultiplierPrefix(std::string prefix) { prefix_ = std::move(prefix); }
    std::int32_t LabelForeColor() const override { return labelColors_[0]; }
    std::int32_t LabelBackColor() const override { return labelColors_[1]; }
    std::int32_t LabelMovedColor() const override { return labelColors_[2]; }
    void SetLabelColors(std::int32_t fore, std::int32_t back, std::int32_t moved)
    {
        labelColors_ = {fore, back, moved};
    }
    std::string FileExtension() const override { return "qxf"; }
    std::string FileCaption() const override { return "Test Games"; }
    void Initialize(std::shared_ptr<CModuleDefinition>, std::shared_ptr<CResFileMgr>) override {}
    void Activate(IProgressMonitor&) override {}
    void Deactivate() override {}
    void Dispose() override {}
    std::shared_ptr<CGame> CreateDefaultGame() override { return nullptr; }
    std::shared_ptr<::Picture> MapPicture() const override { return mapPicture_; }
    void SetMapPicture(std::shared_ptr<::Picture> picture) { mapPicture_ = std::move(picture); }
    std::int32_t MapWidth() const override { return mapWidth_; }
    void SetMapWidth(std::int32_t width) { mapWidth_ = width; }
    std::int32_t MapHeight() const override { return -1; }
    std::shared_ptr<ImageList> PalletImgLst() const override { return palletImages_; }
    void SetPalletImgLst(std::shared_ptr<ImageList> images) { palletImages_ = std::move(images); }
    std::shared_ptr<ImageList> DragImgLst() const override { return nullptr; }
    bool IsUserDefined() const override { return false; }
    std::shared_ptr<ImageList> UnitImgLst() const override { return unitImages_; }
    void SetUnitImgLst(std::shared_ptr<ImageList> images) { unitImages_ = std::move(images); }
    std::shared_ptr<CVector<IToken>> Tokens() const override { return tokens_; }
    std::shared_ptr<CVector<IActionTool>> CustomTools() const override { return nullptr; }
    std::shared_ptr<CVector<IActionTool>> CustomActions() const override { return nullptr; }

private:
    std::shared_ptr<CVector<IToken>> tokens_;
    std::string prefix_ = "x";
    std::int32_t mapWidth_ = -1;
    std::shared_ptr<ImageList> unitImages_;
    std::shared_ptr<::Picture> mapPicture_;
    bool transparentLabel_ = false;
    std::array<std::int32_t, 3> labelColors_ = {65535, 0, 65280};
    std::shared_ptr<ImageList> palletImages_;
};

// A root holding a TestContext of the given tokens as its current module; the root goes
// with the object.
class CurrentModule {
public:
    explicit CurrentModule(std::shared_ptr<CVector<IToken>> tokens)
    {
        CreateApp()->SetContext(std::make_shared<TestContext>(std::move(tokens)));
    }
    ~CurrentModule() { DisposeApp(); }
    CurrentModule(const CurrentModule&) = delete;
    CurrentModule& operator=(const CurrentModule&) = delete;
};
