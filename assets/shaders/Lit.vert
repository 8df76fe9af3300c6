// Lit by the scene's light: see Lit.frag. Texture coordinates are the mesh's, or with _WorldUv set
// (1) the world position seen along the face's main axis, so textures keep one size on objects of
// any scale; either way times _Tiling (repeats per unit or per face; unset, 1).
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec3 inNormal;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;
uniform vec2 _Tiling;
uniform float _WorldUv;

out vec2 uv;
out vec3 normal;

vec2 WorldUv(vec3 world, vec3 n) {
  vec3 a = abs(n);
  if (a.y >= a.x && a.y >= a.z) return world.xz;
  return a.x >= a.z ? world.zy : world.xy;
}

void main() {
  vec4 world = _Model * vec4(inPosition, 1.0);
  normal = normalize(transpose(inverse(mat3(_Model))) * inNormal);
  uv = (_WorldUv > 0.5 ? WorldUv(world.xyz, normal) : inUv) * _Tiling;
  gl_Position = _Projection * _View * world;
}
