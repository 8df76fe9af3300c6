// Moving water: two wave layers placed over the surface by _WaveMatrix and _WaveMatrix2 (world x, z
// in, wave coordinates out), which the water component slides along as time passes.
layout(location = 0) in vec3 inPosition;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;
uniform mat4 _WaveMatrix;
uniform mat4 _WaveMatrix2;

out vec2 wave1;
out vec2 wave2;
out vec3 viewPosition;  // per fragment: the sea's triangles are large

void main() {
  vec4 world = _Model * vec4(inPosition, 1.0);
  wave1 = (_WaveMatrix * vec4(world.xz, 0.0, 1.0)).xy;
  wave2 = (_WaveMatrix2 * vec4(world.xz, 0.0, 1.0)).xy;
  vec4 view = _View * world;
  viewPosition = view.xyz;
  gl_Position = _Projection * view;
}
