/*
 * Builds the paths of a terrain system's files from its guid and sub-path, and holds the text
 * checks those two strings must pass. Every accessor calls IsSafe first and answers "" on failure,
 * so a caller that skips the check itself still gets no usable path. The metadata path is derived
 * from the voxel path, which keeps the choice between the save folder and the shipped folder in
 * one function.
 */
#include "burrow/persistence/persistence_paths.h"

#include <filesystem>

#include "burrow/core/burrow_master.h"
#include "burrow/core/chunk_names.h"
#include "platform/files/files.h"

namespace burrow {
namespace {

namespace fs = std::filesystem;

std::string VoxelFileName(Vector3i chunkPosition) {
    return GetChunkName(chunkPosition) + "." + VoxelFileExtension;
}

std::string WithMetadataExtension(const std::string& voxelPath) {
    // replace_extension drops the text after the last dot and adds the missing dot itself:
    // "Chunk_3_0_-1.vox3" becomes "Chunk_3_0_-1.vom".
    fs::path p(voxelPath);
    p.replace_extension(VoxelMetadataFileExtension);
    return p.string();
}

}  // namespace

bool BurrowFolders::IsSafe(std::string* why) const {
    std::string reason;
    if (!IsSafePathPiece(guid, &reason)) {
        if (why) *why = "the data identifier '" + guid + "' is not a folder name: " + reason;
        return false;
    }
    if (!IsSafeSubPath(persistenceSubPath, &reason)) {
        if (why) *why = "the sub-path '" + persistenceSubPath + "' is unsafe: " + reason;
        return false;
    }
    return true;
}

std::string BurrowFolders::PersistentRuntimePathData() const {
    if (!IsSafe()) return "";
    fs::path p = fs::path(af::files::DataDir()) / BurrowMaster::ParentFolder;
    if (!persistenceSubPath.empty()) p /= persistenceSubPath;
    return (p / guid).string();
}

std::string BurrowFolders::StreamingAssetsPathData() const {
    if (!IsSafe()) return "";
    return (fs::path(af::files::ShippedDir()) / BurrowMaster::ParentFolder / guid).string();
}

std::string BurrowFolders::GetPathVoxelFile(Vector3i chunkPosition, bool forPersistence) const {
    if (!IsSafe()) return "";
    const std::string saved = (fs::path(PersistentRuntimePathData()) / VoxelFileName(chunkPosition)).string();
    // With forPersistence the disk is not asked. Without it the answer can change during play:
    // once a chunk is first saved, the same call moves from the shipped path to the saved one.
    if (forPersistence || af::files::Exists(saved)) return saved;
    return (fs::path(StreamingAssetsPathData()) / VoxelFileName(chunkPosition)).string();
}

std::string BurrowFolders::GetPathVoxelMetadataFile(Vector3i chunkPosition, bool forPersistence) const {
    if (!IsSafe()) return "";
    return WithMetadataExtension(GetPathVoxelFile(chunkPosition, forPersistence));
}

std::string BurrowFolders::GetTransparencyMapRuntimePath() const {
    if (!IsSafe()) return "";
    return (fs::path(PersistentRuntimePathData()) / TransparencyMapFileName).string();
}

bool IsSafeSubPath(std::string_view value, std::string* why) {
    auto fail = [why](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (value.empty()) return true;
    // Joining an absolute path with the filesystem operator / discards everything to its left, so
    // a leading '/' would drop the data folder.
    if (value.front() == '/') return fail("it is an absolute path");
    if (value.size() >= 2 && value[1] == ':') return fail("it starts with a drive letter");
    // Matches two dots anywhere, so a name such as "a..b" is refused as well.
    if (value.find("..") != std::string_view::npos) return fail("it contains \"..\"");
    if (value.find('\\') != std::string_view::npos) return fail("it contains a backslash");
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return fail("it contains a control character");
    size_t start = 0;
    while (start <= value.size()) {
        // The last piece has no '/' after it, so npos is cut to the length. The loop runs while
        // start <= size so that a trailing slash is noticed: for "a/" the second round has start 2
        // and end 2, an empty piece.
        const size_t end = std::min(value.find('/', start), value.size());
        const std::string_view piece = value.substr(start, end - start);
        if (piece.empty()) return fail("it holds an empty folder name");
        if (piece == ".") return fail("it holds a \".\" folder name");
        start = end + 1;
    }
    return true;
}

bool IsSafePathPiece(std::string_view value, std::string* why) {
    if (value.find('/') != std::string_view::npos) {
        if (why) *why = "it contains a '/'";
        return false;
    }
    return IsSafeSubPath(value, why);
}

}  // namespace burrow
