#include "vtk_smp_threads.h"

#include <oneapi/tbb/global_control.h>
#include <vtkSMPTools.h>

#include <memory>

namespace burrow::bench {
namespace {
// Debian's VTK 9.1 runs vtkSMPTools on TBB, where Initialize(n) leaves TBB's own thread limit alone
// (a "threads 1" run kept 9-11 cores busy). The process-wide TBB cap is what limits it.
std::unique_ptr<tbb::global_control> g_cap;
}  // namespace

void SetVtkThreadCount(int threads) {
    g_cap.reset();
    if (threads > 0)
        g_cap = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism,
                                                      static_cast<size_t>(threads));
    vtkSMPTools::Initialize(threads);
}

}  // namespace burrow::bench
