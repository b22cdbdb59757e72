#pragma once
// One row of a built-in module's token table: row k becomes the token whose Index is k,
// and its pictures become image k of the three image lists. The image key of every row
// is its id.
#include <cstdint>
#include <optional>
#include <string_view>

struct CBuiltInTokenRow {
    // "CQuantityToken", "CEmptyToken", "CNumericToken", "CTextToken" or "CArrowToken".
    std::string_view Class;
    std::string_view Id;
    // The palette tab.
    std::string_view Category;
    std::string_view Caption;
    // Members of the module file.
    std::string_view PalletFile;
    std::string_view DragFile;
    // The picture of placed units when it is not the pallet picture: an arrow row's
    // end-point picture; "" otherwise.
    std::string_view UnitFile;
    // Arrow rows only: the arrows' colour, red in the low byte.
    std::optional<std::int32_t> ArrowColor = std::nullopt;
    // The click region's size, centred in the unit picture; -1 asks for the whole picture.
    std::int32_t RegionWidth = -1;
    std::int32_t RegionHeight = -1;
};
