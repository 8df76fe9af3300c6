#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"

namespace testing_support {

// A headless engine whose frames advance by 1/60 s, with an assets folder of the test's own.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_ =
        std::filesystem::temp_directory_path() / ("archipelago-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(assets_ / "scenes");
    WriteAsset("scenes/build.json", R"(["First", "Second"])");
    WriteAsset("scenes/First.json", R"({"objects": []})");
    WriteAsset("scenes/Second.json", R"({"objects": []})");
    StartEngine();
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
  // Copies `fixture`, a path under the source tree's tests folder, into the assets as `relative`.
  void CopyFixture(const std::string& fixture, const std::string& relative) {
    std::filesystem::create_directories((assets_ / relative).parent_path());
    std::filesystem::copy_file(std::filesystem::path(ARCHIPELAGO_ASSETS).parent_path() / "tests" / fixture,
                               assets_ / relative, std::filesystem::copy_options::overwrite_existing);
  }
  // A new engine over the same assets, as at start-up.
  void RestartEngine() {
    engine_.reset();
    StartEngine();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
  }
  engine::Engine& Engine() { return *engine_; }

  // A fixture may change the options, keeping the assets folder.
  virtual engine::EngineOptions Options() const {
    engine::EngineOptions options;
    options.assetsRoot = assets_.string();
    return options;
  }

 private:
  // Every engine has physics, so scenes with colliders behave as in the program.
  void StartEngine() {
    engine_ = std::make_unique<engine::Engine>(Options());
    engine_->AddModule(std::make_unique<engine::PhysicsModule>());
  }

  std::filesystem::path assets_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
