#pragma once
#include "game/shell/Promo.h"

namespace game {

// A native-ad panel for trying out ad units (/ads/native/promoTest): it says nothing about its loads.
class PromoTest : public Promo {
 public:
  PromoTest() : Promo("promoTest", true) {}
};

}  // namespace game
