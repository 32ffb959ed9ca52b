#pragma once
// Building navigation data from sources.
//
//   auto data = NavMeshBuilder::BuildNavMeshData(settings, sources, bounds, position, rotation);
//   auto op = NavMeshBuilder::UpdateNavMeshDataAsync(data, settings, newSources, newBounds);
//   ... co_await WaitUntil{[op] { return op.isDone(); }};
//
// Only tiles whose sources changed are rebuilt (a source changes when its mesh content, transform,
// area or size does); tiles outside the new bounds are dropped. Bounds are world boxes; an empty box
// (zero size) builds nothing. The position anchors the tile grid; a rotation other than identity is
// not supported (logged) and the data is built in world axes.
#include <memory>
#include <vector>

#include "platform/navigation/nav_mesh_data.h"

namespace af {

class World;

namespace NavMeshBuilder {

std::shared_ptr<NavMeshData> BuildNavMeshData(const NavMeshBuildSettings& settings,
                                              const std::vector<NavMeshBuildSource>& sources,
                                              const Bounds& bounds, Vector3 position, Quaternion rotation);
// Rebuilds the changed tiles at once. Returns the number of tiles changed.
int UpdateNavMeshData(NavMeshData& data, const NavMeshBuildSettings& settings,
                      const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds);
// Copies what it needs from the sources now, builds on a worker, and swaps the tiles in at the start
// of a later frame of `world` (default: World::Current()).
NavMeshUpdateOperation UpdateNavMeshDataAsync(std::shared_ptr<NavMeshData> data,
                                              const NavMeshBuildSettings& settings,
                                              const std::vector<NavMeshBuildSource>& sources,
                                              const Bounds& bounds, World* world = nullptr);

}  // namespace NavMeshBuilder

}  // namespace af
