#pragma once
#include "game/shell/Promo.h"

namespace game {

// The native-ad panel of the quit panel, with its own ids (/ads/native/promoExitGame).
class PromoExitGame : public Promo {
 public:
  PromoExitGame() : Promo("promoExitGame") {}
};

}  // namespace game
