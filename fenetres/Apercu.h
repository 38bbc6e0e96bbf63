#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// A print preview as large as the screen's available area, so that its whole
// tool bar and a readable page show, zoomed to the page width. `dessine` draws
// the pages on the printer; the page is landscape unless told otherwise.
void ApercuImpression(QWidget* parent, const QString& document,
                      const std::function<void(QPrinter*)>& dessine, bool paysage = true);
