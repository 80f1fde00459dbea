// The four screen shapes the levels are fitted to, told apart by the screen's width over its
// height (a float, as both the camera and the background helpers compute it). Each helper
// brings its own lower bounds; anything narrower than the lowest (portrait screens) is no
// band, and a screen without area (a minimised window) is none either.
#pragma once

namespace brasvel {

enum class AspectBand { None, FiveByFour, FourByThree, SixteenByTen, SixteenByNine };

struct AspectBounds {
    float fiveByFour;     // lower bound of 5:4
    float fourByThree;    // lower bound of 4:3, upper of 5:4
    float sixteenByTen;   // lower bound of 16:10, upper of 4:3
    float sixteenByNine;  // lower bound of 16:9 (and everything wider), upper of 16:10
};

// Lower bounds inclusive, upper bounds exclusive.
AspectBand ClassifyAspect(int screenWidth, int screenHeight, const AspectBounds& bounds);

}  // namespace brasvel
