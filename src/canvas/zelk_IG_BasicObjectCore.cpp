/*
 * Copies the frame and fill values after the root's own; a source of another class leaves them
 * unchanged.
 */
#include "zelk_IG_BasicObjectCore.h"

void zelk_IG_BasicObjectCore::CopyFrom(const zelk_CopyableObject& source) {
  zelk_IG_Object::CopyFrom(source);
  if (auto* s = dynamic_cast<const zelk_IG_BasicObjectCore*>(&source)) {
    pBorderColor = s->pBorderColor;
    pBorderOpacity = s->pBorderOpacity;
    pBorderWidth = s->pBorderWidth;
    pFillColor = s->pFillColor;
    pFillOpacity = s->pFillOpacity;
  }
}
