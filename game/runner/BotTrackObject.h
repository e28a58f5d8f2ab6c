#pragma once
#include "engine/core/Handle.h"

class ViewEntity;

// One thing on the track as the bot sees it: where it lies along the track and across the
// lane, how much of the lane it covers, and what kind of meeting it is.
struct BotTrackObject {
    enum class Kind { Pickup, Door, Wall, Pit, Jump, Trip, Enemy, Block };

    Kind kind = Kind::Pickup;
    vr::Handle<ViewEntity> entity;
    // Track distance of its centre, in metres from the track's start.
    float s = 0;
    // Offset of its centre to the right of the track's centre line.
    float lateral = 0;
    float halfWidth = 0.5f;
    float halfDepth = 0.5f;
    // Walks or slides across the lane: its offset is read again at every look.
    bool moves = false;
};
