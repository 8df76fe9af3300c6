// Camera-facing quads: main texture × vertex colour × the material's _Color (white unless set).
in vec2 uv;
in vec4 color;

uniform sampler2D _MainTex;
uniform vec4 _Color;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = texture(_MainTex, uv) * color * _Color;
}
