// Feeds arbitrary texts to the input-script parser and replays the scripts it accepts through the
// input module, on a desktop and on a phone, checking that what the game reads stays finite.
// Built and run by tools/fuzz.sh.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchControls.h"

namespace {
constexpr long long kReplayedFrames = 64;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Replay(const engine::InputScript& script, bool phone) {
  engine::InputModule input(engine::EngineOptions{.phone = phone, .screenSize = {640, 360}});
  input.SetScript(script);
  const long long frames = std::min(script.Entries().back().frame + 2, kReplayedFrames);
  for (long long frame = 0; frame < frames; ++frame) {
    input.BeginFrame();
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
      Check(std::isfinite(input.GetAxis(axis)) && std::isfinite(engine::TouchControls::GetAxis(axis)));
    Check(std::isfinite(input.MouseDelta().x) && std::isfinite(input.MouseDelta().y));
    for (const engine::Touch& t : input.Touches())
      Check(std::isfinite(t.position.x) && std::isfinite(t.position.y) && std::isfinite(t.deltaPosition.x) &&
            std::isfinite(t.deltaPosition.y));
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<engine::InputScript> script = engine::InputScript::Parse(text, "fuzz", error);
  if (!script) {
    Check(error.starts_with("fuzz:"));
    return 0;
  }
  Check(std::ranges::is_sorted(script->Entries(), {}, &engine::InputScript::Entry::frame));
  if (script->Entries().empty()) return 0;
  Replay(*script, false);
  Replay(*script, true);
  return 0;
}
