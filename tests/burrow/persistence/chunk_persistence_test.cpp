// Saving dug chunks and the hole map into the save folder and loading them at the next start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "burrow/persistence/voxel_files.h"
#include "burrow_test_scene.h"
#include "game_dig.h"
#include "platform/files/files.h"

namespace burrow {
namespace {

namespace fs = std::filesystem;
using aftest::BurrowTestScene;
using aftest::ChunkAt;
using aftest::GameDig;
using aftest::LogCapture;
using aftest::TerrainSetup;

// 129 height samples over 128 units put one sample per unit, and a chunk covers 32 units, so chunk
// indices follow from dig positions: x = 40 gives 40 / 32 = 1.25, chunk 1, and x = 70 or 80 gives
// chunk 2.
const TerrainSetup kSite{.resolution = 129, .size = 128, .guid = "site-7"};

// Builds the expected path by hand instead of asking the system, so the tests check the system's
// folder layout too. A sub-path goes between the root and the terrain's folder: "profile-2" gives
// BurrowData/profile-2/site-7.
std::string SaveFolder(const BurrowTestScene& scene, const std::string& sub = "") {
    fs::path p = fs::path(scene.dataDir()) / "BurrowData";
    if (!sub.empty()) p /= sub;
    return (p / kSite.guid).string();
}

// Returns a copy, so the result stays as it was when the system is changed later. A missing chunk
// or voxel store gives an empty vector, and two empty vectors compare equal in SameVoxels, so a
// match means something only for a chunk known to exist.
std::vector<Voxel> VoxelsOf(const BurrowSystem& system, Vector3i cp) {
    Chunk* chunk = ChunkAt(system, cp);
    return chunk && chunk->VoxelChunk() ? chunk->VoxelChunk()->store.voxelArray : std::vector<Voxel>();
}

// The comparison is exact, with no tolerance, because saving and loading must give back the same
// numbers. The size check comes first since the loop indexes both vectors by the length of the
// first.
bool SameVoxels(const std::vector<Voxel>& a, const std::vector<Voxel>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Value != b[i].Value || a[i].properties != b[i].properties) return false;
    return true;
}

// Computes what a chunk holds before any dig, in a local store, as the yardstick for chunks whose
// file was refused. The order matters: Init comes before the reads of voxelPosition, and
// FeedHeights fills the heights that GenerateVoxels turns into voxels. The const_cast is there
// because Init takes a non-const system.
std::vector<Voxel> Generated(const BurrowSystem& system, Vector3i cp) {
    VoxelChunk store;
    store.Init(const_cast<BurrowSystem*>(&system), cp);
    VoxelChunk::FeedHeights(system, store.voxelPosition, store.heightArray, store.verticalNormalArray);
    VoxelChunk::GenerateVoxels(system, store.heightArray, store.voxelPosition.y, store.voxelArray);
    return store.voxelArray;
}

// Creates the target's parent folders first, since copy_file does not, and the shipped folder may
// not exist yet.
void CopyFile(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

TEST(ChunkPersistence, DugChunksAndHolesComeBackAtTheNextStart) {
    BurrowTestScene first;
    BurrowSystem& system = first.AddPreparedTerrain(kSite, /*enablePersistence=*/true);
    ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
    ASSERT_TRUE(GameDig(system, {40, -5, 40}));  // deep: reaches the chunk below, (1, -1, 1)
    first.world.Step(0.02f);
    ASSERT_NE(ChunkAt(system, {1, -1, 1}), nullptr);
    EXPECT_FALSE(system.chunksToPersist.empty());
    ASSERT_TRUE(system.PersistAtRuntime());
    EXPECT_TRUE(system.chunksToPersist.empty());

    const std::string folder = SaveFolder(first);
    // A chunk of 32 cells stores 34 voxels per edge, and each voxel takes 8 bytes, a 4-byte value
    // and its properties: 34 * 34 * 34 * 8 = 314432 bytes.
    EXPECT_EQ(fs::file_size(folder + "/Chunk_1_-1_1.vox3"), 34u * 34u * 34u * 8u);
    EXPECT_EQ(fs::file_size(folder + "/Chunk_1_-1_1.vom"), 25u);
    EXPECT_EQ(fs::file_size(folder + "/TransparencyMap.asset"), 128u * 128u);
    // Files are written under a temporary name and renamed into place, so a leftover .tmp would
    // mean a write that never finished.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

    // A scene built from another one works on the same folders, which makes it the next start of
    // the game. The first scene stays alive because its voxels and holes are the expected values
    // below.
    BurrowTestScene second(first);
    BurrowSystem& again = second.AddPreparedTerrain(kSite, true);
    EXPECT_EQ(again.chunks.size(), system.chunks.size());
    for (Vector3i cp : {Vector3i(1, 0, 1), Vector3i(1, -1, 1)}) {
        ASSERT_NE(ChunkAt(again, cp), nullptr) << cp.ToString();
        EXPECT_TRUE(SameVoxels(VoxelsOf(again, cp), VoxelsOf(system, cp))) << cp.ToString();
    }
    // No world step has run in the second scene, so the mesh must come from loading itself.
    EXPECT_TRUE(ChunkAt(again, {1, 0, 1})->HasVisualMesh());
    EXPECT_TRUE(again.Terrain->terrainData->IsHole(40, 40));
    EXPECT_EQ(aftest::HoleCount(*again.Terrain->terrainData),
              aftest::HoleCount(*system.Terrain->terrainData));
}

TEST(ChunkPersistence, NothingIsRegisteredWithoutPersistence) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain(kSite, false);
    ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
    EXPECT_TRUE(system.chunksToPersist.empty());
}

TEST(ChunkPersistence, FilesOutsideTheTerrainOrBadlyNamedAreIgnored) {
    BurrowTestScene first;
    BurrowSystem& system = first.AddPreparedTerrain(kSite, true);
    ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
    ASSERT_TRUE(system.PersistAtRuntime());
    const std::string folder = SaveFolder(first);
    // The files are copies of a valid chunk, so the name alone can cause the refusal: a negative
    // x, a negative z, an x of 4 and a z of 9, both past the terrain's width of 3. A negative y is
    // no reason to refuse, as chunks below the ground level use it.
    for (const char* name : {"Chunk_-1_0_1", "Chunk_1_0_-2", "Chunk_4_0_1", "Chunk_1_0_9"}) {
        CopyFile(folder + "/Chunk_1_0_1.vox3", folder + "/" + name + ".vox3");
        CopyFile(folder + "/Chunk_1_0_1.vom", folder + "/" + name + ".vom");
    }
    // Has the voxel extension but no chunk position in its name, so the name parsing has to reject
    // it.
    std::ofstream(folder + "/notes.vox3") << "not a chunk";

    BurrowTestScene second(first);
    BurrowSystem& again = second.AddPreparedTerrain(kSite, true);
    EXPECT_EQ(again.TerrainChunkWidth(), 3);
    // One chunk in total proves that none of the five extra files created one.
    EXPECT_EQ(again.chunks.size(), 1u);
    EXPECT_NE(ChunkAt(again, {1, 0, 1}), nullptr);
}

TEST(ChunkPersistence, WrongLengthFileLeavesTheChunkGeneratedAndTheFileAlone) {
    BurrowTestScene scene;
    const std::string folder = SaveFolder(scene);
    fs::create_directories(folder);
    // The file must be in place before the terrain is added, because loading happens while the
    // terrain is prepared. 1000 bytes is far short of the 314432 a chunk needs.
    std::ofstream(folder + "/Chunk_2_0_1.vox3", std::ios::binary) << std::string(1000, 'x');
    LogCapture log;
    BurrowSystem& system = scene.AddPreparedTerrain(kSite, true);
    EXPECT_TRUE(log.Contains("Source and destination arrays must have the same length"));
    // Nothing was dug here: the file's name is enough to create the chunk, and its content then
    // falls back to generated voxels.
    ASSERT_NE(ChunkAt(system, {2, 0, 1}), nullptr);
    EXPECT_TRUE(SameVoxels(VoxelsOf(system, {2, 0, 1}), Generated(system, {2, 0, 1})));
    // A chunk that was only generated must not count as changed, or the next save would overwrite
    // the file that could not be read.
    EXPECT_TRUE(system.chunksToPersist.empty());
    EXPECT_EQ(fs::file_size(folder + "/Chunk_2_0_1.vox3"), 1000u);
}

TEST(ChunkPersistence, MissingOrShortMetadataIsReportedAndTheVoxelsAreUsed) {
    BurrowTestScene first;
    BurrowSystem& system = first.AddPreparedTerrain(kSite, true);
    ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
    ASSERT_TRUE(GameDig(system, {70, 9.8f, 40}));
    ASSERT_TRUE(system.PersistAtRuntime());
    const std::string folder = SaveFolder(first);
    fs::remove(folder + "/Chunk_1_0_1.vom");
    // One byte short of the 25 a metadata file holds. This covers the truncated file, while the
    // removal above covers the absent one.
    std::ofstream(folder + "/Chunk_2_0_1.vom", std::ios::binary | std::ios::trunc) << std::string(24, '\0');

    BurrowTestScene second(first);
    LogCapture log;
    BurrowSystem& again = second.AddPreparedTerrain(kSite, true);
    EXPECT_TRUE(log.Contains("Could not read metadata file of chunk Vector3i(1 0 1)"));
    EXPECT_TRUE(log.Contains("Could not read metadata file of chunk Vector3i(2 0 1)"));
    EXPECT_TRUE(SameVoxels(VoxelsOf(again, {1, 0, 1}), VoxelsOf(system, {1, 0, 1})));
    EXPECT_TRUE(SameVoxels(VoxelsOf(again, {2, 0, 1}), VoxelsOf(system, {2, 0, 1})));
}

TEST(ChunkPersistence, ShippedChunksLoadAndTheSaveFolderWins) {
    BurrowTestScene authoring;
    BurrowSystem& source = authoring.AddPreparedTerrain(kSite, true);
    ASSERT_TRUE(GameDig(source, {40, 9.8f, 40}));
    ASSERT_TRUE(GameDig(source, {80, 9.8f, 80}));
    ASSERT_TRUE(source.PersistAtRuntime());
    // The shipped folder gets both chunks as they are after the first two digs. The save folder
    // then gets a newer chunk (1, 0, 1) and loses chunk (2, 0, 2), so each loaded chunk shows
    // which folder it came from.
    const std::string saved = SaveFolder(authoring);
    const std::string shipped = authoring.shippedDir() + "/BurrowData/" + kSite.guid;
    for (const char* name : {"Chunk_1_0_1", "Chunk_2_0_2"}) {
        CopyFile(saved + "/" + name + ".vox3", shipped + "/" + name + ".vox3");
        CopyFile(saved + "/" + name + ".vom", shipped + "/" + name + ".vom");
    }
    // The player's save holds a further dig in chunk (1, 0, 1) only.
    ASSERT_TRUE(GameDig(source, {41, 9.8f, 40}));
    ASSERT_TRUE(source.PersistAtRuntime());
    fs::remove(saved + "/Chunk_2_0_2.vox3");
    fs::remove(saved + "/Chunk_2_0_2.vom");

    BurrowTestScene game(authoring);
    // Terrain, system and preparation are separate steps here because the list of shipped chunks
    // has to be set before Prepare reads it.
    af::Terrain& terrain = game.AddTerrain(kSite);
    BurrowSystem& system = game.AddSystem(terrain, kSite.guid);
    // The third position lies outside the terrain. It is counted in the log line, which says 3,
    // but creates no chunk, so 2 remain.
    system.chunksInStreamingAssets = {{1, 0, 1}, {2, 0, 2}, {-1, 0, 0}};
    LogCapture log;
    game.Prepare(system);
    EXPECT_TRUE(log.Contains("Burrow will now load 3 chunks from StreamingAssets folder"));
    EXPECT_EQ(system.chunks.size(), 2u);
    // The source's voxels now include the later dig, which the shipped file lacks, so equality
    // shows that the save folder was preferred.
    EXPECT_TRUE(SameVoxels(VoxelsOf(system, {1, 0, 1}), VoxelsOf(source, {1, 0, 1})));
    EXPECT_TRUE(SameVoxels(VoxelsOf(system, {2, 0, 2}), VoxelsOf(source, {2, 0, 2})));
    EXPECT_TRUE(ChunkAt(system, {2, 0, 2})->HasVisualMesh());
}

TEST(ChunkPersistence, SubPathSeparatesSavesAndUnsafeValuesAreRefused) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain(kSite, true);
    EXPECT_EQ(system.Folders().PersistentRuntimePathData(), SaveFolder(scene));
    EXPECT_TRUE(system.SetPersistenceSubPath("profile-2"));
    EXPECT_EQ(system.Folders().PersistentRuntimePathData(), SaveFolder(scene, "profile-2"));
    EXPECT_EQ(system.Folders().GetTransparencyMapRuntimePath(),
              SaveFolder(scene, "profile-2") + "/TransparencyMap.asset");
    EXPECT_TRUE(system.SetPersistenceSubPath("slots/2"));
    EXPECT_EQ(system.PersistenceSubPath(), "slots/2");
    // Covers absolute paths, climbing with ".." at the start or after a normal part, empty and "."
    // parts, a trailing slash, backslashes and a drive prefix. "a/../../b" begins harmlessly but
    // ends one level above its start.
    for (const char* bad :
         {"/tmp/elsewhere", "..", "../other", "a/../../b", "a//b", "a/", "./a", "a\\b", "C:x"}) {
        // A fresh capture for each value, so a message logged for an earlier one cannot satisfy
        // the check.
        LogCapture log;
        EXPECT_FALSE(system.SetPersistenceSubPath(bad)) << bad;
        EXPECT_EQ(system.PersistenceSubPath(), "slots/2") << bad;
        EXPECT_TRUE(log.Contains("Refused persistence sub-path")) << bad;
    }
    // An empty sub-path is valid and returns to the folder without one.
    EXPECT_TRUE(system.SetPersistenceSubPath(""));
    EXPECT_EQ(system.Folders().PersistentRuntimePathData(), SaveFolder(scene));

