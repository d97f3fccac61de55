// The generated model the geometry benchmarks read: a 317 x 317 height field
// of 199 712 triangles with six-decimal numbers, in 16 groups of at most
// 37 920 corners (so that it compiles) with two material runs each.
#pragma once
#include <string>

// The OBJ file's path, written on first use (also in a fresh process).
const std::string& GridModelPath();

// The same path with "\" separators, as meshwright's readers take it.
std::string GridModelReaderPath();
