/*
 * Checks that registering the kit's components makes each listed class reachable under the string
 * that scene files use for it. A table pairs names with C++ types; each row is looked up in the
 * component registry, compared with the type recorded there, and then created once to see that the
 * factory builds that very class. The table is kept by hand, so a newly registered class is
 * checked only once it has a row here.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "engine/core/TypeRegistry.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/arena/CartShuttle.h"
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
#include "fpskit/core/M_Agent_Regular.h"
#include "fpskit/core/M_GenericAgent.h"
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
#include "fpskit/weapons/M_GenericGun.h"
#include "fpskit/weapons/M_GenericMuzzle.h"
#include "fpskit/weapons/M_ParticleDamage.h"
#include "fpskit/weapons/M_RegularBullet.h"
#include "fpskit/weapons/M_RegularCamera.h"
#include "fpskit/weapons/M_RegularGun.h"
#include "fpskit/weapons/M_Surface.h"
#include "fpskit/weapons/M_TracerBullet.h"

namespace {
using namespace fpskit;

// Scene files name the kit's classes by their own names.
TEST(FpsKitRegistrationTest, SceneFilesNameTheKitClassesByTheirNames) {
  // The registry is reached through static calls, so no engine or scene is needed, but it has to
  // be filled before the first lookup.
  RegisterFpsKitComponents();
  // The names are spelled out as strings and not derived from the types. Renaming a class in C++
  // therefore leaves the expected scene name as it was, and existing scene files stay covered.
  const struct {
    const char* name;
    // A std::type_info cannot be copied, so the table holds std::type_index, which can be stored
    // and compared by value.
    std::type_index type;
  } cases[] = {
      {"CartShuttle", typeid(CartShuttle)},
      {"FPS_Root", typeid(FPS_Root)},
      {"FPS_Callback", typeid(FPS_Callback)},
      {"FPS_Events", typeid(FPS_Events)},
      {"FPS_Input", typeid(FPS_Input)},
      {"FPS_Reflection", typeid(FPS_Reflection)},
      {"FPS_Player", typeid(FPS_Player)},
      {"FPS_Auxiliary", typeid(FPS_Auxiliary)},
      {"FPS_PopOut", typeid(FPS_PopOut)},
      {"FPS_PlayerControlled", typeid(FPS_PlayerControlled)},
      {"FPS_CameraHandler", typeid(FPS_CameraHandler)},
      {"FPS_Gun", typeid(FPS_Gun)},
      {"FPS_Agent", typeid(FPS_Agent)},
      {"FPS_Camera", typeid(FPS_Camera)},
      {"Gun_AssaultRifle", typeid(Gun_AssaultRifle)},
      {"FPS_Button", typeid(FPS_Button)},
      {"FPS_GUI", typeid(FPS_GUI)},
      {"FPS_Interfaces", typeid(FPS_Interfaces)},
      {"M_VehicleMotor", typeid(M_VehicleMotor)},
      {"M_VehicleControl", typeid(M_VehicleControl)},
      {"M_GenericButton", typeid(M_GenericButton)},
      {"M_GenericAgent", typeid(M_GenericAgent)},
      {"M_FloatingVehicleMotor", typeid(M_FloatingVehicleMotor)},
      {"Btn_BlankSheet", typeid(Btn_BlankSheet)},
      {"M_RegularCamera", typeid(M_RegularCamera)},
      {"M_DespawnObj", typeid(M_DespawnObj)},
      {"M_SoundDespawn", typeid(M_SoundDespawn)},
      {"M_ParticleDespawn", typeid(M_ParticleDespawn)},
      {"M_SpawnerHelper", typeid(M_SpawnerHelper)},
      {"M_SpawnPool", typeid(M_SpawnPool)},
      {"M_ObjectSpawner", typeid(M_ObjectSpawner)},
      {"M_Surface", typeid(M_Surface)},
      {"M_GenericBullet", typeid(M_GenericBullet)},
      {"M_RegularBullet", typeid(M_RegularBullet)},
      {"M_TracerBullet", typeid(M_TracerBullet)},
      {"M_ParticleDamage", typeid(M_ParticleDamage)},
      {"M_GenericMuzzle", typeid(M_GenericMuzzle)},
      {"M_Agent_Regular", typeid(M_Agent_Regular)},
      {"Btn_DPad", typeid(Btn_DPad)},
      {"Btn_RotatePlayer", typeid(Btn_RotatePlayer)},
      {"Btn_Fire", typeid(Btn_Fire)},
      {"Btn_Jump", typeid(Btn_Jump)},
      {"Btn_Crouch", typeid(Btn_Crouch)},
      {"Btn_Sprint", typeid(Btn_Sprint)},
      {"Btn_SwitchWeapon", typeid(Btn_SwitchWeapon)},
      {"Btn_EnterVehicle", typeid(Btn_EnterVehicle)},
      {"J_OrganizeOnScreen", typeid(J_OrganizeOnScreen)},
      {"GUI_Implementation", typeid(GUI_Implementation)},
      {"FPS_Weapons", typeid(FPS_Weapons)},
      {"Gun_Regular", typeid(Gun_Regular)},
      {"M_GenericGun", typeid(M_GenericGun)},
      {"M_RegularGun", typeid(M_RegularGun)},
  };
  for (const auto& c : cases) {
    const auto* type = engine::ComponentTypes::Find(c.name);
    // The pointer is dereferenced next, so a missing name has to end the test here. Rows after it
    // then go unchecked until that name is registered.
    ASSERT_NE(type, nullptr) << c.name;
    // Catches a name registered for a different class. As an EXPECT it lets the loop go on, so one
    // run can report several wrong rows.
    EXPECT_EQ(type->type, c.type) << c.name;
    // The factory takes no arguments, so each listed class must be creatable without being handed
    // an object or a scene.
    const auto made = type->create();
    // For a polymorphic class, typeid of the dereferenced pointer gives the type of the object
    // really made, not the pointer's declared type. The recorded type and the factory are thus
    // checked apart: a Gun_Regular row with the right type recorded still fails if its factory
    // builds a Gun_AssaultRifle.
    EXPECT_EQ(std::type_index(typeid(*made)), c.type) << c.name;
  }
}

}  // namespace
