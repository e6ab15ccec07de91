#pragma once
// Text assets of a test's own, read instead of the shipped data folder while this lives. Only the
// assets written here exist.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"

class ReplacedAssets {
 public:
  explicit ReplacedAssets(const platform::testing::TestWorld& world)
      : root_(world.DataFolder() / "replaced-assets"), previous_(&platform::Resources::Current()) {
    std::filesystem::create_directories(root_);
    resources_ = std::make_unique<platform::Resources>(root_);
    platform::Resources::Install(resources_.get());
  }
  ~ReplacedAssets() { platform::Resources::Install(previous_); }
  ReplacedAssets(const ReplacedAssets&) = delete;
  ReplacedAssets& operator=(const ReplacedAssets&) = delete;

  // Before the first read of the asset: the resources keep what they have read.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / (name + ".txt"), std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
  platform::Resources* previous_;
  std::unique_ptr<platform::Resources> resources_;
};
