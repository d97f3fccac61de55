// Turns a JDLZ-packed GlobalB.lzc into its plain form, in place.
#pragma once
#include <string>

// True when the file at `path` (Windows-shaped) is named GlobalB.lzc in any
// letter case, held a JDLZ blob, and has been replaced by the unpacked bytes.
// False in every other case, the file then left as it was: the unpacked bytes
// go to a temporary file beside it first, which replaces the original only
// once it has been written whole. Writes no message.
bool UnpackInPlace(std::string path);
