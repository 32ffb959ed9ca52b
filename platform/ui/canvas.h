#pragma once
// The root of an interface: everything below it is laid out in canvas units and drawn over the 3D view
// in hierarchy order (parents before children, siblings in order). Root canvases are drawn by
// ascending sortingOrder, then in the order they were enabled.
//
// Scaling: with ScaleWithScreenSize the canvas is laid out at referenceResolution and scaled to the
// screen; matchWidthOrHeight 0 keeps the width exact, 1 the height, values between blend them
// logarithmically. ConstantPixelSize lays out in pixels (scale factor 1). The screen size is the one the
// window backend sets on Camera (platform/render/camera.h).
//
// A root canvas owns its transform: its object is placed at the screen centre with the scale factor, so
// world positions below it are screen pixels. Put a root canvas on a root object (or below unscaled,
// unrotated transforms). A canvas below another canvas is part of it.
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace af {

class RectTransform;

class Canvas final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 width .. 1 height
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform();
    // Places the root's transform and size for the current screen (the interface system does this
    // every frame; call it after changing the settings to see the result at once).
    void ApplyScreen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace af