    ASSERT_TRUE(system.SetPersistenceSubPath("profile-2"));
    ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
    ASSERT_TRUE(system.PersistAtRuntime());
    EXPECT_TRUE(fs::exists(SaveFolder(scene, "profile-2") + "/Chunk_1_0_1.vox3"));
    EXPECT_FALSE(fs::exists(SaveFolder(scene) + "/Chunk_1_0_1.vox3"));
}

TEST(ChunkPersistence, DeleteThenReloadGivesTheUntouchedTerrain) {
    BurrowTestScene first;
    BurrowSystem& system = first.AddPreparedTerrain(kSite, true);
    ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
    first.world.Step(0.02f);
    ASSERT_TRUE(system.PersistAtRuntime());
    system.DeleteDataPersistedAtRuntime();
    EXPECT_FALSE(fs::exists(SaveFolder(first)));
    EXPECT_NE(ChunkAt(system, {1, 0, 1}), nullptr);  // what is in memory stays

    BurrowTestScene second(first);
    BurrowSystem& again = second.AddPreparedTerrain(kSite, true);
    second.world.Step(0.02f);
    // With the files gone the next start has nothing to load, so there are no chunks, and the hole
    // map is gone with them.
    EXPECT_TRUE(again.chunks.empty());
    EXPECT_EQ(aftest::HoleCount(*again.Terrain->terrainData), 0);
}

