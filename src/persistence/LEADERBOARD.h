#pragma once

namespace Vask {

enum class LEADERBOARD : int {
    TOP_STAR = 0,
    LEADERBOARD2,
    LEADERBOARD3,
    LEADERBOARD4,
    LEADERBOARD5,
    LEADERBOARD6,
    LEADERBOARD7,
    LEADERBOARD8,
    LEADERBOARD9,
    LEADERBOARD10,
    COUNT,
};

}  // namespace Vask
