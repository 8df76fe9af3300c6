// A block's stand-alone preview: passes the surface's world-space facing on for the light.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec3 inNormal;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;

out vec2 uv;
out vec3 normal;

void main() {
  uv = inUv;
  normal = mat3(_Model) * inNormal;
  gl_Position = _Projection * _View * _Model * vec4(inPosition, 1.0);
}
