#pragma once
// Sets a map's free text (the map text window commits its typing as one of these). The
// commits on one map merge into one entry, whose Undo gives back the text from before the
// first of them.
#include "actions/CActionBase.h"
#include "actions/CChainCount.h"

#include <string>

class CActionEditMapText final : public CActionBase {
public:
    std::string MapId;
    std::string NewText;

    std::string Caption() const override { return "Edit Map Text"; }
    void Execute() override;
    void Reverse() override;
    // A text edit of the same map.
    bool CanChain(const IAction& action) const override;
    void Chain(const IAction& action) override;

private:
    // The text before the first Execute; every Redo keeps it.
    bool oldTextCaptured_ = false;
    std::string oldText_;
    CChainCount chainCount_;
};
