// Group boxes and the tab widget that keep their own drawing look as the
// plain Qt controls do: drawn whole, drawn in part (a repaint beneath a
// changed label), and after a change of what they are drawn from.

#include "display/cachedgroupbox.h"
#include "display/cachedtabwidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace {

// The widget alone, within region, on a window-coloured ground.
QImage drawn(QWidget *widget, const QRegion &region = QRegion())
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(widget->palette().color(QPalette::Window));
    widget->render(&image, QPoint(), region, QWidget::DrawChildren);
    return image;
}

// Every channel of every pixel within one level: a drawing kept in a
// pixmap with alpha and then laid on the ground rounds the group box's
// half-transparent shading once more.
bool looksAlike(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > 1 || qAbs(qGreen(p) - qGreen(q)) > 1 || qAbs(qBlue(p) - qBlue(q)) > 1)
                return false;
        }
    }
    return true;
}

using Change = std::function<void(QWidget *)>;

} // namespace

class TestCachedFrames : public QObject
{
    Q_OBJECT

private slots:
    void groupBoxAsPlain_data();
    void groupBoxAsPlain();
    void tabWidgetAsPlain_data();
    void tabWidgetAsPlain();
};

void TestCachedFrames::groupBoxAsPlain_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<Change>("change");
    const Change none = [](QWidget *) {};
    QTest::newRow("titled") << "Ch01" << none;
    QTest::newRow("untitled") << "" << none;
    QTest::newRow("new title") << "Ch01" << Change([](QWidget *w) { static_cast<QGroupBox *>(w)->setTitle("Channel 41"); });
    QTest::newRow("resized") << "1 to 40" << Change([](QWidget *w) { w->resize(260, 90); });
    QTest::newRow("disabled") << "Ch01" << Change([](QWidget *w) { w->setEnabled(false); });
    QTest::newRow("palette") << "Ch01" << Change([](QWidget *w) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, Qt::darkGreen);
        w->setPalette(p);
    });
}

void TestCachedFrames::groupBoxAsPlain()
{
    QFETCH(QString, title);
    QFETCH(Change, change);
    QGroupBox plain(title);
    CachedGroupBox cached(title);
    for (QGroupBox *box : { &plain, static_cast<QGroupBox *>(&cached) }) {
        box->resize(180, 120);
        new QLabel(QStringLiteral("197"), box);
    }
    QVERIFY(looksAlike(drawn(&cached), drawn(&plain)));
    change(&plain);
    change(&cached);
    QVERIFY(looksAlike(drawn(&cached), drawn(&plain)));
    // A repaint of a small part, as beneath a label whose text changed.
    const QRegion part(QRect(4, 2, 40, 30));
    QVERIFY(looksAlike(drawn(&cached, part), drawn(&plain, part)));
}

void TestCachedFrames::tabWidgetAsPlain_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("as made") << Change([](QWidget *) {});
    QTest::newRow("other tab") << Change([](QWidget *w) { static_cast<QTabWidget *>(w)->setCurrentIndex(1); });
    QTest::newRow("longer tab text") << Change([](QWidget *w) {
        static_cast<QTabWidget *>(w)->setTabText(0, QStringLiteral("Main display and more"));
    });
    QTest::newRow("resized") << Change([](QWidget *w) { w->resize(300, 150); });
}

void TestCachedFrames::tabWidgetAsPlain()
{
    QFETCH(Change, change);
    QTabWidget plain;
    CachedTabWidget cached;
    for (QTabWidget *tabs : { &plain, static_cast<QTabWidget *>(&cached) }) {
        tabs->addTab(new QLabel(QStringLiteral("PV")), QStringLiteral("Main display"));
        tabs->addTab(new QWidget, QStringLiteral("1 Channel display"));
        tabs->resize(400, 240);
        tabs->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&cached));
    QCoreApplication::processEvents();   // the drawing is made once painting is over
    QCOMPARE(drawn(&cached), drawn(&plain));
    change(&plain);
    change(&cached);
    QCOMPARE(drawn(&cached), drawn(&plain));   // drawn directly: the drawing is out of date
    QCoreApplication::processEvents();
    QCOMPARE(drawn(&cached), drawn(&plain));   // from the drawing made anew
    const QRegion part(QRect(20, 40, 60, 30));
    QCOMPARE(drawn(&cached, part), drawn(&plain, part));
}

QTEST_MAIN(TestCachedFrames)
#include "tst_cachedframes.moc"