TEST(ChunkPersistence, DeletingWithoutAnIdentifierKeepsOtherTerrainsSaves) {
    BurrowTestScene scene;
    BurrowSystem& named = scene.AddPreparedTerrain(kSite, true);
    ASSERT_TRUE(GameDig(named, {40, 9.8f, 40}));
    ASSERT_TRUE(named.PersistAtRuntime());
    // An empty identifier makes the save folder BurrowData itself, which also contains the folder
    // of the named terrain. Deleting must therefore remove this terrain's own files and not the
    // whole tree. The terrain starts at x = 500, so the dig at 520 is 20 units in, chunk 0.
    BurrowSystem& anonymous =
        scene.AddPreparedTerrain({.resolution = 65, .size = 64, .position = {500, 0, 0}, .guid = ""}, true);
    ASSERT_TRUE(GameDig(anonymous, {520, 9.8f, 20}));
    ASSERT_TRUE(anonymous.PersistAtRuntime());
    const std::string shared = scene.dataDir() + "/BurrowData";
    EXPECT_TRUE(fs::exists(shared + "/Chunk_0_0_0.vox3"));
    anonymous.DeleteDataPersistedAtRuntime();
    EXPECT_FALSE(fs::exists(shared + "/Chunk_0_0_0.vox3"));
    EXPECT_FALSE(fs::exists(shared + "/TransparencyMap.asset"));
    EXPECT_TRUE(fs::exists(SaveFolder(scene) + "/Chunk_1_0_1.vox3"));
}

