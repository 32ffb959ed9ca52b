#pragma once
// The widget showcase (`--sandbox widgets`, and the widget screenshot test): a panel with rich text in
// several colours and sizes, images filled to 0.3 (horizontal and radial), a slider, and a button
// that counts its clicks. Built with the interface factory on a 1080 x 1920 canvas.
#include "platform/core/object.h"

namespace af {

class World;
class Text;
class Button;
class Slider;
class Image;

struct WidgetsDemo {
    Ref<Text> richLabel;  // "Red Green Blue" in three colours, then a big and a bold word
    Ref<Image> barFill;   // horizontal fill 0.3
    Ref<Image> dialFill;  // radial fill 0.3
    Ref<Slider> slider;
    Ref<Button> button;
    Ref<Text> buttonLabel;  // "Clicks: N"
    int clicks = 0;
};

// Builds the showcase in `world`; the returned record is updated by the button (keep it alive while
// the world runs).
void BuildWidgetsDemo(World& world, WidgetsDemo& demo);

}  // namespace af
