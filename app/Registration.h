#pragma once

namespace app {

// Makes every component type that scene files may name known to the engine.
void RegisterComponents();

}  // namespace app
