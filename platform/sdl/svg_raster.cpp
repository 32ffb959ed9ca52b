/*
 * Turns SVG text into pixels: librsvg parses it, cairo draws it into an image surface, and the
 * result is copied out as straight RGBA with the rows flipped. The file entry point only reads the
 * text and hands it to the in-memory one, so both share the same parsing and drawing path. Colour
 * is then spread into the transparent surround, which has to come after the conversion because it
 * works on straight colours. The caller's image is written only once drawing has succeeded, so a
 * failure leaves it as it was.
 */
#include "platform/sdl/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "platform/files/files.h"
#include "platform/log/log.h"

namespace af::sdl {
namespace {

// Largest side we draw; a bigger request is refused rather than allocating without bound.
constexpr int kMaxSide = 4096;
// How far (in pixels) visible colours are spread into the transparent surround.
constexpr int kBleedPasses = 4;

// Cairo's premultiplied native-endian ARGB32 (top row first) to straight RGBA, bottom row first.
void Unpremultiply(const uint8_t* src, int stride, int w, int h, std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
        // Flips the picture: with h = 3, source row 0 lands in output row 2.
        uint8_t* dst = out.data() + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Alpha 0 would divide by zero and alpha 255 needs no change, so only the values
            // between are divided. Adding a / 2 rounds to nearest: a stored red of 64 at alpha 128
            // gives (16320 + 64) / 128 = 128.
            if (a > 0 && a < 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            dst[x * 4 + 0] = static_cast<uint8_t>(r);
            dst[x * 4 + 1] = static_cast<uint8_t>(g);
            dst[x * 4 + 2] = static_cast<uint8_t>(b);
            dst[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
}

// Gives each transparent pixel next to a coloured one the mean colour of those neighbours (alpha
// stays 0), a few rings deep.
void BleedEdges(std::vector<uint8_t>& px, int w, int h) {
    // One flag per pixel: it has a colour its neighbours may take. This is kept apart from alpha,
    // which must stay 0 in the pixels filled here.
    std::vector<uint8_t> filled(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < filled.size(); ++i)
        filled[i] = px[i * 4 + 3] > 0;
    std::vector<int> ring;
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        ring.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (filled[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                    const size_t j = static_cast<size_t>(ny[k]) * w + nx[k];
                    if (!filled[j]) continue;
                    r += px[j * 4];
                    g += px[j * 4 + 1];
                    b += px[j * 4 + 2];
                    ++n;
                }
                if (n == 0) continue;
                // Integer mean, rounded down: neighbours of 200 and 101 give 150. Writing in place
                // does no harm, because this pixel is not read as a source until its flag is set.
                px[i * 4] = static_cast<uint8_t>(r / n);
                px[i * 4 + 1] = static_cast<uint8_t>(g / n);
                px[i * 4 + 2] = static_cast<uint8_t>(b / n);
                ring.push_back(static_cast<int>(i));
            }
        if (ring.empty()) break;
        // Flags are set only after the whole scan, so each pass grows by exactly one pixel on
        // every side. Set during the scan, they would let colour run along the scan direction in a
        // single pass.
        for (int i : ring)
            filled[static_cast<size_t>(i)] = 1;
    }
}

// Borrows the handle; the caller releases it. Each early return has to free whatever was created
// up to that point.
bool Render(RsvgHandle* handle, const std::string& name, float scale, RgbaImage& out) {
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        log::Get("render")->error("svg '{}': no width and height in pixels", name);
        return false;
    }
    // Written as a negation so that NaN falls back to 1 along with zero and negative scales.
    if (!(scale > 0)) scale = 1;
    // Rounds up so that a fractional size keeps its last partial row and column: 25 pixels at
    // scale 1.5 is 37.5 and becomes 38.
    const int pw = static_cast<int>(std::ceil(w * scale)), ph = static_cast<int>(std::ceil(h * scale));
    if (pw <= 0 || ph <= 0 || pw > kMaxSide || ph > kMaxSide) {
        log::Get("render")->error("svg '{}': size {}x{} refused (at most {})", name, pw, ph, kMaxSide);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    // Cairo reports failure through the surface's status rather than a null pointer, and the
    // failed surface is still released like a normal one.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        log::Get("render")->error("svg '{}': no drawing surface", name);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        log::Get("render")->error("svg '{}': {}", name, error ? error->message : "cannot be drawn");
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return false;
    }
    // Pending drawing has to reach memory before the pixels are read directly. The surface must
    // also outlive the copy, since the data pointer belongs to it.
    cairo_surface_flush(surface);
    Unpremultiply(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), pw, ph,
                  out.pixels);
    cairo_surface_destroy(surface);
    out.width = pw;
    out.height = ph;
    BleedEdges(out.pixels, pw, ph);
    return true;
}

}  // namespace

bool RasterizeSvgData(const std::string& svg, const std::string& name, float scale, RgbaImage& out) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        log::Get("render")->error("svg '{}': {}", name, error ? error->message : "not readable");
        if (error) g_error_free(error);
        return false;
    }
    const bool ok = Render(handle, name, scale, out);
    // Drops the only reference held here, whether or not the drawing worked.
    g_object_unref(handle);
    return ok;
}

bool RasterizeSvgFile(const std::string& path, float scale, RgbaImage& out) {
    // Shipped art may be packaged through links, but a FIFO or an endless file must not stall start-up.
    std::string text, error;
    if (!files::ReadFile(path, text, &error, {.followLink = true})) {
        log::Get("render")->error("svg '{}': {}", path, error);
        return false;
    }
    return RasterizeSvgData(text, path, scale, out);
}

}  // namespace af::sdl
