// What assistive technology finds in every window: each control an operator
// can read or use carries a name, no two controls of one window share a name
// (a page tab is told apart within its tab strip), the status-bar panels
// expose their text, lamps and pen buttons tell their state and the
// program's own top-level windows report themselves as windows.

#include "app/maindisp.h"
#include "chart/dorvikchartctl.h"
#include "chart/setting3disp.h"
#include "display/statuspanel.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"
#include "link/subdispcomm.h"
#include "operations/historyviewer.h"
#include "operations/prnselect.h"
#include "operations/select2disp.h"
#include "operations/selectdisp.h"
#include "operations/setting2disp.h"
#include "operations/settingdisp.h"
#include "operations/subdispallsaveload.h"
#include "operations/subdispchname.h"
#include "operations/subdispsaveload.h"
#include "support/framefixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace {

bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

// A control as the tree shows it: its name, and the caption it shows on
// the screen itself (a button's text), if any.
struct Control
{
    QString name;
    QString caption;
    QString where;     // the objectName of the control or of its nearest named widget
    bool part = false; // a part of the control above it (an editable box's typing field)
    const void *strip = nullptr;   // a page tab's tab strip
};

QString whereOf(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        if (!o->objectName().isEmpty())
            return o->objectName() + QStringLiteral(" (") + QLatin1String(o->metaObject()->className())
                   + QLatin1Char(')');
    }
    return QLatin1String(object ? object->metaObject()->className() : "?");
}

// The name a reader gives a control. On this platform a combo box's name is
// its current text, and the label it is known by comes as a relation: the
// label's text is its name.
QString nameOf(QAccessibleInterface *iface)
{
    if (iface->role() == QAccessible::ComboBox) {
        QString label;
        const auto labels = iface->relations(QAccessible::Label);
        for (const auto &relation : labels) {
            const QString text = relation.first->text(QAccessible::Name);
            if (qobject_cast<QLabel *>(relation.first->object()))
                return text;
            if (label.isEmpty())
                label = text;
        }
        if (!label.isEmpty())
            return label;
    }
    return iface->text(QAccessible::Name);
}

// Every shown, enabled control of an interactive role below iface.
void collect(QAccessibleInterface *iface, QList<Control> &controls, int depth = 0, bool inControl = false)
{
    if (!iface || depth > 64)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || !child->isValid())
            continue;
        const QAccessible::State state = child->state();
        if (state.invisible || state.offscreen)
            continue;
        if (interactive(child->role()) && !state.disabled) {
            Control c;
            c.name = nameOf(child);
            if (auto *button = qobject_cast<QAbstractButton *>(child->object()))
                c.caption = button->text().remove(QLatin1Char('&'));
            else if (child->role() == QAccessible::PageTab || child->role() == QAccessible::ComboBox)
                c.caption = c.name;     // a tab shows its name, a combo box its label's
            c.where = whereOf(child->object());
            c.part = inControl;
            if (child->role() == QAccessible::PageTab)
                c.strip = iface->object();
            controls << c;
            collect(child, controls, depth + 1, true);
            continue;
        }
        collect(child, controls, depth + 1, inControl);
    }
}

// Faults in a window's tree: unnamed controls, and names shared by two
// controls (two tabs of one tab strip).
QStringList faults(QWidget *window)
{
    QList<Control> controls;
    collect(QAccessible::queryAccessibleInterface(window), controls);
    QStringList found;
    QMultiHash<QString, Control> byName;
    for (const Control &c : controls) {
        if (c.name.trimmed().isEmpty())
            found << QStringLiteral("no name: ") + c.where;
        else if (!c.part)
            byName.insert(c.strip ? c.name + QStringLiteral(" @%1").arg(quintptr(c.strip)) : c.name, c);
    }
    for (const QString &name : byName.uniqueKeys()) {
        const QList<Control> same = byName.values(name);
        if (same.size() > 1)
            found << QStringLiteral("name \"%1\" shared by %2 controls, e.g. %3").arg(name).arg(same.size()).arg(same.first().where);
    }
    if (controls.isEmpty())
        found << QStringLiteral("no control found");
    return found;
}

QString listed(const QStringList &faults)
{
    return faults.mid(0, 12).join(QStringLiteral("\n  "));
}

