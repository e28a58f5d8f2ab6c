#pragma once
#include <cstdio>
#include <cstdlib>

// A property a fuzz target checks beyond "no crash": a broken one stops the run like a crash
// does, so libFuzzer keeps the input.
namespace fuzz {
inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}
} // namespace fuzz
