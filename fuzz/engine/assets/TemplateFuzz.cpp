// Level and prefab templates are data files: any text must either be refused with logged errors
// or build a prototype that instantiates and runs a few frames without crashing or leaking.
#include <cstdint>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vr::Engine engine;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto t = vr::Template::fromJson(text, "Fuzz.prefab")) {
        t->instantiate();
        engine.frame();
        engine.frame();
    }
    return 0;
}
