// A device thread renders without pause while the game thread plays, changes, stops and destroys
// sources. Run under the address sanitizer; the mix must stay within full scale throughout.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

TEST(AudioThreads, RenderingWhileTheGameChangesSourcesIsSafe) {
  TestWorld world;
  Engine& engine = world.GetEngine();
  AudioSystem& audio = world.Audio();
  audio.DeviceAttached(true);

  // The device thread only sets these atomics, and the test checks them on the game thread, where
  // the expectation is reported.
  std::atomic<bool> stop{false};
  std::atomic<bool> bad{false};
  std::atomic<int> buffers{0};
  std::thread device([&] {
    std::vector<float> buffer(2 * 256);
    while (!stop.load()) {
      audio.Mixer().Render(buffer.data(), 256, 48000);
      for (const float sample : buffer) {
        // Written as a negated comparison so that NaN, which fails every comparison, counts as bad
        // too.
        if (!(std::abs(sample) <= 1.0f)) bad = true;
      }
      buffers.fetch_add(1);
    }
  });

  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (int i = 1; i <= 4; ++i) {
    // Channels alternate between 2 and 1 while rate and frame count both grow with i, so each clip
    // lasts 600 / 11025 s, about 54 ms.
    clips.push_back(std::make_shared<const AudioClip>(
        "clip", i % 2 + 1, 11025 * i,
        std::vector<float>(static_cast<std::size_t>(600 * i * (i % 2 + 1)), 0.4f)));
  }
  std::vector<GameObject*> objects;
  for (int round = 0; round < 400; ++round) {
    if (objects.size() < 6) {
      GameObject& object = engine.CreateObject("Speaker");
      object.AddComponent<AudioSource>();
      objects.push_back(&object);
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
      auto* source = objects[i]->GetComponent<AudioSource>();
      const auto& clip = clips[static_cast<std::size_t>(round + static_cast<int>(i)) % clips.size()];
      // Neighbouring sources take different cases in the same round. With four clips and five
      // cases, the pairing repeats only after 20 rounds.
      switch ((round + static_cast<int>(i)) % 5) {
        case 0:
          source->Clip(clip);
          source->Loop(round % 2 == 0);
          source->Play();
          break;
        case 1:
          source->PlayOneShot(clip, 0.7f);
          break;
        case 2:
          source->Volume(static_cast<float>(round % 10) / 10.0f);
          source->Pitch(0.5f + static_cast<float>(round % 4) * 0.5f);
          break;
        case 3:
          source->Stop();
          source->PlayDelayed(0.01f);
          break;
        default:
          (void)source->IsPlaying();
          (void)source->Time();
          break;
      }
    }
    if (round % 37 == 0 && !objects.empty()) {
      Destroy(*objects.front());
      // The pointer leaves the list at once, so no later round touches the destroyed object; a new
      // one fills the gap in the next round.
      objects.erase(objects.begin());
    }
    // Pauses at rounds 0, 100, 200 and 300 and resumes at 50, 150, 250 and 350.
    if (round % 50 == 0) audio.ListenerPaused(round % 100 == 0);
    world.Frame();
    if (round % 20 == 0) std::this_thread::yield();
  }
  // Let the device catch up at least a little before stopping it.
  while (buffers.load() < 50) std::this_thread::yield();
  stop = true;
  // The thread uses audio and the atomics by reference, so it must finish before they go out of
  // scope, and before the final look at bad.
  device.join();
  EXPECT_FALSE(bad.load());
}

}  // namespace
}  // namespace platform::testing
