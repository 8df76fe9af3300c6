/*
 * Supplies the shared part of a button: finding its agent, collider and renderer, checking them at
 * creation, and showing or hiding its mesh. Reset runs the search, while Awake only checks what
 * btnInfo already holds. The enable and control-mode switches each set their own flag but drive
 * the same mesh, so the latest call decides whether it shows.
 */
#include "fpskit/buttons/M_GenericButton.h"

#include "engine/core/Log.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "fpskit/core/M_GenericAgent.h"

namespace fpskit {

engine::FieldTable M_GenericButton::ButtonInfo::Fields() {
  using R = ButtonInfo;
  return engine::FieldTable()
      .Add("colBtn", &R::colBtn)
      .Add("fingerId", &R::fingerId)
      .Add("isEnabled", &R::isEnabled)
      .Add("agent", &R::agent)
      .Add("isComputerControlled", &R::isComputerControlled)
      .Add("buttonName", &R::buttonName)
      .Add("meshRend", &R::meshRend);
}

engine::FieldTable M_GenericButton::Fields() { return engine::FieldTable().Add("btnInfo", &M_GenericButton::btnInfo); }

void M_GenericButton::SetButtonInfoVariables() {
  btnInfo.agent = transform().Root().gameObject().GetComponent<M_GenericAgent>();
  // The box is added before the lookup below, so colBtn finds it; an existing collider of another
  // shape is kept.
  if (!GetComponent<engine::Collider>()) gameObject().AddComponent<engine::BoxCollider>();
  btnInfo.colBtn = GetComponent<engine::Collider>();
  btnInfo.meshRend = GetComponent<engine::MeshRenderer>();
}

void M_GenericButton::Reset() { SetButtonInfoVariables(); }

void M_GenericButton::Awake() {
  info = O_GeneralInfo(*this);
  if (btnInfo.agent && btnInfo.colBtn) return;
  // Only the flag is cleared here; the mesh stays as it was, unlike in DisableBtn.
  btnInfo.isEnabled = false;
  engine::Log::Warning(kInvalidFields + gameObject().Name());
}

void M_GenericButton::DisableBtn() {
  btnInfo.isEnabled = false;
  ShowMesh(false);
}

void M_GenericButton::EnableBtn() {
  btnInfo.isEnabled = true;
  ShowMesh(true);
}

void M_GenericButton::SwitchToComputerControlled() {
  btnInfo.isComputerControlled = true;
  ShowMesh(false);
}

void M_GenericButton::SwitchToMobileControlled() {
  btnInfo.isComputerControlled = false;
  ShowMesh(true);
}

// The mesh is optional, so a button without a renderer still changes its flags.
void M_GenericButton::ShowMesh(bool visible) const {
  if (btnInfo.meshRend) btnInfo.meshRend->SetEnabled(visible);
}

}  // namespace fpskit
