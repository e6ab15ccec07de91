// Draws the camera passes of the 3D world, on the screen or into render textures, and keeps the
// GPU copies of the meshes, textures and text lines they use. Draw sets the light and fog once,
// then for each pass picks a target, clears, orders the items and draws them with a single
// material shader. Copies are made on first use, refreshed when the source's version changes and
// stamped with the frame counter, by which ForgetIdle later frees them. Resolve also serves the
// interface through TextureName. All of it needs a current OpenGL context.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/backends/GlScene.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backends/GlShaders.h"
#include "platform/backends/SpriteRasterizer.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

// A mesh or texture not drawn for this many frames gives its memory back.
constexpr std::uint64_t kIdleFrames = 120;
// 3D text and label textures are painted this many pixels to the line.
constexpr int kTextPixels = 64;

// The attribute locations must match the pointers set in Upload for meshes. The normal leaves here
// unnormalised, as the fragment shader normalises it after interpolation, and the distance to the
// camera is passed on for the fog.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vDistance;
void main() {
  vec4 world = uWorld * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vNormal = mat3(uWorld) * aNormal;
  vColor = aColor;
  vUv = aUv;
  vDistance = length(world.xyz - uCamera);
}
)";

// The one material shader: colour, picture, kit pattern and decal (Material.h), then the light.
constexpr std::string_view kFragmentShader = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform vec4 uTint;
uniform sampler2D uMain;
uniform vec4 uMainPlace;
uniform sampler2D uPattern;
uniform vec3 uBodyColor;
uniform vec3 uPatternColor;
uniform sampler2D uDecal;
uniform vec4 uDecalPlace;
uniform vec4 uDecalColor;
uniform bool uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
  vec4 base = vColor * uTint * texture(uMain, vUv * uMainPlace.xy + uMainPlace.zw);
  base.rgb *= mix(uBodyColor, uPatternColor, texture(uPattern, vUv).a);
  vec2 decalUv = vUv * uDecalPlace.xy + uDecalPlace.zw;
  if (all(greaterThanEqual(decalUv, vec2(0.0))) && all(lessThanEqual(decalUv, vec2(1.0)))) {
    vec4 decal = texture(uDecal, decalUv);
    base.rgb = mix(base.rgb, mix(decal.rgb, uDecalColor.rgb, uDecalColor.a), decal.a);
  }
  vec3 lit = base.rgb;
  if (!uUnlit) {
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    float lambert = max(dot(normal, -uLightDirection), 0.0);
    lit *= uAmbient + uLightColor * lambert;
  }
  float fog = uFog.y > uFog.x ? clamp((vDistance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

// The same numbers are given to the samplers in Build and to Bind when drawing, which is what ties
// a texture to its sampler.
enum TextureUnit : GLint { kMainUnit = 0, kPatternUnit = 1, kDecalUnit = 2 };

// Together with std::equal_to<> this lets lines be searched by string_view without building a
// std::string for each lookup.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// A placement as the shader takes it: scale in xy, offset in zw; a render texture's rows run
// bottom up, so its v is turned over.
std::array<float, 4> PlaceUniform(const TexturePlacement& place, bool bottomUp) {
  // Turning over means 1 - (v * scale + offset), rewritten as a scale and an offset. With scale 1
  // and offset 0, v = 0.25 reads from 0.75.
  if (!bottomUp) return {place.scale.x, place.scale.y, place.offset.x, place.offset.y};
  return {place.scale.x, -place.scale.y, place.offset.x, 1.0f - place.offset.y};
}

Color ColorOr(const Material* material, std::string_view property, const Color& fallback) {
  // The fallback covers both an item without a material and a material that does not set the
  // property.
  if (!material) return fallback;
  return material->GetColor(property).value_or(fallback);
}

}  // namespace

// Holds the GL objects and the caches. They are keyed by serial number or by the text itself, not
// by address, so an entry cannot be mistaken for that of a later object at the same place.
struct GlScene::Impl {
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // Starts at the largest value so that the first comparison with a real version differs and
    // forces an upload.
    std::uint64_t version = ~0ull;
    GLsizei indexCount = 0;
    // Frame in which it was last used; ForgetIdle measures idleness from it.
    std::uint64_t lastFrame = 0;
  };
  // Serves both uploaded images and render targets; framebuffer is nonzero for render targets
  // only.
  struct GpuTexture {
    GLuint texture = 0;
    GLuint framebuffer = 0;  // a render texture's
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    std::uint64_t version = ~0ull;
    std::uint64_t lastFrame = 0;
    // True for images drawn by a camera, whose first row is the bottom one; SetPlace turns their v
    // over.
    bool bottomUp = false;
  };
  // What one item samples, resolved.
  struct Samplers {
    const GpuTexture* main = nullptr;
    const GpuTexture* pattern = nullptr;
    const GpuTexture* decal = nullptr;
    bool blank = false;  // it names a texture with nothing to show
  };

  const TextPainter* text;
  GLuint program = 0;
  // Filled by Build; OpenGL ignores uniforms set at -1, so a uniform the compiler dropped does no
  // harm.
  GLint world = -1, viewProjection = -1, camera = -1, tint = -1, mainPlace = -1, bodyColor = -1,
        patternColor = -1, decalPlace = -1, decalColor = -1, unlit = -1, lightDirection = -1, lightColor = -1,
        ambient = -1, fogColor = -1, fog = -1;
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::unordered_map<std::uint64_t, GpuTexture> textures;
  // Painted text by its exact string, so items that show the same words share one texture.
  std::unordered_map<std::string, GpuTexture, StringHash, std::equal_to<>> lines;
  GpuTexture white;
  GpuTexture clear;
  Mesh quad{"TextQuad"};
  // Names already logged, so a blank texture used in every frame gives one line and not a flood.
  std::set<std::string, std::less<>> reportedBlank;
  std::uint64_t frame = 0;
  // Scratch list of the pass being drawn, kept as a member to reuse its memory. It points into the
  // pass's items and is rebuilt for each pass.
  std::vector<const DrawItem*> order;

  explicit Impl(const TextPainter* painter) : text(painter) {
    // x and y in 0..1, facing -z, v down from the top as the painted images run.
    quad.Set({{{0, 0, 0}, {0, 0, -1}, {0, 1}, Color::White()},
              {{1, 0, 0}, {0, 0, -1}, {1, 1}, Color::White()},
              {{1, 1, 0}, {0, 0, -1}, {1, 0}, Color::White()},
              {{0, 1, 0}, {0, 0, -1}, {0, 0}, Color::White()}},
             {0, 3, 2, 0, 2, 1});
    Build();
  }

  ~Impl() {
    // The window may have gone first, taking the context and everything in it.
    if (!SDL_GL_GetCurrentContext()) return;
    for (auto& [serial, mesh] : meshes) Free(mesh);
    for (auto& [serial, texture] : textures) Free(texture);
    for (auto& [line, texture] : lines) Free(texture);
    Free(white);
    Free(clear);
    if (program) glDeleteProgram(program);
  }

  void Build() {
    program = CompileProgram(kVertexShader, kFragmentShader);
    // With program left at zero, Draw returns early and no camera pass is drawn.
    if (!program) {
      LogError("3D renderer: the 3D world is not drawn");
      return;
    }
    const auto at = [this](const char* name) { return glGetUniformLocation(program, name); };
    world = at("uWorld");
    viewProjection = at("uViewProjection");
    camera = at("uCamera");
    tint = at("uTint");
    mainPlace = at("uMainPlace");
    bodyColor = at("uBodyColor");
    patternColor = at("uPatternColor");
    decalPlace = at("uDecalPlace");
    decalColor = at("uDecalColor");
    unlit = at("uUnlit");
    lightDirection = at("uLightDirection");
    lightColor = at("uLightColor");
    ambient = at("uAmbient");
    fogColor = at("uFogColor");
    fog = at("uFog");
    glUseProgram(program);
    // Samplers keep their unit for the program's lifetime, so this is not repeated per item.
    glUniform1i(at("uMain"), kMainUnit);
    glUniform1i(at("uPattern"), kPatternUnit);
    glUniform1i(at("uDecal"), kDecalUnit);
    glUseProgram(0);
    Upload(white, 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}.data());
    Upload(clear, 1, 1, std::vector<std::uint8_t>{0, 0, 0, 0}.data());
  }

  // Drops the names without deleting them, because they died with their context. Zeroed entries
  // make the next use generate new objects.
  void Forget() {
    meshes.clear();
    textures.clear();
    lines.clear();
    white = {};
    clear = {};
    program = 0;
  }

  static void Free(GpuMesh& mesh) {
    // OpenGL ignores the name 0 in these calls, so an entry that was never filled can be passed
    // too.
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }

  static void Free(GpuTexture& texture) {
    if (texture.framebuffer) glDeleteFramebuffers(1, &texture.framebuffer);
    if (texture.depth) glDeleteRenderbuffers(1, &texture.depth);
    if (texture.texture) glDeleteTextures(1, &texture.texture);
  }

  GpuMesh& Upload(const Mesh& mesh) {
    // Creates an empty entry on first sight, which the version check below then fills.
    GpuMesh& gpu = meshes[mesh.Serial()];
    gpu.lastFrame = frame;
    // The usual path: the use is already stamped, and an unchanged mesh sends nothing.
    if (gpu.version == mesh.Version()) return gpu;
    if (!gpu.vertexArray) {
      glGenVertexArrays(1, &gpu.vertexArray);
      glGenBuffers(1, &gpu.vertexBuffer);
      glGenBuffers(1, &gpu.indexBuffer);
      // Bound before the index buffer and the attributes, since it records both. Later uploads
      // need no layout calls because the buffer names stay the same.
      glBindVertexArray(gpu.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
      constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    } else {
      // Binding the vertex array brings its index buffer back, so the index upload below lands in
      // this mesh's own buffer.
      glBindVertexArray(gpu.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_DYNAMIC_DRAW);
    gpu.version = mesh.Version();
    // Kept because the draw call takes its count from here and not from the mesh.
    gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    return gpu;
  }

  // RGBA rows, top row first; repeats, so a banner can scroll round.
  static void Upload(GpuTexture& gpu, int width, int height, const std::uint8_t* rgba) {
    // An existing name is reused, so new contents replace the old image without a second texture.
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter reads the mipmaps, so they must be rebuilt after each change of the
    // base image.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gpu.width = width;
    gpu.height = height;
  }

  // A white image whose alpha is the text's ink; false when nothing could be painted.
  bool PaintLine(GpuTexture& gpu, std::string_view line) {
    if (!text) return false;
    // Measured in pixels at kTextPixels to the line; Draw scales the result to world units.
    const AlphaMask mask = text->PaintText(line, kTextPixels);
    if (mask.width <= 0 || mask.height <= 0) return false;
    // Filled with 255 so that only alpha needs writing: coverage 128 gives 255, 255, 255, 128.
    // White under the clear pixels keeps filtered letter edges from darkening, and the alpha is
    // straight, as the blending for transparent items expects.
    std::vector<std::uint8_t> rgba(mask.coverage.size() * 4, 255);
    for (std::size_t i = 0; i < mask.coverage.size(); ++i) rgba[i * 4 + 3] = mask.coverage[i];
    Upload(gpu, mask.width, mask.height, rgba.data());
    return true;
  }

  // Gives a render texture its colour image and depth buffer at the current size. A change of size
  // keeps the three GL names and replaces only their storage, so the old picture is lost.
  void RenderTarget(GpuTexture& gpu, const Texture& texture) {
    if (!gpu.texture) {
      glGenTextures(1, &gpu.texture);
      glGenFramebuffers(1, &gpu.framebuffer);
      glGenRenderbuffers(1, &gpu.depth);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // No mipmaps here: cameras change the picture by drawing, which would leave smaller levels out
    // of date.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    // A target needs its own depth buffer, since the window's belongs to the default framebuffer.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width, texture.height);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    // Starts see-through, as a name decal wants before its first render, whatever is clipped.
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gpu.width = texture.width;
    gpu.height = texture.height;
    gpu.bottomUp = true;
  }

  // nullptr, with one log line per texture, when it has nothing to show.
  const GpuTexture* Resolve(const Texture& texture) {
    // The reference stays good while other textures are added, because an unordered_map does not
    // move its elements when it grows.
    GpuTexture& gpu = textures[texture.serial];
    // Stamped even when nothing is uploaded; otherwise a texture that never changes would be freed
    // while still in use.
    gpu.lastFrame = frame;
    if (gpu.version != texture.version) {
      bool ready = false;
      if (texture.renderTarget) {
        // Its image is what cameras drew; only a new size makes a new one.
        ready = texture.width > 0 && texture.height > 0;
        // A version change at the same size keeps the picture already drawn; remaking the target
        // would wipe it.
        if (ready && (gpu.width != texture.width || gpu.height != texture.height || !gpu.framebuffer)) {
          RenderTarget(gpu, texture);
        }
      } else if (!texture.pixels.empty()) {
        Upload(gpu, texture.width, texture.height, texture.pixels.data());
        ready = true;
      } else if (!texture.text.empty()) {
        ready = PaintLine(gpu, texture.text);
      }
      if (!ready) {
        // emplace reports whether the name was new, so testing and remembering are one step.
        if (reportedBlank.emplace(texture.name).second) {
          LogError("3D renderer: the texture \"" + texture.name +
                   "\" has nothing to show; what uses it is not drawn");
        }
        textures.erase(texture.serial);
        return nullptr;
      }
      // Set only after success, so a texture that was not ready is tried again at its next use.
      gpu.version = texture.version;
    }
    return &gpu;
  }

  // The material's textures; the pass's own target is never sampled while it is drawn into.
  Samplers ResolveMaterial(const Material* material, const Texture* drawnInto) {
    Samplers samplers;
    if (!material) return samplers;
    const auto resolve = [&](std::string_view property) -> const GpuTexture* {
      const std::shared_ptr<const Texture> texture = material->GetTexture(property);
      if (!texture || texture.get() == drawnInto) return nullptr;
      const GpuTexture* gpu = Resolve(*texture);
      // One texture with nothing to show is enough to leave the whole item out, and a later good
      // one does not reset the flag.
      samplers.blank = samplers.blank || !gpu;
      return gpu;
    };
    samplers.main = resolve("_MainTex");
    samplers.pattern = resolve("_ShirtTex");
    samplers.decal = resolve("_DecalTex");
    return samplers;
  }

  const GpuTexture* Line(std::string_view line) {
    auto found = lines.find(line);
    if (found == lines.end()) {
      GpuTexture gpu;
      // A line that cannot be painted is not stored, so the next frame tries it again.
      if (!PaintLine(gpu, line)) return nullptr;
      // The key is copied into a string of its own, as the view belongs to the draw item.
      found = lines.emplace(std::string(line), gpu).first;
    }
    found->second.lastFrame = frame;
    return &found->second;
  }

  static void Bind(GLint unit, const GpuTexture& texture) {
    // The unit numbers start at 0 and OpenGL numbers its units upward from GL_TEXTURE0, so adding
    // them gives the right one.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture.texture);
  }

  void SetPlace(GLint location, const TexturePlacement& place, const GpuTexture* texture) {
    const std::array<float, 4> value = PlaceUniform(place, texture && texture->bottomUp);
    glUniform4f(location, value[0], value[1], value[2], value[3]);
  }

  // Works for meshes and text lines alike, as both entries have lastFrame and an overload of Free.
  template <class Map>
  static void ForgetIdle(Map& map, std::uint64_t now) {
    for (auto it = map.begin(); it != map.end();) {
      // Something last drawn in frame 100 is kept through frame 220 and freed in 221. lastFrame is
      // never ahead of now, so the unsigned subtraction does not wrap.
      if (now - it->second.lastFrame > kIdleFrames) {
        Free(it->second);
        // erase returns the next entry, which is why the loop header does not advance by itself.
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  }

  void ForgetIdle() {
    ForgetIdle(meshes, frame);
    ForgetIdle(lines, frame);
    for (auto it = textures.begin(); it != textures.end();) {
      // Render textures stay however long they are idle: their picture was drawn on the GPU and
      // could not be uploaded again from memory.
      if (!it->second.framebuffer && frame - it->second.lastFrame > kIdleFrames) {
        Free(it->second);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }
};

GlScene::GlScene(const TextPainter* text) : impl_(std::make_unique<Impl>(text)) {}

GlScene::~GlScene() = default;

// Lets the interface show a texture of the 3D world from the same cache. It returns 0 when there
// is nothing to show, which the caller takes as a sign to skip the batch, and it stamps the use
// like any other.
unsigned int GlScene::TextureName(const Texture& texture) {
  const Impl::GpuTexture* gpu = impl_->Resolve(texture);
  return gpu ? gpu->texture : 0;
}

void GlScene::ContextLost() {
  impl_->Forget();
  impl_->Build();
}

void GlScene::Draw(const RenderSystem& scene, float pixelScale) {
  stats_ = {};
  Impl& gl = *impl_;
  // Advanced before the program check and before any use is stamped, so everything touched from
  // here on carries the new number.
  ++gl.frame;
  if (!gl.program) return;
  const RenderSettings& settings = scene.Settings();
  const LightData light = scene.Light();
  glUseProgram(gl.program);
  glUniform3f(gl.lightDirection, light.direction.x, light.direction.y, light.direction.z);
  // Intensity is folded into the colour here, so the shader needs no uniform for it.
  glUniform3f(gl.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
              light.color.b * light.intensity);
  glUniform3f(gl.ambient, settings.ambient.r, settings.ambient.g, settings.ambient.b);
  glUniform3f(gl.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
  // Two zeros switch the fog off, because the shader applies it only when the end lies beyond the
  // start. With start 10 and end 50, a point 30 away is half fogged.
  glUniform2f(gl.fog, settings.fog ? settings.fogStart : 0.0f, settings.fog ? settings.fogEnd : 0.0f);
  // Clockwise fronts in the left-handed frame stay clockwise on the screen.
  glFrontFace(GL_CW);
  for (const CameraPass& pass : scene.Passes()) {
    if (pass.viewport.width <= 0 || pass.viewport.height <= 0) continue;
    GLint x = pass.viewport.x;
    GLint y = pass.viewport.y;
    GLsizei width = pass.viewport.width;
    GLsizei height = pass.viewport.height;
    if (pass.target) {
      const Impl::GpuTexture* target = gl.Resolve(*pass.target);
      // A target without a usable size skips the whole pass; otherwise it would be drawn over
      // whatever framebuffer was bound before.
      if (!target) continue;
      glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      // Only passes to the screen are scaled; a render texture's viewport is already in its own
      // pixels. At 1.5, a value of 101 becomes 151.5 and rounds to 152.
      const auto scaled = [pixelScale](int value) {
        return static_cast<GLint>(std::lround(static_cast<float>(value) * pixelScale));
      };
      x = scaled(x);
      y = scaled(y);
      width = scaled(width);
      height = scaled(height);
    }
    glViewport(x, y, width, height);
    // The clear stays within the camera's part of the screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    // Clearing depth has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    // Sky is a plain fill with the horizon colour. DepthOnly keeps the picture beneath and lets
    // this camera draw over it; Nothing keeps the depth as well.
    switch (pass.clear) {
      case CameraClear::Sky:
        glClearColor(settings.skyHorizon.r, settings.skyHorizon.g, settings.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::SolidColor:
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
    // The view is applied first and the projection second, matching the column vectors in the
    // shader; the matrix is passed untransposed because m is stored by columns.
    const Matrix4x4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(gl.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(gl.camera, pass.position.x, pass.position.y, pass.position.z);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn again at the same place shows the later item.
    glDepthFunc(GL_LEQUAL);
    // Opaque first in their order, then the transparent ones from far to near.
    gl.order.clear();
    for (const DrawItem& item : pass.items) {
      if (!item.transparent) gl.order.push_back(&item);
    }
    // Number of opaque items, and so the index of the first transparent one.
    const std::size_t opaque = gl.order.size();
    for (const DrawItem& item : pass.items) {
      if (item.transparent) gl.order.push_back(&item);
    }
    // Measured from the item's origin, the translation in elements 12 to 14. Squared distance
    // gives the same order without a square root.
    const auto distance = [&pass](const DrawItem* item) {
      const Vector3 at(item->world.m[12], item->world.m[13], item->world.m[14]);
      return (at - pass.position).SqrMagnitude();
    };
    // A stable sort keeps items at equal distance in their given order, so they do not swap from
    // frame to frame and flicker.
    std::stable_sort(gl.order.begin() + static_cast<std::ptrdiff_t>(opaque), gl.order.end(),
                     [&](const DrawItem* a, const DrawItem* b) { return distance(a) > distance(b); });
    for (std::size_t i = 0; i < gl.order.size(); ++i) {
      const DrawItem& item = *gl.order[i];
      // Reached once, at the first transparent item, and placed ahead of the skips below so that a
      // skipped item cannot leave blending off for the rest. Depth is still tested but no longer
      // written, so transparent items do not hide one another.
      if (i == opaque) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
      }
      // Additive items add their light to the picture and never darken it; the others cover it by
      // their alpha.
      if (item.transparent) glBlendFunc(GL_SRC_ALPHA, item.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      const Material* material = item.material;
      // Comes before the Bind calls below, as it may upload textures and so change what is bound
      // on the active unit.
      Impl::Samplers samplers = gl.ResolveMaterial(material, pass.target.get());
      if (samplers.blank) continue;
      const Mesh* mesh = item.mesh;
      Matrix4x4 world = item.world;
      if (!item.text.empty()) {
        // The painted line replaces the material's main texture; the material's colours still
        // apply.
        samplers.main = gl.Line(item.text);
        if (!samplers.main) continue;
        // The line's box, `textHeight` tall for a full line of the painted size.
        const float scale = item.textHeight / static_cast<float>(kTextPixels);
        const Vector3 size(static_cast<float>(samplers.main->width) * scale,
                           static_cast<float>(samplers.main->height) * scale, 1.0f);
        const Vector3 pivot(-item.textPivot.x * size.x, -item.textPivot.y * size.y, 0.0f);
        // The size and pivot are applied to the unit quad first and the item's own transform
        // after, so the text turns and scales about its pivot.
        world = world * Matrix4x4::TRS(pivot, Quaternion::Identity(), size);
        mesh = &gl.quad;
      }
      if (!mesh) continue;
      // Text is drawn from both sides, so it shows mirrored from behind instead of vanishing.
      if (item.twoSided || !item.text.empty()) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
      }
      const Color color = item.tint * ColorOr(material, "_Color", Color::White());
      glUniform4f(gl.tint, color.r, color.g, color.b, color.a);
      const Color body = ColorOr(material, "_NumColor", Color::White());
      // Without a pattern both colours are the same, so the mix in the shader gives the body
      // colour whatever it samples.
      const Color over = samplers.pattern ? ColorOr(material, "_ShirtColor", body) : body;
      glUniform3f(gl.bodyColor, body.r, body.g, body.b);
      glUniform3f(gl.patternColor, over.r, over.g, over.b);
      // A clear decal colour has alpha 0, which makes the shader keep the decal's own colours.
      const Color decal = ColorOr(material, "_DecalColor", Color::Clear());
      glUniform4f(gl.decalColor, decal.r, decal.g, decal.b, decal.a);
      const auto place = [material, &item](std::string_view property) {
        // Text ignores the material's placement, which is meant for the material's picture and not
        // for the painted line.
        return material && item.text.empty() ? material->GetTexturePlacement(property) : TexturePlacement{};
      };
      gl.SetPlace(gl.mainPlace, place("_MainTex"), samplers.main);
      gl.SetPlace(gl.decalPlace, place("_DecalTex"), samplers.decal);
      glUniform1i(gl.unlit, item.unlit ? 1 : 0);
      // All three units are bound for each item, as a unit left alone would still hold the
      // previous item's texture.
      Impl::Bind(kMainUnit, samplers.main ? *samplers.main : gl.white);
      Impl::Bind(kPatternUnit, samplers.pattern ? *samplers.pattern : gl.clear);
      Impl::Bind(kDecalUnit, samplers.decal ? *samplers.decal : gl.clear);
      glUniformMatrix4fv(gl.world, 1, GL_FALSE, world.m);
      const Impl::GpuMesh& gpu = gl.Upload(*mesh);
      glBindVertexArray(gpu.vertexArray);
      // The null pointer is an offset: indices are read from the start of the buffer recorded in
      // the vertex array.
      glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
      stats_.triangles += gpu.indexCount / 3;
    }
    // Put back for the next pass, whose opaque items need blending off and depth writes on.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  // From here on the state is returned to what the interface expects: the window as target, unit 0
  // active, no depth test or culling, and OpenGL's default counterclockwise fronts.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
  // Left until the drawing is over, so no copy is freed while an item still points at it.
  gl.ForgetIdle();
}

}  // namespace platform
