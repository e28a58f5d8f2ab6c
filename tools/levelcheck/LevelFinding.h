#pragma once
#include <string>

// One problem in a level's files: where it is (file and JSON pointer) and what is wrong.
struct LevelFinding {
    std::string file;
    std::string pointer; // "" when the finding is about the whole file
    std::string message;

    // "file#pointer: message"
    std::string Text() const { return file + (pointer.empty() ? "" : "#" + pointer) + ": " + message; }
};
