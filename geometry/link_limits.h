// How far the rows of link.txt may multiply the parts: every row clones all
// the parts that carry its source's name hash, clones of earlier rows
// included, so rows whose new name hashes like their source double those
// parts once per row. The rows are counted through before any clone is made.
#pragma once
#include <cstdint>
#include <vector>

#include "geometry/config_rows.h"
#include "geometry/records.h"

// A car has some hundreds of parts. Each part costs a handful of heap blocks,
// a "Created part: " line in the log and 32 bytes of geometry.bin's tables;
// 65536 of the smallest ones stay far below what a 32-bit process can hold.
constexpr uint64_t kMaxLinkedParts = 65536;

// geometry.bin is assembled in memory before it is written, beside the parts
// it is made of, and the buffer doubles while it grows: a 32-bit process (2 GiB
// of address space) holds about three times the file at the peak. 256 MiB
// keeps that under 1 GiB, far below the point where the address space runs
// out, and far above any real car's geometry.bin (a few MiB).
constexpr uint64_t kMaxGeometryBinBytes = uint64_t{256} << 20;

enum class LinkLimit { kFits, kTooManyParts, kTooLarge };

// What geometry.bin gives `part` at most: its chunks with their largest fill,
// the padding after them and its two table rows; without its mount points
// when `withMountPoints` is false.
uint64_t PartFileBytesAtMost(const Part& part, bool withMountPoints);

// Whether cloning `parts` as `links` says would pass kMaxLinkedParts parts or
// kMaxGeometryBinBytes bytes of geometry.bin. Only rows that clone something
// are held against the bounds: a model that links nothing is never refused.
LinkLimit CheckLinkLimits(const std::vector<Part*>& parts, const std::vector<LinkEntry>& links);
