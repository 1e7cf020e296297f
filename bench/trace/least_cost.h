// SPDX-License-Identifier: GPL-3.0-or-later
// The least a recorded road can cost on this machine, whatever the suite does around it: the
// SHA-256 of every graphics screen the trace gives a digest of, and the deflate of every
// distinct shot, each by the library alone, on data of the same size and content.
#pragma once

#include <filesystem>

namespace zorvan::bench {

struct LeastCost {
  int graphics_screens = 0;
  double digest_ms = 0;  // the digests of the graphics screens
  int distinct_shots = 0;
  double deflate_ms = 0;  // the deflate of the distinct shots' rows
};

// From what the last run with shots left in dir (its trace t.jsonl and its shots/): the median
// of a few timings of each.
LeastCost MeasureLeastCost(const std::filesystem::path& dir);

}  // namespace zorvan::bench
