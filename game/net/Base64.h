#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/net/Bytes.h"

// Standard Base64 with padding (RFC 4648), as key blobs travel.
class Base64 {
public:
    static std::string Encode(ByteView bytes);
    // Nothing for text that is not Base64; white space is ignored.
    static std::optional<Bytes> Decode(std::string_view text);
};
