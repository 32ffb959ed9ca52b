/*
 * Fills a chunk's voxel store from its files or from the terrain, and writes it back. Loading
 * samples the terrain first, then tries the file that BurrowFolders picks, and falls back to
 * generation only for a store without voxels. Registration for saving happens solely when no file
 * was found, so a refused file is not overwritten merely because the chunk was loaded. Saving
 * always targets the save folder, even when the voxels came from shipped data.
 */
#include "burrow/persistence/voxel_chunk_files.h"

#include "burrow/persistence/voxel_files.h"
#include "platform/files/files.h"

#include <algorithm>
#include "platform/log/log.h"

namespace burrow {
namespace {

// Builds the voxels from store.heightArray, so FeedHeights must have run before. A store that is
// still empty afterwards is not registered, since PersistVoxelChunk would refuse it.
void GenerateFromTerrain(VoxelChunk& store, bool registerForSaving) {
    VoxelChunk::GenerateVoxels(*store.burrow, store.heightArray, store.voxelPosition.y, store.voxelArray);
    if (registerForSaving && store.HasVoxels()) store.burrow->EnsureChunkWillBePersisted(store);
}

}  // namespace

VoxelLoadResult LoadVoxelChunk(VoxelChunk& store, const BurrowFolders& folders) {
    if (!store.burrow) {
        af::log::Get("burrow")->error("Cannot load chunk {}: it has no terrain system",
                                      store.chunkPosition.ToString());
        return VoxelLoadResult::Kept;
    }
    VoxelChunk::FeedHeights(*store.burrow, store.voxelPosition, store.heightArray, store.verticalNormalArray);
    store.FeedAlphamaps();

    std::string why;
    if (!folders.IsSafe(&why)) {
        af::log::Get("burrow")->error("Chunk {} is not read from files: {}", store.chunkPosition.ToString(),
                                      why);
        // Without usable folders the chunk still gets voxels to work with, but is not registered,
        // because a save would fail on the same check.
        if (store.HasVoxels()) return VoxelLoadResult::Kept;
        GenerateFromTerrain(store, false);
        return VoxelLoadResult::Generated;
    }
    // A voxel file is exactly one chunk's records; the save folder's files are the game's own, so a
    // link there is refused, while shipped data may be packaged through links.
    const std::string voxelPath = folders.GetPathVoxelFile(store.chunkPosition, false);
    // The first call returned the saved path only if that file exists; equality with the forced
    // save path therefore tells which folder was chosen.
    const bool own = voxelPath == folders.GetPathVoxelFile(store.chunkPosition, true);
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // limit. For 34 the limit is 34 * 34 * 34 * 8 = 314,432 bytes.
    const size_t sizeVox = size_t(std::max(store.sizeVox, 0));
    const af::files::ReadLimits voxelLimits{.maxBytes = sizeVox * sizeVox * sizeVox * VoxelRecordSize,
                                            .followLink = !own};
    const af::files::ReadLimits metaLimits{.maxBytes = 4096, .followLink = !own};
    bool refused = false;
    // An empty result has two meanings, told apart by `refused`: true for a file that is there but
    // could not be read, false for no file or an empty one, which leads to generation below.
    std::optional<std::string> bytes = GetBytes(voxelPath, voxelLimits, &refused);
    if (refused) {
        // Kept on disk and not registered for saving, like a file of the wrong length.
        if (!store.HasVoxels()) GenerateFromTerrain(store, false);
        return VoxelLoadResult::Rejected;
    }
    if (bytes) {
        // A failed read leaves the array as it was, so HasVoxels below still tells whether the
        // store had voxels before this load.
        if (!ReadVoxelFile(store.sizeVox, *bytes, store.voxelArray)) {
            // Not registered for saving: the unreadable file is kept until the chunk is really changed.
            if (!store.HasVoxels()) GenerateFromTerrain(store, false);
            return VoxelLoadResult::Rejected;
        }
        const std::optional<std::string> meta =
            GetBytes(folders.GetPathVoxelMetadataFile(store.chunkPosition, false), metaLimits);
        const ChunkGrid& grid = store.burrow->Grid();
        std::optional<ChunkTriggerBounds> box;
        if (meta) box = DecodeMetadata(*meta, grid.heightmapScale, grid.SizeOfMesh());
        // Missing or damaged metadata does not undo the load: the voxels stay and store.bounds
        // keeps its earlier value.
        if (!box) {
            af::log::Get("burrow")->error("Could not read metadata file of chunk {}",
                                          store.chunkPosition.ToString());
            return VoxelLoadResult::ReadFromFile;
        }
        store.bounds = *box;
        return VoxelLoadResult::ReadFromFile;
    }
    if (store.HasVoxels()) return VoxelLoadResult::Kept;
    GenerateFromTerrain(store, true);
    return VoxelLoadResult::Generated;
}

PersistResult PersistVoxelChunk(const VoxelChunk& store, const BurrowFolders& folders, std::string* error) {
    if (!store.HasVoxels()) {
        af::log::Get("burrow")->error("Voxel array should not be null in saving");
        return PersistResult::NoVoxels;
    }
    std::string why;
    if (!folders.IsSafe(&why)) {
        if (error) *error = why;
        return PersistResult::Failed;
    }
    // Reused between saves: a chunk file is about 300 KiB.
    thread_local std::string bytes;
    // The buffer is resized and overwritten in full, so nothing of the previous chunk remains in
    // it.
    EncodeVoxels(store.voxelArray, bytes);
    // A failed voxel write returns here, before the metadata file is touched.
    if (!af::files::WriteFileAtomic(folders.GetPathVoxelFile(store.chunkPosition, true), bytes, error))
        return PersistResult::Failed;
    if (!af::files::WriteFileAtomic(folders.GetPathVoxelMetadataFile(store.chunkPosition, true),
                                    EncodeMetadata(store.bounds), error))
        return PersistResult::Failed;
    return PersistResult::Saved;
}

// Stops at the first altered voxel; an empty store gives false.
bool HasAlteredVoxels(const VoxelChunk& store) {
    for (const Voxel& v : store.voxelArray)
        if (v.Alteration() != Voxel::Unaltered) return true;
    return false;
}

}  // namespace burrow
