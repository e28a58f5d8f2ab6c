// Names are typed by players: any bytes must be judged without failing, the checks must agree
// with one another, and what the filter keeps must pass the checks it was made for.
#include <cstdint>
#include <string>

#include "fuzz/game/FuzzCheck.h"
#include "game/nav/CheckInputStrTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    using Tool = CheckInputStrTool;
    const bool wellFormed = Tool::Decode(input).has_value();
    const bool plain = Tool::IsNumAndEnChSpace(input, 0, CheckInputStrTool::noLimit);
    fuzz::Require(!plain || Tool::IsNumAndEnChSpecialSpace(input, 0, CheckInputStrTool::noLimit),
                  "letters, digits and spaces pass the wider check too");
    fuzz::Require(!plain || Tool::IsNumAndEnChZhJPSpace(input), "and the check with ideographs");
    fuzz::Require(wellFormed || !Tool::IsLengthOK(input, 0, CheckInputStrTool::noLimit), "ill-formed text is never OK");
    Tool::IsNotBeginAndEendSpa(input);
    const std::string kept = Tool::RegexNumEnChJpNotSpecial(input);
    fuzz::Require(kept.empty() || Tool::IsNumAndEnChZhJPSpace(kept), "what the filter keeps is a valid name");
    fuzz::Require(kept.find(' ') == std::string::npos, "the filter keeps no spaces");
    const std::string run = Tool::RegexNumEnChJP(input);
    fuzz::Require(run.size() <= input.size(), "a run is part of the input");
    return 0;
}
