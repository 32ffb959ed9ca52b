/*
 * Checks the analytics log that EventStats, ProgressStats and SocialKit write, and how the SDKs
 * report their start. Each test gets a temporary folder as its data directory, logs through the
 * SDK calls and reads the file back as parsed JSON, one entry per line. EventStats and
 * ProgressStats keep static state, so the fixture resets them around every test. The dependency
 * check answers on a worker thread and must be waited for, while SocialKit and AttribKit answer
 * when the World runs its frames.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/attrib_kit.h"
#include "platform/sdk/event_stats.h"
#include "platform/sdk/progress_stats.h"
#include "platform/sdk/sdk_policy.h"
#include "platform/sdk/social_kit.h"
#include "temp_folder.h"

namespace af::sdk {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    // The data directory is redirected before a test can log anything, so the log starts out empty
    // and lies inside the temporary folder.
    void SetUp() override {
        folder_ = std::make_unique<aftest::TempFolder>("sdk");
        dir = folder_->path();
        files::SetDataDir(dir.string());
        ResetPolicy();
        ProgressStats::Reset();
        EventStats::Reset();
    }
    // Undoes the set-up in reverse: the SDKs are reset first, then the data directory lets go of
    // the folder, and the folder is released last, when nothing points to it any more.
    void TearDown() override {
        EventStats::Reset();
        ProgressStats::Reset();
        files::SetDataDir("");
        folder_.reset();
    }
    std::filesystem::path dir;
    std::unique_ptr<aftest::TempFolder> folder_;
};

TEST_F(AnalyticsTest, EventsAreAppendedAsOneJsonObjectPerLine) {
    World world;
    // Gives the frame member a known value: the events below are logged after three frames, so the
    // first line must say 3.
    world.RunFrames(3);
    EventStats::LogEvent("ShowRewardedAD", "ShowRewardedAD", "WeldAnt");
    // This form takes several parameters at once, and the numbers stay numbers in the log instead
    // of turning into text.
    EventStats::LogEvent("Money_Number", {{"MoneyAllValue", int64_t{1500}}, {"MoneyValue", int64_t{500}}});
    EventStats::LogEvent(EventStats::kEventLevelStart, EventStats::kParameterLevelName, "ShopScene_Start");
    EXPECT_EQ(AnalyticsFilePath(), dir.string() + "/analytics/events.jsonl");
    auto lines = ReadAnalyticsEvents();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sdk"], "EventStats");
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "ShowRewardedAD");
    EXPECT_EQ(lines[0]["parameters"]["ShowRewardedAD"], "WeldAnt");
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_EQ(lines[1]["parameters"]["MoneyAllValue"], 1500);
    EXPECT_EQ(lines[2]["name"], "level_start");
    EXPECT_EQ(lines[2]["parameters"]["level_name"], "ShopScene_Start");
    // Member order is part of the format.
    auto it = lines[0].begin();
    // Walks the members in the order they were read. Sorted by name, the object would begin with
    // "frame", so this also fails if the order is lost on the way.
    for (const char* key : {"sdk", "kind", "name", "parameters", "frame"})
        EXPECT_EQ((it++).key(), key);
}

// Something planted where the log goes (a link to a user's file, a FIFO that would block the append
// for ever) is moved aside and a fresh log started; the user's file is never written.
TEST_F(AnalyticsTest, ALogThatIsNotAPlainFileIsMovedAside) {
    const std::string path = AnalyticsFilePath();
    const std::string userFile = (dir / "user.txt").string();
    // The link round has to come first: it creates the user file that the FIFO round reads again.
    for (const bool fifo : {false, true}) {
        std::filesystem::create_directories(dir / "analytics");
        // Clears the fresh log of the round before. Both mkfifo and create_symlink fail when the
        // path already exists; removing a path that does not exist is no error.
        std::filesystem::remove(path);
        if (fifo) {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        } else {
            // An append that followed the link would end up in this file, so its text is compared
            // afterwards.
            ASSERT_TRUE(files::WriteFileAtomic(userFile, "user data\n"));
            std::filesystem::create_symlink(userFile, path);
        }
        AppendAnalyticsEvent("EventStats", "event", "Planted");
        std::string text;
        ASSERT_TRUE(files::ReadFile(userFile, text));
        EXPECT_EQ(text, "user data\n") << fifo;
        EXPECT_FALSE(files::IsSymbolicLink(path)) << fifo;
        std::vector<json::Json> events = ReadAnalyticsEvents();
        // Exactly one event shows that the log was started anew and that the append was not lost
        // while the planted entry was moved.
        ASSERT_EQ(events.size(), 1u) << fifo;
        EXPECT_EQ(events[0]["name"], "Planted");
        // Depending on the round, the moved entry is a symbolic link or a FIFO, so either check
        // may be the one that finds it.
        EXPECT_TRUE(files::Exists(path + ".damaged") || files::IsSymbolicLink(path + ".damaged")) << fifo;
        // Frees the name, so the next round cannot pass on the leftover of this one. Removing a
        // symbolic link deletes the link and not the file it points to.
        std::filesystem::remove(path + ".damaged");
    }
}

TEST_F(AnalyticsTest, ProgressionEventsNeedInitialisation) {
    // Logged before Initialize, this event is dropped and not kept for later: the file is still
    // empty here, and the five lines read below come from the five later calls.
    ProgressStats::NewDesignEvent("Warehouse_doubleSale");
    EXPECT_TRUE(ReadAnalyticsEvents().empty());
    ProgressStats::Initialize();
    ProgressStats::NewProgressionEvent(ProgressionStatus::Start, "MakeScene_Excavate", "4");
    // A missing second level is left out of the parameters altogether, not written as null, while
    // the score is still recorded.
    ProgressStats::NewProgressionEvent(ProgressionStatus::Complete, "ShopScene_End", std::nullopt, 3);
    ProgressStats::NewDesignEvent("FurnitureUpLevel", 2.0f);
    ProgressStats::NewResourceEvent(ResourceFlowType::Source, "Money", 500, "", "1");
    // For ads the name of the entry is the action; the ad type and placement go into the
    // parameters.
    ProgressStats::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "ShowRewardedAD", "GetAnt");
    auto lines = ReadAnalyticsEvents();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "progression");
    EXPECT_EQ(lines[0]["name"], "MakeScene_Excavate");
    EXPECT_EQ(lines[0]["parameters"]["status"], "Start");
    EXPECT_EQ(lines[0]["parameters"]["progression02"], "4");
    EXPECT_EQ(lines[1]["parameters"]["score"], 3);
    EXPECT_FALSE(lines[1]["parameters"].contains("progression02"));
    EXPECT_EQ(lines[2]["kind"], "design");
    EXPECT_EQ(lines[2]["parameters"]["value"], 2.0);
    EXPECT_EQ(lines[3]["name"], "Money");
    EXPECT_EQ(lines[3]["parameters"]["flowType"], "Source");
    EXPECT_EQ(lines[3]["parameters"]["itemId"], "1");
    EXPECT_EQ(lines[4]["kind"], "ad");
    EXPECT_EQ(lines[4]["name"], "FailedShow");
    EXPECT_EQ(lines[4]["parameters"]["adType"], "RewardedVideo");
    EXPECT_EQ(lines[4]["parameters"]["adPlacement"], "GetAnt");
}

TEST_F(AnalyticsTest, DependencyCheckContinuesOnAWorkerThread) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        // Drops the instance that the Available round created. The next round expects none, since
        // its status is UnavailableMissing.
        EventStats::Reset();
        Policy().eventStatsResult = status;
        std::atomic<bool> called{false};
        std::thread::id on;
        // Starts with a status that neither round uses, so a value that was never delivered cannot
        // pass for the right one.
        DependencyStatus got = DependencyStatus::UnavailableOther;
        // The callback writes to locals of this loop from another thread. The wait below must
        // therefore come before they are read and before they go out of scope. The atomic flag is
        // set last, after the other two values are in place.
        EventStats::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            on = std::this_thread::get_id();
            got = s;
            called = true;
        });
        EventStats::WaitForChecks();
        ASSERT_TRUE(called);
        EXPECT_NE(on, std::this_thread::get_id());
        EXPECT_EQ(got, status);
        EXPECT_EQ(EventStats::DefaultInstance() != nullptr, status == DependencyStatus::Available);
    }
}

TEST_F(AnalyticsTest, ASilentDependencyCheckNeverCallsBack) {
    Policy().eventStatsSilent = true;
    std::atomic<bool> called{false};
    EventStats::CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    // Returns even though no callback will come, which makes it possible to check for the absence
    // of one.
    EventStats::WaitForChecks();
    EXPECT_FALSE(called);
    EXPECT_EQ(EventStats::DefaultInstance(), nullptr);
}

TEST_F(AnalyticsTest, SocialKitCompletesLaterAndLogsActivations) {
    for (StartOutcome outcome : {StartOutcome::Succeeds, StartOutcome::Fails, StartOutcome::Silent}) {
        World world;
        Policy().social = outcome;
        auto& social = world.System<SocialKit>();
        int completions = 0;
        bool shown = true;
        social.Init([&] { ++completions; }, [&](bool isGameShown) { shown = isGameShown; });
        EXPECT_EQ(completions, 0);
        world.RunFrames(3);
        // A failed start still calls the completion, and only a silent one does not. Completion
        // alone therefore says nothing about success; IsInitialized does.
        EXPECT_EQ(completions, outcome == StartOutcome::Silent ? 0 : 1);
        EXPECT_EQ(social.IsInitialized(), outcome == StartOutcome::Succeeds);
        // The visibility callback handed to Init works in all three outcomes, even when the start
        // failed or never reported.
        social.SimulateHide(false);
        EXPECT_FALSE(shown);
    }
    World world;
    world.System<SocialKit>().ActivateApp();
    auto lines = ReadAnalyticsEvents();
    // Activation is logged without a call to Init in this world. A single line also shows that the
    // three starts above wrote nothing to the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["sdk"], "SocialKit");
    EXPECT_EQ(lines[0]["kind"], "activate_app");
}

TEST_F(AnalyticsTest, AttributionReportsThroughItsCallback) {
    for (bool fails : {false, true}) {
        World world;
        Policy().attribFails = fails;
        auto& kit = world.CreateObject(AttribKit::kObjectName).AddComponent<AttribKit>();
        int reports = 0;
        bool ok = !fails;
        kit.InitSDK([&](bool result) {
            ++reports;
            ok = result;
        });
        // The report must arrive within two frames and exactly once, for success and failure
        // alike; the bool tells which it was.
        world.RunFrames(2);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(ok, !fails);
    }
}

}  // namespace
}  // namespace af::sdk
