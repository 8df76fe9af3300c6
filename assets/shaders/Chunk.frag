// Block chunks with see-through texels (the alpha pass): texels below _Cutoff are cut out. See Chunk.vert.
in vec2 uv;
in vec3 scale;
in float fog;

uniform vec4 _FogColor;

uniform sampler2D _MainTex;
uniform float _Cutoff;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 texel = texture(_MainTex, uv);
  if (texel.a < _Cutoff) discard;
  fragColor = vec4(texel.rgb * scale + _FogColor.rgb * fog, texel.a);
}
