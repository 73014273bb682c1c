#include "game/paint/VeilskinPaint.h"

namespace veil {

void VeilskinPaint::CloseDrawing() { _drawingOn = false; }
void VeilskinPaint::ResetPaint() {}
bool VeilskinPaint::TryGetAverageBodyColor(Color&) const { return false; }

}  // namespace veil
