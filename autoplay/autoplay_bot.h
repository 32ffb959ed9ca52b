#pragma once
// The autoplay bot: plays the whole loop (workshop, shop days, taxes, upgrades, the manager, the
// mini-games) for a number of shop days, the way a person with a mouse would. It reads only what is
// on screen (ScreenView) and acts only by posting pointer events to the input queue, once per frame,
// as an input source; the game itself runs as usual, headless or in the window.
//
//   auto& bot = AutoplayBot::Attach(world, {.days = 20, .seed = 1});
//   while (!bot.done()) world.Step(0.02f);
//   if (bot.stuck()) print(bot.failure());
//
// Stuck: when nothing new came on screen for `stuckSeconds` of game time (only screens already seen in
// this scene, as when opening and closing a panel leads nowhere) it stops and says where.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/bot_context.h"
#include "autoplay/day_record.h"
#include "autoplay/pointer_driver.h"
#include "autoplay/screen_view.h"
#include "platform/input/input_system.h"
#include "platform/random/random.h"

namespace af {

class World;

struct AutoplayOptions {
    int days = 1;
    uint64_t seed = 1;  // the bot's own choices; the game keeps its own generator
    float stuckSeconds = 60;
    // Called with each finished shop day, as soon as the bot sees it end.
    std::function<void(const DayRecord&)> onDay;
    // Called with each action as the bot takes it (for following a run).
    std::function<void(float seconds, const std::string& scene, const std::string& action)> onAction;
};

class AutoplayBot final : public InputSource {
public:
    static AutoplayBot& Attach(World& world, AutoplayOptions options);
    AutoplayBot(World& world, AutoplayOptions options);

    void Poll(InputSystem& input, int64_t frame) override;

    bool done() const { return stuck_ || static_cast<int>(days_.size()) >= options_.days; }
    bool stuck() const { return stuck_; }
    // Where the bot got stuck: the scene, the open panels, the buttons it could press, its last action.
    const std::string& failure() const { return failure_; }
    const std::vector<DayRecord>& days() const { return days_; }
    // The shop day in progress, as far as the bot has seen it.
    const DayRecord& today() const { return today_; }
    const std::string& lastAction() const { return context_.lastAction; }

private:
    void Watch();  // scene changes, day ends, workshop step times
    void CheckStuck();
    void Decide();
    ScenePlayer* PlayerFor(const std::string& scene);
    void EndDay();

    World& world_;
    AutoplayOptions options_;
    ScreenView screen_;
    PointerDriver pointer_;
    Random random_;
    DayRecord today_;
    BotContext context_;
    std::vector<DayRecord> days_;

    std::unique_ptr<ScenePlayer> panels_, shop_, workshop_, pins_, food_, crowd_;
    std::string scene_;
    int lastMoney_ = -1;
    int gainCount_ = 0, gainSum_ = 0;  // rises of the money label during the shop day
    int lastGameDay_ = 0;
    int idleFrames_ = 0;
    int64_t frames_ = 0;
    std::array<uint64_t, 16> recent_{};  // fingerprints of the latest distinct screens in this scene
    size_t nextRecent_ = 0;
    float lastChange_ = 0;
    float lastWatch_ = 0;
    bool stuck_ = false;
    std::string failure_;
};

}  // namespace af
