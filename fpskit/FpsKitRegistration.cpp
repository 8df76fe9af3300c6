/*
 * Registers the kit's component types by name, and reads figures about the player and the targets
 * out of the running scene. RegisterFpsKitComponents has to run before a scene that names these
 * types is loaded, since it is what links each name to its class. KitPlayer and KitTargets search
 * the engine instance by component type on each call and copy what they find into plain structs.
 * The caller therefore holds no pointer into the scene, and nothing is remembered here between
 * calls.
 */
#include "fpskit/FpsKitRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "fpskit/arena/ArenaControls.h"
#include "fpskit/arena/CartShuttle.h"
#include "fpskit/arena/DamageTarget.h"
#include "fpskit/arena/MenuKey.h"
#include "fpskit/arena/MovingPlatform.h"
#include "fpskit/buttons/Btn_BlankSheet.h"
#include "fpskit/buttons/Btn_Crouch.h"
#include "fpskit/buttons/Btn_DPad.h"
#include "fpskit/buttons/Btn_EnterVehicle.h"
#include "fpskit/buttons/Btn_Fire.h"
#include "fpskit/buttons/Btn_Jump.h"
#include "fpskit/buttons/Btn_RotatePlayer.h"
#include "fpskit/buttons/Btn_Sprint.h"
#include "fpskit/buttons/Btn_SwitchWeapon.h"
#include "fpskit/buttons/GUI_Implementation.h"
#include "fpskit/buttons/J_OrganizeOnScreen.h"
#include "fpskit/buttons/M_GenericButton.h"
#include "fpskit/core/FPS_Button.h"
#include "fpskit/core/FPS_Callback.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/core/FPS_GUI.h"
#include "fpskit/core/FPS_Input.h"
#include "fpskit/core/FPS_Interfaces.h"
#include "fpskit/core/FPS_Reflection.h"
#include "fpskit/core/FPS_Root.h"
#include "fpskit/core/M_AgentControl.h"
#include "fpskit/core/M_Agent_Regular.h"
#include "fpskit/core/M_GenericAgent.h"
#include "fpskit/motor/M_CharacterMotor.h"
#include "fpskit/motor/M_CheckInWater.h"
#include "fpskit/motor/M_CrouchControl.h"
#include "fpskit/pool/M_DespawnObj.h"
#include "fpskit/pool/M_ObjectSpawner.h"
#include "fpskit/pool/M_ParticleDespawn.h"
#include "fpskit/pool/M_SoundDespawn.h"
#include "fpskit/pool/M_SpawnPool.h"
#include "fpskit/pool/M_SpawnerHelper.h"
#include "fpskit/vehicles/M_FloatingVehicleMotor.h"
#include "fpskit/vehicles/M_VehicleControl.h"
#include "fpskit/vehicles/M_VehicleMotor.h"
#include "fpskit/weapons/FPS_Weapons.h"
#include "fpskit/weapons/Gun_AssaultRifle.h"
#include "fpskit/weapons/Gun_Regular.h"
#include "fpskit/weapons/Gun_Rifle.h"
#include "fpskit/weapons/M_GenericBullet.h"
#include "fpskit/weapons/M_GenericGun.h"
#include "fpskit/weapons/M_GenericMuzzle.h"
#include "fpskit/weapons/M_ParticleDamage.h"
#include "fpskit/weapons/M_RegularBullet.h"
#include "fpskit/weapons/M_RegularCamera.h"
#include "fpskit/weapons/M_RegularGun.h"
#include "fpskit/weapons/M_Surface.h"
#include "fpskit/weapons/M_TracerBullet.h"

namespace fpskit {

// Each name is a string written out apart from the class, so renaming a class leaves existing
// scenes readable, while changing a string cuts off the scenes that still use the old one. A new
// component needs both its include above and an entry here.
void RegisterFpsKitComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<ArenaControls>("ArenaControls");
  ComponentTypes::Register<MenuKey>("MenuKey");
  // KitTargets searches for this type and reports one entry for each one found.
  ComponentTypes::Register<DamageTarget>("DamageTarget");
  ComponentTypes::Register<MovingPlatform>("MovingPlatform");
  ComponentTypes::Register<CartShuttle>("CartShuttle");

