#pragma once
// The program's own resources (document types, bitmaps, pointer pictures) are compiled into
// the static platform library; this links them in and registers them before first use.
void InitializeResources();
