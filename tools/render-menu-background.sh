#!/bin/sh
# Renders the menu's background picture (assets/textures/MenuBackground.png) with the game itself: a
# camera high over a generated temperate world, without the player or the interface.
# Usage: tools/render-menu-background.sh [BUILD_DIR] [SEED]; CAMX, CAMY, CAMZ, PITCH, YAW and OUT override
# the camera and the output file.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
seed=${2:-4}
scene="$root/assets/scenes/MenuBackdrop.json"
trap 'rm -f "$scene"' EXIT
cat > "$scene" <<'JSON'
{
  "ambientLight": [1, 1, 1, 1],
  "objects": [
    {"name": "World", "components": [{"type": "Map", "blockSet": "blocksets/Temperate.xml"}, {"type": "WorldGenerator"}]},
    {"name": "Camera", "position": [CAMX, CAMY, CAMZ], "rotation": [PITCH, YAW, 0],
     "components": [{"type": "Camera", "main": true, "fieldOfView": 60, "nearClip": 0.1, "farClip": 160,
                     "clearColor": [0.55, 0.75, 0.95, 1]}]}
  ]
}
JSON
sed -i "s/CAMX/${CAMX:-0}/; s/CAMY/${CAMY:-88}/; s/CAMZ/${CAMZ:--20}/; s/PITCH/${PITCH:-30}/; s/YAW/${YAW:-0}/" "$scene"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/archipelago" --scene MenuBackdrop --seed "$seed" \
  --frames 900 --size 1280x720 --screenshot "${OUT:-$root/assets/textures/MenuBackground.png}"
