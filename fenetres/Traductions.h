#pragma once

class QApplication;

// Qt's own French texts for the standard dialogs (files, printing), with what
// its catalogue lacks, and file dialogs whose columns show their whole titles.
void ChargeTraductions(QApplication& application);
