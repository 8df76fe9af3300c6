// Moving water: two layers of smooth noise that repeats once per wave unit, so the wave offsets
// can wrap at 1 without a jump; where the layers add up the water turns light, at their peaks it
// glints. Far water fades to _FogColor (the sky at the horizon) between _FogStart and _FogEnd.
in vec2 wave1;
in vec2 wave2;
in vec3 viewPosition;

uniform vec4 _DeepColor;
uniform vec4 _CrestColor;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;

layout(location = 0) out vec4 fragColor;

const float kCells = 4.0;  // noise cells per wave unit

float Hash(vec2 cell) {
  cell = mod(cell, kCells);
  return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 p) {
  p *= kCells;
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
  float distance = length(viewPosition);
  // Far waves flatten out: their cells would shimmer into a checkerboard near the horizon.
  float detail = 1.0 - smoothstep(_FogStart, _FogStart + 0.5 * (_FogEnd - _FogStart), distance);
  float height = mix(0.5, 0.6 * Noise(wave1) + 0.4 * Noise(wave2), detail);
  vec3 water = mix(_DeepColor.rgb, _CrestColor.rgb, smoothstep(0.3, 0.8, height));
  water += vec3(0.25) * smoothstep(0.78, 0.9, height);
  float fog = clamp((distance - _FogStart) / max(_FogEnd - _FogStart, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(water, _FogColor.rgb, fog), 1.0);
}
