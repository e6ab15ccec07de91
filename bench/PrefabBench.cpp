// Prefab files: building a 300-widget screen from its cached parse (target under 1 ms), and parsing
// a set of screens the size of the game's (target: all of them under 20 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/Prefab.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace {

using namespace platform;

// Stands as its own prefab file, Widgets/Button, so that screens can nest it by name, and is also
// parsed by itself as the smallest text of the parse set. Its sprite and its label are two of the
// five widgets a row counts.
constexpr const char* kButton = R"({ "name": "Button",
  "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "BotonVerde", "size": [200, 64],
                    "spriteType": "Sliced" },
                  { "type": "UIHitBox" },
                  { "type": "UIButton", "pressedColor": "#1E6B35", "colorTarget": {"ref": ""} } ],
  "children": [ { "name": "Label", "components": [ { "type": "UILabel", "text": "OK", "fontSize": 28,
                  "alignment": "Center", "depth": 1 } ] } ] })";

// One row of a list: a button (half of them nested, with an override), an icon and two labels;
// five widgets.
void AppendRow(std::string& out, int row) {
  // Rows stack downwards in steps of 60 and start again at the top in each panel of ten: row 0
  // sits at 300, row 13 at 120, row 19 at -240.
  const std::string y = std::to_string(300 - (row % 10) * 60);
  const std::string n = std::to_string(row);
  out += R"({ "name": "Row)" + n + R"(", "position": [0, )" + y + R"(, 0], "children": [ )";
  // Even rows take the nested path, where the override finds the child by name, then the component
  // by type, then the field; row 4's button reads "Jugar 4". Odd rows spell the button out in
  // place, so both ways of building are measured in one screen.
  if (row % 2 == 0) {
    out += R"({ "prefab": "Widgets/Button", "name": "Boton", "position": [400, 0, 0],
                "overrides": { "Label": { "UILabel": { "text": "Jugar )" +
           n + R"(" } } } }, )";
  } else {
    // The reference is a path from the panel down, so it has to match the names Screen gives: row
    // 13 points to Panel1/Row13/Boton. Changing ten rows per panel there means changing the
    // division here.
    out += R"({ "name": "Boton", "position": [400, 0, 0], "components": [
                { "type": "UISprite", "atlas": "Common", "sprite": "BotonAzul", "size": [200, 64], "spriteType": "Sliced" },
                { "type": "UIHitBox" }, { "type": "UIButton", "colorTarget": {"ref": "Panel)" +
           std::to_string(row / 10) + "/Row" + n + R"(/Boton"} } ],
              "children": [ { "name": "Label", "components": [ { "type": "UILabel", "key": "Sub17",
                "fontSize": 24, "alignment": "Center", "tint": "#FFFFFF" } ] } ] }, )";
  }
  out +=
      R"({ "name": "Icono", "position": [-500, 0, 0], "components": [ { "type": "UISprite", "atlas": "Common",
              "sprite": "Blanco", "size": [48, 48], "tint": "#F2C94C", "depth": 2 } ] },
            { "name": "Nombre", "position": [-300, 10, 0], "components": [ { "type": "UILabel",
              "text": "Jugador )" +
      n + R"(", "fontSize": 26, "overflow": "ClampContent", "size": [300, 40] } ] },
            { "name": "Valor", "position": [100, 10, 0], "components": [ { "type": "UILabel",
              "text": "[FFCC00]1.250[-] monedas", "fontSize": 22, "alignment": "Right" } ] } ] })";
}

