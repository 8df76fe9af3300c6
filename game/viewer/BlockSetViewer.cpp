/*
 * Keeps the previewed mesh in step with the selected block and draws the block column and caption
 * over it. A new set arrives through SetBlockSet or SwapBlockSet and a new row through OnGUI;
 * these paths meet in BuildBlock, which fills the mesh and material of the object's own
 * components. Update works apart from them and only rescales the object to the room between the
 * columns. The shared index counts positions in the set's list, empty entries included, so it can
 * point at an entry without a block.
 */
#include "game/viewer/BlockSetViewer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Shader.h"
#include "engine/gui/Gui.h"
#include "engine/input/TouchControls.h"
#include "game/viewer/BlockSetChooser.h"

namespace game {
using engine::Gui;
using engine::GuiLayout;

namespace {
// The atlas's material drawn by the preview shader, which lights by the surface's facing; a
// glowing block keeps at least its own light.
std::shared_ptr<engine::Material> PreviewMaterial(const blocks::Block& block) {
  const auto& atlas = block.GetAtlas();
  if (!atlas || !atlas->GetMaterial()) return nullptr;
  // A copy, so the shader and glow set below stay off the material that the atlas holds. If the
  // shader does not load, the copy keeps the atlas material's own.
  auto material = std::make_shared<engine::Material>(*atlas->GetMaterial());
  if (auto shader = engine::Shader::Load(BlockSetViewer::kPreviewShader)) material->SetShader(std::move(shader));
  // The clamp bounds the glow to 0..1, and the cast comes before the division so that levels below
  // kMaxLight do not truncate to 0.
  material->SetFloat("_Glow",
                     static_cast<float>(std::clamp<int32_t>(block.GetLightValue(), 0, blocks::Block::kMaxLight)) /
                         blocks::Block::kMaxLight);
  return material;
}
}  // namespace

engine::FieldTable BlockSetViewer::Fields() {
  return engine::FieldTable()
      .Add("blockSet", &BlockSetViewer::blockSet)
      .Add("index", &BlockSetViewer::index)
      .Add("scrollPosition", &BlockSetViewer::scrollPosition);
}

void BlockSetViewer::SetBlockSet(std::shared_ptr<blocks::BlockSet> set) {
  blockSet = std::move(set);
  // An index of 7 becomes 4 in a set of five blocks. The count is tested first because clamping to
  // an upper bound of -1 is undefined; an empty set leaves the index as it was.
  if (blockSet && blockSet->GetBlockCount() > 0) index = std::clamp(index, 0, blockSet->GetBlockCount() - 1);
  BuildBlock(blockSet ? blockSet->GetBlock(index) : nullptr);
}

void BlockSetViewer::SwapBlockSet(const blocks::BlockSet& old, const std::shared_ptr<blocks::BlockSet>& fresh) {
  // Entries are matched by address, not by name. This must come before SetBlockSet, which may
  // release the last reference to `old`.
  if (auto* chooser = GetComponent<BlockSetChooser>())
    std::replace_if(
        chooser->blockSetList.begin(), chooser->blockSetList.end(),
        [&](const std::shared_ptr<blocks::BlockSet>& set) { return set.get() == &old; }, fresh);
  SetBlockSet(fresh);
}

void BlockSetViewer::BuildBlock(const blocks::Block* block) {
  // The mesh components are added on first use and reused afterwards, so the object need not be
  // set up with them.
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
  // Mesh and materials are both cleared, or the previous block would stay on screen beside an
  // empty selection.
  if (!block) {
    filter->mesh = nullptr;
    renderer->materials.clear();
    return;
  }
  renderer->materials = {PreviewMaterial(*block)};
  filter->mesh = block->Build().ToMesh(nullptr);
}

bool BlockSetViewer::HasBlocks() const {
  // Entries may be null, so a set with a count above zero can still have nothing to show.
  return blockSet && std::ranges::any_of(blockSet->GetBlocks(), [](const auto& block) { return block != nullptr; });
}

void BlockSetViewer::Update() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  // Distance, field of view and screen size can all change between frames, so the scale is worked
  // out anew each time instead of when the block is built.
  const float distance = glm::length(transform().Position() - camera->transform().Position());
  transform().SetLocalScale(
      glm::vec3(PreviewScale(engine::Screen::Size(), BlockSetChooser::ListWidth(), camera->fieldOfView, distance)));
}

float BlockSetViewer::PreviewScale(glm::vec2 screen, float sideWidth, float fieldOfView, float distance) {
  // A screen without area would divide by zero below.
  if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // The height of the view at the block's distance, in world units; the free width follows from it
  // by the pixel ratio. On 1280 x 720 with 180-pixel columns, 60 degrees and distance 3, the
  // height is 3.46 and the free width 4.43. The width would allow a scale of 1.84 and the height
  // 0.96, so 0.96 is returned. Columns that cover the screen give 0.
  const float height = 2.0f * distance * std::tan(glm::radians(fieldOfView) * 0.5f);
  const float freeWidth = height * std::max(0.0f, screen.x - 2.0f * sideWidth) / screen.y;
  return std::min({1.0f, kWidthShare * freeWidth / kPreviewExtent, kHeightShare * height / kPreviewExtent});
}

