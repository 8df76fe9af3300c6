// Unlit: main texture × vertex colour × the material's _Color (white unless set).
// Cutout materials discard what falls below _Cutoff.
in vec2 uv;
in vec4 color;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = texture(_MainTex, uv) * color * _Color;
  if (c.a < _Cutoff) discard;
  fragColor = c;
}
