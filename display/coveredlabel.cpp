/*
 * Works out whether siblings stacked above a label hide it completely, and reports the label as
 * invisible to assistive technology while they do. The first label constructed installs a factory
 * for the accessible interface, which asks isCovered() at each state query, so no kept answer can
 * go stale.
 */
#include "coveredlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRegion>

namespace {

// A static text named by the label's text, not showing while covered.
class CoveredLabelInterface : public QAccessibleWidget
{
public:
    explicit CoveredLabelInterface(CoveredLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    const CoveredLabel *label() const { return static_cast<const CoveredLabel *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (label()->isCovered())
            s.invisible = true;
        return s;
    }
};

QAccessibleInterface *coveredLabelInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("CoveredLabel") && object && object->isWidgetType())
        return new CoveredLabelInterface(static_cast<CoveredLabel *>(object));
    return nullptr;
}

} // namespace

CoveredLabel::CoveredLabel(QWidget *parent)
    : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(coveredLabelInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

bool CoveredLabel::isCovered() const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return false;
    // Starts as the label's whole rectangle, in the parent's coordinates like those of the
    // siblings, and loses each cover in turn: two siblings that hide one half each leave nothing
    // and so cover it together.
    QRegion open(geometry());
    // Siblings later in the list are stacked above.
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<CoveredLabel *>(this)) + 1; i < siblings.size(); ++i) {
        const QWidget *above = qobject_cast<const QWidget *>(siblings.at(i));
        // Only a sibling that fills its background counts, since another may let the label show
        // through. isVisibleTo gives the same answer while the page itself is hidden.
        if (above && !above->isWindow() && above->isVisibleTo(parent) && above->autoFillBackground())
            open -= above->geometry();
    }
    return open.isEmpty();
}
