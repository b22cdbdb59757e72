#pragma once
// The module of an installed module file ("qxm" in the modules folder) whose definition
// has game_info_ex: everything comes from its definition and packed pictures.
#include "games/CDefinitionGame.h"
#include "modules/CNewGamePicture.h"

class CStandardGame final : public CDefinitionGame {
public:
    // The definition's New Game picture, extracted on first use; a picture that cannot be
    // read gives an empty picture, so that one damaged module never blocks the New Game
    // list of the others.
    std::shared_ptr<::Picture> Picture() const override;
    std::string FileExtension() const override { return "qxf"; }
    std::string FileCaption() const override { return "Zentavo Game Files"; }
    bool IsUserDefined() const override { return false; }
    void Dispose() override;

private:
    std::string ActivationText() const override;

    CNewGamePicture picture_;
};
