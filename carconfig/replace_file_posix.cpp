/*
 * Moves the temporary file over the target with rename, after converting both paths to native
 * form.
 */
#include <cstdio>

#include "carconfig/replace_file.h"
#include "common/text.h"

bool ReplaceFileWith(const std::string& tempPath, const std::string& targetPath) {
    return std::rename(NativePath(tempPath).c_str(), NativePath(targetPath).c_str()) == 0;
}
