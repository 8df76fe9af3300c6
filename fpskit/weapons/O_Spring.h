#pragma once
#include <glm/vec3.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "fpskit/core/HubListening.h"

namespace fpskit {

// The kit's springs.
class O_Spring {
 public:
  // Makes an object lag and sway: the hub's movement and look input kick it away from its target
  // transform, and FixPosition, called by the owner once per frame, eases it back. Owned by a
  // component, which calls Init once and Enable/Disable with its own enabling; it leaves the hub
  // when it dies.
  struct SimpleSpring {
    engine::Ref<engine::Transform> trans;  // the object that sways
    engine::Ref<engine::Transform> targetTrans;
    engine::Ref<engine::Transform> targetParentTrans;  // moved to trans's starting place on enable
    float smoothTime = 0.2f;                           // seconds
    float rotSmoothTime = 0.1f;                        // seconds
    float moveTowardsMaxDeltaMovementForces = 1;       // decay of the position kick per frame
    float moveTowardsMaxDeltaRotationForces = 1;       // degrees per frame
    float inputVectorMovementDivide = -350;            // negative: the object lags behind; 0: no kick
    float inputVectorRotationDivide = -25;
    glm::vec3 posVec{0.0f};  // easing velocity of the position
    float rotVelX = 0, rotVelY = 0, rotVelZ = 0;
    glm::vec3 movementForces{0.0f};  // pending position kick
    glm::vec3 rotationForces{0.0f};  // pending rotation kick, degrees
    glm::vec3 startingPosition{0.0f};

    SimpleSpring() = default;
    SimpleSpring(const SimpleSpring&) = default;
    SimpleSpring& operator=(const SimpleSpring&) = default;
    ~SimpleSpring() { Disable(); }

    static engine::FieldTable Fields();

    void Init();
    // Listens to the hub's movement and look input (a second call changes nothing) and snaps the
    // object to its target.
    void Enable();
    void Disable();
    void InputMovementVector(glm::vec3 movement);
    void InputRotationVector(glm::vec3 rotation);  // x yaw, y pitch: a turn about y, a tilt about x
    void FixPosition();

   private:
    HubListening listening_;
  };

  // Declared for setups that name them; they do nothing.
  struct ProceduralSpring {};
  struct AdvancedCameraAnimationSpring {};
};

}  // namespace fpskit
