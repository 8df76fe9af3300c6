#!/usr/bin/env bash
# Validates every shader as GLSL ES 3.00, what a phone compiles. Shaders are written without a
# #version line; the loader prepends one for desktop or ES.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
status=0
for f in assets/shaders/*.vert assets/shaders/*.frag; do
  [ -e "$f" ] || continue
  out="$tmp/$(basename "$f")"
  { echo "#version 300 es"; echo "precision highp float;"; cat "$f"; } >"$out"
  glslangValidator "$out" >/dev/null || { echo "shader fails as GLSL ES 3.00: $f"; glslangValidator "$out" | head -20; status=1; }
done
exit $status