void showWindow(QWidget *window)
{
    Prompt::present(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Every channel a controller with PID control, as the start-up read finds
// them; the first is in program mode.
void controllersEverywhere()
{
    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        d.ChNoResp[ch] = 0;
        d.ChUsed[ch] = 1;
        d.ChStatus[ch] = 0;
        d.Para[ch][ItemP] = 30;
        d.ChOption[ch] = OptCool | OptAlarm1 | OptAlarm2;
    }
    d.ChStatus[0] = StProgMode;
}

// The main window as the start-up leaves it: the first channel group of
// the settings page, the channels' names in the boxes and lists.
void startLike(MainDisp &w)
{
    w.controls().Option1[0]->setChecked(true);
    ChannelNames::ChName_set(w.controls());
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesNameTheirControls_data();
    void pagesNameTheirControls();
    void windowsNameTheirControls_data();
    void windowsNameTheirControls();
    void statusPanelsExposeTheirText();
    void plainWindowsAreWindows();
    void spinnerStepsThroughItsActions();
    void lampsTellWhetherLit_data();
    void lampsTellWhetherLit();
    void penButtonsTellTheirPen();
};

void TestAccessibility::initTestCase()
{
    // As a screen reader turns it on; the tree is read in process.
    QAccessible::setActive(true);
}

void TestAccessibility::pagesNameTheirControls_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("click");    // a button of the page clicked first
    QTest::addColumn<bool>("controllers"); // every channel a controller, the page refreshed
    QTest::addColumn<int>("item");         // the settings page's item chosen, or -1
    for (int i = 0; i < MainDisp::PageCount; ++i)
        QTest::addRow("page %d", i) << i << QString() << false << -1;
    for (int i = 0; i < MainDisp::PageCount; ++i)
        QTest::addRow("page %d, 80 controllers", i) << i << QString() << true << -1;
    QTest::newRow("main page, bar graphs 1 to 40") << 0 << QStringLiteral("Check2") << false << -1;
    QTest::newRow("main page, bar graphs 41 to 80") << 0 << QStringLiteral("Check3") << false << -1;
    QTest::newRow("chart page, channel selection") << 3 << QStringLiteral("cmdChartsel") << false << -1;
    QTest::newRow("chart page, channel selection, 80 controllers")
            << 3 << QStringLiteral("cmdChartsel") << true << -1;
    QTest::newRow("settings page, Auto-tuning, 80 controllers") << 2 << QString() << true << 1;
    QTest::newRow("settings page, main set value, 80 controllers") << 2 << QString() << true << 0;
}

void TestAccessibility::pagesNameTheirControls()
{
    QFETCH(int, page);
    QFETCH(QString, click);
    QFETCH(bool, controllers);
    QFETCH(int, item);
    FrameFixture fx;
    if (controllers)
        controllersEverywhere();
    MainDisp &w = MainDisp::instance();
    startLike(w);
    w.SSTab2()->setCurrentIndex(page);
    if (item >= 0)
        w.SSTab2()->widget(page)->findChild<QComboBox *>(QStringLiteral("Select_Command"))->setCurrentIndex(item);
    if (controllers)
        w.SelectDispItem();
    showWindow(&w);
    if (!click.isEmpty()) {
        auto *button = w.SSTab2()->widget(page)->findChild<QAbstractButton *>(click);
        QVERIFY(button);
        button->click();
    }
    const QStringList found = faults(&w);
    QVERIFY2(found.isEmpty(), qPrintable(listed(found)));
}

// The windows of the program: those a menu entry opens, and those a page's
// button brings up, made here as that button makes them.
const struct
{
    const char *name;
    std::function<QWidget *(MainDisp &)> make;   // empty: the main window's menu entry of that name
} Windows[] = {
    { "mnuCHname", {} },
    { "mnuSave_CH", {} },
    { "mnuSave_ALL", {} },
    { "numhyst", {} },
    { "numabout", {} },
    { "Setting_Disp", [](MainDisp &w) -> QWidget * { return new Setting_Disp(&w); } },
    { "Setting2_Disp", [](MainDisp &w) -> QWidget * { return new Setting2_Disp(&w); } },
    { "Select_Disp", [](MainDisp &w) -> QWidget * { return new Select_Disp(&w); } },
    { "Select2_Disp", [](MainDisp &w) -> QWidget * { return new Select2_Disp(&w); } },
    { "Setting3_Disp", [](MainDisp &w) -> QWidget * { return new Setting3_Disp(*w.Dorvik_ChartCtl1(), &w); } },
    { "prnselect",
      [](MainDisp &w) -> QWidget * {
          return new prnselect(QStringLiteral("PDF"), { QStringLiteral("PDF"), QStringLiteral("Office") }, &w);
      } },
    { "SubDisp_comm", [](MainDisp &w) -> QWidget * { return new SubDisp_comm(&w); } },
};

void TestAccessibility::windowsNameTheirControls_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(Windows)); ++i)
        QTest::newRow(Windows[i].name) << i;
}

