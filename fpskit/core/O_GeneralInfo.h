#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animation;
class AudioSource;
class CharacterController;
class Collider;
}  // namespace engine

namespace fpskit {

class M_GenericAgent;
class M_GenericCamera;
class M_GenericGun;

// The references one component of a character needs, looked up once from that component (the
// owner). Any of them may be empty.
class O_GeneralInfo {
 public:
  engine::Ref<engine::Transform> trans;
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::AudioSource> audioSrc;
  engine::Ref<engine::CharacterController> contr;
  engine::Ref<engine::Collider> col;
  engine::Ref<M_GenericAgent> agent;  // on the root of the owner's hierarchy
  engine::Ref<M_GenericGun> genGun;   // on the owner object
  engine::Ref<M_GenericCamera> genCam;  // the first on an active object of the root's hierarchy
  engine::Ref<engine::Component> thisMono;

  O_GeneralInfo() = default;
  // Runs this class's Init (a subclass's override is not called from here).
  explicit O_GeneralInfo(engine::Component& owner) { Init(owner); }
  virtual ~O_GeneralInfo() = default;
  O_GeneralInfo(const O_GeneralInfo&) = default;
  O_GeneralInfo& operator=(const O_GeneralInfo&) = default;

  virtual void Init(engine::Component& owner);
};

}  // namespace fpskit
