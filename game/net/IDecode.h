#pragma once
#include <optional>

#include "game/net/Bytes.h"

class IDecode {
public:
    virtual ~IDecode() = default;
    // Nothing when the data does not decrypt.
    virtual std::optional<Bytes> Decrypt(ByteView data) = 0;
};
