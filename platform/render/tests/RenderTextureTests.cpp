// Render textures, painted textures, material files and 3D text as the headless renderer keeps
// them: what a camera drawing into a texture leaves on it, which passes a frame lists, and what
// a bad name draws (nothing, with one line).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialFiles.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

// The test framework builds a new fixture for each test, so every test starts with a world of its
// own. The helpers return references to objects living in that world, which must not be kept
// beyond it.
class RenderTextureTest : public ::testing::Test {
 protected:
  GameObject& Object(const char* name, Vector3 at = {}) {
    GameObject& object = world.GetEngine().CreateObject(name);
    object.GetTransform().Position(at);
    return object;
  }
  Camera& MakeCamera(const char* name, Vector3 at, Vector3 lookAt) {
    GameObject& object = Object(name, at);
    // The position is set before this, as the direction is worked out from where the object
    // stands.
    object.GetTransform().LookAt(lookAt);
    return object.AddComponent<Camera>();
  }

  testing::TestWorld world;
};

// The shirt-name generator: a label and a camera kept off, rendered once into "RT_NamePlayer".
TEST_F(RenderTextureTest, ACameraKeptOffRendersItsLabelOnceIntoTheSharedTexture) {
  MakeCamera("Main Camera", {0, 10, -20}, {0, 0, 0});
  GameObject& generator = Object("NameGen", {0, -500, 0});
  Camera& shot = MakeCamera("NameCamera", {0, -500, -5}, {0, -500, 0});
  ASSERT_TRUE(shot.TargetTexture("RT_NamePlayer"));
  shot.ClearFlags(CameraClear::SolidColor);
  shot.BackgroundColor(Color::Clear());
  shot.GetGameObject().SetParent(&generator);
  auto& label = Object("Label", {0, -500, 0}).AddComponent<TextMesh>();
  label.Text("ŞÜKRÜ");
  // Turned off before the first frame, so that frame can list the main camera's pass and no other.
  shot.GetGameObject().SetActive(false);

  world.Frame();
  ASSERT_EQ(world.Render().Passes().size(), 1u) << "an inactive camera draws nothing by itself";
  // Render on the inactive camera asks for a single pass, which shows up in the next frame's list
  // and is gone from the one after.
  shot.Render();
  world.Frame();
  const auto& passes = world.Render().Passes();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].camera, &shot) << "passes into textures come before the screen's";
  // The size is the target texture's own and not the screen's.
  EXPECT_EQ(passes[0].viewport.width, 512);
  EXPECT_EQ(passes[0].viewport.height, 128);
  // Looked up by name, yet it is the very texture the camera draws into, so its text can be
  // followed from here on.
  const auto texture = world.GetStorage().Assets().GetTexture("RT_NamePlayer");
  EXPECT_EQ(texture->text, "ŞÜKRÜ");
  world.Frame();
  EXPECT_EQ(world.Render().Passes().size(), 1u) << "once means once";
  // Changes the label without another Render call: a frame alone must not refresh the texture.
  label.Text("LUIS");
  world.Frame();
  EXPECT_EQ(texture->text, "ŞÜKRÜ") << "the texture keeps what was last rendered into it";
}

