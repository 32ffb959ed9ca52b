#pragma once
// The executable's autoplay, record and replay runs: the bot attached and the recording started on
// the first frame, a replay played from the first frame for exactly the recorded number of frames,
// the day lines printed as the days end and the report written at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/day_record.h"
#include "framework/run/run_game.h"
#include "platform/input/input_recording.h"

namespace af {

struct SessionFile;

struct SessionRunOptions {
    int autoplayDays = 0;                 // 0: no bot
    std::string recordPath;               // write the session here at the end
    const SessionFile* replay = nullptr;  // play this session instead of taking input
    std::string reportDir;                // write days.csv and report.html here (with the bot)
    bool trace = false;                   // print each of the bot's actions on stderr
    bool soak = false;                    // after each day: check the save files, print the resident memory
    std::string version;                  // of this program, written to and checked against session files
    std::string adFill = "fill", adWatch = "full";  // as given, for the session file
};

class AutoplayBot;
class World;

// One session's pieces around the frame loop: Start before the first frame's step, AfterStep after
// each (false: the session is over), Finish at the end (files written, the exit code).
class SessionRunner {
public:
    SessionRunner(SessionRunOptions options, uint64_t seed, int64_t plainFrames);
    void Start(World& world);
    bool AfterStep(World& world);
    // `windowed`: the frames had measured lengths, which a replay does not reproduce exactly.
    int Finish(bool windowed);
    bool over() const { return over_; }

private:
    void OnDay(const DayRecord& day);
    SessionRunOptions s_;
    uint64_t seed_;
    int64_t plainFrames_;
    int64_t frames_ = 0;
    AutoplayBot* bot_ = nullptr;
    std::vector<DayRecord> days_;
    InputRecording recorded_;
    bool over_ = false;
    bool stuck_ = false;
    std::string failure_;
    std::string badSaves_;
};

// Exit codes: 0 done; 1 the game could not start or a file could not be written; 3 the bot got stuck
// (the message names where); 4 (with soak) the save files were not valid after a day.
int RunHeadlessSession(GameOptions game, const SessionRunOptions& session);

// A session file read and checked before anything starts; false with a message on stderr.
bool LoadSessionFile(const std::string& path, const std::string& version, SessionFile& out);

}  // namespace af
