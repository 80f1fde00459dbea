// What the World's source files share and nothing else sees: a running task's record and the
// tolerances of the frame clock.
#pragma once

#include <cstdint>

#include "platform/core/Ids.h"
#include "platform/core/Task.h"
#include "platform/scene/World.h"

namespace brasvel {

// Scaled time sums float deltas: allow for their rounding when comparing against a wait.
inline constexpr double kTimeEpsilon = 1e-5;
inline constexpr int kMaxPhysicsStepsPerFrame = 8;

struct World::TaskEntry {
    TaskId id;
    ObjectId owner;
    Task::Handle handle;
    double dueTime = 0;
    uint64_t minFrame = 0;
    bool running = false;
    bool finished = false;  // returned, failed or stopped: swept at the next safe point
};

}  // namespace brasvel