void BlockSetViewer::OnGUI() {
  const engine::GuiSkinScope skin(BlockSetChooser::Skin());
  static const blocks::BlockSet::BlockList kNone;
  const int32_t old = index;
  index = DrawList(BlockSetChooser::DrawColumn(true, "BLOCKS"), index, blockSet ? blockSet->GetBlocks() : kNone,
                   scrollPosition);
  // The mesh is rebuilt only when the row changes. The index can change only by a click on a row,
  // and the empty list has none, so blockSet is not null here.
  if (index != old) BuildBlock(blockSet->GetBlock(index));
  DrawCaption();
}

// Over the preview: the block's name and set at the top, how to turn it at the bottom; or the
// message of a set without blocks in the middle.
void BlockSetViewer::DrawCaption() const {
  const glm::vec2 screen = engine::Screen::Size();
  const float side = BlockSetChooser::ListWidth();
  const engine::Rect middle{side, 0.0f, screen.x - 2.0f * side, screen.y};
  if (!HasBlocks()) {
    engine::GuiStyle message = Gui::Skin().box;
    message.alignment = engine::TextAnchor::MiddleCenter;
    // The box takes the text's natural width up to 90% of the middle; the height is then measured
    // for that width, so it has to be computed second.
    const float w = std::min(message.CalcSize(kNoBlocks).x, middle.width * 0.9f);
    const float h = message.CalcHeight(kNoBlocks, w);
    Gui::Box({middle.Center().x - w * 0.5f, middle.Center().y - h * 0.5f, w, h}, kNoBlocks, message);
    return;
  }
  // HasBlocks has shown that the set exists, but this entry may still be empty. The title is then
  // drawn as empty text, which keeps the set's name in the second label.
  const blocks::Block* block = blockSet->GetBlock(index);
  GuiLayout::BeginArea(middle);
  GuiLayout::Space(12.0f * BlockSetChooser::Scale());
  engine::GuiStyle title = BlockSetChooser::HeadingStyle();
  title.fontSize = title.EffectiveFontSize() * 1.6f;
  title.normal.textColor = glm::vec4(1.0f);
  title.wordWrap = true;
  GuiLayout::Label(block ? std::string_view(block->GetName()) : std::string_view(), title,
                   {GuiLayout::ExpandWidth(true)});
  GuiLayout::Label(blockSet->GetName(), BlockSetChooser::HeadingStyle(), {GuiLayout::ExpandWidth(true)});
  // Takes up the spare height, which pushes the hint down to the bottom of the area.
  GuiLayout::FlexibleSpace();
  engine::GuiStyle hint = Gui::Skin().label;
  hint.alignment = engine::TextAnchor::MiddleCenter;
  hint.normal.textColor = {0.85f, 0.90f, 0.97f, 0.85f};
  GuiLayout::Label(engine::TouchControls::OnScreen() ? "Drag to turn" : "Right-drag to turn", hint,
                   {GuiLayout::ExpandWidth(true)});
  // Room for the Back button under the hint.
  GuiLayout::Space(Gui::Skin().button.CalcSize(BlockSetChooser::kBack).y + 24.0f * BlockSetChooser::Scale());
  GuiLayout::EndArea();
}

int32_t BlockSetViewer::DrawList(const engine::Rect& position, int32_t selected,
                                 const blocks::BlockSet::BlockList& list, glm::vec2& scrollPosition) {
  GuiLayout::BeginArea(position, Gui::Skin().box);
  scrollPosition = GuiLayout::BeginScrollView(scrollPosition);
  for (size_t i = 0; i < list.size(); ++i) {
    // Skipped entries still advance `i`, so the returned value is an index into the set's list and
    // not a row number.
    if (!list[i]) continue;
    if (DrawItem(*list[i], static_cast<int32_t>(i) == selected)) {
      // Marks the press as handled, so that one click does not also act on something drawn later.
      engine::GuiEvent::Current().Use();
      selected = static_cast<int32_t>(i);
    }
  }
  GuiLayout::EndScrollView();
  GuiLayout::EndArea();
  return selected;
}

bool BlockSetViewer::DrawItem(const blocks::Block& block, bool selected) {
  const float inset = 4.0f * BlockSetChooser::Scale();
  // At a scale of 1 the row is 40 high with an inset of 4: the tile is 32 x 32 and the label
  // starts 40 from the row's left edge.
  const engine::Rect r = GuiLayout::GetRect({0.0f, BlockSetChooser::kRowHeight * BlockSetChooser::Scale()},
                                            engine::GuiStyle::None(), {GuiLayout::ExpandWidth(true)});
  // Drawn before the tile and label, which would otherwise lie under the highlight.
  if (selected) Gui::Box(r, {}, BlockSetChooser::HighlightStyle());
  const engine::Rect preview{r.x + inset, r.y + inset, r.height - 2.0f * inset, r.height - 2.0f * inset};
  block.DrawPreview(preview);
  const float labelX = preview.xMax() + inset;
  engine::GuiStyle label = BlockSetChooser::RowLabelStyle();
  label.padding.left = 0.0f;  // the preview's inset already parts it from the tile
  Gui::Label({labelX, r.y, r.xMax() - labelX, r.height}, block.GetName(), label);
  return BlockSetChooser::PressedIn(r);
}

}  // namespace game
