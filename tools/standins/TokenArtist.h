#pragma once
// Draws the stand-in pictures of tokens: counters with a unit symbol and a short label
// on the ground colour of their category, flags, arrows and their end points, chess
// pieces and the blocks of a battle game. Pixels outside a piece are the mask colour.
#include "StandInDefinition.h"

#include "platform/pictures/Canvas.h"

#include <cstdint>
#include <string>

class TokenArtist {
public:
    // The look of the pieces: "counters", "chess" or "blocks".
    TokenArtist(std::string pieces, std::int32_t mask);

    // The picture of one of the token's picture files at the given size.
    Canvas Draw(const StandInToken& token, const std::string& file, int width, int height) const;

private:
    Canvas Counter(const StandInToken& token, int width, int height) const;
    Canvas Flag(const std::string& file, const std::string& category, int width, int height) const;
    Canvas Arrow(std::int32_t color, int width, int height) const;
    Canvas EndPoint(std::int32_t color, int width, int height) const;
    Canvas ChessPiece(const StandInToken& token, int width, int height) const;
    Canvas Block(const StandInToken& token, int width, int height) const;

    std::string pieces_;
    std::int32_t mask_;
};
