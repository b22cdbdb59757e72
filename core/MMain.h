#pragma once
// The one global reference to the application root, through which every object reaches
// it, and its release at the end of the run.
#include "core/CZentavo.h"

#include <memory>

// The root, or an empty reference before CreateApp and after DisposeApp.
std::shared_ptr<CZentavo> GetApp();
// Creates the root and makes it reachable through GetApp before its Constructor runs.
std::shared_ptr<CZentavo> CreateApp();
// Disposes the root and drops the global reference.
void DisposeApp();
