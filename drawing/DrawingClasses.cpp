#include "drawing/DrawingClasses.h"

#include "drawing/DrawLine.h"
#include "drawing/DrawStraightLine.h"
#include "drawing/LineCollision.h"
#include "drawing/LineFade.h"
#include "drawing/PlayerTouch.h"

namespace brasvel {

void RegisterDrawingClasses(TypeRegistry& types) {
    types.Register<DrawLine>();
    types.Register<DrawStraightLine>();
    types.Register<LineCollision>();
    types.Register<LineFade>();
    types.Register<PlayerTouch>();
}

}  // namespace brasvel
