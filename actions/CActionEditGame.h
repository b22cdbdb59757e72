#pragma once
// Sets the game's name and remarks (the Game Properties command); Undo gives the game its
// old ones back.
#include "actions/CActionBase.h"

#include <string>

class CActionEditGame final : public CActionBase {
public:
    std::string Name;
    std::string Remarks;

    std::string Caption() const override { return "Edit Game Properties"; }
    // The event comes before the change is counted; on Reverse after.
    void Execute() override;
    void Reverse() override;

private:
    std::string oldName_;
    std::string oldRemarks_;
};
