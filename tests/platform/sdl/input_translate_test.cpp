// SDL events into the input system's events: the mouse as pointer 0, fingers as 1.., no double
// touches from SDL's synthetic mouse events, presses over the bars ignored, keys without repeats.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_input.h"

namespace af::sdl {
namespace {

// A 1000 x 960 window: the 540 x 960 view starts at x = 230.
const ScreenMapping kWide(1000, 960, 1000, 960);

// Builds a left button event in window pixels, with y counted down from the top as SDL does. The
// default which is an ordinary mouse; SDL_TOUCH_MOUSEID marks one that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.5 across the 1000 wide
// window is x = 500, the same place as a mouse at 500.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Screen pixels start at the view's bottom-left corner, so x loses the 230 wide bar and y is
// flipped: (500, 480) becomes (270, 480), and (510, 470) becomes (280, 490).
TEST(InputTranslate, MouseIsPointerZeroInScreenPixels) {
    InputTranslator t;
    std::vector<InputEvent> out;
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480), kWide, out);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 510;
    move.motion.y = 470;
    t.Translate(move, kWide, out);
    t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 510, 470), kWide, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], InputEvent::Down({270, 480}, 0));
    EXPECT_EQ(out[1], InputEvent::Move({280, 490}, 0));
    EXPECT_EQ(out[2], InputEvent::Up({280, 490}, 0));
}

// The mouse events carry the same spot as the finger, so only their which value tells them apart.
// Letting them through would give a second press as pointer 0 beside the finger's pointer 1.
TEST(InputTranslate, SyntheticMouseEventsOfATouchAreSkipped) {
    InputTranslator t;
    std::vector<InputEvent> out;
    t.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), kWide, out);
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_TOUCH_MOUSEID), kWide, out);
    t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 500, 480, SDL_TOUCH_MOUSEID), kWide, out);
    t.Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), kWide, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], InputEvent::Down({270, 480}, 1));
    EXPECT_EQ(out[1], InputEvent::Up({270, 480}, 1));
}

// One translator has to see the whole sequence, because it remembers which finger holds which
// slot. Finger 1001 frees slot 1 while 1002 keeps slot 2, so 1003 takes 1 and the later move of
// 1002 is still pointer 2.
TEST(InputTranslate, FingersGetSmallIdsInOrderAndReuseFreedSlots) {
    InputTranslator t;
    std::vector<InputEvent> out;
    t.Translate(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f), kWide, out);
    t.Translate(Finger(SDL_FINGERDOWN, 1002, 0.5f, 0.25f), kWide, out);
    t.Translate(Finger(SDL_FINGERUP, 1001, 0.5f, 0.5f), kWide, out);
    t.Translate(Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.75f), kWide, out);
    t.Translate(Finger(SDL_FINGERMOTION, 1002, 0.5f, 0.5f), kWide, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].pointerId, 1);
    EXPECT_EQ(out[1].pointerId, 2);
    EXPECT_EQ(out[2].pointerId, 1);
    EXPECT_EQ(out[3].pointerId, 1);  // the freed slot
    // 0.75 of 960 is 720 down from the top, which is 240 up from the bottom.
    EXPECT_EQ(out[3].position, Vector2(270, 240));
    EXPECT_EQ(out[4], InputEvent::Move({270, 480}, 2));
}

TEST(InputTranslate, PressOverTheBarsIsNoTouchButAReleaseOutsideEndsADrag) {
    InputTranslator t;
    std::vector<InputEvent> out;
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 480), kWide, out);  // left bar
    // The press was dropped, so its release must be dropped too; otherwise the game would get an
    // up without a down.
    t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 100, 480), kWide, out);
    EXPECT_TRUE(out.empty());
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480), kWide, out);
    t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 900, 480), kWide, out);  // released over the right bar
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].type, InputEvent::Type::PointerUp);
    // 900 - 230 = 670 is past the view's right edge at 540: the release position is passed on
    // unclamped.
    EXPECT_EQ(out[1].position, Vector2(670, 480));
}

TEST(InputTranslate, KeysMapWithoutRepeatsAndFocusLossIsReported) {
    InputTranslator t;
    std::vector<InputEvent> out;
    t.Translate(Key(SDL_KEYDOWN, SDLK_SPACE), kWide, out);
    t.Translate(Key(SDL_KEYDOWN, SDLK_SPACE, true), kWide, out);
    t.Translate(Key(SDL_KEYUP, SDLK_SPACE), kWide, out);
    t.Translate(Key(SDL_KEYDOWN, SDLK_F13), kWide, out);  // not a key the game knows
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    t.Translate(focus, kWide, out);
    // Five events go in and three come out: the repeated press and the unknown key add nothing.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], InputEvent::KeyPressed(KeyCode::Space));
    EXPECT_EQ(out[1], InputEvent::KeyReleased(KeyCode::Space));
    EXPECT_EQ(out[2], InputEvent::Focus(false));
    // The table takes both ends of each run of keys, where an offset mistake would show. The
    // keypad needs both because SDL's code for keypad 0 comes after keypad 9, not before keypad 1.
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } table[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},
        {SDLK_KP_0, KeyCode::Keypad0},  {SDLK_KP_9, KeyCode::Keypad9},  {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_LEFT, KeyCode::LeftArrow}};
    for (const auto& row : table)
        EXPECT_EQ(MapKey(row.sdl), row.key) << row.sdl;
}

}  // namespace
}  // namespace af::sdl
