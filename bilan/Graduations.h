#pragma once

#include <QLocale>
#include <QString>

#include "records/Vocabulaire.h"

// What the charts need beyond their series: French month abbreviations and
// round steps on a value axis.


// A value axis from `mini` to `maxi` (multiples of `pas`) with `pas` one of 1, 2,
// 2.5 or 5 times a power of ten, and `decimales` the decimals that step needs.
struct Graduations {
  double mini = 0;
  double maxi = 1;
  double pas = 1;
  int decimales = 0;
  int Nombre() const;  // the ticks, both ends included
};

// The roundest step that shows [bas, haut] in at most `traitsMax` intervals.
Graduations GraduationsRondes(double bas, double haut, int traitsMax);

// A value with the locale's decimal separator, never a group separator.
QString TexteGraduation(double valeur, int decimales, const QLocale& locale = QLocale());
