/*
 * Gives a window its dialog flags and, on the first construction, installs one accessibility
 * factory for the whole process.
 */
#include "plainwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *plainWindowInterface(const QString &className, QObject *object)
{
    // Qt asks by class name, going up through the base classes, so derived windows match here too;
    // null leaves other objects to other factories.
    if (className == QLatin1String("PlainWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

PlainWindow::PlainWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
{
    static const bool installed = [] {
        QAccessible::installFactory(plainWindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
