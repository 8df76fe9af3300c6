// Unlit: passes the texture coordinates and the vertex colour through.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 3) in vec4 inColor;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;

out vec2 uv;
out vec4 color;

void main() {
  uv = inUv;
  color = inColor;
  gl_Position = _Projection * _View * _Model * vec4(inPosition, 1.0);
}
