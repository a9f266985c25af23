#include "prompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>

namespace {
Prompt::MessageAnswer &messageAnswer()
{
    static Prompt::MessageAnswer a;
    return a;
}
Prompt::DialogAnswer &dialogAnswer()
{
    static Prompt::DialogAnswer a;
    return a;
}
Prompt::FileAnswer &fileAnswer()
{
    static Prompt::FileAnswer a;
    return a;
}
Prompt::ColorAnswer &colorAnswer()
{
    static Prompt::ColorAnswer a;
    return a;
}
std::function<void()> &beepListener()
{
    static std::function<void()> l;
    return l;
}
} // namespace

QMessageBox::StandardButton Prompt::message(QWidget *parent, const Message &m)
{
    if (messageAnswer())
        return messageAnswer()(m);
    QMessageBox box(m.icon, m.title, m.text, m.buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton Prompt::message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons)
{
    return message(parent, Message{ icon, title, text, buttons });
}

int Prompt::exec(QDialog *dialog)
{
    if (dialogAnswer())
        return dialogAnswer()(dialog);
    return dialog->exec();
}

QString Prompt::fileName(QWidget *parent, const File &f)
{
    if (fileAnswer())
        return fileAnswer()(f);
    if (f.mode == FileMode::Open)
        return QFileDialog::getOpenFileName(parent, f.caption, f.folder, f.filter);
    if (f.mode == FileMode::Choose) {
        QFileDialog dialog(parent, f.caption, f.folder, f.filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst()
                                                                                      : QString();
    }
    return QFileDialog::getSaveFileName(parent, f.caption, f.folder, f.filter);
}

QColor Prompt::color(QWidget *parent, const QColor &initial)
{
    if (colorAnswer())
        return colorAnswer()(initial);
    return QColorDialog::getColor(initial, parent);
}

void Prompt::beep()
{
    if (beepListener())
        beepListener()();
    else
        QApplication::beep();
}

void Prompt::answerMessages(MessageAnswer answer)
{
    messageAnswer() = std::move(answer);
}

void Prompt::answerDialogs(DialogAnswer answer)
{
    dialogAnswer() = std::move(answer);
}

void Prompt::answerFiles(FileAnswer answer)
{
    fileAnswer() = std::move(answer);
}

void Prompt::answerColors(ColorAnswer answer)
{
    colorAnswer() = std::move(answer);
}

void Prompt::hearBeeps(std::function<void()> listener)
{
    beepListener() = std::move(listener);
}
