// The C runtime's "%f %f ..." scan of a NUL-terminated line, in the C locale,
// with a fast exact path for plain decimal numbers.
#pragma once

// Scans up to `count` (at most 9) blank-separated "%f" fields of `line` into
// `out`, like sscanf with count "%f" directives; fields that the line does not
// supply are left as they are. Returns the number of fields assigned.
int ScanFloats(const char* line, int count, float* out);
