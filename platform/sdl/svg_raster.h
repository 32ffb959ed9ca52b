#pragma once
// Vector pictures (SVG files) turned into pixels with librsvg, for the texture cache.
//
//   RgbaImage img;
//   if (RasterizeSvgFile("content/ui/icons/coin.svg", 1.0f, img)) textures.RegisterRgba(name, ...);
//
// The picture is drawn at its own width and height (the SVG's width/height attributes, in pixels)
// times `scale`. Rows run bottom to top (the texture convention), colours are straight (not
// premultiplied) RGBA8, and fully transparent pixels take the colour of their visible neighbours, so
// filtering and mipmaps do not pull a dark fringe into soft edges.
#include <cstdint>
#include <string>
#include <vector>

namespace af::sdl {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows bottom to top
};

// false (and a log line naming the file) when the file cannot be read or drawn.
bool RasterizeSvgFile(const std::string& path, float scale, RgbaImage& out);
// The same for SVG text held in memory (`name` only labels log lines).
bool RasterizeSvgData(const std::string& svg, const std::string& name, float scale, RgbaImage& out);

}  // namespace af::sdl
