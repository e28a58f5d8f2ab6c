#pragma once
#include <optional>

#include "game/net/Bytes.h"

class IEncode {
public:
    virtual ~IEncode() = default;
    // Nothing when the data cannot be encrypted (the reason is logged).
    virtual std::optional<Bytes> Encrypt(ByteView data) = 0;
};
