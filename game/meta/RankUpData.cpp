/*
 * Checks a rank table once and then answers lookups from it. Create refuses empty or unsorted
 * lines, so the lookups can use the first and last line without checking again.
 */
#include "game/meta/RankUpData.h"

#include <algorithm>

#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

std::shared_ptr<const RankUpData> RankUpData::Create(std::vector<RankUpStruct> lines) {
    if (lines.empty()) {
        GameDebug::LogError("m_RankUpLines.Length == 0");
        return nullptr;
    }
    // Lines with equal points pass, as only a drop counts as unsorted.
    const auto byPoints = [](const RankUpStruct& a, const RankUpStruct& b) { return a.rankUpPoints < b.rankUpPoints; };
    if (!std::is_sorted(lines.begin(), lines.end(), byPoints)) {
        GameDebug::LogError("Rank table refused: its lines are not in ascending order of points");
        return nullptr;
    }
    return std::shared_ptr<const RankUpData>(new RankUpData(std::move(lines)));
}

int RankUpData::GetRank(int64_t points) const {
    // Finds the last line already reached and returns the rank of the line after it, stopping at
    // the end of the table: with points 10, 30 and 60, 15 gives the second line, 60 the third, and
    // 5 the first through the return below.
    for (size_t i = m_RankUpLines.size(); i-- > 0;) {
        if (m_RankUpLines[i].rankUpPoints > points) continue;
        return m_RankUpLines[std::min(i + 1, m_RankUpLines.size() - 1)].rank;
    }
    return m_RankUpLines.front().rank;
}

std::optional<RankUpStruct> RankUpData::GetTitle(int rank) const {
    if (rank < 1 || size_t(rank) > m_RankUpLines.size()) return std::nullopt;
    return m_RankUpLines[size_t(rank - 1)];
}

int64_t RankUpData::GetRankUpPoints(int64_t curPoints) const {
    const int next = GetRank(curPoints) + 1;
    const auto line = next > GetMaxRank() ? std::nullopt : GetTitle(next);
    // A table whose ranks are not 1..n may have no line there: then there is no next rank.
    const int64_t points = line ? line->rankUpPoints : noNextRankPoints;
    GameDebug::Log(StringFormat::Format(" curPoints:{0}  nextRank:{1}  lvUpPoints：{2}", curPoints, next, points));
    return points;
}
