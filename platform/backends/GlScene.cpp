#define GL_GLEXT_PROTOTYPES 1
#include "platform/backends/GlScene.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backends/GlShaders.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {

// A mesh not drawn for this many frames gives its buffers back.
constexpr std::uint64_t kIdleFrames = 120;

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

constexpr std::string_view kFragmentShader = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform vec4 uTint;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  float lambert = max(dot(normal, -uLightDirection), 0.0);
  vec4 base = vColor * uTint;
  vec3 lit = base.rgb * (uAmbient + uLightColor * lambert);
  float fog = uFog.y > uFog.x ? clamp((vDistance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

}  // namespace

struct GlScene::Impl {
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::uint64_t version = ~0ull;
    GLsizei indexCount = 0;
    std::uint64_t lastFrame = 0;
  };

  GLuint program = 0;
  GLint world = -1, viewProjection = -1, camera = -1, tint = -1, lightDirection = -1, lightColor = -1,
        ambient = -1, fogColor = -1, fog = -1;
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::uint64_t frame = 0;
  std::vector<const DrawItem*> order;

  Impl() {
    program = CompileProgram(kVertexShader, kFragmentShader);
    if (!program) {
      LogError("3D renderer: the 3D world is not drawn");
      return;
    }
    world = glGetUniformLocation(program, "uWorld");
    viewProjection = glGetUniformLocation(program, "uViewProjection");
    camera = glGetUniformLocation(program, "uCamera");
    tint = glGetUniformLocation(program, "uTint");
    lightDirection = glGetUniformLocation(program, "uLightDirection");
    lightColor = glGetUniformLocation(program, "uLightColor");
    ambient = glGetUniformLocation(program, "uAmbient");
    fogColor = glGetUniformLocation(program, "uFogColor");
    fog = glGetUniformLocation(program, "uFog");
  }

  ~Impl() {
    // The window may have gone first, taking the context and everything in it.
    if (!SDL_GL_GetCurrentContext()) return;
    for (auto& [serial, mesh] : meshes) Free(mesh);
    if (program) glDeleteProgram(program);
  }

  static void Free(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }

  GpuMesh& Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes[mesh.Serial()];
    gpu.lastFrame = frame;
    if (gpu.version == mesh.Version()) return gpu;
    if (!gpu.vertexArray) {
      glGenVertexArrays(1, &gpu.vertexArray);
      glGenBuffers(1, &gpu.vertexBuffer);
      glGenBuffers(1, &gpu.indexBuffer);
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
      glBindVertexArray(gpu.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_DYNAMIC_DRAW);
    gpu.version = mesh.Version();
    gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    return gpu;
  }

  void ForgetIdleMeshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.lastFrame > kIdleFrames) {
        Free(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }
};

GlScene::GlScene() : impl_(std::make_unique<Impl>()) {}

GlScene::~GlScene() = default;

void GlScene::Draw(const RenderSystem& scene, float pixelScale) {
  stats_ = {};
  Impl& gl = *impl_;
  ++gl.frame;
  if (!gl.program) return;
  const RenderSettings& settings = scene.Settings();
  const LightData light = scene.Light();
  glUseProgram(gl.program);
  glUniform3f(gl.lightDirection, light.direction.x, light.direction.y, light.direction.z);
  glUniform3f(gl.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
              light.color.b * light.intensity);
  glUniform3f(gl.ambient, settings.ambient.r, settings.ambient.g, settings.ambient.b);
  glUniform3f(gl.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
  glUniform2f(gl.fog, settings.fog ? settings.fogStart : 0.0f, settings.fog ? settings.fogEnd : 0.0f);
  // Clockwise fronts in the left-handed frame stay clockwise on the screen.
  glFrontFace(GL_CW);
  for (const CameraPass& pass : scene.Passes()) {
    if (pass.viewport.width <= 0 || pass.viewport.height <= 0) continue;
    const auto scaled = [pixelScale](int value) {
      return static_cast<GLint>(std::lround(static_cast<float>(value) * pixelScale));
    };
    const GLint x = scaled(pass.viewport.x);
    const GLint y = scaled(pass.viewport.y);
    const GLsizei width = scaled(pass.viewport.width);
    const GLsizei height = scaled(pass.viewport.height);
    glViewport(x, y, width, height);
    // The clear stays within the camera's part of the screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glDepthMask(GL_TRUE);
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
    const Matrix4x4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(gl.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(gl.camera, pass.position.x, pass.position.y, pass.position.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Opaque first in their order, then the transparent ones from far to near.
    gl.order.clear();
    for (const DrawItem& item : pass.items) {
      if (!item.transparent) gl.order.push_back(&item);
    }
    const std::size_t opaque = gl.order.size();
    for (const DrawItem& item : pass.items) {
      if (item.transparent) gl.order.push_back(&item);
    }
    const auto distance = [&pass](const DrawItem* item) {
      const Vector3 at(item->world.m[12], item->world.m[13], item->world.m[14]);
      return (at - pass.position).SqrMagnitude();
    };
    std::stable_sort(gl.order.begin() + static_cast<std::ptrdiff_t>(opaque), gl.order.end(),
                     [&](const DrawItem* a, const DrawItem* b) { return distance(a) > distance(b); });
    for (std::size_t i = 0; i < gl.order.size(); ++i) {
      const DrawItem& item = *gl.order[i];
      if (i == opaque) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      }
      if (item.twoSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
      }
      Color color = item.tint;
      if (item.material) {
        if (const auto base = item.material->GetColor("_Color")) color = color * *base;
      }
      glUniform4f(gl.tint, color.r, color.g, color.b, color.a);
      glUniformMatrix4fv(gl.world, 1, GL_FALSE, item.world.m);
      const Impl::GpuMesh& gpu = gl.Upload(*item.mesh);
      glBindVertexArray(gpu.vertexArray);
      glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
      stats_.triangles += gpu.indexCount / 3;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
  gl.ForgetIdleMeshes();
}

}  // namespace platform
