/*
 * Converts voxel arrays and trigger boxes to and from their little-endian file bytes, and fetches
 * whole files by path or URL. The conversion functions work on memory alone, while GetBytes does
 * the disk access, so a caller chains GetBytes with ReadVoxelFile or DecodeMetadata. Decoding
 * checks the input completely before it changes or returns anything. On little-endian machines
 * voxels are copied as one block; elsewhere they go through the Put and Get helpers field by
 * field.
 */
#include "burrow/persistence/voxel_files.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/log/log.h"

namespace burrow {
namespace {

// The block copies below treat the array as file bytes, so a voxel that grows or gains padding
// must stop the build.
static_assert(sizeof(Voxel) == VoxelRecordSize);

// Swapping is its own inverse, so the same function serves writing and reading. On a big-endian
// machine 0x11223344 becomes 0x44332211.
uint32_t ToLittle(uint32_t v) {
    if constexpr (std::endian::native == std::endian::little)
        return v;
    else
        return ((v & 0xFFu) << 24) | ((v & 0xFF00u) << 8) | ((v >> 8) & 0xFF00u) | (v >> 24);
}

void PutU32(char* at, uint32_t v) {
    v = ToLittle(v);
    // memcpy instead of a pointer cast, because the metadata floats start at offset 1 and are not
    // aligned.
    std::memcpy(at, &v, 4);
}
uint32_t GetU32(const char* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return ToLittle(v);
}
void PutF32(char* at, float f) {
    PutU32(at, std::bit_cast<uint32_t>(f));
}
float GetF32(const char* at) {
    return std::bit_cast<float>(GetU32(at));
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// "file:///a/b", "file://localhost/a/b" and "file:/a/b" all name /a/b.
std::string FileUrlToPath(std::string_view url) {
    url.remove_prefix(5);  // "file:"
    if (StartsWith(url, "//")) {
        url.remove_prefix(2);
        // Removes 9 characters, the word without its slash, so that "localhost/a/b" leaves the
        // absolute path "/a/b".
        if (StartsWith(url, "localhost/")) url.remove_prefix(9);
    }
    std::string path;
    path.reserve(url.size());
    // Percent escapes, as a URL request would decode them.
    for (size_t i = 0; i < url.size(); ++i) {
        // An escape needs two hex digits inside the string: "%20" becomes a space, while "%zz" or
        // a trailing "%2" is copied as it stands. The digit test also ensures that stoi below
        // cannot throw.
        if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
            path.push_back(static_cast<char>(std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            path.push_back(url[i]);
        }
    }
    return path;
}

}  // namespace

void EncodeVoxels(std::span<const Voxel> voxels, std::string& out) {
    out.resize(voxels.size() * VoxelRecordSize);
    if constexpr (std::endian::native == std::endian::little) {
        // An empty span may have a null data pointer, which memcpy must not be given even for zero
        // bytes.
        if (!voxels.empty()) std::memcpy(out.data(), voxels.data(), out.size());
    } else {
        for (size_t i = 0; i < voxels.size(); ++i) {
            PutF32(out.data() + i * 8, voxels[i].Value);
            PutU32(out.data() + i * 8 + 4, voxels[i].properties);
        }
    }
}

bool ReadVoxelFile(int sizeVox, std::string_view rawBytes, std::vector<Voxel>& voxelArray) {
    // An array that already has voxels sets the expected count itself; sizeVox counts only for an
    // empty one.
    const size_t expected =
        voxelArray.empty() ? size_t(sizeVox) * size_t(sizeVox) * size_t(sizeVox) : voxelArray.size();
    // The remainder is tested too, since the division alone would let 314,435 bytes pass as 39,304
    // records.
    if (rawBytes.size() % VoxelRecordSize != 0 || rawBytes.size() / VoxelRecordSize != expected) {
        af::log::Get("burrow")->error("Source and destination arrays must have the same length");
        return false;
    }
    // A separate pass before the copy, so a bad record near the end cannot leave the array half
    // overwritten. Only Value is tested; properties may hold any bits.
    for (size_t i = 0; i < expected; ++i) {
        if (!std::isfinite(GetF32(rawBytes.data() + i * VoxelRecordSize))) {
            af::log::Get("burrow")->error("Voxel file holds a value that is not a finite number (record {})",
                                          i);
            return false;
        }
    }
    // Checked before allocating, so a bad file never leaves a zero-filled array behind.
    if (voxelArray.empty()) voxelArray.resize(expected);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(voxelArray.data(), rawBytes.data(), rawBytes.size());
    } else {
        for (size_t i = 0; i < expected; ++i)
            voxelArray[i] = Voxel(GetF32(rawBytes.data() + i * 8), GetU32(rawBytes.data() + i * 8 + 4));
    }
    return true;
}

std::string EncodeMetadata(const ChunkTriggerBounds& bounds) {
    // 25 bytes are one flag byte and six floats of 4 bytes, at offsets 1, 5, 9, 13, 17 and 21.
    // DecodeMetadata reads the same offsets, so both must change together.
    std::string out(MetadataFileSize, '\0');
    out[0] = bounds.IsVirgin() ? 1 : 0;
    const float values[6] = {bounds.min.x, bounds.min.y, bounds.min.z,
                             bounds.max.x, bounds.max.y, bounds.max.z};
    for (int i = 0; i < 6; ++i)
        PutF32(out.data() + 1 + 4 * i, values[i]);
    return out;
}

std::optional<ChunkTriggerBounds> DecodeMetadata(std::string_view bytes, af::Vector3 heightmapScale,
                                                 int sizeOfMesh) {
    // Longer input is accepted and the bytes after the first 25 are ignored.
    if (bytes.size() < MetadataFileSize) return std::nullopt;
    const char* p = bytes.data();
    const bool virgin = p[0] != 0;
    const af::Vector3 min{GetF32(p + 1), GetF32(p + 5), GetF32(p + 9)};
    const af::Vector3 max{GetF32(p + 13), GetF32(p + 17), GetF32(p + 21)};
    for (float v : {min.x, min.y, min.z, max.x, max.y, max.z})
        if (!std::isfinite(v)) return std::nullopt;  // damaged: reported like a missing file
    return ChunkTriggerBounds(virgin, min, max, heightmapScale, sizeOfMesh);
}

std::optional<std::string> GetBytes(const std::string& path, const af::files::ReadLimits& limits,
                                    bool* refused) {
    // Reset at once, so a flag left over from an earlier call cannot leak through the early
    // returns. It becomes true only when ReadFile fails; a jar: URL, a missing file and an empty
    // one leave it false.
    if (refused) *refused = false;
    auto log = af::log::Get("burrow");
    if (StartsWith(path, "jar:")) {
        log->error("Cannot read '{}': archive (jar:) URLs are only readable on the phone", path);
        return std::nullopt;
    }
    const std::string local = StartsWith(path, "file:") ? FileUrlToPath(path) : path;
    std::error_code ec;
    // The link test lets a link whose target is missing go on to ReadFile, where it is reported
    // instead of passing for an absent file.
    if (local.empty() || (!af::files::Exists(local) && !af::files::IsSymbolicLink(local)))
        return std::nullopt;
    // A folder of that name is no file; anything else there (a FIFO, a device, a link the limits refuse,
    // a file too large) is read through the same bounded, non-blocking path and refused loudly.
    if (af::files::IsDirectory(local) && !af::files::IsSymbolicLink(local)) return std::nullopt;
    std::string bytes, error;
    if (!af::files::ReadFile(local, bytes, &error, limits)) {
        if (refused) *refused = true;
        // The error_code overload of absolute is used so that building the log text does not throw
        // on a filesystem error; `ec` itself is not looked at.
        const std::string url =
            StartsWith(path, "file:") ? path : "file://" + std::filesystem::absolute(local, ec).string();
        log->error("Failed to load URI '{}' with error: {}", url, error);
        return std::nullopt;
    }
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace burrow
