#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/gui/Font.h"

namespace engine {

// A font in a scene file: {"file": "fonts/Face.ttf", "size": 24}, the file under the assets folder
// and the size in pixels. A font that cannot be loaded is refused and the field keeps its font.
template <>
struct FieldCodec<Font> {
  static constexpr const char* kName = "Font";
  static std::string FromJson(const nlohmann::json& j, Font& v, FieldContext&);
};

}  // namespace engine
