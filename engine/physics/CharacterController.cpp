#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;
constexpr float kNegligible = 1e-5f;
constexpr float kEdgeProbe = 0.02f;
// A box's edges are rounded by its collision margin, so a contact on one may lie a few centimetres
// below the top beside it: the probe for that top starts above them.
constexpr float kEdgeProbeLift = 0.1f;
constexpr float kWalkableSlack = 1e-4f;  // a slope at exactly the limit is still walkable

enum class Pass { Up, Side, Down };

struct Contact {
  Collider* collider;
  glm::vec3 point, normal, direction;
  float travelled;
};

// Where one way of making the move ends, and what it touched on the way.
struct Attempt {
  glm::vec3 position{0.0f};
  CollisionFlags flags = CollisionFlags::None;
  std::vector<Contact> contacts;  // one per collider, in the order first touched
  float travelled = 0.0f;
  float lowestBlock = kInfinity;  // height of the lowest contact that stopped the way across
  bool landed = false;            // came straight down onto walkable ground
};

// The controller's capsule in world space and the sweeps that move it.
class Mover {
 public:
  Mover(const CharacterController& controller, std::span<const Collider* const> ignore) : ignore_(ignore) {
    const Transform& t = controller.transform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    offset_ = t.TransformPoint(controller.center) - t.Position();
    radius_ = std::abs(controller.radius) * std::max(scale.x, scale.z);
    halfSegment_ = std::max(std::abs(controller.height) * scale.y * 0.5f - radius_, 0.0f);
    skin_ = std::max(controller.skinWidth, 0.0f);
    stepOffset_ = std::max(controller.stepOffset, 0.0f);
    cosLimit_ = std::cos(glm::radians(std::clamp(controller.slopeLimit, 0.0f, 180.0f)));
  }

  glm::vec3 Depenetrate(glm::vec3 position) const {
    for (int i = 0; i < kMaxDepenetrations; ++i) {
      const std::vector<Penetration> found = Physics::CapsulePenetrations(At(position), kAllLayers, false, ignore_);
      if (found.empty()) break;
      const Penetration& deepest =
          *std::max_element(found.begin(), found.end(),
                            [](const Penetration& a, const Penetration& b) { return a.distance < b.distance; });
      position += deepest.direction * (deepest.distance + skin_);
    }
    return position;
  }

  // Up by the rising part, across by the horizontal part, down by the falling part; when something low
  // blocks the way across, the same again lifted by the step offset, kept when it lands on walkable ground
  // further on.
  Attempt Move(const glm::vec3& from, const glm::vec3& displacement) const {
    const glm::vec3 across(displacement.x, 0.0f, displacement.z);
    Attempt plain = Walk(from, std::max(displacement.y, 0.0f), across, std::max(-displacement.y, 0.0f));
    // Only something low enough to step onto is worth the second try; a wall is touched higher up.
    if (stepOffset_ <= 0 || displacement.y > 0 || plain.lowestBlock > Bottom(from) + stepOffset_ + skin_) return plain;
    Attempt stepped = Walk(from, stepOffset_, across, stepOffset_ - displacement.y);
    const glm::vec3 way = glm::normalize(across);
    if (stepped.landed && glm::dot(stepped.position - from, way) > glm::dot(plain.position - from, way) + kNegligible)
      return stepped;
    return plain;
  }

 private:
  Capsule At(const glm::vec3& position) const {
    const glm::vec3 centre = position + offset_;
    return {centre - kUp * halfSegment_, centre + kUp * halfSegment_, radius_};
  }

  float Bottom(const glm::vec3& position) const { return position.y + offset_.y - halfSegment_ - radius_; }

  bool Walkable(const glm::vec3& normal) const { return normal.y >= cosLimit_ - kWalkableSlack; }

  CollisionFlags Classify(const glm::vec3& normal) const {
    if (Walkable(normal)) return CollisionFlags::Below;
    if (-normal.y >= cosLimit_ - kWalkableSlack) return CollisionFlags::Above;
    return CollisionFlags::Sides;
  }

  // `fall` counts from the start: a rise that a ceiling cut short comes down by less.
  Attempt Walk(const glm::vec3& from, float rise, const glm::vec3& across, float fall) const {
    Attempt a;
    a.position = from;
    Slide(a, kUp * rise, Pass::Up);
    const float shortfall = rise - (a.position.y - from.y);
    Slide(a, across, Pass::Side);
    Slide(a, -kUp * std::max(fall - shortfall, 0.0f), Pass::Down);
    return a;
  }

  void Slide(Attempt& a, glm::vec3 motion, Pass pass) const {
    glm::vec3 previous(0.0f);  // the plane slid along before, to follow the crease of two
    for (int i = 0; i < kMaxSlides; ++i) {
      const float length = glm::length(motion);
      if (length < kNegligible) return;
      const glm::vec3 direction = motion / length;
      const auto hit = Physics::CapsuleCast(At(a.position), direction, length + skin_, kAllLayers, false, ignore_);
      if (!hit) {
        a.position += motion;
        a.travelled += length;
        return;
      }
      // Stop short enough to stay skinWidth off the surface along its normal.
      const float into = -glm::dot(direction, hit->normal);
      const float travel = into > kNegligible ? std::clamp(hit->distance - skin_ / into, 0.0f, length) : 0.0f;
      a.position += direction * travel;
      a.travelled += travel;
      RaycastHit touched = *hit;
      if (pass == Pass::Down) touched.normal = GroundNormal(*hit, a.position);
      Touch(a, touched, direction, pass);
      const bool ground = pass == Pass::Down && Walkable(touched.normal);
      if (pass == Pass::Down && i == 0) a.landed = ground;
      if (pass == Pass::Up || ground) return;
      motion -= direction * travel;
      const glm::vec3 plane = SlidePlane(hit->normal, pass);
      if (pass == Pass::Side && Walkable(hit->normal) && hit->normal.y > kNegligible)
        motion.y = -(hit->normal.x * motion.x + hit->normal.z * motion.z) / hit->normal.y;  // up it, as far across
      else
        motion -= plane * glm::dot(motion, plane);
      if (glm::dot(previous, previous) > 0 && glm::dot(motion, previous) < 0) {
        const glm::vec3 crease = glm::cross(previous, plane);
        const float creaseLength = glm::length(crease);
        motion = creaseLength > kNegligible ? crease * (glm::dot(motion, crease) / (creaseLength * creaseLength))
                                            : glm::vec3(0.0f);
      }
      previous = plane;
    }
  }