TEST(ChunkPersistence, AFailedChunkWriteKeepsEverythingPending) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain(kSite, true);
    ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
    // A folder where the chunk file should go: the rename over it fails.
    fs::create_directories(SaveFolder(scene) + "/Chunk_1_0_1.vox3/blocker");
    LogCapture log;
    EXPECT_FALSE(system.PersistAtRuntime());
    EXPECT_TRUE(log.Contains("Cannot save chunk Vector3i(1 0 1)"));
    // The chunk stays registered so that a later save can try again. The hole map is held back as
    // well, so the folder never gets holes for a dig whose voxels were not saved.
    EXPECT_EQ(system.chunksToPersist.count({1, 0, 1}), 1u);
    EXPECT_FALSE(fs::exists(SaveFolder(scene) + "/TransparencyMap.asset"));
}

TEST(ChunkPersistence, SavingAChunkWithoutVoxelsIsReported) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain(kSite, true);
    ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
    ASSERT_TRUE(GameDig(system, {80, 9.8f, 80}));
    ChunkAt(system, {1, 0, 1})->VoxelChunk()->store.voxelArray.clear();
    LogCapture log;
    // Unlike a failed write, a chunk with no voxels is logged and skipped: the save still succeeds
    // and the other chunk is written.
    EXPECT_TRUE(system.PersistAtRuntime());
    EXPECT_TRUE(log.Contains("Voxel array should not be null in saving"));
    EXPECT_TRUE(fs::exists(SaveFolder(scene) + "/Chunk_2_0_2.vox3"));
    EXPECT_FALSE(fs::exists(SaveFolder(scene) + "/Chunk_1_0_1.vox3"));
}