void TestAccessibility::windowsNameTheirControls()
{
    QFETCH(int, index);
    const auto &opening = Windows[index];
    FrameFixture fx;
    controllersEverywhere();
    MainDisp &w = MainDisp::instance();
    startLike(w);
    showWindow(&w);
    // The windows shown before (the start-up loads some hidden).
    QWidgetList before;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            before << top;
    }
    std::unique_ptr<QWidget> opened;
    if (opening.make) {
        opened.reset(opening.make(w));
        showWindow(opened.get());
    } else {
        QAction *entry = w.menuAction(QLatin1String(opening.name));
        QVERIFY(entry);
        entry->trigger();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && !before.contains(top))
                opened.reset(top);
        }
    }
    QVERIFY2(opened, qPrintable(fx.messages.isEmpty() ? QString() : fx.messages.first().text));
    const QStringList found = faults(opened.get());
    QVERIFY2(found.isEmpty(), qPrintable(opened->objectName() + QStringLiteral(":\n  ") + listed(found)));
}

void TestAccessibility::statusPanelsExposeTheirText()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    showWindow(&w);
    const QStringList texts = { QStringLiteral("OK"), QStringLiteral("NG"), QStringLiteral("Logging"),
                                QStringLiteral("Chart standby") };
    for (int i = 0; i < texts.size(); ++i) {
        w.setPanelText(i + 1, texts.at(i));
        auto *panel = w.findChild<StatusPanel *>(QStringLiteral("StatusBar1_%1").arg(i + 1));
        QVERIFY(panel);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(panel);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), texts.at(i));
    }
    // The panel is found in the window's tree, below the status bar.
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w.findChild<QWidget *>(QStringLiteral("StatusBar1")));
    QVERIFY(bar);
    QStringList seen;
    for (int i = 0; i < bar->childCount(); ++i)
        seen << bar->child(i)->text(QAccessible::Name);
    for (const QString &text : texts)
        QVERIFY2(seen.contains(text), qPrintable(seen.join(QLatin1Char(','))));
}

void TestAccessibility::plainWindowsAreWindows()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    showWindow(&w);
    QCOMPARE(QAccessible::queryAccessibleInterface(&w)->role(), QAccessible::Window);
    const struct
    {
        const char *entry;
        std::function<QWidget *()> window;
    } opened[] = {
        { "mnuSave_CH", [] { return SubDisp_SaveLoad::existing(); } },
        { "mnuSave_ALL", [] { return SubDisp_AllSaveLoad::existing(); } },
        { "numhyst", [] { return SubDisp_History::existing(); } },
    };
    for (const auto &o : opened) {
        w.menuAction(QLatin1String(o.entry))->trigger();
        QWidget *window = o.window();
        QVERIFY2(window && window->isVisible(), o.entry);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), window->windowTitle());
    }
}

// A spinner is one control that steps through its actions and reads back
// its value, as its label shows it.
void TestAccessibility::spinnerStepsThroughItsActions()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    w.SSTab2()->setCurrentIndex(3);
    showWindow(&w);
    QWidget *spinner = w.findChild<QWidget *>(QStringLiteral("UpDown1"));
    auto *label = w.findChild<QLabel *>(QStringLiteral("Lbl_Y"));
    QVERIFY(spinner && label);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(spinner);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Name), spinner->parentWidget()->findChild<QLabel *>(QStringLiteral("Label2"))->text());
    QCOMPARE(iface->childCount(), 0);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    const int before = iface->valueInterface()->currentValue().toInt();
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(label->text(), QString::number(before + 1));
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), before + 1);
    QCOMPARE(iface->text(QAccessible::Value), label->text());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(label->text(), QString::number(before));
}

