#pragma once
#include "fpskit/buttons/M_GenericButton.h"

namespace fpskit {

// The starting point of a new button: it keeps the base's set-up, creation and mode switches, and
// even enabling and disabling do nothing until a button of its kind says what they mean.
class Btn_BlankSheet : public M_GenericButton {
 public:
  static engine::FieldTable Fields() { return engine::FieldTable().Inherit(M_GenericButton::Fields()); }

  void DisableBtn() override {}
  void EnableBtn() override {}
};

}  // namespace fpskit
