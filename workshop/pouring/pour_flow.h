#pragma once
// The rules of the pour, without a scene: how long a held finger must wait before metal runs, how
// much has run, and when the pour is done. The Pouring step feeds it presses, releases and frame
// time and turns what it reports into the crucible, the stream, the ants and the bar.
//
// A press tips the crucible; the stream starts 0.3 s after it and metal counts from 0.8 s after it
// until the release. Two seconds of running metal in all finish the pour; after that presses are
// ignored. A press released before 0.8 s pours nothing. Flow time is counted to the exact moment the
// 0.8 s pass, so the result does not depend on the frame length.

namespace af {

struct PourEvents {
    bool streamStarted = false;  // the stream of this press became visible
    bool flowStarted = false;    // metal began to count for this press
    bool firstFlow = false;      // the first metal of the whole pour (raises the ants' flight once)
    bool finished = false;       // the pour just reached its two seconds
};

class PourFlow {
public:
    static constexpr float kStreamDelay = 0.3f;
    static constexpr float kFlowDelay = 0.8f;
    static constexpr float kPourSeconds = 2.0f;
    // Frame times add up in floats: 40 frames of 0.02 s fall a hair short of 0.8 s. Times this close
    // to a threshold count as reaching it, so a hold of exactly 2.8 s finishes the pour.
    static constexpr float kSlack = 1e-4f;

    // A touch began. False (and nothing changes) once the pour is done or while a press is held.
    bool Press();
    // The touch ended. True when a press was held.
    bool Release();
    // Game time passed; what happened during it.
    PourEvents Advance(float dt);

    bool held() const { return held_; }
    bool flowing() const { return held_ && !done_ && sincePress_ >= kFlowDelay - kSlack; }
    bool done() const { return done_; }
    float poured() const { return poured_; }  // seconds of running metal, at most kPourSeconds
    float progress() const { return poured_ / kPourSeconds; }  // 0..1, the bar's value

private:
    bool held_ = false;
    bool done_ = false;
    bool everFlowed_ = false;
    bool streamShown_ = false;
    float sincePress_ = 0;
    float poured_ = 0;
};

}  // namespace af