// Each kind of lamp: where it lies, what names it and what lights it.
const struct
{
    const char *row;
    int page;
    const char *lamp;
    std::function<QString(MainDisp &)> name;
    std::function<void(bool)> light;   // for channel 1
} Lamps[] = {
    { "main page AT", 0, "Label_at_0", [](MainDisp &) { return QStringLiteral("AT"); },
      [](bool on) { shared().Para[0][ItemAT] = on ? 1 : 0; } },
    { "main page A1", 0, "Label_A1_0", [](MainDisp &) { return QStringLiteral("A1"); },
      [](bool on) { shared().ChStatus[0] = on ? StAlarm1 : 0; } },
    { "main page A2", 0, "Label_A2_0", [](MainDisp &) { return QStringLiteral("A2"); },
      [](bool on) { shared().ChStatus[0] = on ? StAlarm2 : 0; } },
    { "settings page output", 2, "Shape_OUT_0",
      [](MainDisp &w) {
          return w.findChild<QLabel *>(QStringLiteral("label_setdata_0"))->text() + QLatin1Char(' ')
                  + w.findChild<QPushButton *>(QStringLiteral("Command_OUT_0"))->text();
      },
      [](bool on) { shared().ChStatus[0] = on ? 0 : StProgRun; } },
    { "settings page AT", 2, "Shape_AT_0",
      [](MainDisp &w) {
          return w.findChild<QLabel *>(QStringLiteral("label_setdata_0"))->text() + QLatin1Char(' ')
                  + w.findChild<QPushButton *>(QStringLiteral("Command_AT_0"))->text();
      },
      [](bool on) { shared().Para[0][ItemAT] = on ? 1 : 0; } },
    { "one-channel page control", 1, "Lamp_CONT_0",
      [](MainDisp &w) { return w.findChild<QLabel *>(QStringLiteral("Label23"))->text(); },
      [](bool on) { shared().ChStatus[0] = on ? StOut1 : 0; } },
    { "one-channel page AT", 1, "Lamp_AT",
      [](MainDisp &w) { return w.findChild<QLabel *>(QStringLiteral("Label_atm"))->text(); },
      [](bool on) { shared().Para[0][ItemAT] = on ? 1 : 0; } },
    { "one-channel page alarm 1", 1, "Lamp_Alm1",
      [](MainDisp &w) { return w.findChild<QLabel *>(QStringLiteral("Label_Alm1_3"))->text(); },
      [](bool on) { shared().ChStatus[0] = on ? StAlarm1 : 0; } },
    { "one-channel page over-scale", 1, "Lamp_up",
      [](MainDisp &w) { return w.findChild<QLabel *>(QStringLiteral("Label12"))->text(); },
      [](bool on) { shared().ChStatus[0] = on ? StOverscale : 0; } },
};

void TestAccessibility::lampsTellWhetherLit_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(Lamps)); ++i)
        QTest::newRow(Lamps[i].row) << i;
}

// A lamp is named after its own caption and reads as checked exactly while
// it is lit.
void TestAccessibility::lampsTellWhetherLit()
{
    QFETCH(int, index);
    const auto &l = Lamps[index];
    FrameFixture fx;
    controllersEverywhere();
    shared().ChStatus[0] = 0;
    MainDisp &w = MainDisp::instance();
    startLike(w);
    w.SSTab2()->setCurrentIndex(l.page);
    if (l.page == 2)
        w.SSTab2()->widget(2)->findChild<QComboBox *>(QStringLiteral("Select_Command"))->setCurrentIndex(1);
    showWindow(&w);
    auto *lamp = w.findChild<QLabel *>(QLatin1String(l.lamp));
    QVERIFY(lamp);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(lamp);
    for (bool on : { true, false, true }) {
        l.light(on);
        w.SelectDispItem();
        QVERIFY(lamp->isVisible());
        QCOMPARE(iface->text(QAccessible::Name), l.name(w));
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        QVERIFY(iface->state().checkable);
        QCOMPARE(bool(iface->state().checked), on);
    }
}

// A pen button is named after its block's heading and its channel, and is
// checked exactly while its pen is on.
void TestAccessibility::penButtonsTellTheirPen()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    startLike(w);
    w.SSTab2()->setCurrentIndex(3);
    showWindow(&w);
    w.findChild<QPushButton *>(QStringLiteral("cmdChartsel"))->click();
    for (const char *name : { "cmdDev_2", "cmdDev1_2" }) {
        auto *pen = w.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(pen && pen->isVisible());
        const QString heading = w.Dorvik_ChartCtl1()
                                        ->findChild<QLabel *>(QLatin1String(name[6] == '1' ? "Label1_1" : "Label1_0"))
                                        ->text();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pen);
        QCOMPARE(iface->text(QAccessible::Name), heading + QLatin1Char(' ') + pen->text());
        QVERIFY(iface->state().checkable);
        // It reads as a check box; toggled by assistive technology, the pen
        // switches and the state follows, and so it does when clicked.
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        bool on = false;
        for (bool toggled : { true, true, false, false, true }) {
            on = !on;
            if (toggled)
                iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            else
                pen->click();
            QCOMPARE(bool(iface->state().checked), on);
            QCOMPARE(pen->isChecked(), on);
            const Dorvik_ChartCtl *chart = w.Dorvik_ChartCtl1();
            QCOMPARE(name[6] == '1' ? chart->SvSel(2) : chart->PvSel(2), qint16(on ? 1 : 0));
        }
    }
    const auto *chart = w.Dorvik_ChartCtl1();
    QCOMPARE(chart->PvSel(2), qint16(1));
    QCOMPARE(chart->SvSel(2), qint16(1));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
