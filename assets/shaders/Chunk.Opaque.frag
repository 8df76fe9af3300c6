// Opaque block chunks: no texel is cut out, so the depth test can run before the fragment. See Chunk.vert.
in vec2 uv;
in vec3 scale;
in float fog;

uniform vec4 _FogColor;

uniform sampler2D _MainTex;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vec4(texture(_MainTex, uv).rgb * scale + _FogColor.rgb * fog, 1.0);
}
