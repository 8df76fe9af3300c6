// Block chunks with see-through texels, blended over what is drawn (the alpha pass). Texels below _Cutoff add
// nothing: their alpha becomes 0 rather than being discarded, so the depth test can still run before the fragment.
// See Chunk.vert.
in vec2 uv;
in vec3 scale;
in float fog;

uniform vec4 _FogColor;

uniform sampler2D _MainTex;
uniform float _Cutoff;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 texel = texture(_MainTex, uv);
  fragColor = vec4(texel.rgb * scale + _FogColor.rgb * fog, texel.a * step(_Cutoff, texel.a));
}
