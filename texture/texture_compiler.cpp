/*
 * Frees the compiler's owned texture records, and orders records by name hash for the pack.
 */
#include "texture/texture_compiler.h"

TextureCompiler::~TextureCompiler() { Reset(); }

void TextureCompiler::Reset() {
    runningOffset = 0;
    for (TextureRecord* record : textures) delete record;
    textures.clear();
    rows.clear();
}

bool CompareTextureHash(const TextureRecord* a, const TextureRecord* b) {
    return a->info.nameHash < b->info.nameHash;
}
