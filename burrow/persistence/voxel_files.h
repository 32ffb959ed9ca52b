#pragma once
// The two per-chunk file formats, byte by byte, and reading a file by path or URL.
//
// Voxel file (".vox3"): exactly SizeVox^3 records of 8 bytes, no header, in voxel-index order
// (x * SizeVox2 + y * SizeVox + z). A record is Value (IEEE-754 single) then properties (uint32), both
// little-endian: the memory image of the voxel array on a little-endian machine (314,432 bytes for
// the default 34-voxel chunk).
//
// Metadata file (".vom"), 25 bytes: IsVirgin of the chunk's trigger box (1 virgin, 0 initialised),
// then min x, y, z and max x, y, z as little-endian singles. maxMax is not stored; it comes from the
// terrain system when the file is read.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "burrow/core/chunk_trigger_bounds.h"
#include "burrow/core/voxel.h"
#include "platform/files/files.h"
#include "platform/math/vector.h"

namespace burrow {

constexpr size_t VoxelRecordSize = 8;
constexpr size_t MetadataFileSize = 25;

// The file bytes of a voxel array (replaces `out`, reusing its storage).
void EncodeVoxels(std::span<const Voxel> voxels, std::string& out);

// Copies a voxel file's records into `voxelArray`, which is allocated with SizeVox^3 voxels when empty.
// When the file does not hold exactly as many records as the array, logs the error "Source and
// destination arrays must have the same length", leaves `voxelArray` untouched and returns false. A
// file holding a value that is not a finite number (NaN, infinity) is damaged the same way: one log
// line, `voxelArray` untouched, false; such a value would reach the mesher's float-to-index maths.
bool ReadVoxelFile(int sizeVox, std::string_view rawBytes, std::vector<Voxel>& voxelArray);

std::string EncodeMetadata(const ChunkTriggerBounds& bounds);
// The box stored in a metadata file, built with the terrain system's scale and chunk size; nothing when
// the file is shorter than 25 bytes or holds a value that is not a finite number (reported like a
// missing file). Any non-zero first byte is virgin.
std::optional<ChunkTriggerBounds> DecodeMetadata(std::string_view bytes, af::Vector3 heightmapScale,
                                                 int sizeOfMesh);

// A whole file by plain path or by "file:" URL; nothing when it does not exist or is empty. An
// existing file that cannot be read (or that `limits` refuse: not a regular file, a link, too large)
// logs "Failed to load URI '<url>' with error: <error>" and sets `refused`. Archive URLs ("jar:", the
// phone's packaged data) cannot be read on this platform: refused with a log line.
std::optional<std::string> GetBytes(const std::string& path, const af::files::ReadLimits& limits = {},
                                    bool* refused = nullptr);

}  // namespace burrow