  // Some types in this group, such as FPS_Player, FPS_Gun and FPS_Camera, have no include named
  // after them and are declared through one of the others, so an include that seems unused may
  // still be needed.
  ComponentTypes::Register<FPS_Root>("FPS_Root");
  ComponentTypes::Register<FPS_Callback>("FPS_Callback");
  ComponentTypes::Register<FPS_Events>("FPS_Events");
  ComponentTypes::Register<FPS_Input>("FPS_Input");
  ComponentTypes::Register<FPS_Reflection>("FPS_Reflection");
  ComponentTypes::Register<FPS_Weapons>("FPS_Weapons");
  ComponentTypes::Register<FPS_Player>("FPS_Player");
  ComponentTypes::Register<FPS_Auxiliary>("FPS_Auxiliary");
  ComponentTypes::Register<FPS_PopOut>("FPS_PopOut");
  ComponentTypes::Register<FPS_PlayerControlled>("FPS_PlayerControlled");
  ComponentTypes::Register<FPS_CameraHandler>("FPS_CameraHandler");
  ComponentTypes::Register<FPS_Gun>("FPS_Gun");
  ComponentTypes::Register<FPS_Agent>("FPS_Agent");
  ComponentTypes::Register<FPS_Camera>("FPS_Camera");
  ComponentTypes::Register<Gun_AssaultRifle>("Gun_AssaultRifle");
  ComponentTypes::Register<FPS_Button>("FPS_Button");
  ComponentTypes::Register<FPS_GUI>("FPS_GUI");
  ComponentTypes::Register<FPS_Interfaces>("FPS_Interfaces");

  // KitPlayer falls back on this type when no M_CharacterMotor is found.
  ComponentTypes::Register<M_Agent_Regular>("M_Agent_Regular");
  ComponentTypes::Register<M_GenericAgent>("M_GenericAgent");
  ComponentTypes::Register<M_AgentControl>("M_AgentControl");
  ComponentTypes::Register<M_GenericButton>("M_GenericButton");
  ComponentTypes::Register<Btn_BlankSheet>("Btn_BlankSheet");
  ComponentTypes::Register<Btn_DPad>("Btn_DPad");
  ComponentTypes::Register<Btn_RotatePlayer>("Btn_RotatePlayer");
  ComponentTypes::Register<Btn_Fire>("Btn_Fire");
  ComponentTypes::Register<Btn_Jump>("Btn_Jump");
  ComponentTypes::Register<Btn_Crouch>("Btn_Crouch");
  ComponentTypes::Register<Btn_Sprint>("Btn_Sprint");
  ComponentTypes::Register<Btn_SwitchWeapon>("Btn_SwitchWeapon");
  ComponentTypes::Register<Btn_EnterVehicle>("Btn_EnterVehicle");
  ComponentTypes::Register<J_OrganizeOnScreen>("J_OrganizeOnScreen");
  ComponentTypes::Register<GUI_Implementation>("GUI_Implementation");

  // KitPlayer looks for this type first, and takes both the position and the grounded state from
  // it.
  ComponentTypes::Register<M_CharacterMotor>("M_CharacterMotor");
  ComponentTypes::Register<M_CheckInWater>("M_CheckInWater");
  ComponentTypes::Register<M_CrouchControl>("M_CrouchControl");
  ComponentTypes::Register<M_RegularCamera>("M_RegularCamera");

  ComponentTypes::Register<M_VehicleMotor>("M_VehicleMotor");
  ComponentTypes::Register<M_VehicleControl>("M_VehicleControl");
  ComponentTypes::Register<M_FloatingVehicleMotor>("M_FloatingVehicleMotor");

