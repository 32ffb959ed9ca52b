#pragma once
// Ratios printed after the benchmark runs, so a figure can be read against another measured in the
// same process: a kernel against the chunk-copy floor, our mesher against a peer, one thread against
// two. Absolute times on a shared machine swing from run to run; a ratio of two runs taken minutes
// apart on the same cores does not swing nearly as much.
//
//   static const bool registered = burrow::bench::AddRatio(
//       {"kernel/floor", "dig (threads 1)", "BM_DigSphereChunk/1", "kernel", "BM_ChunkCopyFloor/", "floor"});
//
// Keys are "function/args" as the benchmark library names a run ("BM_Mesh/field:1/threads:2"). A line
// is printed when both runs happened; with --benchmark_repetitions their medians are used.
#include <string>

namespace burrow::bench {

struct RatioLine {
    std::string kind;   // "vtk/ours", "kernel/floor": the printed ratio is numerator time / denominator time
    std::string label;  // what the two runs measure
    std::string numerator;  // run key of the top of the ratio
    std::string numeratorName;
    std::string denominator;
    std::string denominatorName;
    bool triangles = false;  // also print both runs' "triangles" counters, numerator first
};

// Registers a line; returns true so it can initialise a static.
bool AddRatio(RatioLine line);

}  // namespace burrow::bench
