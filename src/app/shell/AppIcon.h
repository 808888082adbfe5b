#pragma once
// The program's icon, drawn in code so that it needs no image plugin; the
// same design ships as resources/icons/quorvel.svg for the desktop.

class QIcon;
class QPixmap;

QPixmap AppIconPixmap(int size);
QIcon AppIcon();
