/*
 * Ties the type names written in scene files to the C++ components of a diggable site, and their
 * field names to members or setters. A single function fills the world's shared component registry
 * with one entry per type. It creates no components itself, and it has to run before a scene file
 * that uses these names is read.
 */
#include "content/workshop/dig_site_components.h"

#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow/runtime/burrow_nav_mesh_runtime.h"
#include "burrow/system/burrow_master_component.h"
#include "burrow/system/burrow_system.h"
#include "platform/core/world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scenefile/scene_files.h"
#include "platform/terrain/terrain.h"
#include "workshop/excavate/excavate_trigger.h"
#include "workshop/ground/dug_ground_navigation.h"
#include "workshop/ground/workshop_ground.h"

namespace af {

void RegisterDigSiteComponents(World& world) {
    // The strings given to Add and Field are what scene files are matched against, so renaming one
    // here without changing the files breaks the link, while a C++ member can be renamed freely if
    // its string stays.
    scenefile::ComponentRegistry& types = world.System<scenefile::SceneFiles>().components();
    types.Add<Terrain>("Terrain").Field("materialTemplate", &Terrain::materialTemplate);
    // No fields are bound, so a scene file can name this type but has no values to set on it
    // through this entry.
    types.Add<TerrainCollider>("TerrainCollider");
    using burrow::BurrowMasterComponent;
    // These fields go through setters, so a loaded value passes through the component's own code.
    // Most of the other entries bind plain data members, which are written directly.
    types.Add<BurrowMasterComponent>("BurrowMaster")
        .Field("chunkSize", &BurrowMasterComponent::SetChunkSize)
        .Field("resolutionMult", &BurrowMasterComponent::SetResolutionMult)
        .Field("createLODs", &BurrowMasterComponent::SetCreateLODs)
        .Field("colliderLodIndex", &BurrowMasterComponent::SetColliderLodIndex)
        .Field("layer", &BurrowMasterComponent::SetLayer);
    types.Add<burrow::BurrowSystem>("BurrowSystem").Field("guid", &burrow::BurrowSystem::guid);
    types.Add<burrow::BurrowMasterRuntime>("BurrowMasterRuntime")
        .Field("bufferSize", &burrow::BurrowMasterRuntime::SetBufferSize);
    types.Add<burrow::BurrowNavMeshRuntime>("BurrowNavMeshRuntime");
    // The three timing values are bound as public members, so the names here must keep matching
    // the members' types as well.
    types.Add<DugGroundNavigation>("DugGroundNavigation")
        .Field("minInterval", &DugGroundNavigation::minInterval)
        .Field("settleSeconds", &DugGroundNavigation::settleSeconds)
        .Field("maxWait", &DugGroundNavigation::maxWait);
    types.Add<ExcavateTrigger>("ExcavateTrigger")
        .Field("r", &ExcavateTrigger::r)
        .Field("juLi", &ExcavateTrigger::juLi);
    types.Add<WorkshopGround>("WorkshopGround")
        .Field("resolution", &WorkshopGround::resolution)
        .Field("size", &WorkshopGround::size)
        .Field("yardHeight", &WorkshopGround::yardHeight)
        .Field("yardMin", &WorkshopGround::yardMin)
        .Field("yardMax", &WorkshopGround::yardMax)
        .Field("hills", &WorkshopGround::hills)
        .Field("moundRadius", &WorkshopGround::moundRadius)
        .Field("moundHeight", &WorkshopGround::moundHeight)
        .Field("holeRadius", &WorkshopGround::holeRadius)
        .Field("holeDepth", &WorkshopGround::holeDepth)
        .Field("bumpiness", &WorkshopGround::bumpiness)
        .Field("stones", &WorkshopGround::stones)
        .Field("seed", &WorkshopGround::seed);
}

}  // namespace af
