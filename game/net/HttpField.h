#pragma once
#include <optional>
#include <string>
#include <vector>

// One field of a record sent as query, form or headers: its name and value text; an absent
// value sends an empty text.
struct HttpField {
    std::string name;
    std::optional<std::string> value;
};
using HttpFields = std::vector<HttpField>;
