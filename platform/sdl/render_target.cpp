/*
 * Owns the framebuffers of the game view and moves their pixels to the window or to a PNG. Ensure
 * comes first and makes a plain target, plus a multisampled pair when asked for and accepted. A
 * frame then goes Bind, draw, Resolve, and from there the plain target holds the picture that
 * PresentTo and ReadPixels use. A zero fbo_ means there is no target, and a zero msFbo_ means
 * drawing goes straight to the plain one.
 */
#include "platform/sdl/render_target.h"

#include <algorithm>

#include "platform/log/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace af::sdl {

RenderTarget::~RenderTarget() {
    Release();
}

// Zeroing the names makes a second call harmless and makes the next Ensure build afresh.
// requested_ is left alone; Ensure sets it right after calling this.
void RenderTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
    fbo_ = color_ = depth_ = 0;
    msFbo_ = msColor_ = msDepth_ = 0;
    width_ = height_ = 0;
    samples_ = 1;
}

// Reads width_ and height_, so Ensure stores them first. On refusal it deletes its own three
// objects and leaves the plain target usable.
bool RenderTarget::MakeMultisampled(int samples) {
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    log::Get("render")->warn("{}x multisampling refused (0x{:x}); drawing without it", samples, status);
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
    msFbo_ = msColor_ = msDepth_ = 0;
    return false;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
    // Compares with the requested count, not the one in use. If 8 is asked for and the driver
    // offers 4, samples_ is 4 and requested_ is 8; comparing with samples_ would rebuild the
    // target on every call.
    if (fbo_ && width == width_ && height == height_ && samples == requested_) return true;
    Release();
    requested_ = samples;
    // The old target is already gone here, so an empty size leaves no target at all.
    if (width <= 0 || height <= 0) return false;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The null pointer reserves storage without filling it; the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::Get("render")->error("view target {}x{} incomplete (0x{:x})", width, height, status);
        Release();
        return false;
    }
    // Stored only once the framebuffer is complete, so a failed attempt leaves the size at 0 and
    // the next call tries again.
    width_ = width;
    height_ = height;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int use = std::min(samples, static_cast<int>(maxSamples));
    // A refused multisampled pair is not a failure: samples_ stays 1 and Bind falls back to fbo_.
    if (use > 1 && MakeMultisampled(use)) samples_ = use;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::BindResolved() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
    if (!msFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // The scissor box also clips blits, so one left on by earlier drawing would leave part of the
    // picture unresolved.
    glDisable(GL_SCISSOR_TEST);
    // Both rectangles have the same size, as GL requires when the source is multisampled. Depth is
    // not copied, so later drawing cannot be tested against the 3D view's depth.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the resolved target bound for drawing, but does not touch the viewport; BindResolved
    // sets both.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void RenderTarget::PresentTo(int x, int y, int drawableWidth, int drawableHeight) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // Cleared before the check for a target, so the window turns black when there is none.
    glClear(GL_COLOR_BUFFER_BIT);
    if (!fbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // GL's window origin is bottom-left; the letterbox rectangle is given from the top.
    const int y0 = drawableHeight - y - height_;
    // With a drawable 1000 high, a view 700 high and y = 100 from the top, y0 is 200. Source and
    // destination sizes match, so pixels are copied one to one.
    glBlitFramebuffer(0, 0, width_, height_, x, y0, x + width_, y0 + height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

bool RenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
    rgba.clear();
    if (!fbo_) return false;
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * height_);
    // Reads the plain target because glReadPixels cannot read a multisampled one; with
    // multisampling, Resolve must have run first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top; images run top to bottom.
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while row 2 stays
    // put.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + row * y;
        uint8_t* b = rgba.data() + row * (height_ - 1 - y);
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // An empty buffer from a failed ReadPixels ends here, before the copy loop could read past its
    // end. The cast keeps the product out of int range limits.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        log::Get("render")->error("screenshot '{}': no frame to write", path);
        return false;
    }
    // The view is opaque; drop alpha so viewers do not show blended-in transparency.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        rgb[i * 3 + 0] = rgba[i * 4 + 0];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    // The last argument is the row stride in bytes: rows are tightly packed, three bytes a pixel.
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        log::Get("render")->error("screenshot '{}' could not be written", path);
        return false;
    }
    return true;
}

}  // namespace af::sdl
