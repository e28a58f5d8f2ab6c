#pragma once
#include <cstdint>

#include "engine/core/ObjectTable.h"

// A hashable key for an object's identity (slot and generation), for pool bookkeeping.
inline uint64_t ObjectKey(vr::ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
