#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text read from the wire: the bytes as UTF-8, with every ill-formed part replaced by U+FFFD
// (one per maximal ill-formed subpart, as common decoders do), so a hostile or mislabelled
// body never yields malformed text.
class Utf8Text {
public:
    static std::string Decode(std::string_view bytes);
    // Text in the named encoding ("" and "utf-8" are UTF-8; others through iconv, e.g.
    // "gbk", "iso-8859-1") as UTF-8, ill-formed parts as U+FFFD. An encoding the system does
    // not know throws std::invalid_argument.
    static std::string FromEncoding(std::string_view bytes, std::string_view encoding);
    // UTF-8 text in the named encoding (the same names; UTF-8 ones give the text as it is).
    // Throws std::invalid_argument for an encoding the system does not know and for text
    // that the encoding cannot hold or that is not UTF-8: nothing is silently replaced.
    static std::string ToEncoding(std::string_view text, std::string_view encoding);
    static bool IsValid(std::string_view bytes);

private:
    struct Scan {
        size_t length; // bytes taken
        bool valid;
    };
    static Scan ScanAt(std::string_view bytes, size_t i);
};
