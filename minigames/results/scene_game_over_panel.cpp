/*
 * Plays the countdown of a lost mini-game and reloads the running scene. Show resets every
 * animated part and starts one tween sequence, which ends in EndCountdown, where the decline
 * button appears. The continue button goes through a rewarded advertisement and the decline button
 * goes directly, but both end in ReloadScene. leaving_ makes sure that one opening causes only one
 * reload.
 */
#include "minigames/results/scene_game_over_panel.h"

#include "framework/app/game_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace af {

// Stores the caption's place and scale before any tween has touched them; EndCountdown moves and
// enlarges the caption, so reading them later would pick up the changed values.
void Scene_GameOverPanel::Init() {
    UIBase::Init();
    if (Transform* caption = tryAgain.get()) {
        tryAgainPosition_ = caption->position();
        tryAgainScale_ = caption->localScale();
    }
    if (Button* b = coutinueButton.get()) b->onClick.AddListener([this] { CoutinueButton(); });
    if (Button* b = noThanksButton.get()) b->onClick.AddListener([this] { NoThanksButton(); });
}

void Scene_GameOverPanel::Show() {
    UIBase::Show();
    leaving_ = false;
    // A second loss in the same run opens the same panel: the caption starts from its place again.
    if (Transform* caption = tryAgain.get()) {
        caption->SetPosition(tryAgainPosition_);
        caption->SetLocalScale(tryAgainScale_);
    }
    if (Transform* shine = radialShineImage.get()) shine->SetLocalScale(Vector3::one());
    // The digit and the decline button start at zero scale and stay invisible until the sequence
    // or EndCountdown scales them up.
    if (Image* digit = numberImage.get()) digit->transform().SetLocalScale(Vector3::zero());
    if (Button* no = noThanksButton.get()) no->transform().SetLocalScale(Vector3::zero());
    transform().SetLocalScale(Vector3::zero());
    Countdown();
}

// Builds the whole timeline in advance. The panel is fully grown after 1.5 + 0.3 = 1.8 s, the
// first two digits take 0.05 + 0.9 + 0.05 = 1 s each and the last 0.95 s, so EndCountdown runs
// about 4.75 s after opening. Without a digit image the loop is skipped and it runs at 1.8 s.
void Scene_GameOverPanel::Countdown() {
    // Stops the timeline of an earlier opening, whose callbacks would otherwise run alongside the
    // new one.
    showSequence_.Kill();
    showSequence_ = Tweens::Sequence();
    showSequence_.AppendInterval(kGrowDelaySeconds).Append(Tweens::Scale(transform(), 1.0f, kGrowSeconds));
    Image* digit = numberImage.get();
    for (int step = 0; step < 3 && digit; ++step) {
        const int sprite = 2 - step;
        // Runs long after the sequence is built, so it fetches the image again instead of keeping
        // the pointer. When numberSprites is too short, the digit keeps its previous sprite.
        showSequence_.AppendCallback([this, sprite] {
            if (Image* d = numberImage.get())
                if (sprite < static_cast<int>(numberSprites.size())) d->SetSprite(numberSprites[sprite]);
        });
        showSequence_.Append(Tweens::Scale(digit->transform(), 1.0f, 0.05f)).AppendInterval(kDigitSeconds);
        // The last digit is left standing here; EndCountdown shrinks it while the caption moves to
        // its place.
        if (step < 2) showSequence_.Append(Tweens::Scale(digit->transform(), 0.0f, 0.05f));
    }
    showSequence_.AppendCallback([this] { EndCountdown(); });
    showSequence_.SetLink(*this);
}

void Scene_GameOverPanel::EndCountdown() {
    if (Image* digit = numberImage.get()) Tweens::Scale(digit->transform(), 0.0f, 0.05f).SetLink(*this);
    if (Transform* shine = radialShineImage.get()) Tweens::Scale(*shine, 0.0f, 0.1f).SetLink(*this);
    if (Transform* caption = tryAgain.get()) {
        if (Image* digit = numberImage.get())
            Tweens::Move(*caption, digit->transform().position(), 0.5f).SetLink(*this);
        Tweens::Scale(*caption, 1.4f, 1.0f).SetLink(*this);
    }
    if (Button* no = noThanksButton.get()) Tweens::Scale(no->transform(), 1.0f, 0.2f).SetLink(*this);
}

void Scene_GameOverPanel::Hide() {
    showSequence_.Kill();
    // The tweens started by EndCountdown are not kept in a member, so they are addressed through
    // the panel they are linked to.
    Tweens::Kill(*this);
    UIBase::Hide();
    Singleton<UIManager>::Instance().CloseUI(PanelName::MainPanel);
}

void Scene_GameOverPanel::Update() {
    if (Transform* shine = radialShineImage.get())
        shine->Rotate({0, 0, kShineDegreesPerSecond * World::Current().time().deltaTime()});
}

// Does not set leaving_, so both buttons keep working if the advertisement brings no reward.
void Scene_GameOverPanel::CoutinueButton() {
    if (leaving_) return;
    ButtonFeedback();
    const std::string scene = World::Current().scenes().activeScene().name();
    if (GameManager* gm = GameManager::I()) {
        // Not ready or dismissed: nothing happens here (the advertising glue shows its notice), and the
        // decline button still comes after the countdown.
        gm->ShowRewardedAd([this] { ReloadScene(); }, kAdPlacementPrefix + scene);
    } else {
        log::Get("minigame")->warn("game over: no game manager, the rewarded continue is not offered");
    }
}

void Scene_GameOverPanel::NoThanksButton() {
    if (leaving_) return;
    ButtonFeedback();
    ReloadScene();
}

// Checks leaving_ again because the reward callback can arrive after the decline button has
// already started the reload.
void Scene_GameOverPanel::ReloadScene() {
    if (leaving_) return;
    leaving_ = true;
    const std::string scene = World::Current().scenes().activeScene().name();
    Singleton<UIManager>::Instance().CloseUI(PanelName::Scene_GameOverPanel);
    SceneLevelManager::Loading(scene);
}

}  // namespace af