TEST_F(RenderTextureTest, ACameraAimedAtSomethingThatIsNotARenderTextureDrawsNothing) {
  testing::LogCapture log;
  Camera& camera = MakeCamera("Main Camera", {0, 10, -20}, {0, 0, 0});
  // "Banners" does exist, but as a painted picture; existing is not enough to be drawn into. Each
  // of the two refusals logs one error.
  EXPECT_FALSE(camera.TargetTexture("Banners"));
  EXPECT_FALSE(camera.TargetTexture("NoSuchTexture"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  world.Frame();
  // A refused target leaves the camera without any pass, so a wrong name can't cover the game's
  // picture.
  EXPECT_TRUE(world.Render().Passes().empty()) << "not over the screen instead";
  EXPECT_TRUE(camera.TargetTexture(""));
  world.Frame();
  EXPECT_EQ(world.Render().Passes().size(), 1u);
}

// A text with a line break becomes one draw item a line, each with its own pivot and all sharing
// the height and the turn.
TEST_F(RenderTextureTest, TextLinesAreLaidOutAroundTheAnchorAndTurnToTheirCamera) {
  Camera& camera = MakeCamera("Main Camera", {30, 10, -20}, {0, 0, 0});
  auto& bubble = Object("Bubble").AddComponent<TextMesh>();
  bubble.Text("¡GOL!\nde cabeza");
  bubble.CharacterSize(2.0f);
  bubble.Anchor(TextAnchor::LowerCenter);
  bubble.FaceCamera(true);
  world.Frame();
  const auto& items = world.Render().Passes()[0].items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "¡GOL!");
  EXPECT_EQ(items[1].text, "de cabeza");
  // The block's bottom centre sits on the object: the last line on it, the first one above.
  EXPECT_FLOAT_EQ(items[0].textPivot.x, 0.5f);
  // Pivots count in line heights, not world units: the character size is 2, yet the upper of the
  // two lines has -1.
  EXPECT_FLOAT_EQ(items[0].textPivot.y, -1.0f);
  EXPECT_FLOAT_EQ(items[1].textPivot.y, 0.0f);
  EXPECT_FLOAT_EQ(items[0].textHeight, 2.0f);
  EXPECT_TRUE(items[0].transparent && items[0].unlit);
  // The item's own forward axis, normalised to take out any scale. It has to match the camera's
  // forward and not the direction to the camera, so labels at the side of the view stay parallel
  // to the screen.
  const Vector3 facing = items[0].world.MultiplyVector(Vector3::Forward()).Normalized();
  EXPECT_TRUE(math::Approximately(facing, camera.GetTransform().Forward())) << "turned as the camera is";
}

TEST(ProceduralTextures, PaintsTheBannersPatternsAndRenderTargetsItKnows) {
  Texture banners;
  ASSERT_TRUE(textures::Paint("Banners", banners));
  ASSERT_EQ(banners.pixels.size(), 512u * 256u * 4u);
  // Four messages stacked: each quarter has its own ground colour.
  const auto ground = [&](int quarter) {
    // Byte offset of a pixel halfway down the quarter: 256 rows make quarters of 64, each row has
    // 512 pixels and each pixel 4 bytes. Quarter 1 reads row 96, column 400, at (96 * 512 + 400) *
    // 4 = 198208.
    const std::size_t at = (static_cast<std::size_t>(quarter * 64 + 32) * 512 + 400) * 4 + 0;
    return std::array<int, 3>{banners.pixels[at], banners.pixels[at + 1], banners.pixels[at + 2]};
  };
  for (int a = 0; a < 4; ++a) {
    // Starting at a + 1 compares each pair once and never a quarter with itself.
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(ground(a), ground(b)) << a << " " << b;
  }
  Texture stripes;
  ASSERT_TRUE(textures::Paint("Rayas", stripes));
  // Offset 3 is the fourth byte of a pixel, its alpha, so this compares the alpha of pixels 0 and
  // 8 in the top row: the pattern lives there, not only in the colour.
  EXPECT_NE(stripes.pixels[3], stripes.pixels[8 * 4 + 3]) << "stripes alternate across the chest";
  Texture name;
  ASSERT_TRUE(textures::Paint("RT_NamePlayer", name));
  EXPECT_TRUE(name.renderTarget);
  // A render target starts without pixels of its own, unlike the painted pictures above.
  EXPECT_TRUE(name.pixels.empty());
  Texture unknown;
  EXPECT_FALSE(textures::Paint("NoSuchTexture", unknown));
  EXPECT_TRUE(unknown.Blank());
}

// A material file sets what reads and skips (with a line each) what does not; a renderer asking
// for a material nobody made or shipped draws nothing.
TEST(MaterialFiles, ApplyWhatReadsAndRenderersOfUnknownMaterialsDrawNothing) {
  const auto root = std::filesystem::temp_directory_path() / "brivantix-material-files";
  std::filesystem::create_directories(root / "Materials");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // anything reads it. Opening it also truncates a copy left by an earlier run.
  std::ofstream(root / "Materials" / "Kit.json") << R"({
    "colors": {"_NumColor": "#FF0000", "_ShirtColor": "red", "_DecalColor": "#00000080"},
    "textures": {"_ShirtTex": "Rayas", "_DecalTex": "../outside"},
    "placements": {"_MainTex": {"offset": [0, 0.25]}, "_DecalTex": {"scale": [1]}},
    "floats": {"_Shine": 0.5}
  })";
  std::ofstream(root / "Materials" / "Broken.json") << "[1, 2]";
  Resources resources(root);
  // Has to exist before GetMaterial, since reading the file is what logs the errors counted below.
  testing::LogCapture log;
  const auto kit = resources.GetMaterial("Kit");
  EXPECT_EQ(kit->GetColor("_NumColor"), Color::Red());
  EXPECT_FALSE(kit->GetColor("_ShirtColor"));
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(kit->GetColor("_DecalColor")->a, 128.0f / 255.0f, 1e-6f);
  ASSERT_NE(kit->GetTexture("_ShirtTex"), nullptr);
  EXPECT_FALSE(kit->GetTexture("_ShirtTex")->pixels.empty()) << "a painted pattern";
  EXPECT_EQ(kit->GetTexture("_DecalTex"), nullptr) << "a name that leaves the data folder is refused";
  EXPECT_EQ(kit->GetTexturePlacement("_MainTex").offset, Vector2(0.0f, 0.25f));
  // The file gives an offset only, and the scale keeps its default of 1, 1.
  EXPECT_EQ(kit->GetTexturePlacement("_MainTex").scale, Vector2(1.0f, 1.0f));
  EXPECT_EQ(kit->GetFloat("_Shine"), 0.5f);
  // One each for "red", "../outside" and the scale with a single number. A bad entry costs only
  // itself; the rest of the file still applies.
  EXPECT_EQ(log.Count(LogLevel::Error), 3u) << "the colour, the texture and the placement";
  // Valid JSON, but an array where an object is expected, so the whole file is refused.
  EXPECT_FALSE(ReadMaterialFile(resources, "Broken", *resources.GetMaterial("Other")));
  EXPECT_TRUE(resources.HasMaterial("Kit"));
  EXPECT_FALSE(resources.HasMaterial("Nobody"));
  std::filesystem::remove_all(root);
}

