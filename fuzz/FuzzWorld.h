#pragma once
// What the fuzz targets share: one headless test world per process, made at the first input, in
// which the loaders read what the input put in the save folder or among the shipped assets.
//
// Each input starts from the same state, so a finding replays on its own: an empty save folder,
// empty preferences, English texts, the clock at its start and the random source freshly seeded.
// Everything a target writes stays inside the world's temporary folder, which goes when the
// process ends.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops the process as a crash, so libFuzzer keeps the input, when a promise of the code is broken.
void Require(bool holds, const char* promise);

// One input's time in the world, from the reset before it to the end of the writes it queued, so
// that libFuzzer sees every allocation the input causes freed before it ends (or takes it for a
// leak).
class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
};

// Puts a save file in the data folder as an earlier run would have left it.
void WriteSave(std::string_view name, std::string_view content);

// An input that carries several files: the pieces between lines that are exactly "=====", at most
// `count` of them (the last one takes the rest). A file the input does not reach is absent.
std::vector<std::string_view> Parts(std::string_view input, std::size_t count);

// The shipped text assets with one of them replaced, installed as the current resources while this
// lives. Only one at a time.
class ReplacedAsset {
 public:
  ReplacedAsset(std::string_view name, std::string_view content);
  ~ReplacedAsset();
  ReplacedAsset(const ReplacedAsset&) = delete;
  ReplacedAsset& operator=(const ReplacedAsset&) = delete;

 private:
  platform::Resources resources_;
  platform::Resources* shipped_;
};

// A "Managers" object as the game's scenes have it, destroyed again at the end of the input.
class Managers {
 public:
  Managers();
  ~Managers();
  Managers(const Managers&) = delete;
  Managers& operator=(const Managers&) = delete;

  // Components go on in the order the game's scene adds them, which is the order they find each
  // other in when they wake.
  template <class T>
  T& Add(int startOrder) {
    T& component = object_->AddComponent<T>();
    component.StartOrder(startOrder);
    return component;
  }
  // One frame: every manager starts, in start order, and loads its files.
  void Start();

 private:
  platform::GameObject* object_;
};

// Starts the world as the game does (the player's record, then the world's tables and display
// mapping) and asks it everything the game asks it, for every record it holds.
void StartAndQueryWorld();

}  // namespace fuzz
