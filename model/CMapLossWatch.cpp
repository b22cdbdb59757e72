/*
 * Compares the game's map loss count now with the count taken at construction.
 */
#include "model/CMapLossWatch.h"

#include "model/CGame.h"

CMapLossWatch::CMapLossWatch(const CGame* game) : game_(game), lossesBefore_(game ? game->MapLossCount() : 0)
{
}

bool CMapLossWatch::MapLost() const
{
    return game_ != nullptr && game_->MapLossCount() != lossesBefore_;
}