TEST_F(RenderTextureTest, ARendererOfAnUnknownMaterialIsNotDrawnUntilItGetsOne) {
  MakeCamera("Main Camera", {0, 10, -20}, {0, 0, 0});
  auto& ball = Object("Ball").AddComponent<MeshRenderer>();
  ASSERT_TRUE(ball.MeshName("Ball"));
  testing::LogCapture log;
  EXPECT_FALSE(ball.MaterialName("Nobody"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  world.Frame();
  // The camera's pass is still listed; only the ball is missing from it.
  EXPECT_TRUE(world.Render().Passes()[0].items.empty());
  // The earlier refusal isn't remembered: a known name brings the ball back in the next frame,
  // with its mesh still set.
  EXPECT_TRUE(ball.MaterialName("Vallas"));
  world.Frame();
  EXPECT_EQ(world.Render().Passes()[0].items.size(), 1u);
}

TEST(Material, PlacementsAndUndrawnPropertiesAreKeptAndTheLatterSaidOnce) {
  testing::LogCapture log;
  Material banner("Vallas");
  banner.SetTextureOffset("_MainTex", {0.0f, 0.5f});
  banner.SetTextureScale("_MainTex", {2.0f, 0.25f});
  EXPECT_EQ(banner.GetTexturePlacement("_MainTex").offset, Vector2(0.0f, 0.5f));
  EXPECT_EQ(banner.GetTexturePlacement("_MainTex").scale, Vector2(2.0f, 0.25f));
  // Each placement call counts as a change, offset and scale separately, even for the same
  // texture.
  EXPECT_EQ(banner.Version(), 2u);
  banner.SetColor("_Colour", Color::Red());
  banner.SetColor("_Colour", Color::Blue());
  banner.SetColor("_Color", Color::Blue());
  // Of three colour calls only the first "_Colour" warns: the second is a repeat and "_Color" is a
  // known name. The misspelt one is stored all the same.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "a misspelt name, said the first time it is set";
  EXPECT_EQ(banner.GetColor("_Colour"), Color::Blue());
}

}  // namespace
}  // namespace platform
