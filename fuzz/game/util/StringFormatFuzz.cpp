// Composite format strings come from data (texts, paths): any format with any arguments must
// format without crashing, throwing or reading out of bounds.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/util/StringFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first bytes pick the arguments: one of each kind, in an order and with values from the input.
    std::vector<StringFormat::Arg> args;
    size_t at = 0;
    const size_t count = size > 0 ? data[at++] % 5 : 0;
    for (size_t i = 0; i < count && at + 8 <= size; ++i, at += 8) {
        long long v = 0;
        for (int b = 0; b < 8; ++b) v = (v << 8) | data[at + size_t(b)];
        switch (data[at] % 4) {
        case 0: args.push_back(StringFormat::Arg::Of(v)); break;
        case 1: args.push_back(StringFormat::Arg::Of(static_cast<unsigned long long>(v))); break;
        case 2: args.push_back(StringFormat::Arg::Of(static_cast<double>(v) / 1e6)); break;
        default: args.push_back(StringFormat::Arg::Of(static_cast<float>(v & 0xFFFFFF) / 7.f)); break;
        }
    }
    const std::string_view format(reinterpret_cast<const char*>(data) + at, size - at);
    (void)StringFormat::FormatList(format, args);
    return 0;
}
