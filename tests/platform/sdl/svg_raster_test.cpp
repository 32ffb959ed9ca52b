// The vector-picture rasteriser: a drawn shape lands where the file puts it, in its colour, with rows
// bottom to top; its transparent surround carries the shape's colour (no dark fringe when filtered);
// a scale multiplies the size; and a broken file is refused, not drawn as garbage.
#include <gtest/gtest.h>

#include "platform/sdl/svg_raster.h"

namespace af::sdl {
namespace {

// A red square in the top-left quarter of a 64 x 32 picture, nothing elsewhere.
constexpr const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">
  <rect x="0" y="0" width="32" height="16" fill="#FF0000"/>
</svg>)";

struct Rgba {
    int r, g, b, a;
};

Rgba At(const RgbaImage& img, int x, int yFromBottom) {
    const uint8_t* p = img.pixels.data() + (static_cast<size_t>(yFromBottom) * img.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(SvgRaster, DrawsTheShapeInPlaceWithRowsBottomUp) {
    RgbaImage img;
    ASSERT_TRUE(RasterizeSvgData(kSquare, "square", 1, img));
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    ASSERT_EQ(img.pixels.size(), 64u * 32u * 4u);
    const Rgba inside = At(img, 8, 28);  // top-left in the file = high rows here
    EXPECT_EQ(inside.a, 255);
    EXPECT_GT(inside.r, 250);
    EXPECT_LT(inside.g + inside.b, 5);
    EXPECT_EQ(At(img, 8, 4).a, 0);    // bottom-left: empty
    EXPECT_EQ(At(img, 56, 28).a, 0);  // top-right: empty
    // Just outside the square: transparent, but red so filtering fades the edge to red, not black.
    const Rgba beside = At(img, 33, 28);
    EXPECT_EQ(beside.a, 0);
    EXPECT_GT(beside.r, 200);
}

TEST(SvgRaster, ScaleMultipliesTheSize) {
    RgbaImage img;
    ASSERT_TRUE(RasterizeSvgData(kSquare, "square", 2, img));
    EXPECT_EQ(img.width, 128);
    EXPECT_EQ(img.height, 64);
    EXPECT_EQ(At(img, 60, 36).a, 255);
    EXPECT_EQ(At(img, 68, 36).a, 0);
}

TEST(SvgRaster, BrokenOrSizelessFilesAreRefused) {
    RgbaImage img;
    EXPECT_FALSE(RasterizeSvgData("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\"", "cut", 1, img));
    EXPECT_FALSE(RasterizeSvgData("not a picture", "text", 1, img));
    EXPECT_FALSE(RasterizeSvgData(R"(<svg xmlns="http://www.w3.org/2000/svg" width="99999" height="4"/>)",
                                  "huge", 1, img));
    EXPECT_FALSE(RasterizeSvgFile("/nonexistent/picture.svg", 1, img));
}

}  // namespace
}  // namespace af::sdl