// A voxel file is data from the disk: values that are not finite numbers (they would reach the
// mesher's float-to-index maths) and a FIFO in its place (a plain read would block for ever) are
// refused with one log line; the chunk is generated and the file left as it is.
TEST(ChunkPersistence, NonFiniteValuesOrAFifoMakeAVoxelFileDamaged) {
    struct Case {
        const char* label;
        float value;  // planted into one record; unused for the FIFO
        bool fifo;
        const char* logged;
    };
    const Case cases[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), false, "not a finite number"},
        {"+inf", std::numeric_limits<float>::infinity(), false, "not a finite number"},
        {"-inf", -std::numeric_limits<float>::infinity(), false, "not a finite number"},
        {"fifo", 0, true, "not a regular file"},
    };
    for (const Case& c : cases) {
        BurrowTestScene first;
        BurrowSystem& system = first.AddPreparedTerrain(kSite, true);
        ASSERT_TRUE(GameDig(system, {40, 9.8f, 40}));
        ASSERT_TRUE(system.PersistAtRuntime());
        const std::string file = SaveFolder(first) + "/Chunk_1_0_1.vox3";
        std::string bytes;
        if (c.fifo) {
            fs::remove(file);
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        } else {
            ASSERT_TRUE(af::files::ReadFile(file, bytes));
            // Records are 8 bytes with the value first, so this overwrites the value of record
            // 1234, at byte 9872, and leaves its properties and the file's length intact. The
            // length check passes and only the check of the values can refuse the file.
            std::memcpy(bytes.data() + 8 * 1234, &c.value, 4);
            ASSERT_TRUE(af::files::WriteFileAtomic(file, bytes));
        }
        // The capture starts before the second scene because the message is logged while the
        // terrain is being prepared.
        LogCapture log;
        BurrowTestScene second(first);
        BurrowSystem& again = second.AddPreparedTerrain(kSite, true);
        EXPECT_TRUE(log.Contains(c.logged)) << c.label;
        ASSERT_NE(ChunkAt(again, {1, 0, 1}), nullptr) << c.label;
        EXPECT_TRUE(SameVoxels(VoxelsOf(again, {1, 0, 1}), Generated(again, {1, 0, 1}))) << c.label;
        EXPECT_TRUE(again.chunksToPersist.empty()) << c.label;
        second.world.Step(0.02f);  // meshes the generated chunk
        // The FIFO has no content to compare, and bytes was never filled in that case.
        if (!c.fifo) {
            std::string after;
            ASSERT_TRUE(af::files::ReadFile(file, after));
            EXPECT_EQ(after, bytes) << c.label;
        }
    }
}

