#pragma once

#include <QDate>

// The program's today, by which the summary leaves out the days still to come.
// The system's date unless set; tests set it.
QDate AujourdHui();

// Sets the date `AujourdHui` answers; an invalid date gives back the system's.
void FixeAujourdHui(const QDate& date);
