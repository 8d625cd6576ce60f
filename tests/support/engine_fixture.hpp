#pragma once
// A test engine over a data folder that each test fills with its own scene
// and prefab files, stepped frame by frame with a chosen frame time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/scene/engine.hpp"
#include "tests/support/temp_dir.hpp"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Writes a data file (path relative to the data root).
  void WriteData(const std::string& path, const std::string& text);
  // Writes scenes/<name>.json and lists the scene in the registry.
  void WriteScene(const std::string& name, const std::string& json);

  // The engine reads the game's own data (assets/, tests run from the
  // repository root) instead of the test's folder. Call before StartEngine.
  void UseGameAssets() { gameAssets_ = true; }

  // Starts the engine over the data folder (once per test).
  engine::detail::Engine& StartEngine();
  // Starts the engine and loads the scene.
  engine::detail::Engine& Load(const std::string& scene);
  void RunFrames(int count, double frameTime = 1.0 / 60.0);

  engine::detail::Engine& engine() { return *engine_; }
  const engine::detail::LogCapture& log() const { return log_; }

 private:
  TempDir data_;
  std::vector<std::string> scenes_;
  engine::detail::LogCapture log_{false};
  std::unique_ptr<engine::detail::Engine> engine_;
  bool gameAssets_ = false;
};

}  // namespace testing_support
