#pragma once
#include <cstddef>

// Engine-internal bookkeeping of the GL context, shared by the window and the GPU resources.
namespace engine::gl {

// GL object names belong to the context that made them. Each resource remembers the generation
// it uploaded under; after the context is gone (or replaced) it uploads anew and never deletes
// names of a dead context.
unsigned Generation();  // 0 while no context exists
void ContextCreated();
void ContextDestroyed();

// Deletes names made under `generation`, if that context is still the live one.
void DeleteBuffers(unsigned generation, unsigned vertexArray, const unsigned* buffers, int count);
void DeleteTexture(unsigned generation, unsigned texture);
void DeleteProgram(unsigned generation, unsigned program);

// Work done on the GPU since the last reset, for frame statistics.
struct Counters {
  size_t uploadedBytes = 0;
  int drawCalls = 0;
  size_t triangles = 0;
};
Counters& FrameCounters();

}  // namespace engine::gl