  // The rounded bottom resting on an edge touches it at a slant; what it stands on is the surface just
  // beyond the contact, when that one is walkable.
  glm::vec3 GroundNormal(const RaycastHit& hit, const glm::vec3& position) const {
    glm::vec3 outward = hit.point - (position + offset_);
    outward.y = 0.0f;
    if (Walkable(hit.normal) || glm::length(outward) < kNegligible) return hit.normal;
    const glm::vec3 origin = hit.point + glm::normalize(outward) * kEdgeProbe + kUp * kEdgeProbeLift;
    const std::vector<RaycastHit> below = PhysicsWorld::Current()->Raycast(
        origin, -kUp, kEdgeProbeLift + kEdgeProbe, PhysicsWorld::Filter{kAllLayers, false, ignore_}, false);
    return !below.empty() && Walkable(below[0].normal) ? below[0].normal : hit.normal;
  }

  // Moving across, a surface too steep to walk on is a wall: sliding along it never lifts the capsule.
  glm::vec3 SlidePlane(const glm::vec3& normal, Pass pass) const {
    const glm::vec3 flat(normal.x, 0.0f, normal.z);
    if (pass != Pass::Side || Walkable(normal) || glm::length(flat) < 1e-3f) return normal;
    return glm::normalize(flat);
  }

  void Touch(Attempt& a, const RaycastHit& hit, const glm::vec3& direction, Pass pass) const {
    const CollisionFlags side = Classify(hit.normal);
    a.flags = a.flags | side;
    if (pass == Pass::Side && side == CollisionFlags::Sides) a.lowestBlock = std::min(a.lowestBlock, hit.point.y);
    const Contact contact{hit.collider, hit.point, hit.normal, direction, a.travelled};
    auto same = std::find_if(a.contacts.begin(), a.contacts.end(),
                             [&](const Contact& c) { return c.collider == hit.collider; });
    if (same == a.contacts.end())
      a.contacts.push_back(contact);
    else if (hit.normal.y > same->normal.y || (pass == Pass::Down && hit.normal.y >= same->normal.y - kWalkableSlack))
      *same = contact;  // of one surface met across and then below, the one below tells a walker it stands on it
  }

  std::span<const Collider* const> ignore_;
  glm::vec3 offset_;
  float radius_, halfSegment_, skin_, stepOffset_, cosLimit_;
};
}  // namespace

FieldTable CharacterController::Fields() {
  return FieldTable()
      .Add("height", &CharacterController::height, 0.0, FLT_MAX)
      .Add("radius", &CharacterController::radius, 0.0, FLT_MAX)
      .Add("center", &CharacterController::center)
      .Add("stepOffset", &CharacterController::stepOffset, 0.0, FLT_MAX)
      .Add("slopeLimit", &CharacterController::slopeLimit, 0.0, 180.0)
      .Add("skinWidth", &CharacterController::skinWidth, 0.0, FLT_MAX)
      .Add("minMoveDistance", &CharacterController::minMoveDistance, 0.0, FLT_MAX)
      .Inherit(BaseFields());
}

ColliderShape CharacterController::Shape() const {
  return {.kind = ColliderShape::Kind::Capsule, .center = center, .radius = radius, .height = height, .direction = 1};
}

CollisionFlags CharacterController::Move(const glm::vec3& displacement) {
  std::vector<const Collider*> own;
  for (const Collider* collider : gameObject().GetComponentsInChildren<Collider>(true)) own.push_back(collider);
  const Mover mover(*this, own);
  Transform& t = transform();
  const glm::vec3 start = t.Position();
  Attempt result;
  result.position = mover.Depenetrate(start);
  const bool finite = std::isfinite(displacement.x) && std::isfinite(displacement.y) && std::isfinite(displacement.z);
  if (finite && glm::length(displacement) >= minMoveDistance) result = mover.Move(result.position, displacement);
  if (result.position != start) t.SetPosition(result.position);

  const float now = Time::Now();
  const float elapsed = lastMoveTime_ && now > *lastMoveTime_ ? now - *lastMoveTime_ : Time::Delta();
  lastMoveTime_ = now;
  velocity_ = elapsed > 0 ? (result.position - start) / elapsed : glm::vec3(0.0f);
  flags_ = result.flags;

  std::vector<Ref<Component>> targets;
  for (const auto& component : gameObject().Components()) targets.emplace_back(component.get());
  for (const Contact& c : result.contacts) {
    const ControllerColliderHit hit{this, c.collider, c.point, c.normal, c.direction, c.travelled};
    for (Ref<Component>& target : targets)
      if (target && target->IsActiveAndEnabled()) target->OnControllerColliderHit(hit);
  }
  return flags_;
}

}  // namespace engine
