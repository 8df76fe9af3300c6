// Camera-facing quads: inPosition is the quad's centre, inNormal.xy the corner's offset from it in
// the view plane (x right, y up, world units), so each quad faces the camera that draws it.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec3 inNormal;
layout(location = 3) in vec4 inColor;

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _Projection;

out vec2 uv;
out vec4 color;

void main() {
  uv = inUv;
  color = inColor;
  vec4 center = _View * _Model * vec4(inPosition, 1.0);
  gl_Position = _Projection * (center + vec4(inNormal.xy, 0.0, 0.0));
}
