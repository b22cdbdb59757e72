#pragma once
// The constants of one built-in game module: its identity, the members of its installed
// module file, its image settings, the texts of its activation, its commands and its
// token table. Everything else about the seven modules is the same.
#include "builtin/CBuiltInTokenRow.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The commands a built-in module offers in the Action menu.
enum class BuiltInAction { ResetMoved, ClearArrows };

struct CBuiltInGameInfo {
    std::string_view Caption;
    std::string_view Id;
    // The name of the installed module file in the modules folder, in lower case.
    std::string_view ModuleFile;
    // The id that the module's game files carry in their header.
    std::string_view OldId;
    std::string_view FileExtension;
    std::string_view FileCaption;
    // Members of the module file: the New Game picture and the map picture.
    std::string_view ModulePicture;
    std::string_view MapPicture;
    // The size of the pallet and unit pictures, in pixels.
    std::int32_t UnitWidth;
    std::int32_t UnitHeight;
    // Pixels of this colour are transparent in all three image lists.
    std::int32_t MaskColor;
    std::string_view ActivationText;
    std::string_view MapStatusText;
    // The first UnitRows rows are reported as "Loading Unit ", the rest as "Loading Piece ".
    std::int16_t UnitRows;
    std::span<const BuiltInAction> Actions;
    std::span<const CBuiltInTokenRow> Tokens;

    // The member holding the starting game of File > New Game.
    std::string DefaultGame() const { return "untitled." + std::string(FileExtension); }
};
