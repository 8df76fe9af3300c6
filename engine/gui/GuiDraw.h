#pragma once
#include <imgui.h>

#include <string_view>

#include "engine/gui/GuiStyle.h"

// Engine-internal: drawing styled rectangles, text and images into ImGui's draw list.
namespace engine::gui {

ImU32 ToColor(const glm::vec4& c);
// Background, outline and content of a style in one state, at a rectangle in screen pixels.
void DrawStyled(ImDrawList& list, const Rect& screen, const GuiContent& content, const GuiStyle& style,
                const GuiStyleState& state);
// Text (and image) aligned inside `area` (screen pixels), clipped to `clip`.
void DrawContent(ImDrawList& list, const Rect& area, const Rect& clip, const GuiContent& content, const GuiStyle& style,
                 TextAnchor alignment, const glm::vec4& color);
// `uvTopLeft`/`uvBottomRight`: ImGui's texture coordinates of the rectangle's corners.
void DrawImage(ImDrawList& list, const Rect& screen, Texture* texture, ImVec2 uvTopLeft, ImVec2 uvBottomRight);

}  // namespace engine::gui
