/*
 * Turns the touches of each frame into a stick vector, a look movement and a set of held keys.
 * Update ties a new finger to what Land finds under it and records that in captures_; until the
 * finger lifts, its touches act on that target wherever they move. Stick and look values are
 * rebuilt on each Update, and fingersOnKey_ is recounted from captures_, so code that drops button
 * captures must call CountHeldKeys afterwards. Touches and the stick use a bottom-left origin,
 * buttons and drawing a top-left one.
 */
#include "engine/input/TouchPad.h"

#include <algorithm>
#include <unordered_set>

#include "engine/gui/Gui.h"

namespace engine {
namespace {

// Layout tunables, as fractions of the screen's shorter side unless said otherwise.
constexpr float kStickCenter = 0.3f;  // from the left and bottom edges
constexpr float kStickRadius = 0.18f;
constexpr float kStickZoneWidth = 0.5f;    // of the width, from the left edge
constexpr float kStickZoneHeight = 0.65f;  // of the height, from the bottom edge
// Starts where the stick zone ends, so the two never overlap; the left half above the stick zone
// takes no finger except on a button.
constexpr float kLookAreaLeft = 0.5f;      // of the width
constexpr float kEdge = 0.03f;             // between the buttons and the screen's edges
constexpr float kGap = 0.02f;              // between buttons
constexpr glm::vec2 kJumpSize{0.26f, 0.2f};
constexpr glm::vec2 kSlotSize{0.22f, 0.14f};
constexpr int kSlotsPerColumn = 3;
// Negative, so it cannot clash with the slots that autoPlaced_ hands out from 0.
constexpr int kJumpSlot = -1;
constexpr float kKnobRadius = 0.45f;    // of the stick's radius
constexpr float kLabelPadding = 0.08f;  // of a button's width, each side of its label

// Jump in the lower right corner; slots fill columns above it from the right, each from the bottom.
glm::vec4 SlotPixels(int slot, glm::vec2 screenSize) {
  // On a 2000x1000 screen the unit is 1000: jump is 260x200 at (1710, 770), slot 0 is 220x140 at
  // (1750, 610), and slot 4, in column 1 and row 1, lies at (1510, 450).
  const float unit = std::min(screenSize.x, screenSize.y);
  const glm::vec2 jump = kJumpSize * unit;
  const glm::vec2 corner = screenSize - glm::vec2(kEdge * unit);  // bottom right, top-left origin
  if (slot == kJumpSlot) return {corner - jump, jump};
  const glm::vec2 size = kSlotSize * unit;
  const float gap = kGap * unit;
  const float column = static_cast<float>(slot / kSlotsPerColumn), row = static_cast<float>(slot % kSlotsPerColumn);
  return {corner.x - size.x - column * (size.x + gap), corner.y - jump.y - gap - size.y - row * (size.y + gap), size};
}

bool Inside(glm::vec4 rect, glm::vec2 point) {
  return point.x >= rect.x && point.x < rect.x + rect.z && point.y >= rect.y && point.y < rect.y + rect.w;
}

bool Lifted(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

}  // namespace

TouchPad::TouchPad() { buttons_.push_back({Key::Space, "Jump", std::nullopt, kJumpSlot}); }

int TouchPad::FindButton(Key key) const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].key == key) return static_cast<int>(i);
  return -1;
}

void TouchPad::AddKeyButton(Key key, std::string label) {
  // A button that exists keeps its place, be it slot or area. autoPlaced_ never goes down, so
  // removing a button leaves the others where they are.
  if (const int i = FindButton(key); i >= 0) {
    buttons_[i].label = std::move(label);
    return;
  }
  buttons_.push_back({key, std::move(label), std::nullopt, key == Key::Space ? kJumpSlot : autoPlaced_++});
}

void TouchPad::AddKeyButton(Key key, std::string label, ScreenArea area) {
  if (const int i = FindButton(key); i >= 0) {
    // Replaced within the list, so the button keeps its position in the stacking order.
    buttons_[i] = {key, std::move(label), area};
    return;
  }
  buttons_.push_back({key, std::move(label), area});
}

void TouchPad::RemoveKeyButton(Key key) {
  std::erase_if(buttons_, [key](const KeyButton& b) { return b.key == key; });
  // A finger still resting on the removed button would otherwise go on holding its key.
  std::erase_if(captures_, [key](const auto& c) { return c.second.target == Target::Button && c.second.key == key; });
  CountHeldKeys();
}

void TouchPad::SetShown(bool shown) {
  shown_ = shown;
  if (!shown_) {
    // Fingers already down stay ignored once the controls return, since only a touch in phase
    // Began is captured.
    captures_.clear();
    CountHeldKeys();
    stick_ = look_ = glm::vec2(0.0f);
  }
}

void TouchPad::SetMovementShown(bool shown) {
  movementShown_ = shown;
  if (!movementShown_) {
    // Button captures stay, so the held keys need no recount.
    std::erase_if(captures_, [](const auto& c) { return c.second.target != Target::Button; });
    stick_ = look_ = glm::vec2(0.0f);
  }
}

glm::vec2 TouchPad::StickCenter(glm::vec2 screenSize) {
  return glm::vec2(kStickCenter * std::min(screenSize.x, screenSize.y));
}

float TouchPad::StickRadius(glm::vec2 screenSize) { return kStickRadius * std::min(screenSize.x, screenSize.y); }

bool TouchPad::InStickZone(glm::vec2 position, glm::vec2 screenSize) {
  return position.x >= 0 && position.x < kStickZoneWidth * screenSize.x && position.y >= 0 &&
         position.y < kStickZoneHeight * screenSize.y;
}

