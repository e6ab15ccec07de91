/*
 * Reads a JSON material file and applies its sections to a material the caller owns.
 * ReadMaterialFile parses the text, then hands each section to ForEachEntry with a function that
 * checks one entry and sets it. An entry that fails its check is logged and passed over.
 * Properties the file does not name keep the values they had, since the material is not cleared
 * first.
 */
#include "platform/render/MaterialFiles.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/render/Material.h"
#include "platform/storage/JsonTree.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

std::string FileOf(std::string_view name) { return "Materials/" + std::string(name) + ".json"; }

std::optional<Vector2> ReadPair(const JsonTree::Value& value) {
  // The size is checked before the loop because the array below has room for just two numbers.
  if (!value.IsArray() || value.Size() != 2) return std::nullopt;
  float parts[2];
  int i = 0;
  for (JsonTree::Value part : value) {
    if (!part.IsNumber()) return std::nullopt;
    parts[i++] = static_cast<float>(part.Number());
  }
  const Vector2 pair(parts[0], parts[1]);
  return std::isfinite(pair.x) && std::isfinite(pair.y) ? std::optional<Vector2>(pair) : std::nullopt;
}

// Calls `apply(key, value)` for each entry of the section; one that returns false is reported.
template <class Apply>
void ForEachEntry(const JsonTree::Value& root, std::string_view section, std::string_view file, Apply apply) {
  const std::optional<JsonTree::Value> entries = root.Find(section);
  // A missing section is normal and passes silently, while one of the wrong kind is logged.
  if (!entries) return;
  if (!entries->IsObject()) {
    LogError(std::string(file) + ": \"" + std::string(section) + "\" is not an object");
    return;
  }
  for (JsonTree::Value entry : *entries) {
    if (!apply(entry.Key(), entry)) {
      LogError(std::string(file) + ": " + std::string(section) + " \"" + std::string(entry.Key()) +
               "\" does not read: " + entry.Dump());
    }
  }
}

}  // namespace

bool HasMaterialFile(const Resources& resources, std::string_view name) {
  // The name is checked before it becomes part of a path, so an invalid one is answered without
  // looking for a file.
  return Resources::IsValidName(name) && resources.HasFile(FileOf(name));
}

bool ReadMaterialFile(Resources& resources, std::string_view name, Material& material) {
  const std::string file = FileOf(name);
  const std::optional<std::string> text = resources.ReadFile(file);
  if (!text) return false;
  std::string error;
  const std::optional<JsonTree> tree = JsonTree::Parse(*text, error);
  if (!tree || !tree->Root().IsObject()) {
    // The parser's message is used when there is no tree; a tree whose top is, say, an array has
    // parsed well and needs its own words.
    LogError(file + ": not a material: " + (tree ? std::string("the top is not an object") : error));
    return false;
  }
  const JsonTree::Value root = tree->Root();
  ForEachEntry(root, "colors", file, [&](std::string_view key, const JsonTree::Value& value) {
    const std::optional<Color> color =
        value.IsString() ? text::ParseColorLiteral(value.String()) : std::nullopt;
    if (color) material.SetColor(key, *color);
    return color.has_value();
  });
  ForEachEntry(root, "textures", file, [&](std::string_view key, const JsonTree::Value& value) {
    if (!value.IsString() || !Resources::IsValidName(value.String())) return false;
    // Only the form of the name decides whether the entry reads; whatever GetTexture returns is
    // stored, and a null would clear the property.
    material.SetTexture(key, resources.GetTexture(value.String()));
    return true;
  });
  ForEachEntry(root, "placements", file, [&](std::string_view key, const JsonTree::Value& value) {
    if (!value.IsObject()) return false;
    const std::optional<JsonTree::Value> offset = value.Find("offset");
    const std::optional<JsonTree::Value> scale = value.Find("scale");
    // An absent pair takes its default, whereas an empty optional means one that is present but
    // broken. An entry with just "scale": [2, 1] gives the offset (0, 0) and the scale (2, 1).
    const std::optional<Vector2> offsetPair = offset ? ReadPair(*offset) : std::optional<Vector2>(Vector2());
    const std::optional<Vector2> scalePair =
        scale ? ReadPair(*scale) : std::optional<Vector2>(Vector2(1.0f, 1.0f));
    // Both pairs are judged before either is set, so a bad scale does not leave a new offset
    // behind.
    if (!offsetPair || !scalePair) return false;
    material.SetTextureOffset(key, *offsetPair);
    material.SetTextureScale(key, *scalePair);
    return true;
  });
  ForEachEntry(root, "floats", file, [&](std::string_view key, const JsonTree::Value& value) {
    if (!value.IsNumber() || !std::isfinite(value.Number())) return false;
    material.SetFloat(key, static_cast<float>(value.Number()));
    return true;
  });
  // True means the file was read as an object, even if some of its entries were skipped.
  return true;
}

}  // namespace platform
