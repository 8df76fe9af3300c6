/*
 * Fills a component's set of references by looking on its own object and, for the agent and the
 * camera behaviour, from the root of its hierarchy.
 */
#include "fpskit/core/O_GeneralInfo.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "fpskit/core/M_GenericAgent.h"
#include "fpskit/core/M_GenericCamera.h"
#include "fpskit/weapons/M_GenericGun.h"

namespace fpskit {

void O_GeneralInfo::Init(engine::Component& owner) {
  engine::GameObject& object = owner.gameObject();
  const engine::GameObject& root = owner.transform().Root().gameObject();
  trans = &owner.transform();
  obj = &object;
  anim = object.GetComponent<engine::Animation>();
  audioSrc = object.GetComponent<engine::AudioSource>();
  contr = object.GetComponent<engine::CharacterController>();
  col = object.GetComponent<engine::Collider>();
  // The agent has to sit on the root itself; one on an object in between is not found.
  agent = root.GetComponent<M_GenericAgent>();
  genGun = object.GetComponent<M_GenericGun>();
  genCam = root.GetComponentInChildren<M_GenericCamera>();
  thisMono = &owner;
}

}  // namespace fpskit
