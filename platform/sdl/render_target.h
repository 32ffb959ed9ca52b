#pragma once
// The game view is drawn into an off-screen colour + depth target the size of the letterboxed view,
// then copied into the window between the bars. Screenshots read this target, so they work at any
// time after a frame and never include the bars.
//
// With multisampling the 3D view is drawn into a multisampled colour + depth pair and Resolve()
// averages it into the colour texture; what is drawn after that (the interface) goes straight into
// the resolved texture. Presenting and screenshots read the resolved texture only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/gl.h"

namespace af::sdl {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the target when the size or sample count changed. `samples` > 1 asks for
    // multisampling (clamped to what the driver offers; without it the target is single-sampled).
    // false when the driver refuses the framebuffer.
    bool Ensure(int width, int height, int samples = 1);
    void Release();
    // Binds the framebuffer to draw into (the multisampled one when there is one).
    void Bind() const;
    // Averages the multisampled picture into the colour texture (nothing to do without samples).
    void Resolve() const;
    // Binds the single-sampled colour texture's framebuffer (to draw over the resolved picture).
    void BindResolved() const;
    // Samples per pixel actually in use (1: none).
    int samples() const { return samples_; }
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint colorTexture() const { return color_; }

    // Copies the target into the bound window framebuffer at (x, y) of a drawable of height
    // `drawableHeight` (top-left origin as the letterbox gives it), clearing the bars to black.
    void PresentTo(int x, int y, int drawableWidth, int drawableHeight) const;

    // Rows top to bottom, RGBA8. Empty when there is no target.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;

private:
    bool MakeMultisampled(int samples);

    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    int width_ = 0, height_ = 0;
    int samples_ = 1, requested_ = 1;
};

// Writes RGBA8 rows (top to bottom) as a PNG. false with a log line when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace af::sdl
