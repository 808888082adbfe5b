/*
 * Gives the root's virtual border and fill accessors plain storage, with setters that keep values
 * exactly as given, without a range check.
 */
#pragma once
// Adds a frame and a fill (colour, opacity, border width) to the object root.

#include "zelk_IG_Object.h"

class zelk_IG_BasicObjectCore : public zelk_IG_Object {
 public:
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<zelk_IG_BasicObjectCore>(); }
  // A field added below must be copied here too, or copies would lose it.
  void CopyFrom(const zelk_CopyableObject& source) override;

  QRgb GetBorderColor() const override { return pBorderColor; }
  double GetBorderOpacity() const override { return pBorderOpacity; }
  double GetBorderWidth() const override { return pBorderWidth; }
  QRgb GetFillColor() const override { return pFillColor; }
  double GetFillOpacity() const override { return pFillOpacity; }
  void SetBorderColor(QRgb c) override { pBorderColor = c; }
  void SetBorderOpacity(double v) override { pBorderOpacity = v; }
  void SetBorderWidth(double v) override { pBorderWidth = v; }
  void SetFillColor(QRgb c) override { pFillColor = c; }
  void SetFillOpacity(double v) override { pFillOpacity = v; }

 protected:
  // All start at zero, so a new object has no border width and zero opacity until the setters run.
  QRgb pBorderColor = 0;
  double pBorderOpacity = 0;
  double pBorderWidth = 0;
  QRgb pFillColor = 0;
  double pFillOpacity = 0;
};
