/*
 * Draws the program's icon with QPainter at whatever size is asked for and gathers six sizes into
 * one QIcon.
 */
#include "AppIcon.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QPixmap AppIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The coordinates below lie on a 128 by 128 grid. At size 32 the factor is 0.25, so the 120 wide
  // plate becomes 30 pixels.
  p.scale(size / 128.0, size / 128.0);
  const QColor blue(0x2f, 0x5d, 0x8a), orange(0xf0, 0xa8, 0x30);
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(18, 22, 40, 84), 6, 6);
  p.drawRoundedRect(QRectF(70, 22, 40, 84), 6, 6);
  p.setBrush(blue);
  for (int y : {30, 44, 58}) p.drawRoundedRect(QRectF(24, y, 28, 8), 3, 3);
  for (int y : {30, 44}) p.drawRoundedRect(QRectF(76, y, 28, 8), 3, 3);
  p.setBrush(orange);
  p.drawRoundedRect(QRectF(76, 58, 28, 8), 3, 3);
  QPainterPath arrow;
  arrow.moveTo(52, 86);
  arrow.cubicTo(62, 76, 70, 76, 82, 66);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(orange, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arrow);
  return pixmap;
}

QIcon AppIcon() {
  QIcon icon;
  // Each size is drawn afresh, so none is a scaled copy.
  for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(AppIconPixmap(size));
  return icon;
}
