#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/Vector3Data.h"

// Reads one map file: a UTF-8 JSON object (a leading BOM skipped) whose members are read by
// name, any order, absent ones as 0 and unknown ones ignored. The first problem met is kept
// and reported as one error line naming the file, the JSON pointer and the problem.
class MapFileReader {
public:
    static constexpr size_t maxBytes = 1u << 20;
    static constexpr int maxDepth = 32;

    MapFileReader(std::string_view bytes, std::string source);

    bool ok() const { return m_Problem.empty(); }
    // "Map file \"<source>\": <pointer>: <problem>"; empty while all is well.
    std::string Failure() const;

    void Int(const char* key, int32_t& out);
    // An int32 of 0 or more.
    void Id(const char* key, int32_t& out);
    // A finite number that a float holds.
    void Number(const char* key, float& out);
    // An array of {x, y, z} objects, or null (out empty).
    void Vectors(const char* key, std::optional<std::vector<Vector3Data>>& out);

private:
    const nlohmann::json* Member(const char* key) const;
    bool ReadInt(const nlohmann::json& value, const std::string& pointer, int64_t min, int64_t max, int32_t& out);
    bool ReadNumber(const nlohmann::json& value, const std::string& pointer, float& out);
    void Fail(std::string pointer, std::string problem);
    void Parse(std::string_view bytes);

    std::string m_Source;
    nlohmann::json m_Root;
    std::string m_Pointer;
    std::string m_Problem;
};
