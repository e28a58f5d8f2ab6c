#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Checks of player-typed names. Each reads the whole input one character at a time (no
// pattern engine, so any length is safe), counts length in UTF-16 units as the name fields
// do, and is false for an absent, empty or ill-formed (not UTF-8) input.
class CheckInputStrTool {
public:
    static constexpr int noLimit = 2147483647;

    static bool IsNumAndEnChSpace(std::string_view input, int minL, int maxL);
    static bool IsNumAndEnChSpecial(std::string_view input, int minL, int maxL);
    static bool IsNumAndEnChSpecialSpace(std::string_view input, int minL, int maxL);
    static bool IsNumAndEnChZhJPSpace(std::string_view input, int minL, int maxL);
    static bool IsNumAndEnChZhJPSpace(std::string_view input) { return IsNumAndEnChZhJPSpace(input, 0, noLimit); }
    static bool IsLengthOK(std::string_view input, int minL, int maxL);
    static bool IsNotBeginAndEendSpa(std::string_view input);

    // The first run of letters, digits, spaces and kana; empty when there is none.
    static std::string RegexNumEnChJP(std::string_view input);
    // The letters, digits and kana of the input, in order, without spaces, ideographs,
    // punctuation or characters beyond the basic plane (emoji).
    static std::string RegexNumEnChJpNotSpecial(std::string_view content);

    // Code points of well-formed UTF-8, nothing otherwise.
    static std::optional<std::vector<char32_t>> Decode(std::string_view input);

private:
    template <class Allowed>
    static bool Whole(std::string_view input, int minL, int maxL, Allowed allowed);
    static bool IsNumOrEn(char32_t c);
    static bool IsSpecial(char32_t c);
    static bool IsKana(char32_t c);
    static bool IsWhiteSpace(char32_t c);
    static void Append(std::string& out, char32_t c);
};
