// A glowing ring of _Color filling its quad, with a faint haze inside; alpha-blended.
in vec2 uv;

uniform vec4 _Color;

layout(location = 0) out vec4 fragColor;

void main() {
  float d = length(uv - vec2(0.5)) * 2.0;
  float ring = smoothstep(0.62, 0.78, d) * (1.0 - smoothstep(0.84, 1.0, d));
  float haze = 0.18 * (1.0 - smoothstep(0.0, 0.8, d));
  fragColor = vec4(_Color.rgb, _Color.a * clamp(ring + haze, 0.0, 1.0));
}
