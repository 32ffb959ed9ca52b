#pragma once
// The executable's autoplay, record and replay runs: the bot attached and the recording started on
// the first frame, a replay played from the first frame for exactly the recorded number of frames,
// the day lines printed as the days end and the report written at the end.
#include <cstdint>
#include <string>

#include "framework/run/run_game.h"

namespace af {

struct SessionFile;

struct SessionRunOptions {
    int autoplayDays = 0;                 // 0: no bot
    std::string recordPath;               // write the session here at the end
    const SessionFile* replay = nullptr;  // play this session instead of taking input
    std::string reportDir;                // write days.csv and report.html here (with the bot)
    bool trace = false;                   // print each of the bot's actions on stderr
    std::string version;                  // of this program, written to and checked against session files
    std::string adFill = "fill", adWatch = "full";  // as given, for the session file
};

// Exit codes: 0 done; 1 the game could not start or a file could not be written; 3 the bot got stuck
// (the message names where).
int RunHeadlessSession(GameOptions game, const SessionRunOptions& session);

// A session file read and checked before anything starts; false with a message on stderr.
bool LoadSessionFile(const std::string& path, const std::string& version, SessionFile& out);

}  // namespace af