// A screen of `widgets` widgets: a backdrop and rows in panels of ten.
std::string Screen(const std::string& name, int widgets) {
  std::string out = R"({ "name": ")" + name + R"(", "layer": 5, "components": [ { "type": "UIPanel" } ],
    "children": [ { "name": "Fondo", "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Blanco",
                    "size": [1280, 720], "tint": "#0D5230" } ] })";
  // The backdrop is one widget and each row is five, so this is (widgets - 1) / 5 rounded up. For
  // 300 it gives 60 rows in six panels, which makes 301 widgets.
  const int rows = (widgets + 3) / 5;
  for (int panel = 0; panel * 10 < rows; ++panel) {
    out += R"(, { "name": "Panel)" + std::to_string(panel) +
           R"(", "components": [ { "type": "UIPanel", "depth": )" + std::to_string(panel) +
           R"( } ], "children": [ )";
    // The second bound lets the last panel run short: with 23 rows, panel 2 holds rows 20 to 22.
    for (int row = panel * 10; row < rows && row < panel * 10 + 10; ++row) {
      // JSON allows no trailing comma, so the separator goes before each row except the panel's
      // first.
      if (row > panel * 10) out += ", ";
      AppendRow(out, row);
    }
    out += "] }";
  }
  return out + "] }";
}

void Write(const std::filesystem::path& root, const std::string& name, const std::string& text) {
  const std::filesystem::path path = root / "Prefabs" / (name + ".json");
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream(path, std::ios::binary) << text;
}

void BM_InstantiateScreen300FromCache(benchmark::State& state) {
  testing::TestWorld world;
  const std::filesystem::path root = world.DataFolder() / "data";
  Write(root, "Widgets/Button", kButton);
  Write(root, "Screens/Big", Screen("Big", 300));
  Resources resources(root);
  GameObject& anchor = UIRoot::Create("UI Root");
  int widgets = 0;
  {
    // This untimed build reads and parses both files, which leaves the loop below with the cached
    // parse only.
    PrefabInstance first = resources.InstantiatePrefab("Screens/Big", &anchor);
    if (!first.problems.empty()) state.SkipWithError(first.problems.front().Line().c_str());
    // Counted while the screen still stands, since it is destroyed on the next line.
    widgets = static_cast<int>(first.root->GetComponentsInChildren<UIWidget>().size());
    Destroy(*first.root);
    world.Frame();
  }
  for (auto _ : state) {
    GameObject* built = resources.InstantiatePrefab("Screens/Big", &anchor).root;
    state.PauseTiming();
    // Teardown is kept out of the timing, and each screen goes before the next is built, so they
    // don't pile up under the anchor.
    Destroy(*built);
    world.Frame();
    state.ResumeTiming();
  }
  state.counters["widgets"] = widgets;
}
BENCHMARK(BM_InstantiateScreen300FromCache)->Unit(benchmark::kMicrosecond);

void BM_ParseFortyScreens(benchmark::State& state) {
  testing::TestWorld world;
  std::vector<std::string> texts;
  double bytes = 0;
  for (int i = 0; i < 40; ++i) {
    // Sizes spread from 100 to 300 widgets without repeating: screen 0 asks for 100, screen 1 for
    // 137, screen 6 for 121.
    texts.push_back(Screen("Screen" + std::to_string(i), 100 + (i * 37) % 201));
    bytes += static_cast<double>(texts.back().size());
  }
  // Added after the byte count, so "files" reads 41 while "kB" covers the forty screens.
  texts.push_back(kButton);
  for (auto _ : state) {
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(Prefab::Parse("Screen", text, world.Components()));
  }
  state.counters["files"] = static_cast<double>(texts.size());
  state.counters["kB"] = bytes / 1024.0;
}
BENCHMARK(BM_ParseFortyScreens)->Unit(benchmark::kMillisecond);

// Every prefab the game ships, parsed afresh (game components unknown here are skipped).
void BM_ParseShippedPrefabs(benchmark::State& state) {
  testing::TestWorld world;
  Resources& shipped = world.GetStorage().Assets();
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& name : shipped.PrefabNames()) {
    // Texts are read into memory ahead of the loop, so disk time stays out of the figure; a name
    // whose file gives no text is left out of the count too.
    if (auto text = shipped.ReadFile(Prefab::FileOf(name))) files.emplace_back(name, *text);
  }
  if (files.empty()) state.SkipWithError("no prefabs are shipped yet");
  for (auto _ : state) {
    for (const auto& [name, text] : files)
      benchmark::DoNotOptimize(Prefab::Parse(name, text, world.Components()));
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ParseShippedPrefabs)->Unit(benchmark::kMillisecond);

}  // namespace
