#pragma once

// File > Printer Selection and File > Print: the printer in use for this
// run, and the whole main window printed on one page of it.
//
// The window is printed as it renders itself, with its menu bar; the frame
// and title bar belong to the window manager and are not part of it.

#include <QImage>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

class WindowPrint
{
public:
    // The system's printers in the system's order.
    static QStringList printerNames();
    // The printer that Print uses: the one chosen in this run, else the
    // system's default, else the first printer; empty without printers.
    static QString currentPrinter();
    // Forgets the choice of this run (tests).
    static void resetCurrentPrinter();
    // The print job's title; empty (the default): message 1, the program's
    // name. Tests give their jobs titles of their own, to know their output
    // among other programs' on a shared queue.
    static void setJobTitle(const QString &title);

    // Printer Selection: the selection dialog until the operator chooses a
    // printer, cancels or closes it. Without printers message 30 comes
    // first and the list is empty.
    static void mnupsel_Click(QWidget *parent);

    // Print: the window on one page of the current printer. True when the
    // page went to the printer; otherwise the operator has been told why.
    static bool mnuFilePrint_Click(QWidget *window);

    // The picture of a window: its own rendering with its menu bar.
    static QImage FormToPicture(QWidget *window);
    // Draws picture on printer at the top-left of the printable area, as
    // large as fits with its aspect ratio kept, in landscape when the
    // picture is wider than high. False when the printer cannot print.
    static bool PrintPictureFit(QPrinter &printer, const QImage &picture);
    // The rectangle PrintPictureFit draws into, in the printer's device
    // pixels, for a picture of the given size on a printable area of the
    // given size.
    static QRectF fitRect(const QSizeF &picture, const QSizeF &printable);
};
