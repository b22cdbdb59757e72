#pragma once
// The module of a user-defined module file ("xkd" in the user-modules folder): like the
// definition-driven module, with its own game-file type and the program's own picture.
#include "games/CDefinitionGame.h"

class CUserDefinedGame final : public CDefinitionGame {
public:
    // The program's picture for user-defined modules; the module file is not asked.
    std::shared_ptr<::Picture> Picture() const override;
    std::string FileExtension() const override { return "wbf"; }
    std::string FileCaption() const override { return "Custom Zentavo Map Files"; }
    bool IsUserDefined() const override { return true; }

private:
    std::string ActivationText() const override;

    mutable std::shared_ptr<::Picture> picture_;
};
