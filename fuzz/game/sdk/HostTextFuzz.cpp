// Advert networks and the host application send any bytes they like: what the game passes on
// is capped valid UTF-8, and what it logs is one printable line.
#include <cstdint>
#include <string>

#include "fuzz/game/FuzzCheck.h"
#include "game/sdk/HostText.h"

namespace {
// Checks the text independently of HostText, so the fuzzer has its own verdict to compare with.
bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 refuses stray continuation bytes, 0xC0, 0xC1
        // and anything above 0xF4.
        size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // The mask keeps the lead byte's payload bits: E2 82 AC starts as 2, then becomes 0x82 and
        // finally 0x20AC.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // Indexed by length, the smallest code point that needs it: E0 80 80 decodes to 0, below
        // 0x800, so this overlong form is refused.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string capped = HostText::Cap(text);
    fuzz::Require(capped.size() <= HostText::kMaxBytes, "passed-on text is capped");
    fuzz::Require(ValidUtf8(capped), "passed-on text is valid UTF-8");
    if (ValidUtf8(std::string(text)) && text.size() <= HostText::kMaxBytes)
        fuzz::Require(capped == text, "short valid text is kept as it is");
    const std::string logged = HostText::ForLog(text);
    for (char ch : logged) {
        // As a signed char, bytes from 0x80 up would be negative and fail the check.
        const auto c = static_cast<unsigned char>(ch);
        fuzz::Require(c >= 0x20 && c != 0x7F, "a log line holds no control character");
    }
    return 0;
}
