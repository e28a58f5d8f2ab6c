#pragma once
#include <string>

// Settings every request of the process shares. Peer verification is always on; these only
// say where the trusted roots are on a platform without a system store.
class HttpSettings {
public:
    // A PEM bundle of trusted roots; empty for the system store. Until set, the environment
    // variable VITALRUN_CA_BUNDLE is used when present.
    static void SetCaBundle(std::string path);
    static std::string CaBundle();
};