// The terrain's folder name comes from scene data: one that would lead out of the save folder (an
// absolute path, "..", separators), or a link planted inside "BurrowData", makes nothing be read,
// written or deleted outside it.
TEST(ChunkPersistence, AFolderNameOrLinkThatLeadsOutsideReachesNothing) {
    // The process id keeps test runs at the same time from sharing the folder.
    const fs::path outside = fs::temp_directory_path() / ("af-outside-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    // The bystander carries the voxel extension, so a delete that picked files by extension in the
    // wrong folder would take it.
    const std::string keep = (outside / "keep.vox3").string();
    // Joining an absolute path replaces everything before it, and "../../" climbs from BurrowData
    // to above the data folder. The last name is an ordinary one and leads outside only through
    // the link made below.
    const std::vector<std::string> identifiers = {outside.string(), "../../" + outside.filename().string(),
                                                  "sub/dir", "..", "kept-as-link"};
    for (const std::string& guid : identifiers) {
        std::ofstream(keep) << "user data";
        BurrowTestScene scene;
        // The link has to exist before the terrain is added, so that loading meets it as well as
        // saving and deleting.
        if (guid == "kept-as-link") {
            fs::create_directories(scene.dataDir() + "/BurrowData");
            fs::create_directory_symlink(outside, scene.dataDir() + "/BurrowData/" + guid);
        }
        LogCapture log;
        BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128, .guid = guid}, true);
        // A refused folder does not stop digging, which works in memory. It also gives the save
        // something to write, so the failure below is not just an empty save.
        ASSERT_TRUE(GameDig(system, {40, 9.8f, 40})) << guid;
        scene.world.Step(0.02f);
        EXPECT_FALSE(system.PersistAtRuntime()) << guid;
        EXPECT_TRUE(log.Contains("Cannot save the dug terrain")) << guid;
        system.DeleteDataPersistedAtRuntime();
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(outside))
            left.push_back(entry.path().filename().string());
        // Comparing the whole listing catches a file written into the folder as well as one
        // deleted from it, and the text check after it catches an overwrite.
        EXPECT_EQ(left, std::vector<std::string>{"keep.vox3"}) << guid;
        std::string text;
        ASSERT_TRUE(af::files::ReadFile(keep, text)) << guid;
        EXPECT_EQ(text, "user data") << guid;
    }
    fs::remove_all(outside);
}

}  // namespace
}  // namespace burrow
