#pragma once

/// Banner positions of the toolkit's constant classes.
enum class AD_POS : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};
