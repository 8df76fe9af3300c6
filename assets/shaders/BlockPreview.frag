// A block's stand-alone preview, lit by the scene's ambient colour and one light from above the
// viewer's left shoulder, so each face of a turned block shows its own shade. A glowing block
// (_Glow, its light level / 15) is never darker than its glow.
in vec2 uv;
in vec3 normal;

uniform sampler2D _MainTex;
uniform vec4 _AmbientLight;
uniform float _Cutoff;
uniform float _Glow;

layout(location = 0) out vec4 fragColor;

const vec3 kToLight = vec3(-0.42, 0.78, -0.46);

void main() {
  vec4 texel = texture(_MainTex, uv);
  if (texel.a < _Cutoff) discard;
  float facing = length(normal) > 0.0 ? max(dot(normalize(normal), normalize(kToLight)), 0.0) : 0.5;
  vec3 lit = max(_AmbientLight.rgb * (0.42 + 0.68 * facing), vec3(_Glow));
  fragColor = vec4(texel.rgb * lit, texel.a);
}
