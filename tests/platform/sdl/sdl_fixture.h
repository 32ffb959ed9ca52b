#pragma once
// One offscreen window backend shared by the rendering tests of this binary. Software GL is made
// deterministic with one rasteriser thread; without any GL context the tests skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/render/camera.h"
#include "platform/sdl/sdl_backend.h"

namespace aftest {
using namespace af;

struct Pixel {
    int r, g, b;
};

// The background of the 3D tests' cameras, and the pixel it reads back as.
constexpr Color kSky{0.1f, 0.2f, 0.3f, 1};
constexpr Pixel kSkyPixel{26, 51, 77};

// The main camera at `position`, turned by `euler` (degrees), clearing to kSky.
Camera& MakeCamera(World& world, Vector3 position, Vector3 euler);

class SdlTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        setenv("LP_NUM_THREADS", "1", 0);
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!backend_) {
            backend_ = std::make_unique<SdlBackend>();
            SdlOptions o;
            o.offscreen = true;
            o.vsync = false;
            o.audio = false;
            // Single-sampled: software GL shades every sample, and these pictures are read at pixel
            // centres (the multisampling test opens a backend of its own).
            o.msaa = 1;
            opened_ = backend_->Open(o);
        }
    }
    void SetUp() override {
        if (!opened_) GTEST_SKIP() << "no GL context can be made here";
    }
    static SdlBackend& sdl() { return *backend_; }

    // Reads the last frame through a PNG written to a temporary file, so the screenshot path is what
    // is checked.
    static bool Capture(std::vector<uint8_t>& rgb, int& w, int& h);
    static Pixel At(const std::vector<uint8_t>& rgb, int w, int x, int yFromTop) {
        const size_t i = (static_cast<size_t>(yFromTop) * w + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // The average of the (2r+1) x (2r+1) pixels around (x, yFromTop): textured ground varies texel
    // by texel, its look is its average.
    static Pixel Mean(const std::vector<uint8_t>& rgb, int w, int x, int yFromTop, int r) {
        int s[3] = {}, n = 0;
        for (int y = yFromTop - r; y <= yFromTop + r; ++y)
            for (int xx = x - r; xx <= x + r; ++xx, ++n)
                for (int c = 0; c < 3; ++c)
                    s[c] += rgb[(static_cast<size_t>(y) * w + xx) * 3 + c];
        return {s[0] / n, s[1] / n, s[2] / n};
    }
    static bool Near(Pixel p, Pixel q, int tol = 6) {
        return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol;
    }

    static inline std::unique_ptr<SdlBackend> backend_;
    static inline bool opened_ = false;
};

inline std::ostream& operator<<(std::ostream& os, Pixel p) {
    return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
}

}  // namespace aftest
