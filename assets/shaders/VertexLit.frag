// Lit by vertex colour, for block chunks. The vertex colour carries the light at the vertex:
// rgb the light of glowing blocks, a the share of sunlight (0 in a cave, 1 under open sky).
// Sunlight takes the scene's ambient colour, so a dim ambient darkens the day; the brighter of the
// two lights wins:  colour = texture.rgb × max(light.rgb, light.a × ambient.rgb).
// Cutout materials (leaves, glass) discard texels whose alpha falls below _Cutoff.
in vec2 uv;
in vec4 light;

uniform sampler2D _MainTex;
uniform vec4 _AmbientLight;
uniform float _Cutoff;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 texel = texture(_MainTex, uv);
  if (texel.a < _Cutoff) discard;
  vec3 lit = max(light.rgb, light.a * _AmbientLight.rgb);
  fragColor = vec4(texel.rgb * lit, texel.a);
}
