#pragma once

// The last digit of a build number.
enum class BuildType { Alpha = 0, Beta = 1, RC = 2, Release = 3 };