  ComponentTypes::Register<M_DespawnObj>("M_DespawnObj");
  ComponentTypes::Register<M_SoundDespawn>("M_SoundDespawn");
  ComponentTypes::Register<M_ParticleDespawn>("M_ParticleDespawn");
  ComponentTypes::Register<M_SpawnerHelper>("M_SpawnerHelper");
  ComponentTypes::Register<M_SpawnPool>("M_SpawnPool");
  ComponentTypes::Register<M_ObjectSpawner>("M_ObjectSpawner");

  ComponentTypes::Register<M_Surface>("M_Surface");
  ComponentTypes::Register<M_GenericBullet>("M_GenericBullet");
  ComponentTypes::Register<M_RegularBullet>("M_RegularBullet");
  ComponentTypes::Register<M_TracerBullet>("M_TracerBullet");
  ComponentTypes::Register<M_ParticleDamage>("M_ParticleDamage");
  ComponentTypes::Register<M_GenericMuzzle>("M_GenericMuzzle");
  ComponentTypes::Register<Gun_Regular>("Gun_Regular");
  ComponentTypes::Register<Gun_Rifle>("Gun_Rifle");
  ComponentTypes::Register<M_GenericGun>("M_GenericGun");
  ComponentTypes::Register<M_RegularGun>("M_RegularGun");

}

namespace {
// Fills the part of the state that both kinds of character share. The caller passes grounded in
// because each kind reaches its motor differently: one is the motor itself, the other points to
// its current one.
KitPlayerState StateOf(const engine::Component& character, bool grounded) {
  const auto* water = character.gameObject().GetComponentInChildren<M_CheckInWater>();
  // The pointer is tested first, so a character without a water check counts as out of the water.
  // The weapon is not listed and so starts empty.
  return {character.transform().Position(), grounded, water && water->isInWater};
}
}  // namespace

// Tries two kinds of character in a fixed order and returns nullopt if the scene has neither.
// Where both are present the M_CharacterMotor wins and the agent is not looked at.
std::optional<KitPlayerState> KitPlayer() {
  const engine::Engine& engine = engine::Engine::Instance();
  // Returns before the gun search, so the state of such a character has no weapon, even if the
  // scene contains guns.
  if (const auto* motor = engine.FindObjectOfType<M_CharacterMotor>()) return StateOf(*motor, motor->IsGrounded());
  const auto* agent = engine.FindObjectOfType<M_Agent_Regular>();
  if (!agent) return std::nullopt;
  // An agent whose currentMotor is null is reported as not grounded.
  KitPlayerState state = StateOf(*agent, agent->currentMotor && agent->currentMotor->IsGrounded());
  // The gun in hand is the one whose weaponFPSObj is the very object the hub gives as current.
  // Addresses are compared, not names, so two guns with the same name are still told apart. If the
  // hub gives null, or an object that belongs to none of these guns, the weapon stays empty.
  for (const Gun_Regular* gun : engine.FindObjectsOfType<Gun_Regular>())
    if (&gun->weaponFPSObj == FPS_Weapons::GetCurrentWeapon())
      state.weapon = {gun->weaponFPSObj.name, gun->weaponInfo.bulletCounter, gun->weaponInfo.bulletsTotal};
  return state;
}

// Parts are not merged: a target with two hit parts under one parent yields two entries with the
// same name, each with its own total. A scene without targets gives an empty vector.
std::vector<KitTargetState> KitTargets() {
  std::vector<KitTargetState> targets;
  for (const DamageTarget* target : engine::Engine::Instance().FindObjectsOfType<DamageTarget>()) {
    // The component sits on the part that is hit, so the parent's name identifies the target; a
    // part without a parent is listed under its own name.
    const engine::Transform* above = target->transform().Parent();
    targets.push_back({(above ? above->gameObject() : target->gameObject()).Name(), target->damageTaken});
  }
  return targets;
}

}  // namespace fpskit
