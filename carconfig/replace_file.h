// Replaces a file the user cannot afford to lose with one written beside it.
#pragma once
#include <string>

// Moves the file `tempPath` over `targetPath` in one step (both Windows-shaped);
// `targetPath` may exist and is then replaced. False when the move fails, both
// files then left as they were.
bool ReplaceFileWith(const std::string& tempPath, const std::string& targetPath);
