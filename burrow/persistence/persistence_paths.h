#pragma once
// Where a terrain system's voxel files live.
//
//   save folder     <data folder>/BurrowData[/<persistenceSubPath>]/<guid>   read and written in play
//   shipped folder  <shipped folder>/BurrowData/<guid>                       read only
//
// A chunk's voxel file is its name plus ".vox3" ("Chunk_3_0_-1.vox3"); its metadata file is the same
// path with the extension "vom"; the terrain's hole map is "TransparencyMap.asset" in the save folder.
// Reading prefers the save folder and falls back to the shipped one, so a chunk read from the save
// folder also takes its metadata from there.
//
// The sub-path comes from outside code (one save per profile) and the guid from scene data, so both are
// checked before they become part of a path (IsSafeSubPath, IsSafePathPiece). Folders that fail the
// check name no path at all: every path accessor returns "" and nothing is read or written.
#include <string>
#include <string_view>

#include "burrow/core/vector3i.h"

namespace burrow {

constexpr const char* VoxelFileExtension = "vox3";
constexpr const char* VoxelMetadataFileExtension = "vom";
constexpr const char* TransparencyMapFileName = "TransparencyMap.asset";

// The folders of one terrain system: its data identifier and the optional save sub-folder.
struct BurrowFolders {
    std::string guid;                // "" when the system has none
    std::string persistenceSubPath;  // "" for none; always a safe relative path (IsSafeSubPath)

    // Whether the guid is one folder name (IsSafePathPiece) and the sub-path a safe relative path.
    bool IsSafe(std::string* why = nullptr) const;

    // <data folder>/BurrowData[/<sub-path>]/<guid>
    std::string PersistentRuntimePathData() const;
    // <shipped folder>/BurrowData/<guid>
    std::string StreamingAssetsPathData() const;

    // forPersistence: the path in the save folder. Otherwise that path when the file exists there, else
    // the path in the shipped folder.
    std::string GetPathVoxelFile(Vector3i chunkPosition, bool forPersistence) const;
    std::string GetPathVoxelMetadataFile(Vector3i chunkPosition, bool forPersistence) const;
    std::string GetTransparencyMapRuntimePath() const;
};

// A sub-folder name that stays inside the save folder: empty, or relative path pieces joined by '/',
// none of them empty, with no "..", no backslash, no drive letter and no control character. On false,
// `why` says what is wrong.
bool IsSafeSubPath(std::string_view value, std::string* why = nullptr);

// One folder name: empty (no folder level) or a safe sub-path without any '/'.
bool IsSafePathPiece(std::string_view value, std::string* why = nullptr);

}  // namespace burrow