glm::vec4 TouchPad::Pixels(const ScreenArea& area, glm::vec2 screenSize) {
  return {area.x * screenSize.x, area.y * screenSize.y, area.width * screenSize.x, area.height * screenSize.y};
}

glm::vec4 TouchPad::Pixels(const KeyButton& button, glm::vec2 screenSize) {
  return button.area ? Pixels(*button.area, screenSize) : SlotPixels(button.slot, screenSize);
}

glm::vec4 TouchPad::ButtonBounds(glm::vec2 screenSize) const {
  // Without buttons, lo and hi would keep their inverted start values and give a negative size.
  if (!shown_ || buttons_.empty()) return glm::vec4(0.0f);
  glm::vec2 lo(screenSize), hi(0.0f);
  for (const KeyButton& b : buttons_) {
    const glm::vec4 r = Pixels(b, screenSize);
    lo = glm::min(lo, glm::vec2(r));
    hi = glm::max(hi, glm::vec2(r) + glm::vec2(r.z, r.w));
  }
  return {lo, hi - lo};
}

std::optional<TouchPad::Capture> TouchPad::Land(const Touch& touch, glm::vec2 screenSize) const {
  // Touches count y from the bottom, button rectangles from the top.
  const glm::vec2 topLeft{touch.position.x, screenSize.y - touch.position.y};
  // Later buttons lie on top.
  for (auto b = buttons_.rbegin(); b != buttons_.rend(); ++b)
    if (Inside(Pixels(*b, screenSize), topLeft)) return Capture{Target::Button, b->key};
  if (!movementShown_) return std::nullopt;
  if (InStickZone(touch.position, screenSize)) return Capture{Target::Stick, Key::Unknown};
  if (touch.position.x >= kLookAreaLeft * screenSize.x) return Capture{Target::Look, Key::Unknown};
  return std::nullopt;
}

void TouchPad::Update(const std::vector<Touch>& touches, glm::vec2 screenSize) {
  std::unordered_set<int> present;
  for (const Touch& touch : touches) present.insert(touch.fingerId);
  // Frees fingers that vanished without a reported lift.
  std::erase_if(captures_, [&](const auto& c) { return !present.contains(c.first); });
  stick_ = look_ = glm::vec2(0.0f);
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      // A reused finger id must lose its old capture first, as emplace does not overwrite.
      captures_.erase(touch.fingerId);
      if (shown_)
        if (const std::optional<Capture> landed = Land(touch, screenSize)) captures_.emplace(touch.fingerId, *landed);
    }
    const auto capture = captures_.find(touch.fingerId);
    if (capture == captures_.end()) continue;
    const Target target = capture->second.target;
    // Added before the lift test, so the movement in the finger's last frame still counts.
    if (target == Target::Look) look_ += touch.deltaPosition;
    if (Lifted(touch)) {
      captures_.erase(capture);
      continue;
    }
    if (target == Target::Stick) {
      // With the centre at (300, 300) and a radius of 180, a touch at (390, 300) gives (0.5, 0);
      // one at (660, 300) gives (2, 0), shortened to (1, 0).
      const glm::vec2 offset = (touch.position - StickCenter(screenSize)) / StickRadius(screenSize);
      const float length = glm::length(offset);
      stick_ = length > 1.0f ? offset / length : offset;
    }
  }
  CountHeldKeys();
}

void TouchPad::CountHeldKeys() {
  // Counted, not flagged: with two fingers on one button, lifting one leaves the key held.
  fingersOnKey_.fill(0);
  for (const auto& [finger, capture] : captures_)
    if (capture.target == Target::Button) ++fingersOnKey_[static_cast<size_t>(capture.key)];
}

bool TouchPad::Holds(Key key) const { return fingersOnKey_[static_cast<size_t>(key)] > 0; }

void TouchPad::Draw(glm::vec2 screenSize) const {
  if (!shown_) return;
  const GuiSkin& skin = Gui::Skin();
  if (movementShown_) {
    const float radius = StickRadius(screenSize);
    const glm::vec2 center{StickCenter(screenSize).x, screenSize.y - StickCenter(screenSize).y};
    GuiStyle base = skin.box;
    base.cornerRadius = radius;
    Gui::Box({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, {}, base);
    const float knobRadius = kKnobRadius * radius;
    // stick_.y grows upwards, GUI y downwards.
    const glm::vec2 knob = center + glm::vec2(stick_.x, -stick_.y) * radius;
    GuiStyle knobStyle = skin.button;
    knobStyle.cornerRadius = knobRadius;
    Gui::Box({knob.x - knobRadius, knob.y - knobRadius, 2 * knobRadius, 2 * knobRadius}, {}, knobStyle);
  }

  // Drawn in list order, so later buttons cover earlier ones, matching the reverse search in Land.
  for (const KeyButton& b : buttons_) {
    GuiStyle style = skin.button;
    style.alignment = TextAnchor::MiddleCenter;
    if (Holds(b.key)) style.normal = style.active;
    const glm::vec4 r = Pixels(b, screenSize);
    // A label too wide for its button is drawn smaller rather than cut.
    const float room = r.z * (1.0f - 2.0f * kLabelPadding);
    const float width = style.EffectiveFont().Measure(b.label, style.EffectiveFontSize()).x;
    // A button 220 pixels wide has room for 184.8; a label 231 wide at size 20 is drawn at 16.
    if (width > room) style.fontSize = style.EffectiveFontSize() * room / width;
    style.padding = {};
    Gui::Box({r.x, r.y, r.z, r.w}, b.label, style);
  }
}

}  // namespace engine
