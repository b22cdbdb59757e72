#pragma once
// What the stand-in artist reads of a module definition: the module's title and
// pictures, its image sizes and mask colour, and each token's kind, category, caption and
// picture files.
#include <cstdint>
#include <string>
#include <vector>

struct StandInToken {
    std::string Id;
    std::string Type; // the definition's token_type: "Quantity", "Image", "Arrow", ...
    std::string Category;
    std::string Caption;
    std::string PalletImage;
    std::string DragImage;
    std::string MapImage;
    std::int32_t LineColor = 0; // arrows only
};

struct StandInDefinition {
    std::string Title;
    std::string BoardImage;
    std::string NewGameImage;
    std::int32_t MaskColor = 0;
    int PalletWidth = 0;
    int PalletHeight = 0;
    int UnitWidth = 0;
    int UnitHeight = 0;
    std::vector<StandInToken> Tokens;

    // Reads and validates the definition file; raises with the parser's reason when it is
    // not a valid module definition.
    static StandInDefinition Load(const std::string& path);
};
