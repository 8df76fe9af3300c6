/*
 * Numbers GL contexts so that resources can tell whether their object names still belong to the
 * live one, and holds the frame's counters. The delete functions ignore names from any other
 * generation.
 */
#include "engine/gfx/GlContext.h"

#include <epoxy/gl.h>

namespace engine::gl {
namespace {
unsigned lastGeneration = 0;
unsigned liveGeneration = 0;
Counters counters;

bool Live(unsigned generation) { return generation != 0 && generation == liveGeneration; }
}  // namespace

unsigned Generation() { return liveGeneration; }
// Numbers are not reused after a loss: the first context is 1, its replacement 2, so names from 1
// stay dead.
void ContextCreated() { liveGeneration = ++lastGeneration; }
void ContextDestroyed() { liveGeneration = 0; }

void DeleteBuffers(unsigned generation, unsigned vertexArray, const unsigned* buffers, int count) {
  if (!Live(generation)) return;
  glDeleteBuffers(count, buffers);
  if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
}

void DeleteTexture(unsigned generation, unsigned texture) {
  if (Live(generation) && texture) glDeleteTextures(1, &texture);
}

void DeleteProgram(unsigned generation, unsigned program) {
  if (Live(generation) && program) glDeleteProgram(program);
}

Counters& FrameCounters() { return counters; }

}  // namespace engine::gl
