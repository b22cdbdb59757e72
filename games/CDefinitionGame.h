#pragma once
// What the definition-driven and the user-defined module share: everything comes from the
// module definition and the pictures packed beside it. An activation is all or nothing:
// it either sets the image lists, map picture, tokens and commands together or gives back
// what it took and raises.
#include "core/CStartingGameCheck.h"
#include "modules/CGameContextBase.h"

#include <memory>
#include <optional>
#include <string>

class CDefinitionGame : public CGameContextBase {
public:
    std::string Id() const override;
    std::string Caption() const override;
    std::string FontName() const override;
    float FontSize() const override;
    bool HasTransparentLabel() const override;
    std::string MultiplierPrefix() const override;
    std::int32_t LabelForeColor() const override;
    std::int32_t LabelBackColor() const override;
    std::int32_t LabelMovedColor() const override;

    void Initialize(std::shared_ptr<CModuleDefinition> definition, std::shared_ptr<CResFileMgr> resourceFile) override;
    void Activate(IProgressMonitor& monitor) override;
    void Dispose() override;
    std::shared_ptr<CGame> CreateDefaultGame() override;

protected:
    const std::shared_ptr<CModuleDefinition>& Definition() const { return definition_; }
    const std::shared_ptr<CResFileMgr>& ResourceFile() const { return resourceFile_; }
    // Drops the readers; each kind decides which.
    void ReleaseResourceFile() { resourceFile_.reset(); }
    void ReleaseDefinition() { definition_.reset(); }

private:
    // Raises when Dispose has released the definition or the module file.
    void RequireFiles(const char* source) const;
    // The first status text of an activation.
    virtual std::string ActivationText() const = 0;

    // Why the stored game named by the member cannot start this module, in the compiler's
    // words; nothing when it can or when its reader must say what is damaged.
    std::optional<CStartingGameCheck::Fault> StartingGameFault(const std::string& member) const;

    std::shared_ptr<CVector<IToken>> LoadTokens(IProgressMonitor& monitor, ImageList& pallet, ImageList& unit,
                                                ImageList& drag) const;

    std::shared_ptr<CModuleDefinition> definition_;
    std::shared_ptr<CResFileMgr> resourceFile_;
};
