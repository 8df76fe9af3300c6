// The main texture times _Color (unset, white), lit by the scene's ambient colour plus the
// directional light on faces that turn towards it:
//   colour = texel.rgb × _Color.rgb × (ambient + light × max(0, n · −direction)).
// Alpha is the texel's times _Color's; cutout materials discard it below _Cutoff.
in vec2 uv;
in vec3 normal;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _AmbientLight;
uniform vec4 _LightDirection;
uniform vec4 _LightColor;
uniform float _Cutoff;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 texel = texture(_MainTex, uv) * _Color;
  if (texel.a < _Cutoff) discard;
  float facing = max(dot(normalize(normal), -_LightDirection.xyz), 0.0);
  vec3 lit = _AmbientLight.rgb + _LightColor.rgb * facing;
  fragColor = vec4(texel.rgb * lit, texel.a);
}
