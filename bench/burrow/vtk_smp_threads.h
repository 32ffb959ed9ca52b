#pragma once
// VTK's worker thread count for the peer benchmark. Kept behind a function because VTK 9.1's
// vtkSMPTools.h does not compile as C++20 (a template-id constructor), so only its own source,
// built as C++17, includes it.
namespace burrow::bench {

// At most `threads` threads for VTK's parallel loops (TBB capped process-wide while set); 0: no cap.
void SetVtkThreadCount(int threads);

}  // namespace burrow::bench
