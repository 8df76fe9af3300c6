#pragma once
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/platform/Window.h"

namespace testing_support {

// A hidden window with a GL context (SDL's offscreen driver unless another is chosen), an engine
// with the GL renderer and the source tree's assets, stepped by 1/60 s. Skips the test only when
// no GL context can be had at all. The window is kSize square unless a fixture asks for another size.
class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;

  explicit GlFixture(glm::ivec2 size = {kSize, kSize}) : size_(size) {}

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window_ = engine::Window::Open({.title = "test", .size = size_, .hidden = true, .vsync = false});
    if (!window_) GTEST_SKIP() << "no GL context";
    engine::EngineOptions options;
    options.headless = false;
    options.screenSize = window_->Size();
    engine_ = std::make_unique<engine::Engine>(options);
    renderer_ = engine_->AddModule(std::make_unique<engine::GlRenderer>(*window_));
  }
  void TearDown() override {
    engine_.reset();
    window_.reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
  }
  engine::Engine& Engine() { return *engine_; }
  engine::GlRenderer& Renderer() { return *renderer_; }
  engine::Window& GetWindow() { return *window_; }

  // An RGBA image read back from a PNG, rows from the top.
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  };
  // Steps one frame, captures it and reads the PNG back; the PNG is kept under `keptAs` in the test folder.
  Image CaptureFrame(const std::string& keptAs = {}) {
    Step();
    const std::string path =
        ::testing::TempDir() +
        (keptAs.empty() ? "gl-fixture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                        : keptAs) +
        ".png";
    Image image;
    if (!renderer_->CaptureFrame(path)) return image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (data) image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    if (keptAs.empty()) std::remove(path.c_str());
    return image;
  }

 private:
  glm::ivec2 size_;
  std::unique_ptr<engine::Window> window_;  // outlives the engine and the GPU resources it drew
  std::unique_ptr<engine::Engine> engine_;
  engine::GlRenderer* renderer_ = nullptr;
};

}  // namespace testing_support
