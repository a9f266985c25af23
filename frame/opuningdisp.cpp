/*
 * Keeps one start-up window in a function-local pointer that instance() fills on first use and the
 * destructor empties again. The constructor builds the widgets without their texts, sizes and
 * places the window, then lets Form_Load fill in the title, labels and menu entry from the message
 * texts. Both the menu entry and a close from the window's frame end in mnuEnd_Click, which asks
 * before it ends the program, while unload() deletes the window without asking.
 */
#include "opuningdisp.h"

#include "program.h"
#include "prompt.h"
#include "restext.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
OpuningDisp *&theWindow()
{
    static OpuningDisp *w = nullptr;
    return w;
}
} // namespace

OpuningDisp &OpuningDisp::instance()
{
    // After unload() the pointer is null again, so a late call builds a second window; a caller
    // that only wants to look asks isLoaded() first, as Prompt::owner does.
    if (!theWindow())
        theWindow() = new OpuningDisp;
    return *theWindow();
}

bool OpuningDisp::isLoaded()
{
    return theWindow() != nullptr;
}

void OpuningDisp::unload()
{
    // Deleting null does nothing, so a repeated call is harmless; the destructor resets the
    // pointer.
    delete theWindow();
}

QPixmap OpuningDisp::picture()
{
    // A thermometer before a trend line.
    QPixmap pixmap(96, 96);
    // A new pixmap holds undefined pixels, and those outside the rounded corners are never
    // painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x50, 0x90), 2));
    p.setBrush(QColor(0xE8, 0xF0, 0xFF));
    p.drawRoundedRect(QRectF(2, 2, 92, 92), 12, 12);
    QPainterPath trend;
    trend.moveTo(40, 70);
    trend.cubicTo(52, 20, 64, 80, 88, 30);
    p.setPen(QPen(QColor(0x00, 0x90, 0x30), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trend);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(16, 12, 12, 58), 6, 6);
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    p.drawEllipse(QPointF(22, 76), 10, 10);
    p.setPen(Qt::NoPen);
    // Drawn last and without a pen: the column ends at y 70 while the bulb starts at 66, so it
    // covers the bulb's outline where they join.
    p.drawRect(QRectF(19, 34, 6, 36));
    return pixmap;
}

OpuningDisp::OpuningDisp()
    : m_label1(new QLabel), m_label3(new QLabel), m_progressBar1(new QProgressBar), m_mnuEnd(nullptr)
{
    setObjectName(QStringLiteral("OpuningDisp"));

    m_mnuEnd = menuBar()->addAction(QString());
    m_mnuEnd->setObjectName(QStringLiteral("mnuEnd"));
    connect(m_mnuEnd, &QAction::triggered, this, &OpuningDisp::mnuEnd_Click);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *image1 = new QLabel;
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(picture());
    image1->setAlignment(Qt::AlignCenter);
    m_label1->setObjectName(QStringLiteral("Label1"));
    auto *label2 = new QLabel(QStringLiteral("TKV-500 Monitoring Software"));
    label2->setObjectName(QStringLiteral("Label2"));
    QFont big = label2->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    label2->setFont(big);
    auto *label4 = new QLabel(QStringLiteral("QPL-TKV07R"));
    label4->setObjectName(QStringLiteral("Label4"));
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // QProgressBar ignores values outside its range; 3125 shows as half full.
    m_progressBar1->setRange(0, 6250);
    m_progressBar1->setValue(0);
    m_progressBar1->setTextVisible(false);
    for (QLabel *label : { m_label1, label2, label4, m_label3 })
        label->setAlignment(Qt::AlignCenter);
    layout->addWidget(image1);
    layout->addWidget(m_label1);
    layout->addWidget(label2);
    layout->addWidget(label4);
    layout->addSpacing(12);
    layout->addWidget(m_label3);
    layout->addWidget(m_progressBar1);
    setCentralWidget(central);
    resize(480, 360);
    // Placed by the program, not left to the window manager, so that the
    // dialogs shown over it know where it stands.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Needs the size set above. The size is read inside the function because placeFrame may
        // call it again once the real frame is known.
        Prompt::placeFrame(this, nullptr,
                           [this, area](const QMargins &frame) { return Prompt::placement(size(), frame, area, area); });
    }

    Form_Load();
}

OpuningDisp::~OpuningDisp()
{
    if (theWindow() == this)
        theWindow() = nullptr;
}

void OpuningDisp::Form_Load()
{
    setWindowTitle(ResText(1));
    m_label1->setText(ResText(2));
    m_label3->setText(ResText(16));
    m_mnuEnd->setText(ResText(4));
}

void OpuningDisp::mnuEnd_Click()
{
    if (Prompt::message(this, QMessageBox::Question, ResText(1), ResText(17),
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Closes the main window's port and ends.
    Program::endNow();
}

void OpuningDisp::closeEvent(QCloseEvent *event)
{
    // A close() made by the program is not spontaneous and goes through without a question.
    if (!event->spontaneous()) {
        event->accept();
        return;
    }
    // Refused first, so that answering No leaves the window open.
    event->ignore();
    mnuEnd_Click();
}
