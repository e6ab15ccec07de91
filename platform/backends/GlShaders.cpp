// Builds OpenGL programs from pairs of shader bodies. Each body is put behind kShaderPrefix and
// compiled on its own, then the two stages are linked and released, so the caller gets just a
// program name to own, or 0. The interface's built-in bodies take the same path. The define has to
// stand before SDL_opengl.h, which declares the newer GL functions only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/backends/GlShaders.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
// Canvas units to clip space: scale in xy, offset in zw.
uniform vec4 uCanvasToClip;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition * uCanvasToClip.xy + uCanvasToClip.zw, 0.0, 1.0);
}
)";

// Pages and colours are premultiplied, so this blends with (one, one minus source alpha).
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D uPage;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uPage, vUv) * vColor;
}
)";

// The length GL reports includes the closing zero and is 0 when there is no log. The buffer holds
// at least one zero byte, so that case yields an empty string.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<std::size_t>(std::max(1, length)), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint Compile(GLenum kind, std::string_view body) {
  // GLSL wants #version ahead of any other code, so the prefix goes first and a body must not
  // bring its own.
  const std::string source = std::string(kShaderPrefix) + std::string(body);
  const GLchar* text = source.c_str();
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    LogError("renderer: shader does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned int CompileInterfaceProgram() { return CompileProgram(kVertexShader, kFragmentShader); }

unsigned int CompileProgram(std::string_view vertexBody, std::string_view fragmentBody) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody);
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program, so the
  // failure path below has just the program to delete.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    LogError("renderer: shader program does not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace platform
