/*
 * Defers publication: Apply only records a request in two flags, and LateUpdate carries it out, so
 * repeated calls before then publish once.
 */
#include "burrow/cutters/terrain_cutter.h"

#include "burrow/cutters/terrain_cutter_20193.h"

namespace burrow {

void TerrainCutter::Apply(bool persist) {
    mustPersist = persist;
    mustApply = true;
}

void TerrainCutter::LateUpdate() {
    if (!mustApply) return;
    // Flags are cleared before ApplyInternal runs, so a request made during it is kept.
    const bool persist = mustPersist;
    mustApply = false;
    mustPersist = false;
    ApplyInternal(persist);
}

TerrainCutter* TerrainCutter::Create(af::Terrain* /*terrain*/, af::Component& owner, CutterSource& source) {
    return &TerrainCutter20193::CreateInstance(owner, source);
}

bool TerrainCutter::IsGoodVersion(const TerrainCutter* cutter) {
    return dynamic_cast<const TerrainCutter20193*>(cutter) != nullptr;
}

}  // namespace burrow
