/*
 * Ties each surface kind to its name in one table, used both by this component's field and by the
 * impact entries matched against it.
 */
#include "fpskit/weapons/M_Surface.h"

namespace fpskit {

const std::vector<std::pair<std::string, M_Surface::Surface>>& M_Surface::SurfaceNames() {
  // Built on the first call, so it is ready whenever a Fields function asks for it.
  static const std::vector<std::pair<std::string, Surface>> names = {
      {"Water", Surface::Water},           {"Wood", Surface::Wood},
      {"Metal", Surface::Metal},           {"Rock", Surface::Rock},
      {"Electrical", Surface::Electrical}, {"Blood", Surface::Blood},
      {"Zombie", Surface::Zombie}};
  return names;
}

engine::FieldTable M_Surface::Fields() {
  return engine::FieldTable().AddEnum("surfaceProp", &M_Surface::surfaceProp, SurfaceNames());
}

}  // namespace fpskit
