// Lit by vertex colour, for block chunks: see VertexLit.frag for what the colour means.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 3) in vec4 inColor;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;

out vec2 uv;
out vec4 light;

void main() {
  uv = inUv;
  light = inColor;
  gl_Position = _Projection * _View * _Model * vec4(inPosition, 1.0);
}
