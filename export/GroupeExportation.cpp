/*
 * Builds an export group box with a title and the application state.
 */
#include "export/GroupeExportation.h"

GroupeExportation::GroupeExportation(EtatApplication& etat, QWidget* parent)
    : QGroupBox(QStringLiteral("Exportation"), parent), m_etat(etat) {}

void GroupeExportation::DefinitMoisExport(const QString&) {}
