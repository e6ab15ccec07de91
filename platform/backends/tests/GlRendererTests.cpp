/*
 * Draws small scenes through the real GL renderer into a real window and judges the result by
 * reading pixels back. The fixture adds a renderer to a fresh test world for the test, while the
 * window is opened once and shared between tests. A test builds its objects first, then calls
 * Draw, which runs frames and copies the window's pixels, and only then samples colours by canvas
 * point, screen pixel or projected world point. Those samples come from the last copy, so a change
 * to the scene shows only after another Draw. Without a display the tests skip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/anim/HumanoidFigure.h"
#include "platform/backends/FontLibrary.h"
#include "platform/backends/GlRenderer.h"
#include "platform/backends/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace platform::testing {
namespace {

struct Rgb {
  int r;
  int g;
  int b;
};

// Used by the failure messages, so a wrong pixel is reported with its three channel values.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The colour found where nothing covers the window. Blended expectations are worked from it too,
// so changing it means reworking those numbers.
constexpr Rgb kBackground{18, 28, 41};

// Compares channel by channel; the slack absorbs rounding in blending, such as 127.5 read back as
// 127 or 128.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 4) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// One window for the whole run, kept open to the end: closing it makes Mesa unload its driver,
// after which the leak checker can no longer name the driver's own leaks to suppress them.
Window* SharedWindow(std::string& error) {
  static std::string openError;
  // The static initialiser runs once, so a failed open is not retried: later callers get the same
  // null pointer and the same saved error. The released pointer is deliberately never deleted.
  static Window* window = Window::Open({"Brivantix renderer test", 1280, 720}, openError).release();
  error = openError;
  return window;
}

// A real window (under Xvfb in CI) with the renderer drawing the test world's interface.
class GlRendererTest : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, which is why the tests use
  // window and renderer without checking them.
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY; run under xvfb-run";
    std::string error;
    window = SharedWindow(error);
    ASSERT_TRUE(window) << error;
    // The engine takes ownership of the renderer; the fixture keeps only a borrowed pointer, good
    // for as long as the world lives.
    renderer = &static_cast<GlRenderer&>(
        world.GetEngine().AddSystem(std::make_unique<GlRenderer>(*window, world.Ui())));
  }

  // The name serves twice, as the object's name and as the picture in the Common atlas, so it is
  // moved from only at its second use. The position is the sprite's centre relative to its parent.
  UISprite& Sprite(GameObject& parent, std::string name, Vector2 at, Vector2 size,
                   Color tint = Color::White()) {
    GameObject& object = parent.CreateChild(name);
    object.GetTransform().LocalPosition({at.x, at.y, 0});
    auto& sprite = object.AddComponent<UISprite>();
    sprite.AtlasName("Common");
    sprite.SpriteName(std::move(name));
    sprite.Size(size.x, size.y);
    sprite.Tint(tint);
    return sprite;
  }
  GameObject& Panel(std::string name, float alpha = 1.0f) {
    GameObject& object = anchor.CreateChild(std::move(name));
    object.AddComponent<UIPanel>().Alpha(alpha);
    return object;
  }

  // Must run before any sampling: At and AtPixel index the buffer and sizes stored here, and on an
  // empty buffer their checked access throws.
  void Draw() {
    world.Frames(3);
    width = window->DrawableWidth();
    height = window->DrawableHeight();
    pixels = window->ReadPixels();
  }
  // What was drawn at a canvas point.
  Rgb At(Vector2 canvas) const {
    // The canvas is scaled by the tighter of the two ratios and centred, leaving equal bars on the
    // other axis. Canvas (0, 0) is therefore the middle of the window: on 1280 x 720 it gives x
    // 640 and y 360 from the bottom.
    const float scale = std::min(static_cast<float>(width) / UIRoot::kCanvasWidth,
                                 static_cast<float>(height) / UIRoot::kCanvasHeight);
    const float left = (static_cast<float>(width) - UIRoot::kCanvasWidth * scale) * 0.5f;
    const float bottom = (static_cast<float>(height) - UIRoot::kCanvasHeight * scale) * 0.5f;
    const int x = static_cast<int>(left + (canvas.x + UIRoot::kCanvasWidth * 0.5f) * scale);
    const int y = static_cast<int>(bottom + (canvas.y + UIRoot::kCanvasHeight * 0.5f) * scale);
    // The buffer starts at the top row while y counts from the bottom, hence the flip: y 360 of
    // 720 is row 359. Four bytes make a pixel, and the fourth is ignored.
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {pixels.at(at), pixels.at(at + 1), pixels.at(at + 2)};
  }

  // What was drawn at a screen pixel (from the bottom left, as the cameras map them).
  Rgb AtPixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {pixels.at(at), pixels.at(at + 1), pixels.at(at + 2)};
  }
  // How many pixels of the square of that half size around a world point pass the test.
  template <class Test>
  int CountAround(const Camera& camera, const Vector3& point, int half, Test test) const {
    // The square has 2 * half + 1 pixels a side, so half 2 tests at most 25 pixels and half 4 at
    // most 81. Pixels off the window are skipped, which lowers the count instead of failing.
    const Vector3 screen = camera.WorldToScreenPoint(point);
    int count = 0;
    for (int y = -half; y <= half; ++y) {
      for (int x = -half; x <= half; ++x) {
        const int px = static_cast<int>(screen.x) + x;
        const int py = static_cast<int>(screen.y) + y;
        if (px >= 0 && py >= 0 && px < width && py < height) count += test(AtPixel(px, py)) ? 1 : 0;
      }
    }
    return count;
  }
  // Takes a world position and creates the object outside the interface tree, unlike Sprite and
  // Panel, which hang theirs under a parent.
  GameObject& Object(const char* name, Vector3 at) {
    GameObject& object = world.GetEngine().CreateObject(name);
    object.GetTransform().Position(at);
    return object;
  }

  Window* window = nullptr;
  // Members are built in declaration order, so the world exists before anchor's initialiser
  // creates the interface root. Keep it above anchor.
  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
  GlRenderer* renderer = nullptr;
  std::vector<unsigned char> pixels;
  int width = 0;
  int height = 0;
};

TEST_F(GlRendererTest, DrawsTheScreenWithTintsFillsClipsAndFades) {
  Sprite(anchor, "Blanco", {-320, 0}, {640, 720}, Color::Red());
  Sprite(anchor, "Blanco", {-500, -250}, {100, 100}, Color(1, 1, 1, 0.5f));
  Sprite(anchor, "Circulo", {-200, 200}, {160, 160}, Color::Blue());

  // The bar spans x 220 to 420, so a fill of one half ends at 320: the probe at 270 is green and
  // the one at 370 shows background.
  UISprite& bar = Sprite(anchor, "Blanco", {320, 100}, {200, 40}, Color::Green());
  bar.SpriteType(UISprite::Type::Filled);
  bar.FillAmount(0.5f);

  GameObject& clipped = Panel("clipped");
  // The clip keeps x 270 to 370. The first sprite spans 170 to 470, so its part at 420 must be
  // cut; the second starts at 490 and must vanish entirely.
  clipped.GetComponent<UIPanel>()->Clip({320, -50}, {100, 40});
  Sprite(clipped, "Blanco", {320, -50}, {300, 40}, Color::Yellow());
  Sprite(clipped, "Blanco", {520, -50}, {60, 40}, Color::Yellow());

  Sprite(Panel("faded", 0.0f), "Blanco", {320, -150}, {100, 40});
  Sprite(Panel("half", 0.5f), "Blanco", {500, -150}, {100, 40});

  // A quarter turn anticlockwise puts the filled left half at the bottom.
  UISprite& turned = Sprite(anchor, "Blanco", {320, -260}, {200, 20}, Color(1, 0, 1));
  // Turned, the bar spans y -360 to -160 and only x 310 to 330, with the fill below -260. The
  // probe at x 400 would hit it only if the rotation were ignored.
  turned.SpriteType(UISprite::Type::Filled);
  turned.FillAmount(0.5f);
  turned.GetGameObject().GetTransform().LocalEulerAngles({0, 0, 90});
  Draw();

  struct Expect {
    const char* what;
    Vector2 at;
    Rgb color;
  };
  // Blends are worked by hand: half white over red gives 255 * 0.5 = 128 in green and blue, and
  // half white over the background gives (18 + 255) / 2 = 136, then 141 and 148. The circle's
  // probe is 75 out on both axes, about 106 from the centre, beyond the radius of 80 but within
  // the box.
  const Expect expectations[] = {
      {"the red half", {-600, 300}, {255, 0, 0}},
      {"half-transparent white over red", {-500, -250}, {255, 128, 128}},
      {"the blue circle", {-200, 200}, {0, 0, 255}},
      {"red around the circle, inside its box", {-200 + 75, 200 + 75}, {255, 0, 0}},
      {"the background on the right half", {600, 300}, kBackground},
      {"the filled half of the bar", {270, 100}, {0, 255, 0}},
      {"the empty half of the bar", {370, 100}, kBackground},
      {"the clipped sprite inside its clip", {320, -50}, {255, 255, 0}},
      {"the clipped sprite beyond its clip", {420, -50}, kBackground},
      {"the sprite wholly outside the clip", {520, -50}, kBackground},
      {"the faded-out panel", {320, -150}, kBackground},
      {"the half-faded panel", {500, -150}, {136, 141, 148}},
      {"the turned bar's filled half", {324, -310}, {255, 0, 255}},
      {"the turned bar's empty half", {316, -210}, kBackground},
      {"where the bar would lie unturned", {400, -260}, kBackground},
  };
  for (const Expect& e : expectations) {
    EXPECT_TRUE(Near(At(e.at), e.color)) << e.what << ": " << At(e.at) << " instead of " << e.color;
  }
  // Nine sprites are created, so this bound holds only while sprites are batched together and just
  // the clip splits the batch.
  EXPECT_LE(renderer->LastFrame().drawCalls, 3) << "before the clip, the clip, after it";
}

TEST_F(GlRendererTest, LabelsPrintWhiteTextWhereTheyAreLaidOut) {
  if (!FontLibrary::Load()) GTEST_SKIP() << "DejaVu Sans is not installed";
  GameObject& object = anchor.CreateChild("title");
  object.GetTransform().LocalPosition({0, 100, 0});
  auto& label = object.AddComponent<UILabel>();
  label.FontSize(48);
  label.Text("BRIVANTIX İŞĞ");
  Draw();

  // The rectangle below is only a fair bound if the layout was measured with the real font, so
  // that is checked first.
  ASSERT_NE(dynamic_cast<const FontTextMeasurer*>(&TextMeasurer::Active()), nullptr);
  const CanvasRect rect = label.Layout().rect;
  int white = 0;
  for (float x = rect.xMin; x < rect.xMax; x += 1.0f) {
    for (float y = rect.yMin; y < rect.yMax; y += 1.0f) white += Near(At({x, y}), {255, 255, 255}, 8) ? 1 : 0;
  }
  EXPECT_GT(white, 1500) << "solid strokes of 13 capitals";
  // Nothing spills out of the laid-out rectangle.
  for (float x = rect.xMin - 20; x < rect.xMax + 20; x += 1.0f) {
    EXPECT_TRUE(Near(At({x, rect.yMax + 4}), kBackground)) << x;
    EXPECT_TRUE(Near(At({x, rect.yMin - 4}), kBackground)) << x;
  }
  for (float y = rect.yMin; y < rect.yMax; y += 1.0f) {
    EXPECT_TRUE(Near(At({rect.xMin - 4, y}), kBackground)) << y;
    EXPECT_TRUE(Near(At({rect.xMax + 4, y}), kBackground)) << y;
  }
}

TEST_F(GlRendererTest, TheRealMeasurerLivesAsLongAsItsRenderer) {
  if (!FontLibrary::Load()) GTEST_SKIP() << "DejaVu Sans is not installed";
  const TextMeasurer* first = &TextMeasurer::Active();
  ASSERT_NE(dynamic_cast<const FontTextMeasurer*>(first), nullptr);
  {
    // Building a second renderer installs its own measurer, and leaving this block destroys it,
    // which must put the fixture's measurer back.
    GlRenderer second(*window, world.Ui());
    EXPECT_NE(&TextMeasurer::Active(), first);
  }
  EXPECT_EQ(&TextMeasurer::Active(), first) << "the one it replaced comes back";
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// These tests compare channels by margin because lighting changes the exact shade. The striker's
// (200, 16, 46) is reddish and the defender's (29, 78, 216) bluish, while the background (18, 28,
// 41) passes none of the five.
bool Reddish(const Rgb& c) { return c.r > c.g + 70 && c.r > c.b + 50; }
bool Bluish(const Rgb& c) { return c.b > c.r + 50 && c.b > c.g + 20; }
bool Yellowish(const Rgb& c) { return c.r > c.b + 80 && c.g > c.b + 80; }
bool Grassy(const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool Whitish(const Rgb& c) { return c.r > 170 && c.g > 170 && c.b > 170; }

// A play as the player sees it: the grass and the goal, the ball, a footballer of each side in
// his kit, and the streak a shot leaves, each where the camera puts it.
TEST_F(GlRendererTest, APlayShowsTheKitsTheBallAndTheTrailOnTheGrass) {
  GameObject& eye = Object("Main Camera", {0, 14, -12});
  eye.Tag(Camera::kMainTag);
  eye.GetTransform().LookAt({0, 2, -60});
  auto& camera = eye.AddComponent<Camera>();
  ASSERT_TRUE(camera.ClipPlanes(0.5f, 1500.0f));
  GameObject& sun = Object("Sun", {});
  sun.GetTransform().Rotation(Quaternion::Euler(50, 30, 0));
  sun.AddComponent<DirectionalLight>();
  for (const char* mesh : {"Pitch", "GoalFrame"})
    ASSERT_TRUE(Object(mesh, {}).AddComponent<MeshRenderer>().MeshName(mesh));
  ASSERT_TRUE(Object("Ball", {0, 0.5f, -40}).AddComponent<MeshRenderer>().MeshName("Ball"));
  // Each player gets a separate material, so one side's colours cannot reach the other.
  const auto dress = [&](const char* name, Vector3 at, Color shirt) -> HumanoidFigure& {
    GameObject& player = Object(name, at);
    auto& figure = player.AddComponent<HumanoidFigure>();
    auto kit = std::make_shared<Material>(std::string(name) + "Kit");
    kit->SetColor(HumanoidFigure::kShirtColorProperty, shirt);
    kit->SetColor(HumanoidFigure::kShortsColorProperty, shirt);
    figure.Kit(kit);
    player.AddComponent<FigureRenderer>();
    return figure;
  };
  HumanoidFigure& striker = dress("Striker", {-7, 0, -44}, Color::Rgb(200, 16, 46));
  HumanoidFigure& defender = dress("Defender", {7, 0, -50}, Color::Rgb(29, 78, 216));
  // A texture with nothing to show leaves its object undrawn rather than drawn wrong.
  auto& box = Object("Box", {-14, 3, -40}).AddComponent<MeshRenderer>();
  ASSERT_TRUE(box.MeshName("Cube"));
  box.GetTransform().LocalScale({6, 6, 6});
  box.OwnMaterial().SetTexture("_MainTex", world.GetStorage().Assets().GetTexture("NoSuchPicture"));
  GameObject& shot = Object("Shot", {-20, 6, -66});
  auto& trail = shot.AddComponent<TrailRenderer>();
  trail.startColor = trail.endColor = Color::Yellow();
  trail.startWidth = trail.endWidth = 1.5f;
  trail.time = 30.0f;
  // The shot moves 2 units a frame from x -20 to 20 and passes x -6 at i = 7, the point probed
  // below. The probe at y 10 lies 4 units above the path, well clear of a trail 1.5 wide.
  for (int i = 0; i <= 20; ++i) {
    shot.GetTransform().Position({-20.0f + 2.0f * static_cast<float>(i), 6, -66});
    world.Frame();
  }
  Draw();

  EXPECT_GT(CountAround(camera, {0, 0, -32}, 20, Grassy), 1500) << "the grass";
  EXPECT_GT(CountAround(camera, striker.Bone(HumanBone::Chest)->GetTransform().Position(), 2, Reddish), 12)
      << "the red shirt";
  EXPECT_GT(CountAround(camera, defender.Bone(HumanBone::Chest)->GetTransform().Position(), 2, Bluish), 12)
      << "the blue shirt";
  EXPECT_GT(CountAround(camera, {-6, 6, -66}, 2, Yellowish), 20) << "the trail where the shot went";
  EXPECT_EQ(CountAround(camera, {-6, 10, -66}, 2, Yellowish), 0) << "and nowhere above it";
  EXPECT_GT(CountAround(camera, {0, 0.5f, -40}, 5, Whitish), 5) << "the ball";
  // All 81 pixels of the 9 x 9 square must be grass, so even one pixel of the box there fails the
  // test.
  EXPECT_EQ(CountAround(camera, {-14, 1, -40}, 4, Grassy), 81) << "no box with a blank texture, only grass";
  EXPECT_LE(renderer->LastFrame().drawCalls, 8) << "the figures merged, the trail one draw";
}

// A camera renders a label once into a shared texture that a panel shows; when the graphics
// context is lost, the game is told and renders it again.
TEST_F(GlRendererTest, ARenderedLabelShowsInAPanelAndComesBackAfterTheContextIsLost) {
  GameObject& generator = Object("NameGen", {0, -500, 0});
  auto& name = Object("Label", {0, -500, 0}).AddComponent<TextMesh>();
  name.Text("ŞÜKRÜ");
  name.CharacterSize(1.2f);
  GameObject& lens = Object("NameCamera", {0, -500, -5});
  lens.SetParent(&generator);
  auto& shot = lens.AddComponent<Camera>();
  ASSERT_TRUE(shot.TargetTexture("RT_NamePlayer"));
  shot.ClearFlags(CameraClear::SolidColor);
  shot.BackgroundColor(Color::Red());
  // The camera's object is switched off, so the texture is filled by the explicit Render calls.
  // The reset handler is subscribed under the generator, which stays active.
  lens.SetActive(false);
  int resets = 0;
  world.Render().GraphicsReset.Subscribe(generator, [&] {
    ++resets;
    shot.Render();
  });
  GameObject& panel = Panel("Preview");
  auto& picture = panel.CreateChild("Name").AddComponent<UITexture>();
  picture.TextureName("RT_NamePlayer");
  picture.Size(512, 128);

  // Samples every 4 units inside the 512 x 128 picture, 126 columns by 31 rows, or 3906 points. It
  // reads the latest Draw, so the same call gives the counts before and after the loss.
  const auto countIn = [&](auto test) {
    int count = 0;
    for (float x = -250; x <= 250; x += 4) {
      for (float y = -60; y <= 60; y += 4) count += test(At({x, y})) ? 1 : 0;
    }
    return count;
  };
  shot.Render();
  Draw();
  const int red = countIn(Reddish);
  const int white = countIn(Whitish);
  EXPECT_GT(red, 2000) << "the camera's clear colour fills the picture";
  EXPECT_GT(white, 30) << "the letters";

  // Nothing here renders the label again directly: the picture can return only through the reset
  // handler, which must run exactly once over the frames Draw runs.
  renderer->ContextLost();
  Draw();
  EXPECT_EQ(resets, 1);
  // Red may differ by a twentieth, and white by a fifth plus 2, as the thin letters give far fewer
  // samples: a count of 100 allows 22.
  EXPECT_NEAR(countIn(Reddish), red, red / 20) << "drawn again after the loss";
  EXPECT_NEAR(countIn(Whitish), white, white / 5 + 2);
}

}  // namespace
}  // namespace platform::testing
