/*
 * Moves the temporary file over the target with MoveFileExA, replacing an existing target; paths
 * are passed as given.
 */
#include <windows.h>

#include "carconfig/replace_file.h"

bool ReplaceFileWith(const std::string& tempPath, const std::string& targetPath) {
    return MoveFileExA(tempPath.c_str(), targetPath.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}
