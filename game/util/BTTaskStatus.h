#pragma once

// What a behaviour-tree node reports for one tick.
enum class BTTaskStatus { Inactive = 0, Running = 1, Success = 2, Failure = 3 };

inline const char* ToString(BTTaskStatus status) {
    switch (status) {
    case BTTaskStatus::Inactive: return "Inactive";
    case BTTaskStatus::Running: return "Running";
    case BTTaskStatus::Success: return "Success";
    case BTTaskStatus::Failure: return "Failure";
    }
    return "Unknown";
}
