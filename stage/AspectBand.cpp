#include "stage/AspectBand.h"

namespace brasvel {

AspectBand ClassifyAspect(int screenWidth, int screenHeight, const AspectBounds& b) {
    if (screenWidth <= 0 || screenHeight <= 0) return AspectBand::None;
    const float r = float(screenWidth) / float(screenHeight);
    if (b.fiveByFour <= r && r < b.fourByThree) return AspectBand::FiveByFour;
    if (b.fourByThree <= r && r < b.sixteenByTen) return AspectBand::FourByThree;
    if (b.sixteenByTen <= r && r < b.sixteenByNine) return AspectBand::SixteenByTen;
    if (b.sixteenByNine <= r) return AspectBand::SixteenByNine;
    return AspectBand::None;
}

}  // namespace brasvel
