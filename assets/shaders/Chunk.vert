// Block chunks: passes the vertex light on and the distance to the eye for the fog.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 3) in vec4 inColor;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;

out vec2 uv;
out vec4 light;
out float eyeDistance;

void main() {
  uv = inUv;
  light = inColor;
  vec4 viewPosition = _View * _Model * vec4(inPosition, 1.0);
  eyeDistance = length(viewPosition.xyz);
  gl_Position = _Projection * viewPosition;
}
