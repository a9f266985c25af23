#include "windowprint.h"

#include "prnselect.h"

#include "frame/prompt.h"
#include "frame/restext.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace {

QString &chosenPrinter()
{
    static QString name;
    return name;
}

QString &jobTitle()
{
    static QString title;
    return title;
}

void tell(QWidget *parent, const QString &text)
{
    Prompt::message(parent, QMessageBox::NoIcon, ResText(1), text);
}

} // namespace

QStringList WindowPrint::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString WindowPrint::currentPrinter()
{
    // A chosen printer that has since disappeared is passed over but not forgotten; it is used
    // again once it is back in the list.
    const QStringList printers = printerNames();
    if (!chosenPrinter().isEmpty() && printers.contains(chosenPrinter()))
        return chosenPrinter();
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty())
        return system;
    return printers.isEmpty() ? QString() : printers.first();
}

void WindowPrint::resetCurrentPrinter()
{
    chosenPrinter().clear();
}

void WindowPrint::setJobTitle(const QString &title)
{
    jobTitle() = title;
}

void WindowPrint::mnupsel_Click(QWidget *parent)
{
    const QStringList printers = printerNames();
    if (printers.isEmpty())
        tell(parent, ResText(30));
    prnselect dialog(currentPrinter(), printers, parent);
    for (;;) {
        Prompt::exec(&dialog);
        // -2 ends the dialog without a choice, 0 and up is a position in the same list the dialog
        // was given, and other negative values go round the loop again.
        const qint16 index = dialog.PrnIndex();
        if (index == -2)
            return;
        if (index >= 0) {
            chosenPrinter() = printers.at(index);
            return;
        }
        // A name that matches no printer: the dialog again, with the text
        // the operator typed.
    }
}

QImage WindowPrint::FormToPicture(QWidget *window)
{
    return window->grab().toImage();
}

QRectF WindowPrint::fitRect(const QSizeF &picture, const QSizeF &printable)
{
    // Keeps a zero height out of the divisions below.
    if (picture.isEmpty() || printable.isEmpty())
        return {};
    const double pictureRatio = picture.width() / picture.height();
    const double printerRatio = printable.width() / printable.height();
    // The relatively wider side decides. A 1000 x 500 picture (ratio 2) on a 2000 x 3000 area
    // (ratio 0.67) fills the width and becomes 2000 x 1000.
    if (pictureRatio >= printerRatio)
        return QRectF(0, 0, printable.width(), printable.width() / pictureRatio);
    return QRectF(0, 0, printable.height() * pictureRatio, printable.height());
}

bool WindowPrint::PrintPictureFit(QPrinter &printer, const QImage &picture)
{
    if (picture.isNull())
        return false;
    // Must be set before painting begins to apply to this page. A square picture is printed in
    // portrait.
    printer.setPageOrientation(picture.height() < picture.width() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF target = fitRect(QSizeF(picture.size()), page.size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    // end() finishes the job first; only then does the printer state tell whether it failed.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

bool WindowPrint::mnuFilePrint_Click(QWidget *window)
{
    const QString name = currentPrinter();
    if (name.isEmpty()) {
        tell(window, ResText(30));
        return false;
    }
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer.setDocName(jobTitle().isEmpty() ? ResText(1) : jobTitle());
    if (!printer.isValid() || !PrintPictureFit(printer, FormToPicture(window))) {
        tell(window, ResText(809).arg(name));
        return false;
    }
    return true;
}
