/*
 * Delivers the pending UpdateLater events of all widgets at once.
 */
#include "ui/PaintPass.h"

#include <QCoreApplication>
#include <QEvent>

namespace marlume {

void paintShownWidgetsInThisPass() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

} // namespace marlume
