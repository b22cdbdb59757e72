#pragma once
// A game module for the model's tests: it offers a token list and, on request, a multiplier
// prefix, a map width, the list of unit pictures whose size places units and the list of
// palette pictures.
// CurrentModule makes one the current module of a root of its own for a test's length.
#include "core/CVector.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "model/IToken.h"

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
    bool HasTransparentLabel() const override { return false; }
    std::string MultiplierPrefix() const override { return prefix_; }
    void SetMultiplierPrefix(std::string prefix) { prefix_ = std::move(prefix); }
    std::int32_t LabelForeColor() const override { return 65535; }
    std::int32_t LabelBackColor() const override { return 0; }
    std::int32_t LabelMovedColor() const override { return 65280; }
    std::string FileExtension() const override { return "qxf"; }
    std::string FileCaption() const override { return "Test Games"; }
    void Initialize(std::shared_ptr<CModuleDefinition>, std::shared_ptr<CResFileMgr>) override {}
    void Activate(IProgressMonitor&) override {}
    void Deactivate() override {}
    void Dispose() override {}
    std::shared_ptr<CGame> CreateDefaultGame() override { return nullptr; }
    std::shared_ptr<::Picture> MapPicture() const override { return nullptr; }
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
