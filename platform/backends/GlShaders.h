#pragma once
// The shaders. They are written in the subset shared by GLSL 3.30 core and GLSL ES 3.00, so a
// port to OpenGL ES changes only the prefix.

#include <string>
#include <string_view>

namespace platform {

// The first lines of every shader: the version and, for ES, default precisions.
inline constexpr std::string_view kShaderPrefix = "#version 330 core\n";

// The program that draws textured, coloured triangles in canvas units; 0 (with one log line)
// when it does not compile or link. Needs a current context.
unsigned int CompileInterfaceProgram();
// A program of the two bodies (without the prefix); 0, with one log line, as above.
unsigned int CompileProgram(std::string_view vertexBody, std::string_view fragmentBody);

}  // namespace platform
