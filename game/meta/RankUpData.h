#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/meta/RankUpStruct.h"

// A rank table, fixed once made. Only a table with lines in ascending order of points can be
// made, so every lookup has a first and a last line.
class RankUpData {
public:
    static constexpr int64_t noNextRankPoints = 2147483647;

    // Nothing (with an error logged) for an empty or unsorted table.
    static std::shared_ptr<const RankUpData> Create(std::vector<RankUpStruct> lines);

    const std::vector<RankUpStruct>& rankUpLines() const { return m_RankUpLines; }
    int GetRank(int64_t points) const;
    // The line at position rank - 1; nothing outside the table.
    std::optional<RankUpStruct> GetTitle(int rank) const;
    int GetMinRank() const { return m_RankUpLines.front().rank; }
    int GetMaxRank() const { return m_RankUpLines.back().rank; }
    // The points that lead to the next rank; noNextRankPoints when there is none.
    int64_t GetRankUpPoints(int64_t curPoints) const;

private:
    explicit RankUpData(std::vector<RankUpStruct> lines) : m_RankUpLines(std::move(lines)) {}
    std::vector<RankUpStruct> m_RankUpLines;
};
