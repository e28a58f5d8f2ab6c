/*
 * Declares the two loop renderers that the music table points at.
 */
#pragma once
#include "Synth.h"

namespace soundgen {

Buffer homeLoop();
Buffer battleLoop();

} // namespace soundgen
