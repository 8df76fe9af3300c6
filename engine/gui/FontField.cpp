/*
 * Reads a font field from scene JSON, returning an empty string on success and an error text
 * otherwise.
 */
#include "engine/gui/FontField.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"

namespace engine {
namespace {
constexpr double kMinSize = 4.0, kMaxSize = 256.0;  // the sizes the GUI bakes
}  // namespace

std::string FieldCodec<Font>::FromJson(const nlohmann::json& j, Font& v, FieldContext&) {
  if (!j.is_object() || !j.contains("file") || !j.contains("size"))
    return "expected {\"file\": path, \"size\": pixels}";
  std::string file;
  if (std::string e = detail::JsonToPath(j["file"], file); !e.empty()) return "file: " + e;
  double size = 0.0;
  if (std::string e = detail::JsonToReal(j["size"], std::numeric_limits<float>::max(), size); !e.empty())
    return "size: " + e;
  if (std::string e = detail::CheckRange(size, kMinSize, kMaxSize); !e.empty()) return "size: " + e;
  const Font font = Font::Load(Assets::Path(file), static_cast<float>(size));
  // Load answers a failure with the default font, so getting the default here means the file could
  // not be used. The field is assigned only past this point, which keeps its old font on every
  // error.
  if (font.IsDefault()) return "cannot load font \"" + file + "\"";
  v = font;
  return {};
}

}  // namespace engine
