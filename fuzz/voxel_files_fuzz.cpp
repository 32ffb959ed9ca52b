// The voxel and metadata file readers on any bytes. The first byte picks a small chunk size (1 to 8
// voxels a side) so that inputs of the right length are within libFuzzer's reach; the rest is split
// into a voxel file and a 25-byte metadata file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "burrow/persistence/voxel_files.h"
#include "fuzz_check.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (af::log::SetLevel(af::log::Level::off), true);
    (void)quiet;
    if (size == 0) return 0;
    const int sizeVox = 1 + data[0] % 8;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t metaSize = std::min(rest.size(), burrow::MetadataFileSize);
    const std::string_view voxelBytes = rest.substr(0, rest.size() - metaSize);
    const std::string_view metaBytes = rest.substr(rest.size() - metaSize);

    std::vector<burrow::Voxel> voxels;
    if (burrow::ReadVoxelFile(sizeVox, voxelBytes, voxels)) {
        AF_FUZZ_CHECK(voxels.size() == size_t(sizeVox) * sizeVox * sizeVox);
        for (const burrow::Voxel& v : voxels)
            AF_FUZZ_CHECK(std::isfinite(v.Value));
        std::string encoded;
        burrow::EncodeVoxels(voxels, encoded);
        AF_FUZZ_CHECK(encoded == voxelBytes);
    } else {
        AF_FUZZ_CHECK(voxels.empty());
    }
    if (auto box = burrow::DecodeMetadata(metaBytes, {1, 1, 1}, 32)) {
        AF_FUZZ_CHECK(metaBytes.size() == burrow::MetadataFileSize);
        (void)box->IsVirgin();
    }
    return 0;
}
