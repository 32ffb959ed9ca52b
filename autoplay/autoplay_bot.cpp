#include "autoplay/autoplay_bot.h"

#include <algorithm>

#include "autoplay/players/minigame_players.h"
#include "autoplay/players/panel_player.h"
#include "autoplay/players/shop_day_player.h"
#include "autoplay/players/workshop_player.h"
#include "platform/core/world.h"

namespace af {
namespace {

// Frames between two looks at the screen while the finger rests; a person is not faster either.
constexpr int kLookEvery = 5;
// Frames between two checks for a stuck screen.
constexpr int kFingerprintEvery = 25;
// The bot's generator is its own, apart from the game's, so its choices never change the game's draws.
constexpr uint64_t kBotStream = 0x9E3779B97F4A7C15ull;

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items)
        out += (out.empty() ? "" : ", ") + s;
    return out.empty() ? "none" : out;
}

}  // namespace

AutoplayBot& AutoplayBot::Attach(World& world, AutoplayOptions options) {
    auto bot = std::make_shared<AutoplayBot>(world, std::move(options));
    AutoplayBot& ref = *bot;
    world.System<InputSystem>().AddSource(std::move(bot));
    return ref;
}

AutoplayBot::AutoplayBot(World& world, AutoplayOptions options)
    : world_(world),
      options_(std::move(options)),
      screen_(world),
      random_(options_.seed ^ kBotStream),
      context_{screen_, pointer_, random_, today_},
      panels_(std::make_unique<PanelPlayer>()),
      shop_(std::make_unique<ShopDayPlayer>()),
      workshop_(std::make_unique<WorkshopPlayer>()),
      pins_(std::make_unique<PullPinPlayer>()),
      food_(std::make_unique<StepOnAntPlayer>()),
      crowd_(std::make_unique<CrowdRunPlayer>()) {
    today_.shopDay = 1;
}

ScenePlayer* AutoplayBot::PlayerFor(const std::string& scene) {
    if (scene == "ShopScene") return shop_.get();
    if (scene == "ExcavateScene" || scene == "ExcavateScenePreview") return workshop_.get();
    if (scene == "StepOnTheAnt") return food_.get();
    if (scene == "JoinScene") return crowd_.get();
    if (scene.rfind("Scene_0", 0) == 0) return pins_.get();
    return nullptr;  // start-up and loading screens play themselves
}

void AutoplayBot::EndDay() {
    // Every rise of the money label in the shop is a sale, except the manager's collected income.
    today_.sold = std::max(0, gainCount_ - today_.managerCollects);
    today_.earnings = std::max(0, gainSum_ - today_.managerPayouts);
    gainCount_ = gainSum_ = 0;
    today_.money = lastMoney_;
    today_.gameDay = lastGameDay_;
    days_.push_back(today_);
    if (options_.onDay) options_.onDay(days_.back());
    const int next = today_.shopDay + 1;
    today_ = DayRecord{};
    today_.shopDay = next;
}

void AutoplayBot::Watch() {
    const std::string scene = screen_.ActiveScene();
    if (scene != scene_) {
        if (scene_ == "ShopScene") EndDay();
        for (ScenePlayer* p :
             {panels_.get(), shop_.get(), workshop_.get(), pins_.get(), food_.get(), crowd_.get()})
            p->Reset();
        if (pointer_.held()) pointer_.Release();
        scene_ = scene;
        recent_.fill(0);  // a new scene is progress: its screens start afresh
        lastChange_ = context_.now;
    }
    // Workshop time goes to the shop day it makes the piece for, by the step on screen.
    if (scene_ == "ExcavateScene" || scene_ == "ExcavateScenePreview") {
        const char* step = "other";
        for (const std::string& panel : screen_.OpenPanels())
            if (*WorkshopStep(panel)) step = WorkshopStep(panel);
        today_.AddStepSeconds(step, context_.now - lastWatch_);
    }
    lastWatch_ = context_.now;
    if (const int money = ShownMoney(screen_); money >= 0) {
        if (scene_ == "ShopScene" && lastMoney_ >= 0 && money > lastMoney_) {
            ++gainCount_;
            gainSum_ += money - lastMoney_;
        }
        lastMoney_ = money;
        context_.money = money;
    }
    if (screen_.PanelOpen("MainPanel")) {
        const int day = ParseAmount(screen_.Label("MainPanel/DayText"));
        if (day > 0) lastGameDay_ = day;
    }
}

void AutoplayBot::CheckStuck() {
    // A screen counts as changed only when it is none of the recent ones of this scene: the bot opening
    // a panel and closing it again, over and over, is no progress.
    const uint64_t now = screen_.Fingerprint();
    if (std::find(recent_.begin(), recent_.end(), now) == recent_.end()) {
        recent_[nextRecent_++ % recent_.size()] = now;
        lastChange_ = context_.now;
        return;
    }
    if (context_.now - lastChange_ < options_.stuckSeconds) return;
    stuck_ = true;
    failure_ = "nothing on screen changed for " + std::to_string(static_cast<int>(options_.stuckSeconds)) +
               " s of game time in scene " + scene_ + "; open panels: " + Joined(screen_.OpenPanels()) +
               "; buttons that could be pressed: " + Joined(screen_.PressableButtons()) +
               "; last action: " + (context_.lastAction.empty() ? "none" : context_.lastAction);
}

void AutoplayBot::Decide() {
    const std::string before = context_.lastAction;
    context_.lastAction.clear();
    if (!panels_->Act(context_))
        if (ScenePlayer* player = PlayerFor(scene_)) player->Act(context_);
    if (context_.lastAction.empty()) {
        context_.lastAction = before;
    } else if (options_.onAction) {
        options_.onAction(context_.now, scene_, context_.lastAction);
    }
}

void AutoplayBot::Poll(InputSystem& input, int64_t) {
    if (done()) {
        if (pointer_.busy()) pointer_.Emit(input);  // let a gesture finish rather than leave a finger down
        return;
    }
    if (frames_ > 0) context_.now += world_.time().unscaledDeltaTime();
    ++frames_;
    if (frames_ % kFingerprintEvery == 0) CheckStuck();
    if (stuck_) return;
    if (pointer_.busy()) {
        pointer_.Emit(input);
        return;
    }
    if (++idleFrames_ < kLookEvery) return;
    idleFrames_ = 0;
    Watch();
    if (done()) return;
    Decide();
    if (pointer_.busy()) pointer_.Emit(input);
}

}  // namespace af
