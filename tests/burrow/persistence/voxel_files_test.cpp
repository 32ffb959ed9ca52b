// The voxel and metadata file formats byte by byte, and reading by path or URL.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>

#include "burrow/persistence/voxel_files.h"
#include "burrow_test_scene.h"

namespace burrow {
namespace {

using aftest::LogCapture;
using aftest::TempFolder;

// Binary mode keeps newline bytes as they are, and trunc drops earlier content, so the file holds
// exactly the bytes given. An empty view still creates a file of length zero, which the GetBytes
// test needs. The stream closes as the function returns, so a read straight afterwards sees the
// data.
void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(VoxelFiles, RecordsAreLittleEndianValueThenProperties) {
    Voxel a(-2.5f);  // 0xC0200000
    a.SetAlteration(Voxel::NearBelowSurface);
    a.SetFirstTextureIndex(3);
    const Voxel voxels[2] = {a, Voxel(1.0f)};  // 1.0 = 0x3F800000
    std::string bytes;
    EncodeVoxels(voxels, bytes);
    // Each record is two 4-byte words, low byte first. -2.5 is 0xC0200000 and so gives 00 00 20
    // C0. The properties word here is 0x20000003: the texture index 3 sits in the lowest byte and
    // the alteration shows as 0x20 in the highest.
    const unsigned char expected[16] = {0x00, 0x00, 0x20, 0xC0, 0x03, 0x00, 0x00, 0x20,
                                        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(std::memcmp(bytes.data(), expected, 16), 0);
}

TEST(VoxelFiles, ReadCopiesEveryRecordIntoAFreshArray) {
    const int sizeVox = 4;
    std::vector<Voxel> source(64);
    // Values run from -30.5 to 32.5 in steps of one, which floats hold exactly, so the comparison
    // below can be exact. The multiplier repeats i in all four property bytes, for example 5
    // becomes 0x05050505, so a lost byte shows.
    for (int i = 0; i < 64; ++i)
        source[size_t(i)] = Voxel(float(i) - 30.5f, uint32_t(i) * 0x01010101u);
    std::string bytes;
    EncodeVoxels(source, bytes);
    std::vector<Voxel> read;
    ASSERT_TRUE(ReadVoxelFile(sizeVox, bytes, read));
    ASSERT_EQ(read.size(), 64u);
    for (size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(read[i].Value, source[i].Value);
        EXPECT_EQ(read[i].properties, source[i].properties);
    }
}

TEST(VoxelFiles, WrongLengthIsRefusedAndTouchesNothing) {
    const int sizeVox = 4;  // 64 records, 512 bytes
    // In order: one record short, one record too many, a last record cut by three bytes, one stray
    // byte after the last record, and no data.
    for (size_t size : {size_t(63 * 8), size_t(65 * 8), size_t(64 * 8 - 3), size_t(64 * 8 + 1), size_t(0)}) {
        LogCapture log;
        const std::string bytes(size, '\0');
        std::vector<Voxel> fresh;
        EXPECT_FALSE(ReadVoxelFile(sizeVox, bytes, fresh)) << size;
        EXPECT_TRUE(fresh.empty()) << size;  // not left zero-filled
        EXPECT_TRUE(log.Contains("Source and destination arrays must have the same length")) << size;
    }
    // An array that already holds voxels must survive a refused read. Eight bytes are one valid
    // record, so copying before checking the length would turn the first 7.0 into 0.
    std::vector<Voxel> existing(64, Voxel(7.0f));
    EXPECT_FALSE(ReadVoxelFile(sizeVox, std::string(8, '\0'), existing));
    EXPECT_EQ(existing[0].Value, 7.0f);
}

TEST(VoxelFiles, MetadataOfAVirginBoxIsOneThenZeros) {
    const std::string bytes = EncodeMetadata(ChunkTriggerBounds({1, 1, 1}, 32));
    // One flag byte and six 4-byte floats, three for the minimum and three for the maximum: 1 + 24
    // = 25.
    ASSERT_EQ(bytes.size(), 25u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes.substr(1), std::string(24, '\0'));
}

TEST(VoxelFiles, MetadataRoundTripRecomputesTheClamp) {
    ChunkTriggerBounds box({0.5f, 0.5f, 0.5f}, 32);
    // The low corner mixes both points: x comes from the second, y from the first. In the box read
    // back below, the high corner ends one above the largest x and z given, 3 for 2 and 5 for 4,
    // while y ends at 10.
    box.ExtendIfNeeded({2, 3, 4});
    box.ExtendIfNeeded({1, 10, 4});
    const std::string bytes = EncodeMetadata(box);
    EXPECT_EQ(bytes[0], 0);
    float minX;
    // The float starts at offset 1, right after the flag, so it is not aligned and has to be
    // copied out.
    std::memcpy(&minX, bytes.data() + 1, 4);  // little-endian machine
    EXPECT_EQ(minX, 1.0f);
    // The scale differs on purpose from the 0.5 the box was made with. The clamp is not among the
    // 25 bytes, so it must follow these arguments: 2 * 32 = 64 and 0.5 * 32 = 16.
    const std::optional<ChunkTriggerBounds> read = DecodeMetadata(bytes, {2, 0.5f, 2}, 32);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->IsVirgin());
    EXPECT_EQ(read->Min(), af::Vector3(1, 3, 4));
    EXPECT_EQ(read->Max(), af::Vector3(3, 10, 5));
    EXPECT_EQ(read->maxMax, af::Vector3(64, 16, 64));  // heightmapScale * SizeOfMesh, all three axes
    EXPECT_FALSE(DecodeMetadata(bytes.substr(0, 24), {1, 1, 1}, 32));
    // A value that is not a finite number in any of the six places makes the file damaged.
    for (int field = 0; field < 6; ++field) {
        // Each pass damages a fresh copy, so one field at a time is bad. Field 5 covers bytes 21
        // to 24, the end of the data.
        std::string damaged = bytes;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::memcpy(damaged.data() + 1 + 4 * field, &nan, 4);
        EXPECT_FALSE(DecodeMetadata(damaged, {1, 1, 1}, 32)) << field;
    }
}

TEST(GetBytes, PlainPathsAndFileUrlsOnly) {
    TempFolder folder("getbytes");
    const std::string path = folder.path() + "/a file.bin";
    WriteAll(path, "abc");
    EXPECT_EQ(GetBytes(path), std::optional<std::string>("abc"));
    EXPECT_EQ(GetBytes("file://" + path), std::optional<std::string>("abc"));
    // The escaped space must be decoded to find the file, while the URL above carries the same
    // space unescaped.
    EXPECT_EQ(GetBytes("file://" + folder.path() + "/a%20file.bin"), std::optional<std::string>("abc"));
    EXPECT_FALSE(GetBytes(folder.path() + "/missing.bin"));
    WriteAll(folder.path() + "/empty.bin", "");
    // An empty file gives no value, just like a missing one, so callers never get an empty string
    // from it.
    EXPECT_FALSE(GetBytes(folder.path() + "/empty.bin"));
    LogCapture log;
    EXPECT_FALSE(GetBytes("jar:file:///data/app/base.apk!/assets/BurrowData/x/Chunk_0_0_0.vox3"));
    EXPECT_TRUE(log.Contains("jar:"));
}

}  // namespace
}  // namespace burrow
