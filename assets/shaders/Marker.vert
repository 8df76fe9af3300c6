// A flat marker drawn from its texture coordinates (0..1 across the quad).
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;

out vec2 uv;

void main() {
  uv = inUv;
  gl_Position = _Projection * _View * _Model * vec4(inPosition, 1.0);
}
