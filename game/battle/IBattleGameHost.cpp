/*
 * Holds the registered host in one file-local pointer, null until set.
 */
#include "game/battle/IBattleGameHost.h"

namespace {
IBattleGameHost* s_Host = nullptr;
}

IBattleGameHost* IBattleGameHost::instance() { return s_Host; }

void IBattleGameHost::set(IBattleGameHost* host) { s_Host = host; }
