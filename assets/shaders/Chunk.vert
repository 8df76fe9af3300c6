// Block chunks. The vertex colour carries the light: rgb the block-light fraction (glowing blocks),
// a the sunlight fraction; both are level / 15, so never below 1/15. Sunlight is scaled by the scene's
// ambient level (the pause menu's sun slider); block light is warm and falls off faster than linearly
// so a torch lights its surroundings and leaves a cave dark further away. The brighter light wins:
//   lit = max(blockLight^1.5 × _TorchColor, sun × ambient), at least _MinLight.
// Far vertices fade toward _FogColor (the sky, or the water round an eye in it) between _FogStart and
// _FogEnd, hiding the world's edge; a _FogStart below 0 tints even the nearest ones.
// Light and fog are worked out per vertex (a face is one cell wide), so a fragment only scales its texel
// and adds the fog: colour = texel × scale + _FogColor × fog.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 3) in vec4 inColor;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;
uniform vec4 _AmbientLight;
uniform vec4 _TorchColor;
uniform float _MinLight;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;

out vec2 uv;
out vec3 scale;
out float fog;

void main() {
  uv = inUv;
  vec3 torch = inColor.rgb * sqrt(inColor.rgb) * _TorchColor.rgb;
  vec3 sun = inColor.a * _AmbientLight.rgb;
  vec3 lit = max(max(torch, sun), vec3(_MinLight));
  vec4 viewPosition = _View * (_Model * vec4(inPosition, 1.0));
  fog = clamp((length(viewPosition.xyz) - _FogStart) / max(_FogEnd - _FogStart, 0.001), 0.0, 1.0);
  scale = lit * (1.0 - fog);
  gl_Position = _Projection * viewPosition;
}
