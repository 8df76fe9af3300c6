// Block chunks. The vertex colour carries the light: rgb the block-light fraction (glowing blocks),
// a the sunlight fraction; both are level / 15, so never below 1/15. Sunlight is scaled by the scene's
// ambient level (the pause menu's sun slider); block light is warm and falls off faster than linearly
// so a torch lights its surroundings and leaves a cave dark further away. The brighter light wins:
//   lit = max(blockLight^1.5 × _TorchColor, sun × ambient), at least _MinLight.
// Far fragments fade toward _FogColor (the sky, or the water round an eye in it) between _FogStart and
// _FogEnd, hiding the world's edge; a _FogStart below 0 tints even the nearest fragments.
in vec2 uv;
in vec4 light;
in float eyeDistance;

uniform sampler2D _MainTex;
uniform vec4 _AmbientLight;
uniform float _Cutoff;
uniform vec4 _TorchColor;
uniform float _MinLight;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 texel = texture(_MainTex, uv);
  if (texel.a < _Cutoff) discard;
  vec3 torch = pow(light.rgb, vec3(1.5)) * _TorchColor.rgb;
  vec3 sun = light.a * _AmbientLight.rgb;
  vec3 lit = max(max(torch, sun), vec3(_MinLight));
  float fog = clamp((eyeDistance - _FogStart) / max(_FogEnd - _FogStart, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(texel.rgb * lit, _FogColor.rgb, fog), texel.a);
}
