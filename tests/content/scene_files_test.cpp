// Every scene and prefab file under content/scenes/ is shipped, checks clean in a world set up as the
// game sets one up, and builds; the designer's lint reports errors as the loader does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "content/game_content.h"
#include "content/scene_check.h"
#include "content/scene_files.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/scenefile/scene_files.h"

namespace af {
namespace {

namespace fs = std::filesystem;

// Compares the scene files on disk with the copies built into the program, then loads them through
// a fully set up game. The first test checks each file's registration, builds its prefab or scene,
// and runs the lint over the disk copies. The second starts the game on a broken scene and then on
// a good one, and the third runs the command-line check on temporary files. The tests that set up
// a game destroy each World first, then reset the framework state, and remove the data folder
// last.
const fs::path kScenes = fs::path(AF_SOURCE_DIR) / "content" / "scenes";

std::map<std::string, std::string> FilesOnDisk() {
    std::map<std::string, std::string> out;
    for (auto& entry : fs::recursive_directory_iterator(kScenes)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text;
        EXPECT_TRUE(files::ReadFile(entry.path().string(), text)) << entry.path();
        // Keys are relative to content/scenes/ with forward slashes on every platform, so they can
        // be compared with the shipped paths.
        out[fs::relative(entry.path(), kScenes).generic_string()] = text;
    }
    return out;
}

std::string TempFolder() {
    // mkdtemp overwrites the six X characters in place, so pattern must be a writable string and
    // holds the real folder name afterwards. An empty result means failure, and callers check for
    // it.
    std::string pattern = (fs::temp_directory_path() / "af-scenes-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

TEST(ShippedSceneFiles, EveryFileIsShippedChecksCleanAndBuilds) {
    std::map<std::string, std::string> disk = FilesOnDisk();
    std::map<std::string, std::string> shipped;
    for (auto& f : ShippedSceneFiles())
        shipped[f.path] = f.text;
    // Comparing whole maps catches a file that is missing, left over or changed, all in one check.
    EXPECT_EQ(shipped, disk) << "the build's copy of content/scenes/ is stale: re-run cmake";

    std::string data = TempFolder();
    ASSERT_FALSE(data.empty());
    {
        // The block ends the world's life before the framework state is reset and its data folder
        // is deleted.
        World world;
        GameOptions options;
        options.dataDir = data;
        options.noSdk = true;
        options.registerContent = RegisterGameContent;
        ASSERT_TRUE(SetUpGame(world, options));
        SceneFiles& files = world.System<SceneFiles>();
        for (auto& [rel, text] : shipped) {
            bool isPrefab = false;
            std::string target, error;
            // Reads from the text whether the file holds a prefab or a scene, and its name; that
            // choice decides how it is built below.
            ASSERT_TRUE(scenefile::PeekTarget(text, isPrefab, target, error)) << rel << ": " << error;
            // Also catches two files that claim the same target: FileOf returns one path, so the
            // other file fails here.
            EXPECT_EQ(files.FileOf(target), rel) << "registered when the game starts";
            if (isPrefab)
                EXPECT_NE(world.System<AssetRegistry>().Instantiate(target), nullptr) << rel;
            else
                EXPECT_TRUE(world.scenes().LoadScene(target)) << rel;
        }
        // The files as they are on disk, through the designer's lint.
        std::vector<std::string> paths;
        // The disk keys are relative, so the folder is put back in front for the lint to open
        // them.
        for (auto& [rel, text] : disk)
            paths.push_back((kScenes / rel).string());
        // One failure per error, so a single run lists everything that is wrong.
        for (auto& e : CheckSceneFiles(world, paths))
            ADD_FAILURE() << e.Text();
    }
    ResetFrameworkState();
    fs::remove_all(data);
}

// The development start goes through the loading screen; a scene whose file is wrong is not built,
// and the loading screen says so instead of the game crashing or showing half a scene.
TEST(SceneFileStart, BrokenSceneLeavesTheLoadingScreenWithAMessage) {
    std::string data = TempFolder();
    ASSERT_FALSE(data.empty());
    {
        World world;
        GameOptions options;
        options.dataDir = data;
        options.noSdk = true;
        options.startScene = "Broken";
        // Adds two scenes on top of the real content. "BoxColider" is misspelt on purpose, while
        // Fine.json is well formed.
        options.registerContent = [](World& w) {
            RegisterGameContent(w);
            w.System<SceneFiles>().Add(w, "Broken.json", R"({"scene": "Broken", "objects": [
                {"name": "Counter", "components": [{"type": "BoxColider"}]}]})");
            w.System<SceneFiles>().Add(w, "Fine.json",
                                       R"({"scene": "Fine", "objects": [{"name": "Counter"}]})");
        };
        ASSERT_TRUE(SetUpGame(world, options));
        // Gives the loading screen time to try the start scene before the result is read.
        world.RunFrames(60);
        EXPECT_EQ(world.scenes().activeScene().name(), "LoadingScene");
        EXPECT_NE(world.Find("SceneLoadFailedCanvas"), nullptr);
        // Counter is the object that holds the bad component, so finding it would mean the scene
        // had been partly built.
        EXPECT_EQ(world.Find("Counter"), nullptr);
    }
    ResetFrameworkState();
    {
        // The counterpart with a good scene: the same start must leave the loading screen, which
        // shows that the first half failed because of its file.
        World world;
        GameOptions options;
        options.dataDir = data;
        options.noSdk = true;
        options.startScene = "ExampleScene";
        options.registerContent = RegisterGameContent;
        ASSERT_TRUE(SetUpGame(world, options));
        world.RunFrames(60);
        EXPECT_EQ(world.scenes().activeScene().name(), "ExampleScene");
    }
    ResetFrameworkState();
    fs::remove_all(data);
}

TEST(SceneCheckTool, PrintsEveryErrorAndExitsOneOnlyWhenThereIsOne) {
    std::string dir = TempFolder();
    ASSERT_FALSE(dir.empty());
    // The bad file's name differs from the scene name inside it, and the checks below expect
    // errors under the file's path.
    const std::string good = dir + "/Good.json", bad = dir + "/Scene_03.json",
                      missing = dir + "/Missing.json";
    ASSERT_TRUE(files::WriteFileAtomic(good, R"({"scene": "Good", "objects": [{"name": "A"}]})"));
    ASSERT_TRUE(files::WriteFileAtomic(bad, R"({"scene": "Bad", "objects": [
        {"name": "A", "components": [{"type": "BoxColider"}]},
        {"name": "B", "prefab": "Ants/No Such Piece"}]})"));
    // Runs the tool with temporary files as its two output streams and returns its exit code. Only
    // the error stream is read back; the summary is dropped.
    auto run = [](const std::vector<std::string>& paths, std::string& printed) {
        std::FILE* out = std::tmpfile();
        std::FILE* summary = std::tmpfile();
        int rc = RunSceneCheck(paths, out, summary);
        // The stream was just written, so it has to go back to the start before it can be read.
        std::rewind(out);
        printed.clear();
        char buf[512];
        // A line longer than the buffer arrives in pieces, which appending joins again.
        while (std::fgets(buf, sizeof buf, out))
            printed += buf;
        std::fclose(out);
        std::fclose(summary);
        return rc;
    };
    std::string printed;
    EXPECT_EQ(run({good}, printed), 0);
    // A clean run leaves the error stream empty; the summary goes to the other stream.
    EXPECT_EQ(printed, "");
    // One good file does not hide the others, and the tool does not stop at the first error: both
    // mistakes in the bad file and the missing file must appear in the same output.
    EXPECT_EQ(run({good, bad, missing}, printed), 1);
    EXPECT_NE(printed.find(bad + ": /objects/0/components/0/type: unknown component \"BoxColider\""),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find(bad + ": /objects/1/prefab: no prefab \"Ants/No Such Piece\""), std::string::npos)
        << printed;
    EXPECT_NE(printed.find(missing + ": cannot be read"), std::string::npos) << printed;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace af
