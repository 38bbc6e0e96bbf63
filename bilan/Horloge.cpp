/*
 * Holds one process-wide date that, while valid, replaces the system's.
 */
#include "bilan/Horloge.h"

namespace {
QDate& DateFixee() {
  static QDate date;
  return date;
}
}  // namespace

QDate AujourdHui() { return DateFixee().isValid() ? DateFixee() : QDate::currentDate(); }

void FixeAujourdHui(const QDate& date) { DateFixee() = date; }
