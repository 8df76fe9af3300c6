#pragma once
#include "game/shell/Promo.h"

namespace game {

// The native-ad panel of the more-games panel, with its own ids (/ads/native/promoMoregame).
class PromoMoregame : public Promo {
 public:
  PromoMoregame() : Promo("promoMoregame") {}
};

}  // namespace game
