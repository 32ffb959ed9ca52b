#include "vtk_smp_threads.h"

#include <vtkSMPTools.h>

namespace burrow::bench {

void SetVtkThreadCount(int threads) {
    vtkSMPTools::Initialize(threads);
}

}  // namespace burrow::bench
