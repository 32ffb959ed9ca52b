/*
 * Sets up the camera the rendering tests look through and turns the last rendered frame into RGB
 * bytes they can compare. A test makes the camera, steps and renders its world, then calls
 * Capture, which goes through a temporary PNG.
 */
#include "sdl_fixture.h"

#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/scene_object.h"

namespace aftest {
using namespace af;

Camera& MakeCamera(World& world, Vector3 position, Vector3 euler) {
    SceneObject& go = world.CreateObject("Main Camera");
    go.SetTag(std::string(Camera::kMainCameraTag));
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    Camera& cam = go.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = kSky;
    return cam;
}

bool SdlTest::Capture(std::vector<uint8_t>& rgb, int& w, int& h) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("af_sdl_test_" + std::to_string(::getpid()) + ".png");
    if (!sdl().SaveScreenshot(path.string())) return false;
    int n = 0;
    // The flip flag is global to stb_image, so it is reset here to keep row 0 at the top, as At
    // expects.
    stbi_set_flip_vertically_on_load(0);
    unsigned char* px = stbi_load(path.string().c_str(), &w, &h, &n, 3);
    // AF_SDL_TEST_SHOTS=<folder> keeps each capture, named after the test, for a look by eye.
    if (const char* keep = std::getenv("AF_SDL_TEST_SHOTS")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (std::string(info->name()) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Removed before the decode check, so a PNG that fails to load is not left behind.
    std::filesystem::remove(path);
    if (!px) return false;
    rgb.assign(px, px + static_cast<size_t>(w) * h * 3);
    stbi_image_free(px);
    return true;
}

}  // namespace aftest
