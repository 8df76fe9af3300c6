#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace testing_support {

// A headless engine whose frames advance by 1/60 s, with an assets folder of the test's own.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_ = std::filesystem::temp_directory_path() /
              ("archipelago-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(assets_ / "scenes");
    WriteAsset("scenes/build.json", R"(["First", "Second"])");
    WriteAsset("scenes/First.json", R"({"objects": []})");
    WriteAsset("scenes/Second.json", R"({"objects": []})");
    engine::EngineOptions options;
    options.assetsRoot = assets_.string();
    engine_ = std::make_unique<engine::Engine>(options);
  }
  void TearDown() override {
    engine_.reset();
    engine::Assets::SetRoot({});  // later tests of the binary read the source tree's assets
    std::filesystem::remove_all(assets_);
  }

  void WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((assets_ / relative).parent_path());
    std::ofstream(assets_ / relative) << text;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
  }
  engine::Engine& Engine() { return *engine_; }

 private:
  std::filesystem::path assets_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
